// Time of one iteration of the nine-node coupled loop (FLUHEX9, mixed form)
// and of the moving-mesh loop (FLUHEXALE, penalty form), element formation
// and skyline assembly, and of one split-step time step (FLUSPLIT3D: four
// passes over the elements and the pressure solve), on ducts of 5 x 6 x NZ
// hexahedra (NZ 125 and 1000: 3,750 and 30,000 elements) with every boundary
// face in the surface list. The time per element should not grow with the
// mesh (no face-list scan per element), and the heap allocations of a call
// ("allocs", counted by this program's operator new) should not depend on
// the element count (none per element).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "alloc_count.h"
#include "common/records.h"
#include "elements/hex_face.h"
#include "fluid_hex/flusplit3d.h"
#include "fluid_hex/hex_coupled_loops.h"
#include "fluid_hex/hex_mesh_fixture.h"
#include "support/fluid_material.h"

using namespace zirf;
using namespace zirf::hextest;

namespace {

constexpr int kNX = 5, kNY = 6;

// The duct [0, 1] x [0, 1.2] x [0, NZ / 5] along z, nodes numbered layer by
// layer (z slowest), every boundary face a surface record whose words 6-8
// are (1, 0, 0): a unit load for the moving-mesh and split-step loops, no
// time function for the coupled loop's pressure.
class Duct : public HexMesh {
 public:
  Duct(int nz, int ndim)
      : HexMesh(kNX, kNY, nz, 1.0, 1.2, 0.2 * nz, boundary_faces(nz), 0, ndim, 400'000'000) {
    int k = 0;
    for (int e = 1; e <= NET; ++e)
      for (int f = 0; f < 6; ++f)
        if (on_boundary_face(e, f)) {
          int32_t* rec = NGPSIL + 8 * k++;
          rec[0] = e;
          for (int c = 0; c < 4; ++c) rec[1 + c] = row(e)[HEX_FACE_NODES[f][c] - 1];
          rec[5] = 1;
        }
    // A developing duct flow: some velocity everywhere, so that every term is
    // worked out with numbers of the usual size.
    for (int n = 1; n <= NP; ++n) {
      const double x = XYZ(CCORD, 1, n), y = XYZ(CCORD, 2, n), z = XYZ(CCORD, 3, n);
      CURVAL(GNODE, 1, n) = 0.1 * x * y;
      CURVAL(GNODE, 2, n) = -0.05 * y * y;
      CURVAL(GNODE, 3, n) = 4.0 * x * (1.0 - x) * y * (1.2 - y) * (1.0 + 0.01 * z);
      CURVAL(GNODE, 4, n) = 1.0 - 0.01 * z;
      for (int k2 = 1; k2 <= 4; ++k2) PREVVAL(GNODE, k2, n) = 0.9 * CURVAL(GNODE, k2, n);
    }
  }

  // A grid node of the outlet layer.
  bool outlet(int n) const { return !is_centre(n) && (n - 1) / ((NX + 1) * (NY + 1)) == NZ; }

  // Numbers the free kinds (fixed(n, k) false) of the grid nodes of every
  // layer, then the centre nodes of the elements above that layer, so that
  // the skyline stays as narrow as the cross-section.
  template <class Fixed>
  void number_by_layer(Fixed fixed) {
    NEQ = 0;
    for (int n = 1; n <= NP; ++n)
      for (int k = 1; k <= 11; ++k) IDROW(ID, k, n) = 0;
    auto number = [&](int n) {
      for (int k = 1; k <= 5; ++k)
        if (!fixed(n, k)) IDROW(ID, k, n) = ++NEQ;
    };
    for (int l = 0; l <= NZ; ++l) {
      for (int j = 0; j <= NY; ++j)
        for (int i = 0; i <= NX; ++i) number(node(i, j, l));
      if (NDIM == 9 && l < NZ)
        for (int j = 0; j < NY; ++j)
          for (int i = 0; i < NX; ++i) number(centre(element(i, j, l)));
    }
    size_system(5, false);
  }

  void clear_system() {
    std::fill(SKYA, SKYA + NWK, 0.0);
    std::fill(SKYL, SKYL + NWK, 0.0);
    std::fill(RHSX, RHSX + NEQ, 0.0);
  }

