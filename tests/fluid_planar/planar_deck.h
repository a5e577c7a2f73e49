#pragma once
// Main input files of planar models for the end-to-end tests: a structured
// grid of 4- or 9-node quadrilaterals on [X0, X0 + LX] x [0, LY], written as
// the cards of a complete deck; a runner that starts the program on it in a
// fresh folder; and readers of the files the run leaves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace zirf::planar_test {

// A real in a 10-column field, always with a decimal point (a field without
// one would be read with implied decimals).
inline std::string real10(double v) {
  for (int digits = 7; digits > 0; --digits) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.*G", digits, v);
    std::string s = buf;
    if (s.find('.') == std::string::npos) {
      const size_t e = s.find('E');
      if (e == std::string::npos)
        s += '.';
      else
        s.insert(e, ".");
    }
    if (s.size() <= 10) return std::string(10 - s.size(), ' ') + s;
  }
  return "        0.";
}

inline std::string int_field(long v, int w) {
  std::string s = std::to_string(v);
  return std::string(w > static_cast<int>(s.size()) ? w - s.size() : 0, ' ') + s;
}

struct DeckNode {
  double x = 0, y = 0;
  std::array<int, 5> codes{0, 0, 1, 0, 0};  // u, v, w, p, T: 0 free, 1 fixed
};

struct Prescribed {
  int node, kind, fn;
  double value;
};

struct PlanarDeck {
  std::string heading = "PLANAR TEST";
  int N = 9, NX = 1, NY = 1;
  double X0 = 0.0, LX = 1.0, LY = 1.0;
  int INDFL = 1;   // 1 flow, 2 heat
  int IPENAL = 0;  // 1 penalty: no pressure unknowns
  double PENALT = 0.0;
  int INDAX = 0;
  int NPRINT = 1, INDVTK = 1;
  int MBAND = 1;  // pressures numbered last
  int MAXIT = 10;
  double EPSTR = 1.0E-6;
  double DENS = 1.0, AMI = 0.1, CONDUC = 0.0, SPECH = 0.0;
  std::vector<DeckNode> nodes;
  std::vector<std::vector<int>> elements;  // node lists in the local order
  std::vector<Prescribed> prescribed;      // non-zero prescribed values
  std::vector<std::array<int, 4>> edges;   // element, node 1, node 2, time function
  // Time functions: 1 the constant 1, then any the test adds.
  std::vector<std::vector<std::pair<double, double>>> functions = {{{0.0, 1.0}, {100.0, 1.0}}};

  int PX() const { return (N == 9 ? 2 : 1) * NX + 1; }
  int PY() const { return (N == 9 ? 2 : 1) * NY + 1; }
  int node(int i, int j) const { return 1 + i + PX() * j; }
  double x(int n) const { return nodes[n - 1].x; }
  double y(int n) const { return nodes[n - 1].y; }
  int NP() const { return static_cast<int>(nodes.size()); }

  // Builds the grid: nodes numbered row by row, x fastest; pressures only at
  // element corners.
  void build() {
    const int k = N == 9 ? 2 : 1;
    nodes.clear();
    elements.clear();
    for (int j = 0; j < PY(); ++j)
      for (int i = 0; i < PX(); ++i) {
        DeckNode d;
        d.x = X0 + LX * i / (PX() - 1);
        d.y = LY * j / (PY() - 1);
        if (N == 9 && (i % 2 == 1 || j % 2 == 1)) d.codes[3] = 1;
        nodes.push_back(d);
      }
    for (int ey = 0; ey < NY; ++ey)
      for (int ex = 0; ex < NX; ++ex) {
        const int i0 = k * ex, j0 = k * ey;
        std::vector<int> e = {node(i0 + k, j0 + k), node(i0, j0 + k), node(i0, j0),
                              node(i0 + k, j0)};
        if (N == 9) {
          e.insert(e.end(), {node(i0 + 1, j0 + 2), node(i0, j0 + 1), node(i0 + 1, j0),
                             node(i0 + 2, j0 + 1), node(i0 + 1, j0 + 1)});
        }
        elements.push_back(e);
      }
  }

