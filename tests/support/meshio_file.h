#pragma once
// A VTK file as a post-processor reads it: meshio, run by the system's Python
// in the folder of the file, hands back the points, the cell blocks and every
// point-data array, which come here as numbers.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace zirf::testsupport {

struct MeshioFile {
  std::string error;  // what the reader said when it failed; empty when it read the file
  std::vector<std::vector<double>> points;
  std::vector<std::pair<std::string, size_t>> cells;  // type and count of each block
  // Per array name, per point its components.
  std::map<std::string, std::vector<std::vector<double>>> point_data;

  // An array the file does not hold is empty.
  const std::vector<std::vector<double>>& operator[](const std::string& name) const {
    static const std::vector<std::vector<double>> none;
    const auto it = point_data.find(name);
    return it == point_data.end() ? none : it->second;
  }
};

inline MeshioFile meshio_read(const std::filesystem::path& dir, const std::string& name) {
  MeshioFile f;
  std::ofstream(dir / "meshio_read.py") << R"(import sys
import meshio
m = meshio.read(sys.argv[1])
print('points', len(m.points))
for p in m.points:
    print(' '.join('%.17g' % x for x in p))
for b in m.cells:
    print('cells', b.type, len(b.data))
for k, v in m.point_data.items():
    v = v.reshape(len(v), -1)
    print('data', k, v.shape[1])
    for row in v:
        print(' '.join('%.17g' % x for x in row))
)";
  const std::string command = "cd '" + dir.string() + "' && /usr/bin/python3 meshio_read.py '" +
                              name + "' > meshio_read.out 2> meshio_read.err";
  if (std::system(command.c_str()) != 0) {
    std::ostringstream err;
    err << std::ifstream(dir / "meshio_read.err").rdbuf();
    f.error = "meshio could not read " + name + ": " + err.str();
    return f;
  }
  std::ifstream in(dir / "meshio_read.out");
  std::string word;
  auto rows = [&in](size_t count, size_t width) {
    std::vector<std::vector<double>> v(count, std::vector<double>(width));
    for (auto& row : v)
      for (double& x : row) in >> x;
    return v;
  };
  while (in >> word) {
    if (word == "points") {
      size_t n = 0;
      in >> n;
      f.points = rows(n, 3);
    } else if (word == "cells") {
      std::string type;
      size_t n = 0;
      in >> type >> n;
      f.cells.emplace_back(type, n);
    } else if (word == "data") {
      std::string array;
      size_t width = 0;
      in >> array >> width;
      f.point_data[array] = rows(f.points.size(), width);
    } else {
      f.error = "unexpected reader output at '" + word + "'";
      return f;
    }
  }
  return f;
}

}  // namespace zirf::testsupport
