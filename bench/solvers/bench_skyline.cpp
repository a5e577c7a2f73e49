// Times the skyline factorisations and solutions on the profile of a planar
// lid-driven cavity of n x n 9-node quadrilaterals in the mixed form: two
// velocities per node and a pressure at every element corner, walls held,
// numbered node by node along the rows of nodes (the first row inside the
// bottom wall before the wall, so that no pressure comes before all the
// velocities it couples to). Element matrices are random with a heavy
// diagonal; the nonsymmetric solver gets the matrix, the symmetric one its
// symmetric part. Prints the least processor seconds of --repeat runs, the
// rate of the factorisation and the residual of the solution.
//
//   bench_skyline [n ...] [--repeat R]   (default 32 64 96, 3 runs)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "solvers/skyline_heights.h"
#include "solvers/skyline_nonsym.h"
#include "solvers/skyline_sym.h"

using namespace zirf;

namespace {

// Processor time of the process: on a shared machine the wall clock also
// counts the time other programs hold the core.
struct Clock {
  using time_point = double;
  static double now() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
  }
};
double seconds_since(double t0) { return Clock::now() - t0; }

struct Cavity {
  int neq = 0;
  std::vector<int32_t> id;   // 11 words per node
  std::vector<int32_t> nel;  // 9 nodes + domain word per element
  int ne() const { return static_cast<int>(nel.size()) / 10; }
  // Location vector in the element layout of the planar loops: u of the nine
  // nodes, v of the nine nodes, then the pressures of the four corners.
  std::vector<int32_t> lm(int e) const {
    std::vector<int32_t> v;
    for (int kind : {1, 2})
      for (int a = 0; a < 9; ++a) v.push_back(id[(nel[e * 10 + a] - 1) * kIdRowWords + kind - 1]);
    for (int a = 0; a < 4; ++a) v.push_back(id[(nel[e * 10 + a] - 1) * kIdRowWords + 3]);
    return v;
  }
};

Cavity cavity(int n) {
  Cavity c;
  const int px = 2 * n + 1;
  std::vector<int> rank(px);  // row j of nodes is the rank[j]-th numbered
  rank[1] = 0;
  rank[0] = 1;
  for (int j = 2; j < px; ++j) rank[j] = j;
  const auto node = [&](int i, int j) { return 1 + i + px * rank[j]; };
  c.id.assign(static_cast<size_t>(px) * px * kIdRowWords, 0);
  std::vector<int> row_of(px);
  for (int j = 0; j < px; ++j) row_of[rank[j]] = j;
  for (int r = 0; r < px; ++r) {
    const int j = row_of[r];
    for (int i = 0; i < px; ++i) {
      int32_t* w = &c.id[(node(i, j) - 1) * kIdRowWords];
      const bool wall = i == 0 || j == 0 || i == px - 1 || j == px - 1;
      if (!wall) w[0] = ++c.neq, w[1] = ++c.neq;
      if (i % 2 == 0 && j % 2 == 0 && !(i == 0 && j == 0)) w[3] = ++c.neq;
    }
  }
  for (int ey = 0; ey < n; ++ey)
    for (int ex = 0; ex < n; ++ex) {
      const int i0 = 2 * ex, j0 = 2 * ey;
      for (int v : {node(i0 + 2, j0 + 2), node(i0, j0 + 2), node(i0, j0), node(i0 + 2, j0),
                    node(i0 + 1, j0 + 2), node(i0, j0 + 1), node(i0 + 1, j0), node(i0 + 2, j0 + 1),
                    node(i0 + 1, j0 + 1), 1})
        c.nel.push_back(v);
    }
  return c;
}

// y = A x of the assembled elements.
void multiply(const Cavity& c, const std::vector<std::vector<double>>& ske,
              const std::vector<double>& x, std::vector<double>& y) {
  std::fill(y.begin(), y.end(), 0.0);
  for (int e = 0; e < c.ne(); ++e) {
    const std::vector<int32_t> lm = c.lm(e);
    const int nd = static_cast<int>(lm.size());
    const std::vector<double>& k = ske[e];
    for (int i = 0; i < nd; ++i)
      for (int j = 0; j < nd; ++j)
        if (lm[i] > 0 && lm[j] > 0)
          y[lm[j] - 1] += k[static_cast<size_t>(i) * nd + j] * x[lm[i] - 1];
  }
}

double relative_residual(const Cavity& c, const std::vector<std::vector<double>>& ske,
                         const std::vector<double>& x, const std::vector<double>& b) {
  std::vector<double> ax(b.size());
  multiply(c, ske, x, ax);
  double r = 0.0, s = 0.0;
  for (size_t i = 0; i < b.size(); ++i) {
    r = std::max(r, std::abs(ax[i] - b[i]));
    s = std::max(s, std::abs(b[i]));
  }
  return r / s;
}