  // Fixes DOF kind K (1 u, 2 v, 4 p, 5 T) where WHERE holds, to VALUE by
  // time function 1 (non-zero values only need a card).
  void fix(int K, const std::function<bool(double, double)>& WHERE,
           const std::function<double(double, double)>& VALUE = nullptr) {
    for (int n = 1; n <= NP(); ++n) {
      if (!WHERE(x(n), y(n))) continue;
      if (K == 4 && nodes[n - 1].codes[3] == 1 && N == 9) continue;  // no pressure here
      nodes[n - 1].codes[K - 1] = 1;
      const double v = VALUE ? VALUE(x(n), y(n)) : 0.0;
      if (v != 0.0) prescribed.push_back({n, K, 1, v});
    }
  }

  std::string text() const {
    std::ostringstream d;
    const int NET = static_cast<int>(elements.size());
    d << "C  " << heading << "\n" << heading << "\n" << "    2\n";
    // Basic data: NP, NGET, NMATT, NSTAC, NPER, NPRINT, INDFL, IPENAL, IALE,
    // INDHEART, INDCYCLES, INORMALH, NMATSOL, ISOLVE, IBOUND, INDVTK.
    d << int_field(NP(), 10);
    for (int v : {1, 1, 1, 1, NPRINT, INDFL, IPENAL, 0, 0, 0, 0, 0, 0, 0, INDVTK})
      d << int_field(v, 5);
    d << "\n";
    // IALFA, INDSC, IFORM, MAXIT, EPSTA, EPSTR, METOD, MBAND, keep, sym, sparse.
    d << "    1    0    0" << int_field(MAXIT, 5) << real10(0.0) << real10(EPSTR) << "    1"
      << int_field(MBAND, 5) << "    0    0    0\n";
    d << "    1    0\n";         // job execution, no initial-state file
    d << "    1 1.000D+00\n";    // one steady step
    d << "C- nodes: N, codes u v w p T, X Y Z\n";
    for (int n = 1; n <= NP(); ++n) {
      const DeckNode& nd = nodes[n - 1];
      d << n;
      for (int c : nd.codes) d << ' ' << c;
      d << ' ' << real10(nd.x) << ' ' << real10(nd.y) << " 0.0\n";
    }
    d << "    2" << int_field(NET, 10) << int_field(INDAX, 5) << "    0    0\n";
    char pen[32];
    std::snprintf(pen, sizeof pen, "%10.3E", PENALT);
    d << "    1    0" << int_field(N, 5) << pen << "\n";
    for (int e = 1; e <= NET; ++e) {
      const std::vector<int>& en = elements[e - 1];
      d << int_field(e, 10);
      for (int a = 0; a < 4; ++a) d << int_field(en[a], 10);
      if (N == 9) {
        d << int_field(en[4], 10) << "\n";
        for (int a = 4; a < 9; ++a) d << int_field(en[a], 5);
        d << "\n";
      } else {
        d << int_field(1, 10) << "\n";
      }
    }
    d << real10(DENS) << "    0" << real10(0.0) << real10(0.0) << "\n";
    if (INDFL == 0 || INDFL == 2) d << real10(CONDUC) << "\n" << real10(SPECH) << "\n";
    d << real10(0.0) << real10(0.0) << real10(0.0) << real10(AMI) << real10(0.0) << real10(0.0)
      << "\n";
    d << int_field(static_cast<long>(prescribed.size()), 5)
      << int_field(static_cast<long>(edges.size()), 10) << "    0\n";
    for (const Prescribed& p : prescribed)
      d << p.node << ' ' << p.kind << ' ' << p.fn << ' ' << real10(p.value) << "\n";
    d << real10(0.0) << real10(0.0) << real10(0.0) << real10(0.0) << real10(0.0) << "\n";
    size_t maxpts = 0;
    for (const auto& f : functions) maxpts = std::max(maxpts, f.size());
    d << int_field(static_cast<long>(functions.size()), 5)
      << int_field(static_cast<long>(maxpts), 5) << "\n";
    for (size_t f = 0; f < functions.size(); ++f) {
      d << int_field(static_cast<long>(f + 1), 5)
        << int_field(static_cast<long>(functions[f].size()), 5) << "\n";
      for (const auto& [t, v] : functions[f]) d << real10(t) << real10(v) << "\n";
    }
    for (const auto& e : edges) {
      for (int v : e) d << int_field(v, 10);
      d << int_field(0, 10) << "\n";
    }
    d << "STOP\n";
    return d.str();
  }
};

