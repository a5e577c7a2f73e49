#include "outside/fluid_planar/ale2dtl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "common/channels.h"
#include "common/node_rows.h"
#include "common/records.h"
#include "fluid_planar/ale_model.h"

using namespace zirf;
using namespace zirf::planar_test;

namespace {

// The second form on an element at rest with U = U0 (and the same velocities
// a step before): the matrix of the first, no velocity residual.
TEST(Ale2dtl, AtRestKeepsTheMatrixOfAle2dAndBalancesTheVelocityRows) {
  reset_records();
  std::ostringstream listing;
  attach_output(56, listing);
  AleModel a(make_grid(4, 1, 1, 2.0, 1.5));
  PlanarModel& m = a.m;
  m.GUSM = 1.2, m.AMI = 1.0E-4, m.NSTAC = 0, m.DT = 0.1;
  number_equations(m);
  for (int n = 1; n <= m.NP; ++n) {
    m.cur(1, n) = m.prev(1, n) = XYZ(a.VPREV.data(), 1, n) = 1.0;
    m.cur(2, n) = m.prev(2, n) = XYZ(a.VPREV.data(), 2, n) = 0.4;
  }
  a.assemble();
  const std::vector<double> K = m.SKE;
  a.assemble(ALE2DTL);
  EXPECT_EQ(m.SKE, K);
  for (int n = 1; n <= m.NP; ++n)
    for (int kind : {1, 2}) EXPECT_NEAR(m.RHS[m.code(kind, n) - 1], 0.0, 1e-13) << n;
  close_chan(56);
}

// On a mesh at rest whose start-of-step configuration is the current one, in
// a steady step with the current values those of the step before, the
// start-of-step operator is the current one: the velocity and pressure rows
// of the residual are twice ALE2D's, the temperature rows ALE2D's.
TEST(Ale2dtl, SubtractsTheStartOfStepOperatorFromTheFlowRowsOnce) {
  for (const int N : {4, 9}) {
    SCOPED_TRACE(N);
    reset_records();
    std::ostringstream listing;
    attach_output(56, listing);
    AleModel a(make_grid(N, 2, 1, 2.0, 1.0));
    PlanarModel& m = a.m;
    m.GUSM = 1.1, m.AMI = 0.3, m.CC = 2.0, m.AKT = 0.7, m.NSTAC = 1;
    number_equations(m);
    for (int n = 1; n <= m.NP; ++n) {
      const double x = m.x(n), y = m.y(n);
      m.cur(1, n) = m.prev(1, n) = y * (1.0 - y) + 0.2 * x;
      m.cur(2, n) = m.prev(2, n) = 0.1 * x * y;
      m.cur(4, n) = m.prev(4, n) = 2.0 - x;
      m.cur(5, n) = m.prev(5, n) = x * x + y;
    }
    a.assemble();
    const std::vector<double> once = m.RHS;
    a.assemble(ALE2DTL);
    for (int n = 1; n <= m.NP; ++n)
      for (const int kind : {1, 2, 4, 5}) {
        const int e = m.code(kind, n);
        if (e == 0) continue;
        const double expected = kind == 5 ? once[e - 1] : 2.0 * once[e - 1];
        EXPECT_NEAR(m.RHS[e - 1], expected, 1e-12 * (1.0 + std::abs(expected)))
            << "node " << n << " kind " << kind;
      }
    double flow = 0.0;
    for (const int kind : {1, 2})
      for (int n = 1; n <= m.NP; ++n)
        if (m.code(kind, n) != 0) flow += std::abs(once[m.code(kind, n) - 1]);
    EXPECT_GT(flow, 1e-3);  // the flow rows have something to double
    close_chan(56);
  }
}

}  // namespace