void run(int n, int repeat) {
  const Cavity c = cavity(n);
  std::mt19937 rng(n);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<std::vector<double>> ske(c.ne()), sym(c.ne());
  for (int e = 0; e < c.ne(); ++e) {
    const int nd = 22;
    ske[e].resize(nd * nd);
    for (double& x : ske[e]) x = u(rng);
    for (int i = 0; i < nd; ++i) ske[e][i * nd + i] += 2.0 * nd;
    sym[e] = ske[e];
    for (int i = 0; i < nd; ++i)
      for (int j = 0; j < nd; ++j)
        sym[e][i * nd + j] = 0.5 * (ske[e][i * nd + j] + ske[e][j * nd + i]);
  }
  std::vector<double> b(c.neq);
  for (double& x : b) x = u(rng);

  // Nonsymmetric, diagonal-last.
  std::vector<int32_t> maxa(c.neq + 1), mht(c.neq + 1);
  int nwk = 0;
  MAXATE(maxa.data(), mht.data(), c.id.data(), c.nel.data(), c.ne(), 9, c.neq, nwk, 6, 10);
  double flops = 0.0;  // two inner products per term, each of about the column height
  for (int j = 1; j <= c.neq; ++j) {
    const double h = maxa[j - 1] - (j == 1 ? 0 : maxa[j - 2]) - 1;
    flops += 2.0 * h * h;
  }
  std::vector<double> aupp(nwk), alow(nwk), rhs(c.neq);
  std::vector<double> fe(22, 0.0);
  std::vector<double> x;
  double fact = 1e30, solve = 1e30;
  for (int r = 0; r < repeat; ++r) {
    std::fill(aupp.begin(), aupp.end(), 0.0);
    std::fill(alow.begin(), alow.end(), 0.0);
    for (int e = 0; e < c.ne(); ++e) {
      const std::vector<int32_t> lm = c.lm(e);
      ADDSTF(aupp.data(), rhs.data(), alow.data(), ske[e].data(), fe.data(), maxa.data(), lm.data(),
             22, 1);
    }
    x = b;
    auto t = Clock::now();
    UACTCL(aupp.data(), alow.data(), x.data(), maxa.data(), c.neq, 1);
    fact = std::min(fact, seconds_since(t));
    t = Clock::now();
    UACTCL(aupp.data(), alow.data(), x.data(), maxa.data(), c.neq, 2);
    solve = std::min(solve, seconds_since(t));
  }
  std::printf("%4d %7d %11d  UACTCL  %8.3f %6.2f %8.4f  %.1e\n", n, c.neq, nwk, fact,
              flops / fact / 1e9, solve, relative_residual(c, ske, x, b));
  std::fflush(stdout);

  // Symmetric, diagonal-first, on the symmetric part.
  std::vector<int32_t> rows(static_cast<size_t>(6) * (c.id.size() / kIdRowWords));
  for (size_t node = 0; node < c.id.size() / kIdRowWords; ++node)
    for (int k = 0; k < 6; ++k) rows[node * 6 + k] = c.id[node * kIdRowWords + k];
  std::vector<int32_t> smaxa(c.neq + 1), smht(c.neq + 1);
  int snwk = 0;
  SKYHGT(smaxa.data(), smht.data(), rows.data(), c.nel.data(), c.ne(), 9, c.neq, snwk, 6);
  std::vector<double> a(snwk), packed(22 * 23 / 2);
  double sfact = 1e30, ssolve = 1e30;
  for (int r = 0; r < repeat; ++r) {
    std::fill(a.begin(), a.end(), 0.0);
    for (int e = 0; e < c.ne(); ++e) {
      const std::vector<int32_t> lm = c.lm(e);
      PACKUT(sym[e].data(), packed.data(), 22);
      ADDSKY(a.data(), smaxa.data(), rhs.data(), packed.data(), fe.data(), lm.data(), 22, 1);
    }
    x = b;
    auto t = Clock::now();
    SKYLDL(a.data(), x.data(), smaxa.data(), c.neq, snwk, 1);
    sfact = std::min(sfact, seconds_since(t));
    t = Clock::now();
    SKYLDL(a.data(), x.data(), smaxa.data(), c.neq, snwk, 2);
    ssolve = std::min(ssolve, seconds_since(t));
  }
  std::printf("%4d %7d %11d  SKYLDL  %8.3f %6.2f %8.4f  %.1e\n", n, c.neq, snwk, sfact,
              0.5 * flops / sfact / 1e9, ssolve, relative_residual(c, sym, x, b));
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  int repeat = 3;
  for (int a = 1; a < argc; ++a) {
    if (std::string(argv[a]) == "--repeat" && a + 1 < argc) repeat = std::atoi(argv[++a]);
    else sizes.push_back(std::atoi(argv[a]));
  }
  if (sizes.empty()) sizes = {32, 64, 96};
  std::printf(
      "planar cavity profile, 9-node quadrilaterals, mixed form; processor seconds, GFLOP/s\n");
  std::printf("%4s %7s %11s  %-7s %8s %6s %8s  %s\n", "n", "NEQ", "NWK", "solver", "factor", "rate",
              "solve", "residual");
  for (int n : sizes) run(n, repeat);
  return 0;
}
