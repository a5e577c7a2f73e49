#pragma once
// Result files read back by a real post-processor: meshio, run by the
// system's Python, with the arrays it finds handed back to the test.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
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
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  return out;
}

// What meshio reads from one VTK file: the number of points and every point
// array by name, flattened (three values per point for vectors).
struct MeshioPointData {
  int points = -1;  // -1 when meshio did not read the file
  std::map<std::string, std::vector<double>> arrays;

  // An array the file does not hold is empty.
  const std::vector<double>& operator[](const std::string& name) const {
    static const std::vector<double> none;
    const auto it = arrays.find(name);
    return it == arrays.end() ? none : it->second;
  }
};

// Reads each of FILES with meshio in one Python run (started in DIR); the
// result has one entry per file, in order. OUTPUT receives what Python
// printed, for the failure messages.
inline std::vector<MeshioPointData> meshio_point_data(const std::filesystem::path& dir,
                                                      const std::vector<std::string>& files,
                                                      std::string& output) {
  std::ostringstream script;
  script << "import meshio\n"
            "for f in [";
  for (const std::string& f : files) script << "'" << f << "', ";
  script << "]:\n"
            "    m = meshio.read(f)\n"
            "    print('file', len(m.points))\n"
            "    for name, a in m.point_data.items():\n"
            "        flat = a.reshape(-1)\n"
            "        print('array', name, len(flat), ' '.join(repr(float(v)) for v in flat))\n";
  output = run_python(dir, script.str());
  std::vector<MeshioPointData> out;
  std::istringstream in(output);
  std::string word;
  while (in >> word) {
    if (word == "file") {
      out.emplace_back();
      in >> out.back().points;
    } else if (word == "array" && !out.empty()) {
      std::string name;
      size_t n = 0;
      in >> name >> n;
      std::vector<double>& values = out.back().arrays[name];
      double v = 0.0;
      for (size_t i = 0; i < n && in >> v; ++i) values.push_back(v);
    }
  }
  out.resize(files.size());
  return out;
}

}  // namespace zirf::testsupport
