#pragma once
// Calls of the older hexahedral loops on the box meshes of hex_mesh_fixture.h:
// the test base, one assembly into cleared arrays by a named loop, and the
// solution of one model on each solver path.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <sstream>

#include "common/channels.h"
#include "common/records.h"
#include "fluid_hex/box_integrals.h"
#include "fluid_hex/hex_mesh_fixture.h"
#include "outside/fluid_hex/hex_p0_loops.h"
#include "support/sparse_system.h"

namespace zirf::hextest {

// Records reset, English messages, INDFL 1, and the listing (channel 56)
// and console captured.
class OlderLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_records();
    ILANG = 1;
    ELCTL.INDFL = 1;
    attach_output(56, listing);
    set_console(&screen);
  }
  void TearDown() override {
    close_chan(56);
    set_console(nullptr);
  }
  std::ostringstream listing, screen;
};

// The rule's points are those of single precision: its mass sums carry
// relative errors of some 1.0E-8, so closed forms are met to this.
constexpr double kClosedFormTol = 1e-7;

// Node n of a one-element box mesh by its grid index per direction.
inline BoxIntegrals::Node grid_index(const HexMesh& m, int n) {
  return {m.x(n, 1) > 0 ? 1 : 0, m.x(n, 2) > 0 ? 1 : 0, m.x(n, 3) > 0 ? 1 : 0};
}

// A loop called with the list, ALFA and the symmetric-solver switch.
using OlderLoop = std::function<void(const LOOPARGS3D&, double ALFA, int ISYMSK)>;

inline void fluhexp0(const LOOPARGS3D& la, double alfa, int isymsk) {
  int flag = 0;
  FLUHEXP0(la, alfa, 0, isymsk, 0, flag);
}
inline void fluhexp0s(const LOOPARGS3D& la, double alfa, int isymsk) {
  FLUHEXP0S(la, alfa, 0, isymsk, 0);
}

// Clears the system and the wall shear, then calls the loop once.
inline void assemble_with(HexMesh& m, const OlderLoop& loop, const LOOPARGS3D& la,
                          double ALFA = 1.0, int ISYMSK = 0) {
  std::fill(m.SKYA, m.SKYA + std::max(1, m.NWK), 0.0);
  std::fill(m.SKYL, m.SKYL + std::max(1, m.NWK), 0.0);
  std::fill(m.RHSX, m.RHSX + std::max(1, m.NEQ), 0.0);
  std::fill(m.VNOD3, m.VNOD3 + 3 * m.NP, 0.0);
  loop(la, ALFA, ISYMSK);
}

enum class Path { NONSYMMETRIC, SYMMETRIC, SPARSE };

// The solution of one assembly of the model that MAKE builds (numbered for
// the symmetric skyline when it gets true) on the given path. The meshes live
// in the one work array, so MAKE builds a fresh one for every path.
inline std::vector<double> solve_on(Path path,
                                    const std::function<std::unique_ptr<HexMesh>(bool)>& make,
                                    const OlderLoop& loop, double PENALT) {
  const bool sym = path == Path::SYMMETRIC;
  std::unique_ptr<HexMesh> m = make(sym);
  SOLPTR.ISPARS = path == Path::SPARSE ? 1 : 0;
  assemble_with(*m, loop, m->args(PENALT), 1.0, sym ? 1 : 0);
  if (path == Path::SPARSE) testsupport::solve_sparse(m->NEQ, m->RHSX);
  else testsupport::solve_skyline(m->SKYA, m->SKYL, m->RHSX, m->MAXA, m->NEQ, m->NWK, sym);
  SOLPTR.ISPARS = 0;
  return std::vector<double>(m->RHSX, m->RHSX + m->NEQ);
}

// Solves the model of MAKE on the three paths and expects one solution, not
// zero (largest entry above FLOOR).
inline void expect_one_solution(const std::function<std::unique_ptr<HexMesh>(bool)>& make,
                                const OlderLoop& loop, double PENALT, double FLOOR) {
  const auto x = solve_on(Path::NONSYMMETRIC, make, loop, PENALT);
  const auto xs = solve_on(Path::SYMMETRIC, make, loop, PENALT);
  const auto xp = solve_on(Path::SPARSE, make, loop, PENALT);
  double scale = 0.0;
  for (double v : x) scale = std::max(scale, std::fabs(v));
  ASSERT_GT(scale, FLOOR);
  for (size_t k = 0; k < x.size(); ++k) {
    EXPECT_NEAR(xs[k], x[k], 1e-10 * scale) << "symmetric " << k;
    EXPECT_NEAR(xp[k], x[k], 1e-10 * scale) << "sparse " << k;
  }
}

}  // namespace zirf::hextest
