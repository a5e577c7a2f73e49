// The heart-wall elements on single elements: the shear of a unit cube
// against the shear curve, the three-component shear against six with the
// curves repeated, the penalty outside the DT scaling on both shapes, and the
// symmetric form.
#include "solid/heart_elements.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "common/records.h"
#include "common/work_array.h"
#include "elements/hex_shape.h"
#include "elements/tet_kinematics.h"
#include "elements/tet_shape_family.h"
#include "fluid_tet/tet_cells.h"
#include "heart/heart_work.h"
#include "heart_material.h"
#include "listing_capture.h"

using namespace zirf;
using namespace zirf::solidtest;

namespace {

// The same size goes to the allocation of A and to the routine that lays the material into it, so
// the two cannot disagree.
constexpr int kWords = 200'000;

// A few solid elements with every unknown free and the arrays of a loop call.
struct Elements {
  // args() hands out raw pointers into these vectors, so a SOLIDLOOPARGS must not outlive its
  // Elements object or a resize of the vectors.
  int NDIM = 0;
  std::vector<std::array<double, 3>> X;
  // Node numbers count from 1, while X and the arrays built from it are indexed from 0.
  std::vector<std::vector<int>> rows;
  std::vector<double> CORD, TRANS, VELOS, FIB, NRM;
  std::vector<int32_t> IDS, NEL, LEV3, LEV1;

