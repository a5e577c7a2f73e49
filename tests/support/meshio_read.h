#pragma once
// A VTK file read back as a post-processor reads it: through meshio, with
// the system's Python. Every value comes back with all its digits.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace zirf::testsupport {

struct MeshioData {
  std::vector<double> points;                         // x, y, z per point
  std::map<std::string, std::vector<double>> arrays;  // point data by name, flattened
  std::string output;                                 // what Python printed (errors too)
};

// Reads FILE with meshio; a file meshio cannot read leaves POINTS empty and
// its message in OUTPUT.
inline MeshioData read_with_meshio(const std::filesystem::path& file) {
  const std::filesystem::path script = file.parent_path() / "meshio_read.py";
  std::ofstream(script) << "import sys, meshio\n"
                           "m = meshio.read(sys.argv[1])\n"
                           "def show(name, a):\n"
                           "    print(name, a.size, ' '.join(repr(float(x)) for x in a.ravel()))\n"
                           "show('points', m.points)\n"
                           "for k, v in m.point_data.items(): show(k, v)\n";
  MeshioData d;
  const std::string cmd = "/usr/bin/python3 '" + script.string() + "' '" + file.string() + "' 2>&1";
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) d.output.append(buf, n);
    pclose(p);
  }
  std::istringstream in(d.output);
  std::string name;
  size_t size = 0;
  while (in >> name >> size) {
    std::vector<double>& v = name == "points" ? d.points : d.arrays[name];
    v.resize(size);
    for (double& x : v) in >> x;
    if (!in) return MeshioData{{}, {}, d.output};
  }
  return d;
}

}  // namespace zirf::testsupport
