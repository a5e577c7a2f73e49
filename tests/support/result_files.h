#pragma once
// Readers of the files a run leaves: the point data of a VTK legacy step
// file, the datasets of a universal file and the element pressure table of
// the listing. Exponents written with D (as Fortran does) are read as E.
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace zirf::testsupport {

// The number in a result file's text, with a D exponent taken as E.
inline double result_value(std::string word) {
  for (char& c : word)
    if (c == 'D' || c == 'd') c = 'E';
  return std::strtod(word.c_str(), nullptr);
}

// The point data of a VTK step file: per array name the values of every node
// in order, three per node for vectors.
struct VtkPointData {
  int np = 0;  // 0 when the text has no point data (no file)
  std::map<std::string, std::vector<double>> arrays;

  // An array the file does not hold is empty.
  const std::vector<double>& operator[](const std::string& name) const {
    static const std::vector<double> none;
    const auto it = arrays.find(name);
    return it == arrays.end() ? none : it->second;
  }
  const std::vector<double>& velocity() const { return (*this)["Velocities"]; }
  const std::vector<double>& shear() const { return (*this)["ShearStress"]; }
  const std::vector<double>& temperature() const { return (*this)["Temperatures"]; }
  const std::vector<double>& pressure() const { return (*this)["Pressures"]; }
};

inline VtkPointData read_vtk(const std::string& text) {
  VtkPointData out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream ls(line);
    std::string kind, name;
    ls >> kind >> name;
    if (kind == "POINT_DATA") out.np = std::atoi(name.c_str());
    if (out.np == 0 || (kind != "VECTORS" && kind != "SCALARS")) continue;
    if (kind == "SCALARS") std::getline(in, line);  // LOOKUP_TABLE
    std::vector<double>& values = out.arrays[name];
    const int per = kind == "VECTORS" ? 3 : 1;
    std::string word;
    for (int i = 0; i < out.np * per && in >> word; ++i) values.push_back(result_value(word));
    std::getline(in, line);
  }
  return out;
}

// The node values of the last universal dataset 55 with the given title line
// (without its leading blank): per node the values of its value line.
inline std::vector<std::vector<double>> read_unv_dataset(const std::string& text,
                                                         const std::string& title) {
  std::vector<std::vector<double>> last;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line != " " + title) continue;
    std::vector<std::vector<double>> rows;
    for (int k = 0; k < 6; ++k) std::getline(in, line);  // ID lines, records 6-8
    while (std::getline(in, line) && line != "    -1") {
      std::string values;
      std::getline(in, values);
      std::istringstream vs(values);
      std::vector<double> row;
      double v;
      while (vs >> v) row.push_back(v);
      rows.push_back(row);
    }
    last = rows;
  }
  return last;
}

// The rows of the last element pressure table of the listing: per element
// (at most NET) the values of its line after the element number. The table
// ends early at a line that does not start with an element number.
inline std::vector<std::vector<double>> element_pressure_table(const std::string& listing,
                                                               int NET) {
  std::vector<std::vector<double>> rows;
  const size_t at = listing.rfind("   ELEMENT     PRESSURE");
  if (at == std::string::npos) return rows;
  std::istringstream in(listing.substr(at));
  std::string line;
  std::getline(in, line);
  for (int e = 0; e < NET && std::getline(in, line); ++e) {
    std::istringstream ls(line);
    int number;
    if (!(ls >> number)) break;
    std::vector<double> row;
    std::string word;
    while (ls >> word) row.push_back(result_value(word));
    rows.push_back(row);
  }
  return rows;
}

}  // namespace zirf::testsupport