  Elements(int ndim, std::vector<std::array<double, 3>> x, std::vector<std::vector<int>> r)
      : NDIM(ndim), X(std::move(x)), rows(std::move(r)) {
    const int NP = static_cast<int>(X.size());
    CORD.resize(3 * NP);
    TRANS.assign(3 * NP, 0.0);
    VELOS.assign(3 * NP, 0.0);
    FIB.assign(3 * NP, 0.0);
    NRM.assign(3 * NP, 0.0);
    IDS.resize(3 * NP);
    LEV3.assign(3 * NP, 1);
    LEV1.assign(NP, 1);
    for (int n = 0; n < NP; ++n)
      for (int k = 0; k < 3; ++k) {
        CORD[3 * n + k] = X[n][k];
        // Equation numbers count from 1 without gaps: node 0 gets 1, 2, 3 and node 1 gets 4, 5, 6.
        IDS[3 * n + k] = 3 * n + k + 1;
      }
    for (const auto& row : rows) {
      NEL.insert(NEL.end(), row.begin(), row.end());
      // The closing 2 makes each row NDIM + 1 entries long, the stride with which NEL is laid out.
      NEL.push_back(2);
    }
    // Default frame: fibre along x, normal along z. A test that needs another one calls frames()
    // again, which overwrites both arrays.
    frames({1, 0, 0}, {0, 0, 1});
  }
  int NP() const { return static_cast<int>(X.size()); }
  void frames(std::array<double, 3> f, std::array<double, 3> n) {
    for (int I = 0; I < NP(); ++I)
      for (int k = 0; k < 3; ++k) {
        // Unlike CORD and TRANS, these arrays run over the nodes first: with 8 nodes the y
        // component of node 0 is entry 8, not entry 1.
        FIB[I + NP() * k] = f[k];
        NRM[I + NP() * k] = n[k];
      }
  }
  template <class F>
  void move(F&& u) {
    // The displacement is evaluated at the rest position and replaces the earlier one; CORD stays
    // at rest.
    for (int n = 0; n < NP(); ++n) {
      const std::array<double, 3> d = u(X[n]);
      for (int k = 0; k < 3; ++k) TRANS[3 * n + k] = d[k];
    }
  }
  SOLIDLOOPARGS args(double DT) {
    // Members not set here stay zero or null, among them the global matrix and right-hand side.
    // That suffices because elements() stops at the element matrices and does not assemble.
    SOLIDLOOPARGS a{};
    a.IDS = IDS.data();
    a.CORD = CORD.data();
    a.NEL = NEL.data();
    a.TRANS = TRANS.data();
    a.VELOS = VELOS.data();
    a.FIBDIR = FIB.data();
    a.NORMALS = NRM.data();
    a.HLIST1 = LEV3.data();
    a.HLIST2 = LEV1.data();
    a.MODEL = 16;
    a.NFIB = 1;
    a.NP = NP();
    a.NET = static_cast<int>(rows.size());
    a.NDIMS = NDIM;
    a.NDIM = NDIM;
    a.IIZLAZ = 56;
    a.DT = DT;
    a.IFIBMOD = 2;
    return a;
  }
  // The element matrices and vectors of every element.
  std::vector<HeartElement> elements(double DT) {
    // The material has to be laid before this point; the tests call material() ahead of elements()
    // or forces().
    SOLIDLOOPARGS a = args(DT);
    const HeartContext C = heart_context(a);
    // The number of fibre nodes is global state, so it is set to the shape of this mesh before the
    // kernels run; hexahedra and tetrahedra alternate within one test.
    ELKIN.NNODFIB = NDIM;
    std::vector<HeartElement> out(rows.size());
    // Element numbers count from 1, the results from 0.
    for (int e = 1; e <= a.NET; ++e) {
      gather_heart_element(a, e, NDIM, out[e - 1]);
      if (NDIM == 8) heart_hex_element(out[e - 1], C, e);
      else heart_tet_element(out[e - 1], C, e);
    }
    return out;
  }
  // The element vectors added up by node: force[node][k].
  std::vector<std::array<double, 3>> forces(double DT) {
    std::vector<std::array<double, 3>> f(NP(), {0.0, 0.0, 0.0});
    const auto el = elements(DT);
    // Nodes shared by several tetrahedra collect a contribution from each, so the sums of the two
    // shapes can be compared face by face.
    for (size_t e = 0; e < el.size(); ++e)
      for (int j = 0; j < NDIM; ++j)
        for (int k = 0; k < 3; ++k) f[rows[e][j] - 1][k] += el[e].FE[3 * j + k];
    return f;
  }
};

// The unit cube as one hexahedron or as six tetrahedra.
Elements unit_cube(bool hexahedron) {
  std::vector<std::array<double, 3>> x;
  // x runs fastest, then y, then z. The numbering in vertex() relies on this order: vertex(1, 0,
  // 1) = 1 + 1 + 2 * (0 + 2) = 6, the sixth point pushed.
  for (int k = 0; k <= 1; ++k)
    for (int j = 0; j <= 1; ++j)
      for (int i = 0; i <= 1; ++i) x.push_back({double(i), double(j), double(k)});
  auto vertex = [](int i, int j, int k) { return 1 + i + 2 * (j + 2 * k); };
  std::vector<std::vector<int>> rows;
  if (hexahedron) {
    std::vector<int> r;
    // The corner signs -1 and 1 become the grid indices 0 and 1, so the row follows the node order
    // of the hexahedron's shape functions.
    for (int c = 0; c < 8; ++c)
      r.push_back(vertex((1 + HEX_CORNER[0][c]) / 2, (1 + HEX_CORNER[1][c]) / 2,
                         (1 + HEX_CORNER[2][c]) / 2));
    rows.push_back(r);
  } else {
    // Takes the node numbers that vertex() returns, hence the shift by one.
    auto pos = [&](int n) { return x[n - 1]; };
    for (const auto& t : tettest::cell_tetrahedra(0, 0, 0, vertex, pos))
      rows.emplace_back(t.begin(), t.end());
  }
  return Elements(hexahedron ? 8 : 4, x, rows);
}

// Owns the global work array A for the duration of a test. Tests that lay several materials set
// top_ back to 1001 before each, so that they all start at the same place.
class HeartElements : public ListingTest {
 protected:
  void SetUp() override {
    ListingTest::SetUp();
    reset_kinematics();
    A.allocate(kWords);
    top_ = 1001;
  }
  void TearDown() override {
    // Released before the base class tears down, in the reverse order of SetUp.
    A.release();
    ListingTest::TearDown();
  }
  void material(const HeartMaterial& m) { lay_heart_material(m, top_, kWords); }
  int top_ = 0;
};

// Both curves start at (1, 0), so an unstretched material carries no fibre or sheet stress.
const Curve kFibre = {{1.0, 0.0}, {1.1, 50.0}, {1.5, 90.0}};
const Curve kSheet = {{1.0, 0.0}, {1.2, 20.0}, {2.0, 60.0}};

TEST_F(HeartElements, SimpleShearOfAUnitCubeLoadsTheTopFaceWithTheCurveStress) {
  const Curve shear = {{0.0, 0.0}, {0.1, 1.0}, {0.3, 4.0}, {0.6, 5.0}};
  const Curve offset = {{0.0, 2.0}, {0.5, 4.0}};  // scaled through the origin: 4 gamma / 0.5
  struct ShearCase {
    const char* name;
    const Curve* curve;
    int ISHRTYPE;
    double gamma, tau;
  };
  // The expected stress follows from linear interpolation: 0.2 lies halfway between (0.1, 1) and
  // (0.3, 4), giving 2.5, and 0.45 halfway between (0.3, 4) and (0.6, 5), giving 4.5. A negative
  // shear takes the curve as an odd function. The offset curve at 0.25 gives 4 * 0.25 / 0.5 = 2.
  const ShearCase cases[] = {
      {"table point", &shear, 2, 0.1, 1.0},
      {"table point", &shear, 2, 0.3, 4.0},
      {"midpoint", &shear, 2, 0.2, 2.5},
      {"midpoint", &shear, 2, 0.45, 4.5},
      {"negative", &shear, 2, -0.2, -2.5},
      {"through (0, 2)", &offset, 1, 0.25, 2.0},
      {"through (0, 2), end", &offset, 1, 0.5, 4.0},
  };
  for (const bool hex : {true, false})
    for (const ShearCase& c : cases) {
      SCOPED_TRACE(std::string(hex ? "hexahedron, " : "six tetrahedra, ") + c.name + " " +
                   std::to_string(c.gamma));
      top_ = 1001;
      material({.fibre = kFibre,
                .sheet = kSheet,
                .shear = std::vector<Curve>(6, *c.curve),
                .ISHRTYPE = c.ISHRTYPE});
      Elements m = unit_cube(hex);
      // Simple shear: the face y = 1 slides by gamma along x and the volume does not change. The
      // displacement is linear, so both shapes represent it exactly.
      m.move([&](const std::array<double, 3>& p) -> std::array<double, 3> {
        return {c.gamma * p[1], 0.0, 0.0};
      });
      const auto f = m.forces(0.1);
      double top = 0.0, all = 0.0;
      for (int n = 0; n < m.NP(); ++n) {
        all += f[n][0];
        // The exact comparison is sound because the coordinates are made from the integers 0 and
        // 1.
        if (m.X[n][1] == 1.0) top += f[n][0];
      }
      // The tetrahedra's volume carries the single-precision 1/6 of their kinematics.
      const double volume = hex ? 1.0 : 6.0 * kSixthSingle;
      // The top face has unit area, so its force equals the stress; the element vector carries it
      // with a minus sign.
      EXPECT_NEAR(top, -c.tau * volume, 1e-10 * std::fabs(c.tau));
      // Internal forces balance: what the top face receives, the bottom face returns.
      EXPECT_NEAR(all, 0.0, 1e-10 * std::fabs(c.tau));
    }
}

// Every axis pair sheared: u = G x with a full G, plus a little curvature.
template <class M>
void general_motion(M& m) {
  // The two product terms make the deformation gradient vary inside the hexahedron and from one
  // tetrahedron to the next, so the points do not all see the same strain.
  m.move([](const std::array<double, 3>& p) -> std::array<double, 3> {
    return {0.05 * p[0] + 0.08 * p[1] - 0.03 * p[2] + 0.01 * p[0] * p[1],
            -0.04 * p[0] + 0.02 * p[1] + 0.06 * p[2],
            0.07 * p[0] - 0.05 * p[1] + 0.04 * p[2] + 0.02 * p[1] * p[2]};
  });
}

TEST_F(HeartElements, ThreeShearComponentsEqualSixWithTheirCurvesRepeated) {
  const Curve c1 = {{0.0, 0.0}, {0.1, 3.0}, {0.4, 5.0}};
  const Curve c2 = {{0.0, 0.0}, {0.2, 1.0}};
  const Curve c3 = {{0.0, 0.0}, {0.05, 2.0}, {0.3, 2.5}};
  for (const int IPENALTYH : {0, -2})
    for (const bool hex : {true, false}) {
      SCOPED_TRACE(std::string(hex ? "hexahedron" : "tetrahedra") + ", IPENALTYH " +
                   std::to_string(IPENALTYH));
      std::vector<HeartElement> results[2];
      for (int which = 0; which < 2; ++which) {
        top_ = 1001;
        // The repeats are not in plain order: entries 4, 5 and 6 take c3, c1 and c2. Three
        // different curves are used so that a wrong pairing changes the result.
        const std::vector<Curve> shear = which == 0 ? std::vector<Curve>{c1, c2, c3}
                                                    : std::vector<Curve>{c1, c2, c3, c3, c1, c2};
        material({.fibre = kFibre, .sheet = kSheet, .shear = shear, .IPENALTYH = IPENALTYH});
        Elements m = unit_cube(hex);
        // A unit vector, 0.36 + 0.64 = 1, normal to z. Turned away from the axes, it makes the
        // rotation between material and global directions matter.
        m.frames({0.6, 0.8, 0.0}, {0.0, 0.0, 1.0});
        general_motion(m);
        results[which] = m.elements(0.1);
      }
      const int ND = hex ? 24 : 12;
      bool any_shear = false;
      for (size_t e = 0; e < results[0].size(); ++e) {
        // The two forms may differ by rounding of a few units in the last place, no more.
        for (int i = 0; i < ND * ND; ++i)
          ASSERT_DOUBLE_EQ(results[0][e].SKE[i], results[1][e].SKE[i]) << "entry " << i;
        for (int i = 0; i < ND; ++i) ASSERT_DOUBLE_EQ(results[0][e].FE[i], results[1][e].FE[i]);
      }
      // SL still holds the values of the last evaluation. Without shear both variants would agree
      // trivially and the comparison would prove nothing.
      for (int k = 4; k <= 9; ++k) any_shear = any_shear || HOLZWRK.SL[k - 1] != 0.0;
      EXPECT_TRUE(any_shear) << "the motion shears the material";
    }
}

TEST_F(HeartElements, SymmetricFormGivesASymmetricMatrix) {
  for (const bool hex : {true, false}) {
    SCOPED_TRACE(hex ? "hexahedron" : "tetrahedra");
    top_ = 1001;
    material({.fibre = kFibre,
              .sheet = kSheet,
              .shear = std::vector<Curve>(6, Curve{{0.0, 0.0}, {0.2, 1.0}}),
              .IPENALTYH = -2});
    Elements m = unit_cube(hex);
    m.frames({0.6, 0.8, 0.0}, {0.0, 0.0, 1.0});
    general_motion(m);
    const int ND = hex ? 24 : 12;
    // Mirrored entries are compared for equality without a tolerance, so a kernel that computes
    // both triangles by separate sums could fail by rounding alone. SKE is stored by columns,
    // entry (i, j) at i + ND * j.
    for (const HeartElement& e : m.elements(0.1))
      for (int i = 0; i < ND; ++i)
        for (int j = 0; j < i; ++j) ASSERT_EQ(e.SKE[i + ND * j], e.SKE[j + ND * i]);
  }
}

// grad of the linear function of corner i of the tetrahedron P (4 corners).
std::array<double, 3> corner_gradient(const std::array<std::array<double, 3>, 4>& P, int i) {
  // The other three corners span the face on which the function is zero; its normal gives the
  // direction of the gradient.
  const auto& a = P[(i + 1) % 4];
  const auto& b = P[(i + 2) % 4];
  const auto& c = P[(i + 3) % 4];
  const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const double v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  std::array<double, 3> n = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                             u[0] * v[1] - u[1] * v[0]};
  // Dividing by the distance term makes the function 1 at corner i and cancels the orientation of
  // the normal. For corner 1 of the unit tetrahedron n = (1, 0, 0) and d = 1, so the gradient is
  // (1, 0, 0). A flat tetrahedron would give d = 0.
  const double d = n[0] * (P[i][0] - a[0]) + n[1] * (P[i][1] - a[1]) + n[2] * (P[i][2] - a[2]);
  for (double& x : n) x /= d;
  return n;
}

