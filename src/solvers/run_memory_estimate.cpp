#include "solvers/run_memory_estimate.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/blas_threads.h"
#include "common/memory_limits.h"
#include "common/records.h"
#include "solvers/sparse_memory_rules.h"

namespace zirf {
namespace {

// The fill of the factors per term and per cube root of the equations: the
// solver's estimates of the ducts, cubes and heated cubes measured (7,579 to
// 230,216 equations) came to 0.17 (tetrahedra) to 0.67 (hexahedra) of the
// cube root; the rule takes 0.8.
constexpr double kFillPerCubeRoot = 0.8;

// The nodes a node shares elements with, itself included, at most in a
// hexahedral mesh: 27 corners and the centres of its 8 elements. With the
// mean unknowns of a node this bounded the rows of every mesh measured
// (tetrahedra: 30 terms a row, a third of the bound; 9-node hexahedra: 88, a
// sixth more than it, which the fill's margin holds).
constexpr double kCoupledNodes = 35.0;

// A system the solver met: its size, what the process mapped when it was
// handed over, and the largest figures its factorisations gave.
struct SeenSystem {
  int64_t n = 0, nz = 0;
  double mapped = 0.0;
  double blas = 0.0;
  double need = 0.0;
  int allowance = 0;
};

struct RunEstimate {
  double input = 0.0;
  double model = 0.0;  // before any system is handed over
  std::vector<SeenSystem> systems;
  int last = -1;  // the system last handed over
};
RunEstimate g_run;

// The next run in the same process (a test's) starts without figures.
[[maybe_unused]] const bool kReset = register_reset([] {
  g_run = RunEstimate{};
  set_whole_run_limit_mb(0.0);
});

double system_megabytes(const SeenSystem& s) {
  RunMemoryFigures F;
  F.mapped = s.mapped;
  F.input = g_run.input;
  F.equations = s.n;
  F.terms = s.nz;
  F.terms_held = true;
  F.factorisation = s.need;
  F.allowance = s.allowance;
  F.blas = s.blas;
  return whole_run_megabytes(F);
}

// The largest of the systems' limits, or the model's before the first.
void name_whole_run_limit() {
  double mb = g_run.systems.empty() ? g_run.model : g_run.input;
  for (const SeenSystem& s : g_run.systems) mb = std::max(mb, system_megabytes(s));
  set_whole_run_limit_mb(mb);
}

}  // namespace

double factorisation_guess_mb(int64_t n, int64_t nz) {
  const double fill = std::max(1.0, kFillPerCubeRoot * std::cbrt(static_cast<double>(n)));
  return 8.0 * static_cast<double>(nz) * fill / 1.0E6;
}

double whole_run_megabytes(const RunMemoryFigures& F) {
  double later = kLaterStagesMb;
  if (F.equations > 0) {
    const double need =
        F.factorisation > 0.0 ? F.factorisation : factorisation_guess_mb(F.equations, F.terms);
    const int allowance = std::max(kServingAllowance, F.allowance);
    const double factorisation = need * (1.0 + allowance / 100.0) + F.blas + solver_margin_mb(need);
    const double ordering = ordering_megabytes(static_cast<int>(F.equations), F.terms);
    later += std::max(factorisation, ordering);
    if (!F.terms_held) later += kAssemblerBytesPerTerm * static_cast<double>(F.terms) / 1.0E6;
  }
  return std::max(F.input, F.mapped + later);
}

double input_heap_bytes(int64_t nodes, int64_t elements) {
  // The input phase of the duct of 132,651 nodes and 125,000 hexahedra took
  // 96 MB beside its work array, 373 bytes a node or element.
  constexpr double kBytesPerItem = 512.0;
  return kBytesPerItem * static_cast<double>(nodes + elements);
}

int64_t terms_bound(int64_t equations, int64_t nodes) {
  if (equations <= 0 || nodes <= 0) return 0;
  const double row = kCoupledNodes * static_cast<double>(equations) / static_cast<double>(nodes);
  return std::min(equations * static_cast<int64_t>(std::ceil(row)), equations * equations);
}

void expect_model(double input_mb, double mapped_mb, int64_t equations, int64_t term_bound) {
  g_run = RunEstimate{};
  g_run.input = input_mb;
  RunMemoryFigures F;
  F.mapped = mapped_mb;
  F.input = input_mb;
  F.equations = equations;
  F.terms = term_bound;
  F.blas = equations > 0 ? static_cast<double>(kBlasThreadBytes) / 1.0E6 : 0.0;
  g_run.model = whole_run_megabytes(F);
  name_whole_run_limit();
}

void expect_sparse_system(int64_t n, int64_t nz, double blas_mb) {
  auto it = std::find_if(g_run.systems.begin(), g_run.systems.end(),
                         [&](const SeenSystem& s) { return s.n == n && s.nz == nz; });
  if (it == g_run.systems.end()) it = g_run.systems.insert(g_run.systems.end(), SeenSystem{n, nz});
  const double mapped = mapped_megabytes();
  if (mapped + blas_mb > it->mapped + it->blas) it->mapped = mapped, it->blas = blas_mb;
  g_run.last = static_cast<int>(it - g_run.systems.begin());
  name_whole_run_limit();
}

void expect_factorisation(double need, int allowance) {
  if (g_run.last < 0) return;
  SeenSystem& s = g_run.systems[g_run.last];
  s.need = std::max(s.need, need);
  s.allowance = std::max(s.allowance, allowance);
  name_whole_run_limit();
}

}  // namespace zirf
