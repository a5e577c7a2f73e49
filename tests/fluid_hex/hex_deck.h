#pragma once
// Main input files of box-shaped models of 8-node hexahedra for the end-to-end
// runs of the program, and readers of what a run leaves behind (the VTK step
// file and the element pressure table of the listing).
//
// Nodes are numbered with z fastest, then y, then x, so that a long channel
// along x keeps a narrow skyline.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "elements/hex_shape.h"

namespace zirf::hextest {

struct Prescribed {
  int node, kind, function;
  double factor;
};

struct HexDeck {
  std::string heading = "box of hexahedra";
  int NX = 1, NY = 1, NZ = 1;   // elements per direction
  double LX = 1, LY = 1, LZ = 1;
  int NSTAC = 1;                // 1 steady, 0 transient
  std::vector<std::pair<int, double>> periods{{1, 1.0}};  // steps, DT
  int NPRINT = 1, INDFL = 1, IPENAL = 1, INDVTK = 1;
  int IFORM = 0, MAXIT = 20, INITST = 0;
  double EPSTR = 1.0e-7;
  double PENALT = 1.0e6;
  double DENS = 1.0, CONDUC = 0.0, SPECH = 0.0, AMI = 1.0;
  int INDAMI = 0;
  // Input codes (kinds 1-5, 0 free) of node (i, j, k); all free by default.
  std::function<std::array<int, 5>(int, int, int)> codes = [](int, int, int) {
    return std::array<int, 5>{0, 0, 0, 0, 0};
  };
  std::vector<Prescribed> prescribed;
  std::vector<std::vector<std::pair<double, double>>> functions;  // (t, f) points
  std::vector<std::array<int, 6>> faces;  // element, four nodes, time function

  int NP() const { return (NX + 1) * (NY + 1) * (NZ + 1); }
  int NET() const { return NX * NY * NZ; }
  int node(int i, int j, int k) const { return 1 + k + (NZ + 1) * (j + (NY + 1) * i); }
  int element(int i, int j, int k) const { return 1 + k + NZ * (j + NY * i); }
  // Calls f(i, j, k, n) for every node n = node(i, j, k).
  template <class F>
  void for_each_node(F f) const {
    for (int i = 0; i <= NX; ++i)
      for (int j = 0; j <= NY; ++j)
        for (int k = 0; k <= NZ; ++k) f(i, j, k, node(i, j, k));
  }
  double x(int i) const { return LX * i / NX; }
  double y(int j) const { return LY * j / NY; }
  double z(int k) const { return LZ * k / NZ; }
  // Node number of corner c (1-8) of element (i, j, k).
  int corner_node(int i, int j, int k, int c) const {
    return node(i + (1 + HEX_CORNER[0][c - 1]) / 2, j + (1 + HEX_CORNER[1][c - 1]) / 2,
                k + (1 + HEX_CORNER[2][c - 1]) / 2);
  }
  // A function constant at f over the whole run.
  int constant_function(double f) {
    functions.push_back({{0.0, f}, {1000.0, f}});
    return static_cast<int>(functions.size());
  }
  // Pressure p, by a time function of its own, on the faces of the elements
  // along x = 0 (at_end false) or x = LX (at_end true). Corners with r = -1
  // (2, 3, 6, 7) lie at the smaller x of an element, those with r = +1 at the larger.
  void pressure_on_x_face(bool at_end, double p) {
    const int fn = constant_function(p);
    const int i = at_end ? NX - 1 : 0;
    const int* cs = at_end ? kRPlus : kRMinus;
    for (int j = 0; j < NY; ++j)
      for (int k = 0; k < NZ; ++k)
        faces.push_back({element(i, j, k), corner_node(i, j, k, cs[0]),
                         corner_node(i, j, k, cs[1]), corner_node(i, j, k, cs[2]),
                         corner_node(i, j, k, cs[3]), fn});
  }