 private:
  static int boundary_faces(int nz) { return 2 * (kNX * kNY + kNX * nz + kNY * nz); }
  // Face f (0-5: r = +1, r = -1, s = +1, s = -1, t = +1, t = -1) of element e
  // on the duct's boundary.
  bool on_boundary_face(int e, int f) const {
    const int i = (e - 1) % NX, j = (e - 1) / NX % NY, l = (e - 1) / (NX * NY);
    const int dir = f / 2, side = f % 2 == 0 ? 1 : -1;
    // Corner 1 sits at (+1, +1, +1): the element's grid offsets follow the signs.
    const int at[3] = {i, j, l}, last[3] = {NX - 1, NY - 1, NZ - 1};
    return side > 0 ? at[dir] == last[dir] : at[dir] == 0;
  }
};

void set_up() {
  reset_records();
  ILANG = 1;
  ELCTL.INDFL = 1;
  SOLPTR.ISPARS = 0;
  testsupport::set_fluid_material(1, 1.0, 0.01, 0.0, 0.0);
}

// A run that went to NaN would time other arithmetic than the real one.
bool finite(const double* v, int n) {
  return std::all_of(v, v + n, [](double x) { return std::isfinite(x); });
}

void report(benchmark::State& state, const Duct& m, long allocs) {
  state.SetItemsProcessed(state.iterations() * m.NET);
  state.counters["elements"] = m.NET;
  state.counters["records"] = m.MAXSIL;
  state.counters["equations"] = m.NEQ;
  state.counters["allocs"] = static_cast<double>(allocs);
  // Seconds per element (printed with its SI prefix: u for microseconds).
  state.counters["per_element"] =
      benchmark::Counter(static_cast<double>(m.NET) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Nine-node rows, mixed form: velocities free inside, walls held, the
// element pressures on the centre nodes free but one.
void BM_FLUHEX9_iteration(benchmark::State& state) {
  set_up();
  Duct m(static_cast<int>(state.range(0)), 9);
  const int held = m.centre(1);
  m.number_by_layer([&](int n, int k) {
    if (k == 5) return true;
    if (m.is_centre(n)) return k != 4 || n == held;
    return k == 4 || m.on_boundary(n);
  });
  long allocs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    m.clear_system();
    state.ResumeTiming();
    const LOOPARGS3D la = m.args(0.0, 0, 1.0, 0.01);
    allocs =
        zirf::bench::allocations_of([&] { benchmark::DoNotOptimize(FLUHEX9(la, 1.0, 0, 0, 0)); });
  }
  if (!finite(m.RHSX, m.NEQ)) state.SkipWithError("the right-hand side is not finite");
  report(state, m, allocs);
}

// Eight-node rows, penalty form (pressures held), on a mesh that moves.
void BM_FLUHEXALE_iteration(benchmark::State& state) {
  set_up();
  Duct m(static_cast<int>(state.range(0)), 8);
  m.number_by_layer([&](int n, int k) { return k >= 4 || m.on_boundary(n); });
  std::vector<double> forces(3 * m.NP);
  m.NDVEC = forces.data();
  for (int n = 1; n <= m.NP; ++n) XYZ(m.VMESH, 1, n) = 0.02 * XYZ(m.CCORD, 2, n);
  long allocs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    m.clear_system();
    std::fill(forces.begin(), forces.end(), 0.0);
    state.ResumeTiming();
    const LOOPARGS3D la = m.args(1.0e6, 0, 1.0, 0.01);
    allocs = zirf::bench::allocations_of([&] { benchmark::DoNotOptimize(FLUHEXALE(la, 0, 0, 0)); });
  }
  if (!finite(m.RHSX, m.NEQ)) state.SkipWithError("the right-hand side is not finite");
  report(state, m, allocs);
}

// Eight-node rows, split-step: only the pressures are equations (held at the
// outlet); the velocities of the walls and of the inlet are held.
void BM_FLUSPLIT3D_step(benchmark::State& state) {
  set_up();
  Duct m(static_cast<int>(state.range(0)), 8);
  m.number_by_layer([&](int n, int k) { return k != 4 || m.outlet(n); });
  m.GUSM = 1.0, m.AMI = 0.01;  // the scheme reads the material from the list
  std::vector<int32_t> IDSPL(3 * m.NP);
  for (int n = 1; n <= m.NP; ++n)
    for (int k = 1; k <= 3; ++k) IDSPL[3 * (n - 1) + k - 1] = m.on_boundary(n) ? 0 : 1;
  std::vector<double> AMASS(m.NP), VSPL(3 * m.NP);
  long allocs = 0;
  for (auto _ : state) {
    // Well below the explicit limit of the cross-section's h = 0.2.
    const LOOPARGS3D la = m.args(0.0, 0, 1.0, 0.1);
    allocs = zirf::bench::allocations_of(
        [&] { FLUSPLIT3D(la, AMASS.data(), m.VMESH, VSPL.data(), IDSPL.data()); });
  }
  if (!finite(m.GNODE, 22 * m.NP)) state.SkipWithError("the node values are not finite");
  report(state, m, allocs);
}

BENCHMARK(BM_FLUHEX9_iteration)->Arg(125)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FLUHEXALE_iteration)->Arg(125)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FLUSPLIT3D_step)->Arg(125)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { zirf::bench::run_quiet_benchmarks(argc, argv); }
