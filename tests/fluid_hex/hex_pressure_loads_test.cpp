// Normal pressure loads on hexahedral faces named by the surface list.
#include "fluid_hex/hex_pressure_loads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "common/channels.h"
#include "common/records.h"
#include "fluid_hex/hex_test_mesh.h"

using namespace zirf;
using namespace zirf::hextest;

namespace {

// Two time functions: 1 constant 5 on [0, 10]; 2 f(t) = t on [0, 10].
// TABF(m, k, j) with NTABFT = 2.
const double kTabf[8] = {0.0, 5.0, 0.0, 0.0, 10.0, 5.0, 10.0, 10.0};
const int32_t kItfmax[2] = {2, 2};
const int32_t kNel[9] = {1, 2, 3, 4, 5, 6, 7, 8, 1};

struct Record {
  int32_t w[8];
};

struct Loads {
  double FX[8] = {}, FY[8] = {}, FZ[8] = {};
};

// The sheared unit cube x += 0.3 y + 0.2 z: every face a parallelogram.
// With `outlet` set, the lumped outlet model is on at that pressure.
Loads run(const std::vector<Record>& recs, double time, int ng, int indfl,
          std::ostream* listing = nullptr, const double* outlet = nullptr) {
  reset_records();
  ILANG = 1;
  ELCTL.INDFL = indfl;
  if (outlet) {
    OUTLET.IOUTLT = 1;
    OUTLET.POUTLT = *outlet;
  }
  std::ostringstream sink;
  attach_output(56, listing ? *listing : sink);
  double shear[8][3] = {};
  double X[63];
  box_element(X, 1, 1, 1);
  for (int i = 1; i <= 8; ++i) shear[i - 1][0] = 0.3 * xc(X, i, 2) + 0.2 * xc(X, i, 3);
  box_element(X, 1, 1, 1, shear);
  double V[40] = {};
  std::vector<int32_t> ngpsil;
  for (const Record& r : recs) ngpsil.insert(ngpsil.end(), r.w, r.w + 8);
  const SurfaceIndex index(ngpsil.data(), static_cast<int>(recs.size()), 1);
  const HexFaceLoadInput in{kNel, 8, ngpsil.data(), kTabf, kItfmax, 2, time, 56, 1};
  Loads L;
  HexPoint PT;
  hex_face_loads(in, index, 1, ng, 0.01, X, V, PT, L.FX, L.FY, L.FZ);
  close_chan(56);
  return L;
}

// Expected nodal loads: -p S n / 4 at the four nodes of each loaded face, to
// the precision of the single-precision Gauss weights.
void expect_loads(const Loads& L, const double (&want)[8][3], const char* what) {
  for (int i = 0; i < 8; ++i) {
    EXPECT_NEAR(L.FX[i], want[i][0], 2e-7) << what << " node " << i + 1;
    EXPECT_NEAR(L.FY[i], want[i][1], 2e-7) << what << " node " << i + 1;
    EXPECT_NEAR(L.FZ[i], want[i][2], 2e-7) << what << " node " << i + 1;
  }
}

// Face r = +1 (nodes 1, 4, 5, 8) has S n = (1, -0.3, -0.2); face t = +1
// (nodes 1-4) has S n = (0, 0, 1).
void add_face(double (&want)[8][3], std::initializer_list<int> nodes, double p, double nx,
              double ny, double nz) {
  for (int i : nodes) {
    want[i - 1][0] += -p * nx / 4;
    want[i - 1][1] += -p * ny / 4;
    want[i - 1][2] += -p * nz / 4;
  }
}

const Record kFaceR{{1, 4, 8, 5, 1, 1, 0, 0}};  // nodes in any order, function 1
const Record kFaceT{{1, 3, 2, 1, 4, 2, 0, 0}};  // function 2

TEST(HexPressureLoads, ParallelogramFacesUnderUniformPressure) {
  for (int ng : {2, 1, 3}) {
    double want[8][3] = {};
    add_face(want, {1, 4, 5, 8}, 5.0, 1.0, -0.3, -0.2);
    expect_loads(run({kFaceR}, 1.0, ng, 1), want, "one face");
    add_face(want, {1, 2, 3, 4}, 2.0, 0.0, 0.0, 1.0);
    expect_loads(run({kFaceR, kFaceT}, 2.0, ng, 1), want, "two faces");
  }
}

TEST(HexPressureLoads, EveryFlowAnalysisLoadsAlike) {
  // A model with heat (INDFL 0) has the flow rows of the same model without
  // it; fluid-solid and 11-code models (3, 4) load their fluid alike.
  double want[8][3] = {};
  add_face(want, {1, 4, 5, 8}, 5.0, 1.0, -0.3, -0.2);
  for (const int indfl : {0, 3, 4}) expect_loads(run({kFaceR}, 1.0, 2, indfl), want, "INDFL");
  const double none[8][3] = {};
  expect_loads(run({kFaceR}, 1.0, 0, 1), none, "no face points");
}

TEST(HexPressureLoads, OutletPressureReplacesEveryFunction) {
  double want[8][3] = {};
  add_face(want, {1, 4, 5, 8}, 7.0, 1.0, -0.3, -0.2);
  add_face(want, {1, 2, 3, 4}, 7.0, 0.0, 0.0, 1.0);
  const double outlet = 7.0;
  expect_loads(run({kFaceR, kFaceT}, 2.0, 2, 1, nullptr, &outlet), want, "outlet");
}

TEST(HexPressureLoads, RecordsThatAreNoFaceOrNoFunctionLoadNothing) {
  const double none[8][3] = {};
  const Record diagonal{{1, 1, 2, 7, 8, 1, 0, 0}};  // not the nodes of one face
  expect_loads(run({diagonal}, 1.0, 2, 1), none, "no face");
  const Record nofunction{{1, 1, 4, 8, 5, 0, 0, 0}};
  expect_loads(run({nofunction}, 1.0, 2, 1), none, "function 0");
}

TEST(HexPressureLoads, ATimePastTheTableLoadsTheLastValuesAndWarnsOncePerFunction) {
  // The functions end at t = 10 with 5 and 10; every face point reads its
  // function, but each function warns once, and a rule without points never.
  auto count = [](const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  for (int ng : {0, 1, 2, 3}) {
    double want[8][3] = {};
    if (ng > 0) {
      add_face(want, {1, 4, 5, 8}, 5.0, 1.0, -0.3, -0.2);
      add_face(want, {1, 2, 3, 4}, 10.0, 0.0, 0.0, 1.0);
    }
    std::ostringstream listing;
    expect_loads(run({kFaceR, kFaceT}, 20.0, ng, 1, &listing), want, "past the table");
    const int warnings = ng > 0 ? 2 : 0;
    EXPECT_EQ(count(listing.str(), "WRONG DATA INPUT FOR TIME FUNCTION"), warnings) << ng;
    EXPECT_EQ(count(listing.str(), "TIME STEP OVER SIZE OF TIME FUNCTION"), warnings) << ng;
  }
}

}  // namespace
