#pragma once
// Readers of the files a run leaves: the point data of a VTK legacy step
// file, the datasets of a universal file and the element pressure table of
// the listing. Exponents written with D (as Fortran does) are read as E.
// The universal readers take each dataset by what its records declare, so a
// head whose counts do not match its records shows as misread data.
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <stdexcept>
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

// The positions of a VTK step file, three per node; three-digit exponents
// are written without a letter (0.123456789012-118).
inline std::vector<double> read_vtk_points(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  std::vector<double> x;
  while (std::getline(in, line) && line.rfind("POINTS", 0) != 0) {}
  if (line.size() < 7) return x;
  const int np = std::atoi(line.c_str() + 7);
  std::string word;
  for (int i = 0; i < 3 * np && in >> word; ++i) {
    const size_t n = word.size();
    auto digit = [&](size_t k) { return std::isdigit(static_cast<unsigned char>(word[k])) != 0; };
    if (n >= 5 && (word[n - 4] == '-' || word[n - 4] == '+') && digit(n - 5) && digit(n - 3) &&
        digit(n - 2) && digit(n - 1))
      word.insert(n - 4, "E");
    x.push_back(std::strtod(word.c_str(), nullptr));
  }
  return x;
}

// Per node the translations of the listing's table " DISPLACEMENTS OF
// SOLID" of the given step; empty when the listing has none.
inline std::map<int, std::array<double, 3>> solid_translations(const std::string& lst, int step) {
  std::map<int, std::array<double, 3>> out;
  char head[64];
  std::snprintf(head, sizeof head, " DISPLACEMENTS OF SOLID: STEP, TIME =%7d", step);
  const size_t at = lst.find(head);
  if (at == std::string::npos) return out;
  std::istringstream in(lst.substr(at));
  std::string line;
  std::getline(in, line);
  std::getline(in, line);  // column heads
  while (std::getline(in, line)) {
    std::istringstream ls(line);
    int node = 0;
    std::string t[3];
    if (!(ls >> node >> t[0] >> t[1] >> t[2])) break;
    out[node] = {result_value(t[0]), result_value(t[1]), result_value(t[2])};
  }
  return out;
}

