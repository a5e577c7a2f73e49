// The pressure modes of 9-node hexahedra against the iteration they serve,
// on channels of NX x NY x NZ elements (about 4,000, 30,000 and 100,000) whose
// every element layer has its checkerboard mode: plates at y = 0 and y = NY,
// the flow entering and leaving parallel to x, w = 0 on the span planes.
// Besides the open channel, two layouts whose elements are modes of their
// own: the channel with an obstacle at rest, a block of elements (the middle
// half along x, y from 2 to NY - 2, every z) whose velocities are all held;
// and a box whose every velocity is held.
//   BM_hex9_find_modes: finding the modes of a mesh (done once per mesh);
//   BM_hex9_modes_known: the call of every later iteration, which finds the
//     mesh and its codes unchanged (it compares them whole);
//   BM_FLUHEX9_sparse_iteration: one iteration on the sparse path after the
//     first, the loop (modes found, the assembler's rows built) and the MUMPS
//     analysis, factorisation and solve;
//   BM_hex9_steady_run: what a steady run on the sparse path does, the modes
//     found and four iterations (loop, solve, update).
// Besides the time, each reports the peak memory of what it times: the heap
// of operator new ("heap_peak") and the growth of the resident size
// ("resident_peak", which sees the solver's own memory too; run one size per
// process for it, since memory freed earlier and reused is not seen again).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "alloc_count.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "fluid_hex/hex9_pressure_modes.h"
#include "fluid_hex/hex_coupled_loops.h"
#include "fluid_hex/hex_mesh_fixture.h"
#include "peak_memory.h"
#include "solvers/sparse_assembler/sparse_assembler.h"
#include "solvers/sparse_solver.h"
#include "support/fluid_material.h"

using namespace zirf;
using namespace zirf::hextest;

namespace {

// Element size 0.1; grid nodes x fastest, then the centre nodes. The rows
// run z fastest, then y, then x, as the decks of a channel along x number
// them to keep the skyline narrow (that order also suits an elimination over
// the elements in row order). Equations node by node, kind by kind.
enum Layout { OPEN = 0, OBSTACLE = 1, ALL_HELD = 2 };

class Channel : public HexMesh {
 public:
  Channel(int nx, int ny, int nz, Layout layout = OPEN)
      : HexMesh(nx, ny, nz, 0.1 * nx, 0.1 * ny, 0.1 * nz, 0, 0, 9, 300'000'000), layout_(layout) {
    const std::vector<int32_t> rows(NEL, NEL + static_cast<size_t>(NET) * (NDIM + 1));
    int32_t* to = NEL;
    for (int i = 0; i < nx; ++i)
      for (int j = 0; j < ny; ++j)
        for (int k = 0; k < nz; ++k, to += NDIM + 1) {
          const int32_t* from = &rows[static_cast<size_t>(element(i, j, k) - 1) * (NDIM + 1)];
          std::copy(from, from + NDIM + 1, to);
        }
    NEQ = 0;
    for (int n = 1; n <= NP; ++n)
      for (int k = 1; k <= 5; ++k) IDROW(ID, k, n) = held(n, k) ? 0 : ++NEQ;
    rhs.assign(NEQ, 0.0);
    RHSX = rhs.data();
    // Plane Poiseuille flow, peak 0.25, and a pressure falling along x.
    const double H = 0.1 * ny;
    for (int n = 1; n <= NP; ++n) {
      const double x = XYZ(CCORD, 1, n), y = XYZ(CCORD, 2, n);
      CURVAL(GNODE, 1, n) = still(n) ? 0.0 : y * (H - y) / (H * H);
      CURVAL(GNODE, 4, n) = 8.0 * (1.0 - x / (0.1 * nx));
      for (int k = 1; k <= 4; ++k) PREVVAL(GNODE, k, n) = CURVAL(GNODE, k, n);
    }
  }
  std::vector<double> rhs;

 private:
  const Layout layout_;