// A run of the program on one deck in a fresh folder, with the default file
// names taken at the three prompts.
struct PlanarRun {
  std::filesystem::path dir;
  int status = -1;

  std::string read(const std::string& name) const {
    std::ifstream in(dir / name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

inline PlanarRun run_deck(const std::string& deck, const std::string& binary) {
  PlanarRun r;
  std::string tmpl = (std::filesystem::temp_directory_path() / "zirf-planar-XXXXXX").string();
  r.dir = mkdtemp(tmpl.data());
  std::ofstream(r.dir / "zirf.dat") << deck;
  const std::string cmd = "cd '" + r.dir.string() + "' && printf '\\n\\n\\n' | '" + binary +
                          "' > console.txt 2>&1";
  r.status = std::system(cmd.c_str());
  return r;
}

// Whether a coordinate lies on a grid line.
inline bool on_line(double a, double b) { return std::abs(a - b) < 1.0E-9; }

// Base of the end-to-end cases: each run gets a fresh folder, kept when the
// case fails so that its files can be looked at.
class PlanarRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(ZIRF_BINARY)) << "the program is not built: " << ZIRF_BINARY;
  }
  void TearDown() override {
    if (!HasFailure())
      for (const auto& dir : dirs_) std::filesystem::remove_all(dir);
  }
  PlanarRun run(const PlanarDeck& deck) {
    PlanarRun r = run_deck(deck.text(), ZIRF_BINARY);
    dirs_.push_back(r.dir);
    EXPECT_EQ(r.status, 0) << r.read("console.txt") << "in " << r.dir;
    return r;
  }

 private:
  std::vector<std::filesystem::path> dirs_;
};

// The point-data values of a VTK step file: name ("Velocities",
// "Pressures", "Temperatures", ...) -> the values of every node in order
// (three per node for vectors).
inline std::map<std::string, std::vector<double>> read_vtk(const std::string& text) {
  std::map<std::string, std::vector<double>> out;
  std::istringstream in(text);
  std::string line;
  int np = 0;
  while (std::getline(in, line)) {
    if (line.rfind("POINT_DATA", 0) == 0) np = std::stoi(line.substr(10));
    std::istringstream ls(line);
    std::string kind, name;
    ls >> kind >> name;
    if (np == 0 || (kind != "VECTORS" && kind != "SCALARS")) continue;
    if (kind == "SCALARS") std::getline(in, line);  // LOOKUP_TABLE
    std::vector<double>& v = out[name];
    const int per = kind == "VECTORS" ? 3 : 1;
    for (int i = 0; i < np * per; ++i) {
      double x;
      in >> x;
      v.push_back(x);
    }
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

// The element pressures of the last pressure table of the listing: per
// element the values of its line.
inline std::vector<std::vector<double>> read_pressure_table(const std::string& listing, int NET) {
  std::vector<std::vector<double>> rows;
  const size_t at = listing.rfind("   ELEMENT     PRESSURE");
  if (at == std::string::npos) return rows;
  std::istringstream in(listing.substr(at));
  std::string line;
  std::getline(in, line);
  for (int e = 0; e < NET && std::getline(in, line); ++e) {
    for (char& c : line)
      if (c == 'D') c = 'E';
    std::istringstream ls(line);
    int number;
    ls >> number;
    std::vector<double> row;
    double v;
    while (ls >> v) row.push_back(v);
    rows.push_back(row);
  }
  return rows;
}

}  // namespace zirf::planar_test