  std::string text() const {
    std::string s;
    auto line = [&s](const std::string& l) { s += l + "\n"; };
    auto fmt = [](const char* f, auto... v) {
      char b[256];
      std::snprintf(b, sizeof b, f, v...);
      return std::string(b);
    };
    line("C  " + heading);
    line(heading);
    line("    2");
    line(fmt("%10d%5d%5d%5d%5d%5d%5d%5d%5d%5d%5d%5d%5d%5d%5d%5d", NP(), 1, 1, NSTAC,
             static_cast<int>(periods.size()), NPRINT, INDFL, IPENAL, 0, 0, 0, 0, 0, 0, 0,
             INDVTK));
    line(fmt("%5d%5d%5d%5d%10s%10s%5d%5d%5d%5d%5d", 1, 0, IFORM, MAXIT, "0.",
             fmt("%.2E", EPSTR).c_str(), 1, 0, 0, 0, 0));
    line(fmt("%5d%5d", 1, INITST));
    for (const auto& [n, dt] : periods) line(fmt("%5d%10s", n, fmt("%.4E", dt).c_str()));
    for_each_node([&](int i, int j, int k, int n) {
      const auto c = codes(i, j, k);
      line(fmt("%d %d %d %d %d %d %.15g %.15g %.15g", n, c[0], c[1], c[2], c[3], c[4], x(i), y(j),
               z(k)));
    });
    line(fmt("%5d%10d%5d%5d%5d", 3, NET(), 0, 0, 0));
    line(fmt("%5d%5d%5d%10s", 1, 1, 8, fmt("%.3E", PENALT).c_str()));
    for (int i = 0; i < NX; ++i)
      for (int j = 0; j < NY; ++j)
        for (int k = 0; k < NZ; ++k) {
          std::string l = fmt("%10d", element(i, j, k));
          for (int c = 1; c <= 8; ++c) l += fmt("%10d", corner_node(i, j, k, c));
          line(l + fmt("%10d", 1));
        }
    line(fmt("%10s%5d", fmt("%.4E", DENS).c_str(), INDAMI));
    if (INDFL == 0 || INDFL == 2) {
      line(fmt("%10s", fmt("%.4E", CONDUC).c_str()));
      line(fmt("%10s", fmt("%.4E", SPECH).c_str()));
    }
    line(fmt("%10s%10s%10s%10s%10s%10s", "0.", "0.", "0.", fmt("%.3E", AMI).c_str(), "0.", "0."));
    line(fmt("%5d%10d%5d", static_cast<int>(prescribed.size()), static_cast<int>(faces.size()), 0));
    for (const Prescribed& p : prescribed)
      line(fmt("%d %d %d %.15g", p.node, p.kind, p.function, p.factor));
    line("        0.        0.        0.        0.        0.");
    size_t maxpts = 0;
    for (const auto& f : functions) maxpts = std::max(maxpts, f.size());
    line(fmt("%5d%5d", static_cast<int>(functions.size()), static_cast<int>(maxpts)));
    for (size_t f = 0; f < functions.size(); ++f) {
      line(fmt("%5d%5d", static_cast<int>(f + 1), static_cast<int>(functions[f].size())));
      for (const auto& [t, v] : functions[f])
        line(fmt("%10s%10s", fmt("%.3E", t).c_str(), fmt("%.3E", v).c_str()));
    }
    for (const auto& r : faces)
      line(fmt("%10d%10d%10d%10d%10d%10d%10d%10d", r[0], r[1], r[2], r[3], r[4], r[5], 0, 0));
    line("STOP");
    return s;
  }

 private:
  static constexpr int kRMinus[4] = {2, 3, 7, 6};
  static constexpr int kRPlus[4] = {1, 4, 8, 5};
};

// Runs the program in a fresh folder with the deck as "zirf.dat" and the
// default answers on standard input; returns the exit status. `extra` files
// (name, content) are written beside the deck.
inline int run_zirf(const std::filesystem::path& dir, const std::string& deck,
                    const std::vector<std::pair<std::string, std::string>>& extra = {}) {
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "zirf.dat") << deck;
  for (const auto& [name, content] : extra) std::ofstream(dir / name) << content;
  const std::string cmd = "cd '" + dir.string() + "' && printf '\\n\\n\\n' | '" +
                          std::string(ZIRF_BINARY) + "' > console.txt 2>&1";
  const int rc = std::system(cmd.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

inline std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The point data of a VTK step file: per node the velocity, shear stress
// (3 each), temperature and pressure.
struct VtkResult {
  int np = 0;
  std::vector<double> velocity, shear, temperature, pressure;
};

inline VtkResult read_vtk(const std::filesystem::path& p) {
  VtkResult r;
  std::ifstream in(p);
  std::string word;
  auto read_values = [&in](std::vector<double>& v, size_t n) {
    v.resize(n);
    for (size_t k = 0; k < n; ++k) {
      std::string t;
      in >> t;
      for (char& ch : t)
        if (ch == 'D' || ch == 'd') ch = 'E';
      v[k] = std::strtod(t.c_str(), nullptr);
    }
  };
  while (in >> word) {
    if (word == "POINT_DATA") {
      in >> r.np;
    } else if (word == "VECTORS" || word == "SCALARS") {
      std::string name, type;
      in >> name >> type;
      if (word == "SCALARS") in >> word >> word;  // LOOKUP_TABLE default
      if (name == "Velocities") read_values(r.velocity, 3 * r.np);
      else if (name == "ShearStress") read_values(r.shear, 3 * r.np);
      else if (name == "Temperatures") read_values(r.temperature, r.np);
      else if (name == "Pressures") read_values(r.pressure, r.np);
    }
  }
  return r;
}

// The element pressures of the last table "ELEMENT PRESSURE" in the listing.
inline std::vector<double> last_element_pressures(const std::filesystem::path& listing, int net) {
  std::ifstream in(listing);
  std::string l;
  std::vector<double> p;
  while (std::getline(in, l)) {
    if (l.find("ELEMENT") == std::string::npos || l.find("PRESSURE") == std::string::npos ||
        l.find("TABLE") != std::string::npos)
      continue;
    std::vector<double> table;
    for (int e = 0; e < net && std::getline(in, l); ++e) {
      for (char& ch : l)
        if (ch == 'D') ch = 'E';
      int n = 0;
      double v = 0;
      if (std::sscanf(l.c_str(), "%d %lf", &n, &v) != 2) break;
      table.push_back(v);
    }
    if (static_cast<int>(table.size()) == net) p = table;
  }
  return p;
}

}  // namespace zirf::hextest
