#include "tools/test_grids.h"

#include <cmath>

#include "common/channels.h"
#include "tools/tool_files.h"

namespace zirf {
namespace {

constexpr const char* kNodeCard = "(I10,5I5,3(1X,E13.5))";

}  // namespace

void GENCHAN2D(int U) {
  // Six intervals across the width in a geometric progression of ratio q;
  // the constants are the stored ones, so that the last row lands on 2.0.
  constexpr double q = 0.9999;
  constexpr double h = 0.33341667638939126;
  constexpr double d = 9.999999999998899e-05;
  constexpr double dy = 0.16666666666666666;
  put_line(U, {"C NODES"});
  for (int i = 0; i <= 240; ++i)
    for (int j = 0; j <= 6; ++j) {
      const int c = (j == 0 || j == 6 || i == 0) ? 1 : 0;
      const double X = ((1.0 - std::pow(q, double(j))) * h) / d;
      put(U, kNodeCard, {7 * i + j + 1, c, c, 1, 1, 1, X, i * dy, 0.0});
    }
  // The domain word 1 after the four nodes: the planar connectivity card
  // refuses a row without it.
  put_line(U, {"C ELEMENTS"});
  for (int b = 0; b <= 239; ++b)
    for (int r = 1; r <= 6; ++r) {
      const int n = 7 * b + r;
      put(U, "(6I10)", {6 * b + r, n, n + 1, n + 8, n + 7, 1});
    }
  put_line(U, {"C VELOCITIES"});
  constexpr double inflow[5] = {0.5556666726842345, 0.8889777674043543, 0.9999999774977502,
                                0.8887999807408485, 0.5554444393533091};
  for (int j = 1; j <= 5; ++j) put(U, "(3I5,E13.5)", {j + 1, 2, 1, inflow[j - 1]});
  close_chan(U);
  end_tool_run();
}

void GENSLAB3D(int U) {
  put_line(U, {"C NODES"});
  for (int c = 0; c <= 30; ++c)
    for (int e = 0; e <= 5; ++e)
      for (int i = 0; i <= 100; ++i) {
        const int t = (c == 0 || c == 30) ? 1 : 0;
        put(U, kNodeCard,
            {606 * c + 101 * e + i + 1, 1, 1, 1, 0, t, 10.0 * i, 10.0 * e, 1000.0 - 10.0 * c});
      }
  put_line(U, {"C ELEMENTS"});
  for (int E = 0; E <= 29; ++E) {
    const int m = (E <= 4 || E >= 25) ? 1 : (E <= 9 || E >= 20) ? 2 : 3;
    for (int g = 0; g <= 4; ++g)
      for (int i = 1; i <= 100; ++i) {
        const int n = 606 * E + 101 * g + i;
        put(U, "(10I10)",
            {500 * E + 100 * g + i, n, n + 1, n + 102, n + 101, n + 606, n + 607, n + 708, n + 707,
             m});
      }
  }
  close_chan(U);
  end_tool_run();
}

}  // namespace zirf