TEST_F(HeartElements, PenaltyMatrixStaysOutOfTheTimeStepScalingOnBothShapes) {
  const double PEN = 1.0e4;
  for (const bool hex : {true, false})
    for (const int ISOLVE : {0, 1})
      for (const int IPOISSON : {0, 1}) {
        SCOPED_TRACE(std::string(hex ? "hexahedron" : "tetrahedra") + ", ISOLVE " +
                     std::to_string(ISOLVE) + ", IPOISSON " + std::to_string(IPOISSON));
        // Set before the runs, since the choice of solution form is read from global state and not
        // passed as an argument.
        CTLSOL.ISOLVE = ISOLVE;
        const std::vector<Curve> shear(6, Curve{{0.0, 0.0}, {0.2, 1.0}});
        // Each run lays its material and builds its mesh anew, so two runs differ only in the
        // penalty switch and the time step.
        auto run = [&](int IPENALTYH, double DT) {
          top_ = 1001;
          material({.fibre = kFibre,
                    .sheet = kSheet,
                    .shear = shear,
                    .IPENALTYH = IPENALTYH,
                    .IPOISSON = IPOISSON,
                    .PENALTYFAH = PEN});
          Elements m = unit_cube(hex);
          // A fixed pattern between -0.02 and 0.02 that starts -0.02, 0, 0.02. It differs from the
          // translations, so a force built from the wrong one of the two shows up.
          for (int w = 0; w < 3 * m.NP(); ++w) m.VELOS[w] = 0.01 * ((w * 7) % 5 - 2);
          m.move([](const std::array<double, 3>& p) -> std::array<double, 3> {
            return {0.01 * p[0], 0.02 * p[1] * p[0], -0.01 * p[2]};
          });
          // The mesh is returned along with the results because the checks below need its
          // coordinates, translations and velocities.
          return std::make_pair(m, m.elements(DT));
        };
        // Two runs without and two with the penalty, at DT 0.1 and 0.3. Subtracting at equal DT
        // leaves the penalty part alone.
        const auto [m, free1] = run(0, 0.1);
        const auto [m2, free2] = run(0, 0.3);
        const auto [m3, pen1] = run(1, 0.1);
        const auto [m4, pen2] = run(1, 0.3);
        const int ND = hex ? 24 : 12;
        const double scale = ISOLVE == 0 ? 3.0 : 1.0;  // the points' part goes with DT
        for (size_t e = 0; e < free1.size(); ++e) {
          // Penalty matrix of the element, expected: PEN times the integral of
          // the divergence row's square; linear for tetrahedra, at the centre
          // of the cube (gradient xi/4 at rest... here slightly moved) for the
          // hexahedron, so compare the two time steps and the tetrahedron exactly.
          for (int i = 0; i < ND * ND; ++i) {
            // The material part cancels in both differences. If the penalty were scaled with DT,
            // kp2 would be three times kp1 for ISOLVE 0.
            const double kp1 = pen1[e].SKE[i] - free1[e].SKE[i];
            const double kp2 = pen2[e].SKE[i] - free2[e].SKE[i];
            ASSERT_NEAR(kp1, kp2, 1e-9 * PEN) << "entry " << i;
            // The absolute 1e-12 covers entries that are zero, where the relative part of the
            // tolerance vanishes.
            ASSERT_NEAR(free2[e].SKE[i], scale * free1[e].SKE[i],
                        1e-9 * std::fabs(free2[e].SKE[i]) + 1e-12);
          }
          // The penalty force is -Kp q, q the velocities with ISOLVE 0, the translations otherwise.
          const std::vector<double>& q = ISOLVE == 0 ? m.VELOS : m.TRANS;
          for (int i = 0; i < ND; ++i) {
            double kq = 0.0;
            for (int j = 0; j < ND; ++j) {
              // Column j belongs to local node j / 3 and direction j % 3; the node number counts
              // from 1.
              const int node = m.rows[e][j / 3];
              kq +=
                  (pen1[e].SKE[i + ND * j] - free1[e].SKE[i + ND * j]) * q[3 * (node - 1) + j % 3];
            }
            ASSERT_NEAR(pen1[e].FE[i] - free1[e].FE[i], -kq, 1e-9 * PEN);
          }
        }
        if (!hex) {
          // Linear tetrahedra: Kp = PEN V g g^T in the current configuration.
          for (size_t e = 0; e < pen1.size(); ++e) {
            std::array<std::array<double, 3>, 4> P;
            for (int j = 0; j < 4; ++j) {
              const int node = m.rows[e][j];
              // Rest position plus translation, in the corner order of the row, so that i / 3
              // below selects the matching corner.
              for (int k = 0; k < 3; ++k) P[j][k] = m.X[node - 1][k] + m.TRANS[3 * (node - 1) + k];
            }
            const double u[3] = {P[1][0] - P[0][0], P[1][1] - P[0][1], P[1][2] - P[0][2]};
            const double v[3] = {P[2][0] - P[0][0], P[2][1] - P[0][1], P[2][2] - P[0][2]};
            const double w[3] = {P[3][0] - P[0][0], P[3][1] - P[0][1], P[3][2] - P[0][2]};
            // The absolute value makes the volume independent of the order in which the corners
            // are listed.
            const double vol =
                std::fabs(u[0] * (v[1] * w[2] - v[2] * w[1]) - u[1] * (v[0] * w[2] - v[2] * w[0]) +
                          u[2] * (v[0] * w[1] - v[1] * w[0])) /
                6.0;
            for (int i = 0; i < 12; ++i)
              for (int j = 0; j < 12; ++j) {
                // Entry i = 7, for example, is corner 2 in direction y. The tolerance of 1e-6
                // leaves room for the single-precision 1/6 in the element's volume.
                const double want =
                    PEN * vol * corner_gradient(P, i / 3)[i % 3] * corner_gradient(P, j / 3)[j % 3];
                ASSERT_NEAR(pen1[e].SKE[i + 12 * j] - free1[e].SKE[i + 12 * j], want,
                            1e-6 * PEN * vol)
                    << "element " << e << " entry " << i << ", " << j;
              }
          }
        } else {
          // At the centre of a unit cube a corner function has slope 1/4 along each axis, so this
          // entry is near PEN / 16 = 0.0625 PEN, well above the bound.
          EXPECT_GT(pen1[0].SKE[0] - free1[0].SKE[0], 0.01 * PEN) << "the centre penalty acts";
        }
      }
}