  // A grid node of the obstacle, or any node when every velocity is held.
  bool still(int n) const {
    if (is_centre(n) || layout_ == OPEN) return layout_ == ALL_HELD;
    const int i = (n - 1) % (NX + 1), j = (n - 1) / (NX + 1) % (NY + 1);
    return layout_ == ALL_HELD || (4 * i >= NX && 4 * i <= 3 * NX && j >= 2 && j <= NY - 2);
  }
  bool held(int n, int kind) const {
    if (is_centre(n)) return kind != 4;
    if (kind >= 4 || still(n)) return true;
    const int i = (n - 1) % (NX + 1), j = (n - 1) / (NX + 1) % (NY + 1),
              k = (n - 1) / ((NX + 1) * (NY + 1));
    const bool plate = j == 0 || j == NY, end = i == 0 || i == NX, span = k == 0 || k == NZ;
    return plate || (kind != 1 && end) || (kind == 3 && span);
  }
};

Layout layout_of(const benchmark::State& state) {
  return state.range(3) == 0 ? OPEN : state.range(3) == 1 ? OBSTACLE : ALL_HELD;
}

void set_up(int ispars) {
  reset_records();
  ILANG = 1;
  ELCTL.INDFL = 1;
  SOLPTR.ISPARS = ispars;
  testsupport::set_fluid_material(1, 1.0, 1.0, 0.0, 0.0);
}

double seconds_of(auto&& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void size_counters(benchmark::State& state, const Channel& m) {
  state.counters["elements"] = m.NET;
  state.counters["equations"] = m.NEQ;
}

Channel channel_of(const benchmark::State& state) {
  return Channel(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                 static_cast<int>(state.range(2)), layout_of(state));
}

void memory_counters(benchmark::State& state, const zirf::bench::PeakMemory& peak) {
  state.counters["heap_peak"] = benchmark::Counter(
      static_cast<double>(peak.heap), benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
  state.counters["resident_peak"] =
      benchmark::Counter(static_cast<double>(peak.resident), benchmark::Counter::kDefaults,
                         benchmark::Counter::kIs1024);
}

void BM_hex9_find_modes(benchmark::State& state) {
  set_up(1);
  Channel m = channel_of(state);
  const LOOPARGS3D la = m.args(0.0);
  zirf::bench::PeakMemory peak;
  int K = 0;
  for (auto _ : state) {
    Hex9PressureModes M;
    peak = zirf::bench::peak_memory_of([&] { hex9_find_modes(la, M); });
    K = M.K;
  }
  if (layout_of(state) == OPEN && K != m.NZ) state.SkipWithError("not one mode per layer");
  if (layout_of(state) == ALL_HELD && K != m.NET) state.SkipWithError("not one mode per element");
  size_counters(state, m);
  state.counters["modes"] = K;
  memory_counters(state, peak);
}

void BM_hex9_modes_known(benchmark::State& state) {
  set_up(1);
  Channel m = channel_of(state);
  const LOOPARGS3D la = m.args(0.0);
  Hex9PressureModes M;
  hex9_find_modes(la, M);
  zirf::bench::PeakMemory peak;
  for (auto _ : state) peak = zirf::bench::peak_memory_of([&] { hex9_find_modes(la, M); });
  size_counters(state, m);
  memory_counters(state, peak);
}

// The system of the loop solved as the sparse path solves it; the seconds of
// the solver.
double solve(Channel& m) {
  return seconds_of([&] {
    int NZ = 0;
    sparse_count(NZ);
    SPSINIT(m.NEQ, NZ);
    sparse_export(NZ, MUMPSID.irn, MUMPSID.jcn, MUMPSID.a);
    sparse_kill();
    SPSFACT(MUMPSID);
    SPSSOLVE(m.RHSX);
    SPSKILL();
  });
}

void BM_FLUHEX9_sparse_iteration(benchmark::State& state) {
  set_up(1);
  Channel m = channel_of(state);
  const LOOPARGS3D la = m.args(0.0, 1, 1.0, 1.0);
  double loop = 0.0, solver = 0.0, modes = 0.0;
  zirf::bench::PeakMemory peak;
  try {
    // The modes of the mesh, found in the first iteration only.
    HEX9MODES = Hex9PressureModes{};
    modes = seconds_of([&] { hex9_find_modes(la, HEX9MODES); });
    // The first assembly also builds the sparse assembler's rows, which later
    // iterations find in place.
    m.keep(FLUHEX9(la, 1.0, 0, 0, 1));
    solve(m);
    for (auto _ : state) {
      std::fill(m.rhs.begin(), m.rhs.end(), 0.0);
      zirf::bench::start_peak_memory();
      loop += seconds_of([&] { m.keep(FLUHEX9(la, 1.0, 0, 0, 1)); });
      solver += solve(m);
      peak = zirf::bench::peak_memory_since_start();
    }
  } catch (const RunStop&) {
    state.SkipWithError("the run stopped");
    return;
  }
  if (!std::all_of(m.rhs.begin(), m.rhs.end(), [](double x) { return std::isfinite(x); }))
    state.SkipWithError("the solution is not finite");
  size_counters(state, m);
  state.counters["find_modes"] = modes;
  state.counters["loop"] = benchmark::Counter(loop, benchmark::Counter::kAvgIterations);
  state.counters["solver"] = benchmark::Counter(solver, benchmark::Counter::kAvgIterations);
  memory_counters(state, peak);
}

void BM_hex9_steady_run(benchmark::State& state) {
  set_up(1);
  Channel m = channel_of(state);
  const LOOPARGS3D la = m.args(0.0, 1, 1.0, 1.0);
  double modes = 0.0, run = 0.0;
  try {
    for (auto _ : state) {
      HEX9MODES = Hex9PressureModes{};
      run += seconds_of([&] {
        modes += seconds_of([&] { hex9_find_modes(la, HEX9MODES); });
        for (int iter = 0; iter < 4; ++iter) {
          std::fill(m.rhs.begin(), m.rhs.end(), 0.0);
          m.keep(FLUHEX9(la, 1.0, 0, 0, iter));
          solve(m);
          m.update();
        }
      });
    }
  } catch (const RunStop&) {
    state.SkipWithError("the run stopped");
    return;
  }
  size_counters(state, m);
  state.counters["find_modes"] = benchmark::Counter(modes, benchmark::Counter::kAvgIterations);
  state.counters["run"] = benchmark::Counter(run, benchmark::Counter::kAvgIterations);
}

// A channel of 500,000 elements on the sparse path of a machine with 16 GB
// available (faked): the run must stop, naming the least the solver needs,
// before the search; the seconds until it stops.
void BM_hex9_stop_on_a_small_machine(benchmark::State& state) {
  set_up(1);
  Channel m = channel_of(state);
  const LOOPARGS3D la = m.args(0.0);
  setenv("ZIRF_TEST_MEMAVAILABLE_MB", "16000", 1);
  bool stopped = false;
  double seconds = 0.0;
  for (auto _ : state) {
    Hex9PressureModes M;
    seconds += seconds_of([&] {
      try {
        hex9_find_modes(la, M);
      } catch (const RunStop&) {
        stopped = true;
      }
    });
  }
  unsetenv("ZIRF_TEST_MEMAVAILABLE_MB");
  if (!stopped) state.SkipWithError("the search ran");
  size_counters(state, m);
  state.counters["until_the_stop"] =
      benchmark::Counter(seconds, benchmark::Counter::kAvgIterations);
}

// The open channels of three sizes; the channel 40 x 10 x 8 open and with the
// obstacle (960 elements held), and longer with it; boxes of 1,000, 2,000,
// 4,000 and 100,000 elements with every velocity held.
void mode_sizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"nx", "ny", "nz", "layout"});
  for (const auto& a : std::vector<std::vector<int64_t>>{{40, 20, 5, OPEN},
                                                         {60, 25, 20, OPEN},
                                                         {100, 40, 25, OPEN},
                                                         {46, 46, 47, OPEN},
                                                         {40, 10, 8, OPEN},
                                                         {40, 10, 8, OBSTACLE},
                                                         {80, 10, 8, OBSTACLE},
                                                         {160, 10, 8, OBSTACLE},
                                                         {10, 10, 10, ALL_HELD},
                                                         {20, 10, 10, ALL_HELD},
                                                         {20, 20, 10, ALL_HELD},
                                                         {50, 40, 50, ALL_HELD}})
    b->Args(a);
  b->Unit(benchmark::kSecond);
}

void iteration_sizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"nx", "ny", "nz", "layout"});
  b->Args({40, 20, 5, OPEN});
  b->Args({60, 25, 20, OPEN});
  b->Args({100, 40, 25, OPEN});
  b->Unit(benchmark::kSecond);
}

void run_sizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"nx", "ny", "nz", "layout"});
  b->Args({40, 10, 8, OPEN});
  b->Args({40, 10, 8, OBSTACLE});
  b->Unit(benchmark::kSecond);
}

BENCHMARK(BM_hex9_find_modes)->Apply(mode_sizes);
BENCHMARK(BM_hex9_modes_known)->Apply(iteration_sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FLUHEX9_sparse_iteration)->Apply(iteration_sizes)->Iterations(1);
BENCHMARK(BM_hex9_steady_run)->Apply(run_sizes);
BENCHMARK(BM_hex9_stop_on_a_small_machine)
    ->ArgNames({"nx", "ny", "nz", "layout"})
    ->Args({200, 50, 50, OPEN})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) { zirf::bench::run_quiet_benchmarks(argc, argv); }
