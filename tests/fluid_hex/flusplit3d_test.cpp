// One split-step time step on a small box, called directly: the streamline
// term of the velocity weighting enters none of its element integrals, so
// the upwind switch leaves the step unchanged.
#include "fluid_hex/flusplit3d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "common/channels.h"
#include "common/records.h"
#include "fluid_hex/hex_mesh_fixture.h"
#include "support/fluid_material.h"

using namespace zirf;
using namespace zirf::hextest;

namespace {

struct Step {
  std::vector<double> before, after;  // node values
};

// One step of DT from a sheared, swirling start in the box [0, 2] x [0, 1] x
// [0, 1] (walls held, pressure held on x = 2).
Step one_step(int IUPW) {
  reset_records();
  ILANG = 1;
  ELCTL.INDFL = 1;
  testsupport::set_fluid_material(1, 1.0, 0.05, 0.0, 0.0);
  HexMesh m(4, 2, 2, 2.0, 1.0, 1.0);
  m.number(
      [&](int n, int k) { return k != 4 || (!m.is_centre(n) && (n - 1) % (m.NX + 1) == m.NX); });
  m.iupw = IUPW;
  m.GUSM = 1.0, m.AMI = 0.05;  // the scheme reads the material from the list
  std::vector<int32_t> IDSPL(3 * m.NP);
  for (int n = 1; n <= m.NP; ++n) {
    const double x = m.x(n, 1), y = m.x(n, 2), z = m.x(n, 3);
    const double u[3] = {4.0 * y * (1.0 - y) + 0.3 * z, 0.2 * std::sin(x) * z, -0.1 * x * y};
    for (int k = 1; k <= 3; ++k) {
      CURVAL(m.GNODE, k, n) = u[k - 1];
      PREVVAL(m.GNODE, k, n) = 0.8 * u[k - 1];
      IDSPL[3 * (n - 1) + k - 1] = m.on_boundary(n) ? 0 : 1;
    }
    CURVAL(m.GNODE, 4, n) = PREVVAL(m.GNODE, 4, n) = 2.0 - x;
  }
  std::vector<double> AMASS(m.NP), VSPL(3 * m.NP);
  Step s;
  s.before.assign(m.GNODE, m.GNODE + 22 * m.NP);
  FLUSPLIT3D(m.args(0.0, 0, 1.0, 0.01), AMASS.data(), m.VMESH, VSPL.data(), IDSPL.data());
  s.after.assign(m.GNODE, m.GNODE + 22 * m.NP);
  return s;
}

TEST(Flusplit3d, UpwindSwitchLeavesTheStepUnchanged) {
  std::ostringstream quiet;
  set_console(&quiet);
  const Step plain = one_step(0), upwind = one_step(1);
  set_console(nullptr);
  ASSERT_EQ(plain.after.size(), upwind.after.size());
  // The step does move the inner velocities and the free pressures.
  double moved = 0.0;
  for (size_t k = 0; k < plain.after.size(); ++k)
    moved = std::max(moved, std::fabs(plain.after[k] - plain.before[k]));
  EXPECT_GT(moved, 1e-3);
  for (size_t k = 0; k < plain.after.size(); ++k) EXPECT_EQ(plain.after[k], upwind.after[k]) << k;
}

}  // namespace
