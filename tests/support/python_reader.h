#pragma once
// Runs a Python script with the system's interpreter (/usr/bin/python3, whose
// meshio reads VTK files as a post-processor does) in a run's folder.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace zirf::testsupport {

// The script's standard output and error.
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

// The point data of a VTK file in DIR as meshio reads it: per array name all
// its numbers in order; empty when meshio cannot read the file.
inline std::map<std::string, std::vector<double>> meshio_point_data(
    const std::filesystem::path& dir, const std::string& file) {
  const std::string out = run_python(dir, "import meshio\nm = meshio.read('" + file +
                                              "')\nfor name, a in m.point_data.items():\n"
                                              "    print(name, ' '.join('%.12e' % v for v in "
                                              "a.flatten()))\n");
  std::map<std::string, std::vector<double>> data;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string name;
    words >> name;
    std::vector<double>& v = data[name];
    for (double x; words >> x;) v.push_back(x);
  }
  return data;
}

}  // namespace zirf::testsupport