TEST_F(HeartElements, EqualElementsGiveEqualMatricesWhateverThePoissonSwitch) {
  // Both elements are computed in one call, so anything the first one leaves behind in global
  // state would appear as a difference in the second.
  for (const int IPOISSON : {0, 1}) {
    SCOPED_TRACE(IPOISSON);
    top_ = 1001;
    material({.fibre = kFibre,
              .sheet = kSheet,
              .shear = std::vector<Curve>(6, Curve{{0.0, 0.0}, {0.2, 1.0}}),
              .IPENALTYH = 1,
              .IPOISSON = IPOISSON,
              .PENALTYFAH = 1.0e4});
    // Two copies of one tetrahedron, the second shifted along x.
    Elements m(
        4, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {5, 0, 0}, {6, 0, 0}, {5, 1, 0}, {5, 0, 1}},
        {{1, 2, 3, 4}, {5, 6, 7, 8}});
    // The displacement depends on y and z but not on x, so the copy shifted by 5 along x deforms
    // exactly like the first element.
    m.move([](const std::array<double, 3>& p) -> std::array<double, 3> {
      return {0.01 * p[1], 0.02 * p[2], 0.0};
    });
    const auto el = m.elements(0.1);
    // 144 = 12 * 12 entries; the tolerance is taken relative to the penalty factor 1.0e4, the
    // largest scale in the matrix.
    for (int i = 0; i < 144; ++i) ASSERT_NEAR(el[0].SKE[i], el[1].SKE[i], 1e-9 * 1.0e4) << i;
  }
}

}  // namespace
