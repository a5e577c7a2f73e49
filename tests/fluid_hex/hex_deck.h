#pragma once
// Main input files of box-shaped models of 8-node hexahedra for the end-to-end
// runs of the program.
//
// Nodes are numbered with z fastest, then y, then x, so that a long channel
// along x keeps a narrow skyline.
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "elements/hex_shape.h"
#include "support/deck_cards.h"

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
  testsupport::TimeFunctions functions;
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
    using namespace testsupport;
    auto real = [](double v) { return real_e(v, 10, 3); };
    std::string s = heading_cards(heading) +
                    basic_data_card(NP(), NSTAC, static_cast<int>(periods.size()), NPRINT, INDFL,
                                    IPENAL, INDVTK);
    auto line = [&s](const std::string& l) { s += l + "\n"; };
    line(printf_text("%5d%5d%5d%5d%10s", 1, 0, IFORM, MAXIT, "0.") + real_e(EPSTR, 10, 2) +
         printf_text("%5d%5d%5d%5d%5d", 1, 0, 0, 0, 0));
    line(printf_text("%5d%5d", 1, INITST));
    for (const auto& [n, dt] : periods) line(int_field(n, 5) + real_e(dt, 10, 4));
    for_each_node([&](int i, int j, int k, int n) {
      const auto c = codes(i, j, k);
      line(printf_text("%d %d %d %d %d %d %.15g %.15g %.15g", n, c[0], c[1], c[2], c[3], c[4],
                       x(i), y(j), z(k)));
    });
    s += element_group_cards(3, NET(), 0, 1, 8, PENALT);
    for (int i = 0; i < NX; ++i)
      for (int j = 0; j < NY; ++j)
        for (int k = 0; k < NZ; ++k) {
          std::string l = int_field(element(i, j, k), 10);
          for (int c = 1; c <= 8; ++c) l += int_field(corner_node(i, j, k, c), 10);
          line(l + int_field(1, 10));
        }
    line(real_e(DENS, 10, 4) + int_field(INDAMI, 5));
    if (INDFL == 0 || INDFL == 2) {
      line(real_e(CONDUC, 10, 4));
      line(real_e(SPECH, 10, 4));
    }
    line(printf_text("%10s%10s%10s", "0.", "0.", "0.") + real(AMI) +
         printf_text("%10s%10s", "0.", "0."));
    line(printf_text("%5d%10d%5d", static_cast<int>(prescribed.size()),
                     static_cast<int>(faces.size()), 0));
    for (const Prescribed& p : prescribed)
      line(printf_text("%d %d %d %.15g", p.node, p.kind, p.function, p.factor));
    line("        0.        0.        0.        0.        0.");
    s += time_function_cards(functions, real);
    for (const auto& r : faces)
      line(printf_text("%10d%10d%10d%10d%10d%10d%10d%10d", r[0], r[1], r[2], r[3], r[4], r[5], 0,
                       0));
    line("STOP");
    return s;
  }

 private:
  static constexpr int kRMinus[4] = {2, 3, 7, 6};
  static constexpr int kRPlus[4] = {1, 4, 8, 5};
};

}  // namespace zirf::hextest
