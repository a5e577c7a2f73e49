// Throughput of the listing formatter and the card decoders: the input echo
// and the nodal tables write one formatted line per node, so these set the
// pace of the input phase and of the result listing on large meshes.
#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>

#include "common/card.h"
#include "common/fortran_format.h"

using namespace zirf;

namespace {

template <class F>
double seconds(F&& f) {
  auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main() {
  const int n = 1000000;
  std::ostringstream os;
  double t = seconds([&] {
    for (int i = 1; i <= n; ++i)
      fwrite(os, "(I10,5I10,3(1X,1PE13.5))", {i, i, i + 1, i + 2, 0, 0, 0.1 * i, 2.5, -1.0 / i});
  });
  std::printf("node echo lines     %8.3f s per million (%zu bytes)\n", t * 1e6 / n,
              os.str().size());

  std::string raw = "   12345 0 0 1 0 0  1.2500000000000000  -3.75E-01 0.0";
  double x = 0, y = 0, z = 0;
  int node = 0, c[5];
  t = seconds([&] {
    for (int i = 1; i <= n; ++i) {
      Card card = make_card(raw, "bench", i);
      lread_card(card, {&node, &c[0], &c[1], &c[2], &c[3], &c[4], &x, &y, &z});
    }
  });
  std::printf("free-format cards   %8.3f s per million\n", t * 1e6 / n);

  std::string fixed = "    1    2    3    4    5      1.25      2.50";
  double a = 0, b = 0;
  t = seconds([&] {
    for (int i = 1; i <= n; ++i) {
      Card card = make_card(fixed, "bench", i);
      fread_card(card, "(5I5,2F10.2)", {&c[0], &c[1], &c[2], &c[3], &c[4], &a, &b});
    }
  });
  std::printf("fixed-format cards  %8.3f s per million\n", t * 1e6 / n);
  return 0;
}
