#pragma once
// Result files read back as a post-processor reads them: meshio, run by the
// system's Python, hands back the points, the cell blocks and every
// point-data array of a VTK file with all their digits.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace zirf::testsupport {

// Runs SCRIPT with /usr/bin/python3 in DIR and returns what it printed on
// standard output and standard error.
inline std::string run_python(const std::filesystem::path& dir, const std::string& script) {
  const std::filesystem::path py = dir / "read.py";
  std::ofstream(py) << script;
  const std::string cmd = "cd '" + dir.string() + "' && /usr/bin/python3 read.py 2>&1";
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

struct MeshioFile {
  std::string error;                                  // what the reader said; empty when it read
  std::vector<double> points;                         // x, y, z per point
  std::vector<std::pair<std::string, size_t>> cells;  // type and count of each block
  std::map<std::string, std::vector<double>> arrays;  // point data by name, flattened

  size_t np() const { return points.size() / 3; }
  // An array the file does not hold is empty.
  const std::vector<double>& operator[](const std::string& name) const {
    static const std::vector<double> none;
    const auto it = arrays.find(name);
    return it == arrays.end() ? none : it->second;
  }
  // The array NAME as one row of components per point.
  std::vector<std::vector<double>> rows(const std::string& name) const {
    const std::vector<double>& flat = (*this)[name];
    if (np() == 0 || flat.size() % np() != 0) return {};
    const size_t width = flat.size() / np();
    std::vector<std::vector<double>> out(np());
    for (size_t i = 0; i < np(); ++i)
      out[i].assign(flat.begin() + i * width, flat.begin() + (i + 1) * width);
    return out;
  }
};

// Reads each of FILES (names in DIR, or absolute paths) with meshio in one
// Python run; one result per file, in order.
inline std::vector<MeshioFile> meshio_read_files(const std::filesystem::path& dir,
                                                 const std::vector<std::string>& files) {
  std::ostringstream script;
  script << "import meshio\n"
            "def show(word, a):\n"
            "    flat = a.reshape(-1)\n"
            "    print(word, flat.size, ' '.join(repr(float(v)) for v in flat))\n"
            "for f in [";
  for (const std::string& f : files) script << "'" << f << "', ";
  script << "]:\n"
            "    try:\n"
            "        m = meshio.read(f)\n"
            "    except Exception as e:\n"
            "        print('error', repr(str(e)).replace('\\n', ' '))\n"
            "        continue\n"
            "    print('file')\n"
            "    show('points', m.points)\n"
            "    for b in m.cells:\n"
            "        print('cells', b.type, len(b.data))\n"
            "    for name, a in m.point_data.items():\n"
            "        show('array ' + name, a)\n";
  const std::string output = run_python(dir, script.str());
  std::vector<MeshioFile> out;
  std::istringstream in(output);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream l(line);
    std::string word;
    l >> word;
    if (word == "file" || word == "error") {
      out.emplace_back();
      if (word == "error") out.back().error = "meshio could not read the file: " + line.substr(6);
      continue;
    }
    if (out.empty()) continue;
    MeshioFile& f = out.back();
    if (word == "cells") {
      std::string type;
      size_t n = 0;
      l >> type >> n;
      f.cells.emplace_back(type, n);
    } else if (word == "points" || word == "array") {
      std::string name;
      if (word == "array") l >> name;
      std::vector<double>& v = word == "points" ? f.points : f.arrays[name];
      size_t n = 0;
      l >> n;
      v.resize(n);
      for (double& x : v) l >> x;
      if (!l) f.error = "unexpected reader output: " + line.substr(0, 80);
    }
  }
  if (out.size() != files.size()) {
    out.resize(files.size());
    for (MeshioFile& f : out)
      if (f.points.empty() && f.error.empty()) f.error = "the reader stopped: " + output;
  }
  return out;
}

inline MeshioFile meshio_read(const std::filesystem::path& dir, const std::string& name) {
  return meshio_read_files(dir, {name}).front();
}

// The step files of steps 1 to STEPS of a run in DIR (ZIRF0001.vtk, ...).
inline std::vector<MeshioFile> meshio_read_steps(const std::filesystem::path& dir, int steps) {
  std::vector<std::string> files;
  for (int k = 1; k <= steps; ++k) {
    char name[32];
    std::snprintf(name, sizeof name, "ZIRF%04d.vtk", k);
    files.push_back(name);
  }
  return meshio_read_files(dir, files);
}

// The largest of a run of differences, and the place it was met.
struct Worst {
  double value = 0.0;
  int at = 0;
  void see(double d, int where) {
    if (std::abs(d) > value) value = std::abs(d), at = where;
  }
};

}  // namespace zirf::testsupport