// The values of nodes 1..NP in the listing's last nodal table of DOF kind
// KIND (1-3 the velocities, 4 pressures, 5 temperatures, 6 potentials;
// English headings), four nodes a line; empty when the listing has no such
// table or it ends before node NP.
inline std::vector<double> listing_nodal_values(const std::string& lst, int kind, int NP) {
  static const char* const kTitles[6] = {
      "N O D A L    V E L O C I T I E S   I N   D I R E C T I O N   X 1",
      "N O D A L    V E L O C I T I E S   I N   D I R E C T I O N   X 2",
      "N O D A L    V E L O C I T I E S   I N   D I R E C T I O N   X 3",
      "N O D A L    P R E S S U R E S",
      "N O D A L    T E M P E R A T U R E S",
      "N O D A L    E L E C.  P O T E N."};
  const size_t at = lst.rfind(kTitles[kind - 1]);
  if (at == std::string::npos) return {};
  std::istringstream in(lst.substr(at));
  std::string line;
  for (int k = 0; k < 4; ++k) std::getline(in, line);  // title, blank, columns, "No."
  std::vector<double> values(NP, 0.0);
  int read = 0;
  while (read < NP && std::getline(in, line)) {
    std::istringstream ls(line);
    int node;
    std::string value;
    while (ls >> node >> value) {
      if (node != read + 1) return {};
      values[read++] = result_value(value);
    }
    if (ls.fail() && !ls.eof()) return {};
  }
  if (read < NP) return {};
  return values;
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

// The datasets of a universal file in order: number and record lines. Text
// outside the -1 frames (the prescribed-motion block) is skipped.
struct UnvDataset {
  int number = 0;
  std::vector<std::string> lines;
};

inline std::vector<UnvDataset> unv_datasets(const std::string& text) {
  std::vector<UnvDataset> out;
  std::istringstream in(text);
  std::string line;
  bool inside = false;
  while (std::getline(in, line)) {
    if (line == "    -1") {
      if (inside) {
        inside = false;
        continue;
      }
      if (!std::getline(in, line)) throw std::runtime_error("file ends after a frame line");
      out.push_back({std::atoi(line.c_str()), {}});
      inside = true;
      continue;
    }
    if (inside) out.back().lines.push_back(line);
  }
  if (inside) throw std::runtime_error("the last dataset has no closing frame");
  return out;
}

inline std::vector<double> line_numbers(const std::string& line) {
  std::istringstream ls(line);
  std::vector<double> v;
  std::string word;
  while (ls >> word) v.push_back(result_value(word));
  return v;
}

// Dataset 15: node records of number, three words and X, Y, Z.
struct UnvNode {
  int number;
  double x, y, z;
};

inline std::vector<UnvNode> unv_nodes(const UnvDataset& d) {
  std::vector<UnvNode> nodes;
  for (const std::string& line : d.lines) {
    const std::vector<double> v = line_numbers(line);
    if (v.size() != 7)
      throw std::runtime_error("node record of " + std::to_string(v.size()) + " numbers: " + line);
    nodes.push_back({static_cast<int>(v[0]), v[4], v[5], v[6]});
  }
  return nodes;
}

// Dataset 71: a head record (label, FE id, descriptor, three words, node
// count), then that many node numbers, eight to a line.
struct UnvElement {
  int label, fe_id, descriptor;
  std::vector<int> nodes;
};

inline std::vector<UnvElement> unv_elements(const UnvDataset& d) {
  std::vector<UnvElement> out;
  for (size_t at = 0; at < d.lines.size();) {
    const std::vector<double> head = line_numbers(d.lines[at++]);
    if (head.size() != 7)
      throw std::runtime_error("element head of " + std::to_string(head.size()) + " numbers");
    UnvElement e{
        static_cast<int>(head[0]), static_cast<int>(head[1]), static_cast<int>(head[2]), {}};
    const size_t count = static_cast<size_t>(head[6]);
    while (e.nodes.size() < count) {
      if (at == d.lines.size()) throw std::runtime_error("element records end inside an element");
      const std::vector<double> v = line_numbers(d.lines[at++]);
      if (v.empty() || v.size() > 8 || e.nodes.size() + v.size() > count)
        throw std::runtime_error("node line does not fit its element head");
      for (double n : v) e.nodes.push_back(static_cast<int>(n));
    }
    out.push_back(std::move(e));
  }
  return out;
}

// Dataset 55: title, records 6 and 7, time and per node its values.
struct UnvNodalResults {
  std::string heading, title;
  std::vector<double> record6, record7;
  double time = 0;
  std::vector<std::pair<int, std::vector<double>>> nodes;
};

inline UnvNodalResults unv_nodal_results(const UnvDataset& d) {
  if (d.lines.size() < 8 || (d.lines.size() - 8) % 2 != 0)
    throw std::runtime_error("dataset 55 of " + std::to_string(d.lines.size()) + " lines");
  UnvNodalResults r{d.lines[0],
                    d.lines[1],
                    line_numbers(d.lines[5]),
                    line_numbers(d.lines[6]),
                    result_value(d.lines[7]),
                    {}};
  for (size_t at = 8; at < d.lines.size(); at += 2)
    r.nodes.emplace_back(std::atoi(d.lines[at].c_str()), line_numbers(d.lines[at + 1]));
  return r;
}

// Dataset 57: per element record its number and the first value of each node line.
inline std::vector<std::pair<int, std::vector<double>>> unv_element_pressures(const UnvDataset& d) {
  std::vector<std::pair<int, std::vector<double>>> out;
  for (size_t at = 8; at < d.lines.size();) {
    const std::vector<double> head = line_numbers(d.lines[at++]);
    if (head.size() != 4) throw std::runtime_error("dataset 57 element head");
    std::vector<double> values;
    for (int k = 0; k < static_cast<int>(head[2]); ++k) {
      if (at == d.lines.size()) throw std::runtime_error("dataset 57 ends inside an element");
      values.push_back(line_numbers(d.lines[at++]).at(0));
    }
    out.emplace_back(static_cast<int>(head[0]), values);
  }
  return out;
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

// The nodal velocity tables of the listing, step by step: per step the
// velocities of nodes 1..NP, three per node (x, y, z), as the tables print
// them. A table that lists fewer nodes leaves the rest 0.
inline std::vector<std::vector<double>> listing_velocities(const std::string& listing, int NP) {
  std::vector<std::vector<double>> steps;
  const std::string head = "N O D A L    V E L O C I T I E S   I N   D I R E C T I O N   X ";
  for (size_t at = listing.find(head); at != std::string::npos; at = listing.find(head, at + 1)) {
    const int a = listing[at + head.size()] - '1';
    if (a < 0 || a > 2) continue;
    if (a == 0) steps.emplace_back(3 * static_cast<size_t>(NP), 0.0);
    if (steps.empty()) continue;
    std::istringstream in(listing.substr(at));
    std::string line;
    for (int skip = 0; skip < 4 && std::getline(in, line); ++skip) {}
    while (std::getline(in, line)) {
      std::istringstream ls(line);
      int node;
      std::string word;
      bool any = false;
      while (ls >> node >> word) {
        any = true;
        if (node >= 1 && node <= NP) steps.back()[3 * (node - 1) + a] = result_value(word);
      }
      if (!any) break;
    }
  }
  return steps;
}

}  // namespace zirf::testsupport
