// Time of one pass of the heart-wall element loops (HOLZTET4 on 20,250
// tetrahedra, HOLZHEX8 on 4,913 hexahedra): every element's matrix and
// force at every point (three stretch curves, six shear pairs, the calcium
// term) and their assembly into the skyline or the sparse assembler, as one
// equilibrium iteration of a heart step does. The boxes are of 15 x 15 x 15
// and 17 x 17 x 17 cells under a smooth deformation, on rollers on three
// faces. "allocs" counts the heap allocations of one pass (this program's
// operator new): none should come from the elements or the points.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "alloc_count.h"
#include "common/records.h"
#include "common/work_array.h"
#include "heart_material.h"
#include "solid/heart_elements.h"
#include "solid/solid_model.h"
#include "solid/solid_system.h"

using namespace zirf;
using namespace zirf::solidtest;

namespace {

using Curve = std::vector<std::array<double, 2>>;

// A box of n^3 cells of the heart material, its fibres turning with z as in
// a ventricle wall, every node moved a little.
struct HeartBox {
  // The records are cleared before the model lays its arrays out.
  bool fresh = [] {
    reset_records();
    ILANG = 1;
    return true;
  }();
  SolidModel m;
  SOLIDLOOPARGS la{};

  HeartBox(Cells cells, int n, int ISPARS) : m(cells, n, n, n, 0, 1.0, 1.0, 1.0, 0.0) {
    ELGRP.MATMODEL[1] = 16;
    const Curve shear = {{0.0, 0.0}, {0.2, 3.0}, {0.5, 4.0}};
    lay_heart_material({.fibre = {{1.0, 0.0}, {1.1, 100.0}, {1.3, 200.0}},
                        .sheet = {{1.0, 0.0}, {1.5, 300.0}},
                        .shear = {shear, shear, shear}},
                       m.top, SolidModel::kWords);
    lay_heart_frames(m.NP, {1.0, 0.0, 0.0}, {0.0, 0.0, 1.0}, m.top, SolidModel::kWords);
    double* fib = A.reals(SOLPTR.LFIBDIR);
    for (int I = 1; I <= m.NP; ++I) {
      const double t = 1.0 * m.x(I, 3);
      fib[I - 1] = std::cos(t);
      fib[I - 1 + m.NP] = std::sin(t);
    }
    SOLPTR.ICALCIUM = 1;
    SOLPTR.SACT1 = 2.0;
    SOLPTR.SACT2 = 3.0;
    m.set_codes(
        [&](int v) -> std::array<int, 3> {
          return {m.x(v, 1) < 1e-12, m.x(v, 2) < 1e-12, m.x(v, 3) < 1e-12};
        },
        [](int) -> std::array<int, 3> {
          return {1, 1, 1};
        });
    double* TRANS = A.reals(SOLPTR.LSOLV1);
    double* VELOS = A.reals(SOLPTR.LSOLV2);
    for (int I = 1; I <= m.NP; ++I) {
      const double x = m.x(I, 1), y = m.x(I, 2), z = m.x(I, 3);
      const double u[3] = {0.05 * x * (1.0 + 0.3 * y), -0.02 * y * (1.0 + 0.2 * z),
                           0.03 * z * x - 0.01 * y};
      for (int k = 0; k < 3; ++k) {
        TRANS[3 * (I - 1) + k] = u[k];
        VELOS[3 * (I - 1) + k] = 0.1 * u[k];
      }
    }
    const int NEQS = SOLPTR.NEQS;
    int32_t* IDS = A.ints(SOLPTR.LSOLEQ);
    const auto [SK, RHS, NWK] = reserve_symmetric_system(
        m.top, SolidModel::kWords, 56, m.MAXA, m.MHT, IDS, m.NEL, m.NET, m.NDIM, NEQS, ISPARS);
    la.IDS = IDS;
    la.CORD = m.CORD;
    la.CCORD = m.CCORD;
    la.NEL = m.NEL;
    la.MAXA = m.MAXA;
    la.SK = SK;
    la.RHS = RHS;
    la.TRANS = TRANS;
    la.VELOS = VELOS;
    la.FIBDIR = fib;
    la.NORMALS = A.reals(HEARTD.LNORMH);
    la.MODEL = 16;
    la.NFIB = 1;
    la.NP = m.NP;
    la.NET = m.NET;
    la.NDIMS = m.NDIM;
    la.MHT = m.MHT;
    la.NEQS = NEQS;
    la.NWK = NWK;
    la.NDIM = m.NDIM;
    la.IIZLAZ = 56;
    la.KKORAK = 5;
    la.TIME = 0.5;
    la.DT = 0.1;
    la.IFIBMOD = 2;
    la.ISPARS = ISPARS;
  }
};

// Arguments: node count of the rows (4 or 8), ISPARS.
void BM_heart_pass(benchmark::State& state) {
  const int N = static_cast<int>(state.range(0));
  const int ISPARS = static_cast<int>(state.range(1));
  HeartBox b(N == 4 ? Cells::TET4 : Cells::HEX8, N == 4 ? 15 : 17, ISPARS);
  const SolidLoop loop = N == 4 ? HOLZTET4 : HOLZHEX8;
  long first = 0, allocs = 0;
  bool warm = false;
  for (auto _ : state) {
    std::fill_n(b.la.RHS, b.la.NEQS, 0.0);
    allocs = zirf::bench::allocations_of([&] { loop(b.la); });
    if (!warm) first = allocs, warm = true;
    benchmark::DoNotOptimize(b.la.RHS[0]);
  }
  const int NET = b.m.NET;
  state.SetItemsProcessed(state.iterations() * NET);
  state.counters["elements"] = NET;
  state.counters["equations"] = b.la.NEQS;
  double rhs = 0.0;  // the out-of-balance force that the pass assembled
  for (int i = 0; i < b.la.NEQS; ++i) rhs += b.la.RHS[i] * b.la.RHS[i];
  state.counters["rhs_norm"] = std::sqrt(rhs);
  state.counters["allocs_first"] = static_cast<double>(first);
  state.counters["allocs"] = static_cast<double>(allocs);
  // Seconds per element (printed with its SI prefix: u for microseconds).
  state.counters["per_element"] =
      benchmark::Counter(static_cast<double>(NET) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_heart_pass)
    ->ArgNames({"N", "ISPARS"})
    ->Args({4, 0})
    ->Args({4, 1})
    ->Args({8, 0})
    ->Args({8, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { zirf::bench::run_quiet_benchmarks(argc, argv); }
