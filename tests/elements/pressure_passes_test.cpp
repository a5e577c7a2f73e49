#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "elements/pressure_passes.h"
#include "elements/tet_rules.h"
#include "elements/tet_shape_quadratic.h"

using namespace zirf;

namespace {

constexpr int kListing = 56;
using Vec = std::array<double, 3>;

// Model arrays of a small mesh: coordinates, node records and element rows.
struct Mesh {
  int ndim;
  std::vector<double> cord;   // 3 per node
  std::vector<double> gnode;  // 22 per node
  std::vector<int32_t> nel;   // ndim + 1 per element

  int add_node(const Vec& x) {
    cord.insert(cord.end(), x.begin(), x.end());
    gnode.resize(gnode.size() + 22, 0.0);
    return np();
  }
  int np() const { return static_cast<int>(cord.size() / 3); }
  int net() const { return static_cast<int>(nel.size()) / (ndim + 1); }
  double& current(int kind, int node) { return gnode[22 * (node - 1) + 2 * (kind - 1) + 1]; }
  double& previous(int kind, int node) { return gnode[22 * (node - 1) + 2 * (kind - 1)]; }
};

Vec lerp(const Vec& a, const Vec& b) {
  return {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2};
}
Vec centre(const Vec& a, const Vec& b, const Vec& c) {
  return {(a[0] + b[0] + c[0]) / 3, (a[1] + b[1] + c[1]) / 3, (a[2] + b[2] + c[2]) / 3};
}

// A straight-sided element of NDIM 4, 8 or 10 on the corners C, nodes in the
// order of the element rows, appended to the mesh.
void add_element(Mesh& m, const std::array<Vec, 4>& C) {
  std::vector<Vec> nodes(C.begin(), C.end());
  if (m.ndim == 8)
    nodes.insert(nodes.end(), {centre(C[0], C[1], C[2]), centre(C[0], C[1], C[3]),
                               centre(C[0], C[2], C[3]), centre(C[1], C[2], C[3])});
  if (m.ndim == 10)
    nodes.insert(nodes.end(), {lerp(C[0], C[1]), lerp(C[1], C[2]), lerp(C[0], C[2]),
                               lerp(C[0], C[3]), lerp(C[1], C[3]), lerp(C[2], C[3])});
  for (const Vec& x : nodes) m.nel.push_back(m.add_node(x));
  m.nel.push_back(1);
}

// Current velocities v = diag(a) x + (a divergence-free part); div v = a1+a2+a3.
// The previous level holds something else, which the pass must not read.
void set_velocity(Mesh& m, const Vec& a) {
  for (int n = 1; n <= m.np(); ++n) {
    const double* x = &m.cord[3 * (n - 1)];
    m.current(1, n) = a[0] * x[0] + 0.7 * x[1] - 0.2 * x[2];
    m.current(2, n) = a[1] * x[1] - 0.4 * x[2] + 0.3 * x[0];
    m.current(3, n) = a[2] * x[2] + 0.9 * x[0] + 1.0;
    for (int k = 1; k <= 3; ++k) m.previous(k, n) = 50.0 * n;
  }
}

const std::array<Vec, 4> kCornersA = {Vec{0.1, -0.2, 0.3}, Vec{1.3, 0.1, 0.2}, Vec{0.2, 1.1, 0.4},
                                      Vec{0.3, 0.2, 1.5}};
const std::array<Vec, 4> kCornersB = {Vec{1.3, 0.1, 0.2}, Vec{0.2, 1.1, 0.4}, Vec{0.3, 0.2, 1.5},
                                      Vec{1.4, 1.2, 1.6}};

struct PassResult {
  std::string listing;
  std::vector<double> presel;
};

PassResult run_penalty_pass(Mesh& m, double penalt, int idprit, double start) {
  PassResult r;
  r.presel.assign(m.net() * idprit, start);
  std::ostringstream listing;
  attach_output(kListing, listing);
  PENPRESGP(m.gnode.data(), m.nel.data(), m.cord.data(), r.presel.data(), m.net(), m.ndim, idprit,
            penalt, kListing);
  close_chan(kListing);
  r.listing = listing.str();
  return r;
}

TEST(PenaltyPressure, ConstantDivergenceGivesThePointValue) {
  // The element value is the mean of its four point values; what the table
  // held before (an earlier step's value) does not count.
  for (int ndim : {4, 8, 10}) {
    SCOPED_TRACE(ndim);
    for (const Vec& a : {Vec{0.5, -0.2, 0.9}, Vec{0.3, -0.5, 0.6}}) {
      Mesh m{ndim, {}, {}, {}};
      add_element(m, kCornersA);
      add_element(m, kCornersB);
      set_velocity(m, a);
      const double penalt = 1.0e4;
      const double d = a[0] + a[1] + a[2];
      const PassResult r = run_penalty_pass(m, penalt, 3, 5.0);
      std::string expected;
      for (int e = 1; e <= 2; ++e)
        for (int k = 1; k <= 4; ++k) expected += fformat("(2I10,E13.5)", {e, k, -penalt * d});
      EXPECT_EQ(r.listing, expected);
      for (int e = 0; e < 2; ++e) {
        EXPECT_NEAR(r.presel[3 * e], -penalt * d, 1e-8);
        EXPECT_EQ(r.presel[3 * e + 1], 5.0);  // only the first value of the block
        EXPECT_EQ(r.presel[3 * e + 2], 5.0);
      }
    }
  }
}

TEST(PenaltyPressure, TenNodeRowsKeepEveryEdgeNodeOnItsOwnEdge) {
  // SHPTET10P numbers its edge nodes 8, 9, 10 on the edges 2-4, 3-4, 1-4; the
  // rows hold them on 1-4, 2-4, 3-4. A field that is not linear shows whether
  // each nodal velocity reaches the function of its own edge.
  Mesh m{10, {}, {}, {}};
  add_element(m, kCornersA);
  for (int n = 1; n <= 10; ++n)
    for (int k = 1; k <= 3; ++k) m.current(k, n) = std::sin(1.3 * n + 0.7 * k);
  const PassResult r = run_penalty_pass(m, 1.0, 1, 0.0);

  const int own_order[10] = {1, 2, 3, 4, 5, 6, 7, 9, 10, 8};  // row node of each function
  double X[63] = {}, V[30];
  for (int j = 0; j < 10; ++j)
    for (int c = 0; c < 3; ++c) {
      X[j + 21 * c] = m.cord[3 * (own_order[j] - 1) + c];
      V[10 * c + j] = m.current(c + 1, own_order[j]);
    }
  std::string expected;
  TetDetReport rep;
  double mean = 0.0;
  for (int k = 1; k <= 4; ++k) {
    double R = 0, S = 0, T = 0, W = 0;
    TetPoint P;
    GAUSTET4(R, S, T, W, k);
    ASSERT_TRUE(SHPTET10P(R, S, T, X, V, 1, 10, P, rep));
    const double p = -(P.G[0] + P.G[4] + P.G[8]);
    expected += fformat("(2I10,E13.5)", {1, k, p});
    mean += p / 4;
  }
  EXPECT_EQ(r.listing, expected);
  // The points differ here; the element takes their mean.
  EXPECT_NEAR(r.presel[0], mean, 1e-12);
}

TEST(PenaltyPressure, DivergenceFreeFieldGivesZero) {
  Mesh m{4, {}, {}, {}};
  add_element(m, kCornersA);
  set_velocity(m, Vec{0.4, -0.1, -0.3});
  const PassResult r = run_penalty_pass(m, 1.0e6, 1, 2.5);
  EXPECT_NEAR(r.presel[0], 0.0, 1e-8);
  std::string expected;
  for (int k = 1; k <= 4; ++k) expected += fformat("(2I10,E13.5)", {1, k, 0.0});
  // The values are rounding noise around 0; compare their printed magnitude.
  EXPECT_EQ(r.listing.size(), expected.size());
  for (size_t p = r.listing.find('E'); p != std::string::npos; p = r.listing.find('E', p + 1))
    EXPECT_LE(std::stoi(r.listing.substr(p + 1, 3)), -6);
}

TEST(PenaltyPressure, DegenerateElementIsSkippedAndNamedOnce) {
  Mesh m{4, {}, {}, {}};
  add_element(m, kCornersA);
  add_element(m, {Vec{0, 0, 0}, Vec{1, 0, 0}, Vec{0, 1, 0}, Vec{1, 1, 0}});
  set_velocity(m, Vec{1, 1, 1});
  std::ostringstream con;
  set_console(&con);
  const PassResult r = run_penalty_pass(m, 10.0, 1, 4.0);
  set_console(nullptr);
  EXPECT_EQ(con.str(), fline_text({"determinante less then zero for element", 2}) + "\n");
  EXPECT_EQ(r.presel[1], 0.0);
  EXPECT_NEAR(r.presel[0], -30.0, 1e-9);
  EXPECT_EQ(r.listing.find("         2         1"), std::string::npos);
}

TEST(PenaltyPressure, RowsWithoutAShapeRoutineAreRefused) {
  EXPECT_TRUE(penalty_pass_handles(4));
  EXPECT_TRUE(penalty_pass_handles(8));
  EXPECT_TRUE(penalty_pass_handles(10));
  for (int ndim : {5, 11, 9}) {
    EXPECT_FALSE(penalty_pass_handles(ndim));
    std::vector<int32_t> nel(ndim + 1, 1);
    std::vector<double> cord(3 * 12, 0.0), gnode(22 * 12, 0.0), presel(1, 7.0);
    std::ostringstream con;
    set_console(&con);
    try {
      PENPRESGP(gnode.data(), nel.data(), cord.data(), presel.data(), 1, ndim, 1, 10.0, kListing);
      ADD_FAILURE() << "no stop for NDIM " << ndim;
    } catch (const RunStop& s) {
      EXPECT_EQ(s.status, kStopInput);
    }
    set_console(nullptr);
    EXPECT_NE(con.str().find(std::to_string(ndim)), std::string::npos);
    EXPECT_EQ(presel[0], 7.0);
  }
}

// Three 4-node elements around node 1.
Mesh star() {
  Mesh m{4, {}, {}, {}};
  for (int n = 0; n < 10; ++n) m.add_node(Vec{1.0 * n, 0, 0});
  m.nel = {1, 2, 3, 4, 1, 1, 5, 6, 7, 1, 1, 8, 9, 10, 1};
  return m;
}

TEST(NodalPressure, PenaltyRunsAverageTheElementValues) {
  reset_records();
  Mesh m = star();
  const std::vector<double> presel = {1.0, 9.0, 2.0, 9.0, 3.0, 9.0};  // IDPRIT 2
  std::vector<int32_t> indel(10, 99);
  for (int n = 1; n <= 10; ++n) m.current(4, n) = 100.0;
  NODPRS9(m.gnode.data(), indel.data(), 10, 4, 1.5, presel.data(), 2, m.nel.data(), 3, 3);
  EXPECT_EQ(m.current(4, 1), 2.0);
  EXPECT_EQ(m.current(4, 2), 1.0);
  EXPECT_EQ(m.current(4, 9), 3.0);
  EXPECT_EQ(indel, (std::vector<int32_t>{3, 1, 1, 1, 1, 1, 1, 1, 1, 1}));

  // Fluid-solid runs: a node shared with a solid element takes the mean of
  // its fluid elements; a node of the solid alone gets 0.
  ELCTL.INDFL = 3;
  m.nel[14] = 2;
  NODPRS9(m.gnode.data(), indel.data(), 10, 4, 1.5, presel.data(), 2, m.nel.data(), 3, 3);
  EXPECT_EQ(m.current(4, 1), 1.5);
  EXPECT_EQ(m.current(4, 2), 1.0);
  EXPECT_EQ(m.current(4, 9), 0.0);
  EXPECT_EQ(indel, (std::vector<int32_t>{2, 1, 1, 1, 1, 1, 1, 0, 0, 0}));
  reset_records();
}

TEST(NodalPressure, OtherRunsLeaveThePressuresAlone) {
  Mesh m = star();
  const std::vector<double> presel = {1.0, 2.0, 3.0};
  std::vector<int32_t> indel(10, 99);
  for (int n = 1; n <= 10; ++n) m.current(4, n) = 100.0 + n;
  const auto before = m.gnode;
  NODPRS9(m.gnode.data(), indel.data(), 10, 4, 1.0, presel.data(), 1, m.nel.data(), 3, 3);
  NODPRS9(m.gnode.data(), indel.data(), 10, 4, 0.0, presel.data(), 1, m.nel.data(), 3, 3);
  EXPECT_EQ(m.gnode, before);
  EXPECT_EQ(indel, std::vector<int32_t>(10, 99));
}

TEST(NodalPressure, CentrePressuresOfNineNodeHexahedraReachTheirCorners) {
  // Two hexahedra sharing corners 5-8; centre nodes 13 and 14 carry 9 and 3.
  // The centres are not the last node numbers: node 15 is a free node.
  Mesh m{9, {}, {}, {}};
  for (int n = 0; n < 15; ++n) m.add_node(Vec{0, 0, 0});
  m.nel = {1, 2, 3, 4, 5, 6, 7, 8, 13, 1, 5, 6, 7, 8, 9, 10, 11, 12, 14, 1};
  for (int n = 1; n <= 15; ++n) m.current(4, n) = -7.0;
  m.current(4, 13) = 9.0;
  m.current(4, 14) = 3.0;
  std::vector<int32_t> indel(15, 4);
  const std::vector<double> presel(2, 0.0);
  for (int call = 0; call < 2; ++call) {  // rebuilt from zero at every call
    NODPRS9(m.gnode.data(), indel.data(), 15, 9, 0.0, presel.data(), 1, m.nel.data(), 2, 3);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(m.current(4, n), 9.0);
    for (int n = 5; n <= 8; ++n) EXPECT_EQ(m.current(4, n), 6.0);
    for (int n = 9; n <= 12; ++n) EXPECT_EQ(m.current(4, n), 3.0);
  }
  EXPECT_EQ(m.current(4, 13), 9.0);
  EXPECT_EQ(m.current(4, 14), 3.0);
  EXPECT_EQ(m.current(4, 15), -7.0);
  EXPECT_EQ(indel, std::vector<int32_t>(15, 4));  // the wall-face counts stay

  // Fluid-solid runs: the solid row (its centre pressure 3, held) gives its
  // corners nothing; the shared corners take the fluid's 9.
  ELCTL.INDFL = 3;
  m.nel[19] = 2;
  NODPRS9(m.gnode.data(), indel.data(), 15, 9, 0.0, presel.data(), 1, m.nel.data(), 2, 3);
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(m.current(4, n), 9.0);
  for (int n = 9; n <= 12; ++n) EXPECT_EQ(m.current(4, n), 0.0);
  EXPECT_EQ(m.current(4, 14), 3.0);
  reset_records();
  m.nel[19] = 1;

  // 2D 9-node groups keep their pressures.
  m.current(4, 1) = -1.0;
  NODPRS9(m.gnode.data(), indel.data(), 15, 9, 0.0, presel.data(), 1, m.nel.data(), 2, 2);
  EXPECT_EQ(m.current(4, 1), -1.0);
}

}  // namespace
