#include "outside/fluid_planar/row_matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "common/channels.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "fluid_planar/planar_model.h"
#include "outside/fluid_planar/row_lists.h"
#include "support/captured_output.h"
#include "support/fluid_material.h"

using namespace zirf;
using namespace zirf::planar_test;
using zirf::testsupport::set_fluid_material;

namespace {

constexpr int kUnit = testsupport::CapturedOutput::kUnit;
constexpr double kRho = 1.3, kMu = 0.05, kCond = 0.4, kSpech = 2.0;

// The IDROW kind of each word of the family's DOF table (u, v, p, T).
constexpr int kPlanarKind[5] = {0, 1, 2, 4, 5};

// The row-wise system of a planar model: the family's own numbering of the
// model's nodes, the model's current values as its solution vector, every
// unknown that the model prescribes (code 0 after numbering) as a prescribed
// entry of a constant time function times the model's value, and the element
// lists.
struct RowSystem {
  int NEQ = 0, NP = 0;
  std::vector<int32_t> ID, LIST, NZAD, IJ, IDIAG;
  std::vector<double> U, ZADVR, TABF{0.0, 1.0, 10.0, 1.0}, R, SKE, VAL;
  std::vector<int32_t> ITFMAX{2};
  int& word(int w, int n) { return ID[11 * (n - 1) + (w - 1)]; }
};

// Fills the records from the model as the coupled loop reads its material.
void set_row_records(const PlanarModel& m, const RowSystem& s) {
  VISC2D.N = m.N;
  VISC2D.NEQ = s.NEQ;
  VISC2D.NUMZAD = static_cast<int>(s.ZADVR.size());
  VISC2D.IUNIT = kUnit;
  VISC2D.AMI = kMu;
  FLU2DCOM.NDES = 3 * m.N + 4;
  FLU2DCOM.NTABFT = 1;
  FLU2DCOM.DENS = kRho;
  FLU2DCOM.SPECH = kSpech;
  FLU2DCOM.CONDUC = kCond;
  FLU2DCOM.PENALT = m.PENALT;
  FLU2DCOM.NSTAC = m.NSTAC;
  FLU2DCOM.BETA = m.BETA;
  FLU2DCOM.GX = m.FB2;
  FLU2DCOM.GY = m.FB3;
}

// MODEL_PRESCRIBED(kind, n): whether the model prescribes that unknown.
template <class P>
RowSystem row_system(PlanarModel& m, P model_prescribed) {
  RowSystem s;
  s.NP = m.NP;
  s.ID.assign(11 * m.NP, -1);
  ROWNUM2D(s.ID.data(), m.NEL.data(), m.N, m.NP, m.NET, s.NEQ);
  s.U.assign(s.NEQ, 0.0);
  for (int n = 1; n <= m.NP; ++n)
    for (int w = 1; w <= 4; ++w) {
      const int eq = s.word(w, n);
      if (eq == 0) continue;
      s.U[eq - 1] = m.cur(kPlanarKind[w], n);
      if (model_prescribed(kPlanarKind[w], n)) {
        s.NZAD.insert(s.NZAD.end(), {n, w, 1});
        s.ZADVR.push_back(m.cur(kPlanarKind[w], n));
      }
    }
  s.LIST.assign(9 * s.NEQ, -1);
  ELLIST2D(s.LIST.data(), s.NEQ, m.NEL.data(), s.ID.data(), m.N, m.NP, m.NET);
  s.R.assign(s.NEQ, 7.0);  // SPROW2D clears its work row itself
  s.SKE.assign((3 * m.N + 4) * (3 * m.N + 4), 0.0);
  s.IDIAG.assign(s.NEQ, -7);
  set_row_records(m, s);
  return s;
}

SPROW2DARGS sprow_args(const PlanarModel& m, RowSystem& s) {
  int room = 0;
  LISTSIZE(s.LIST.data(), room, s.NEQ, FLU2DCOM.NDES);
  s.VAL.assign(room, 0.0);
  s.IJ.assign(2 * room, 0);
  SPROW2DARGS a{};
  a.LIST = s.LIST.data();
  a.SKE = s.SKE.data();
  a.R = s.R.data();
  a.U = s.U.data();
  a.NEL = m.NEL.data();
  a.ID = s.ID.data();
  a.NP = m.NP;
  a.NZAD = s.NZAD.data();
  a.ZADVR = s.ZADVR.data();
  a.CORD = m.CCORD.data();
  a.U2 = s.U.data();
  a.TIME = 1.0;
  a.TABF = s.TABF.data();
  a.ITFMAX = s.ITFMAX.data();
  a.DT = m.DT;
  a.VAL = s.VAL.data();
  a.IJ = s.IJ.data();
  a.MAXNNZ = room;
  a.IDIAG = s.IDIAG.data();
  return a;
}

SPELEM2DARGS spelem_args(const PlanarModel& m, RowSystem& s, int IEL) {
  return SPELEM2DARGS{
      s.U.data(),     m.NEL.data(), s.ID.data(), m.NP,          s.NZAD.data(),   s.ZADVR.data(),
      m.CCORD.data(), s.SKE.data(), s.U.data(),  s.TABF.data(), s.ITFMAX.data(), IEL,
      m.DT,           1.0};
}

class RowMatrixTest : public testsupport::CapturedOutput {};

// A flowing, heated 2 x 2 mesh of rectangular 9-node elements with walls,
// an inlet temperature and one pressure prescribed; steady, buoyant.
PlanarModel flowing_model(double PENALT) {
  set_fluid_material(1, kRho, kMu, kCond, kSpech);
  PlanarModel m = make_grid(9, 2, 2, 2.0, 1.2);
  m.PENALT = PENALT;
  m.NSTAC = 1;
  m.BETA = 0.02;
  m.TETAO = 0.5;
  m.FB2 = 0.3;
  m.FB3 = -9.81;
  auto u = [](double x, double y) { return 0.4 + 0.3 * y - 0.1 * x * y; };
  auto v = [](double x, double y) { return 0.05 * x - 0.2 * y * y; };
  auto T = [](double x, double y) { return 1.0 + 0.5 * x - 0.3 * y * y; };
  for (int n = 1; n <= m.NP; ++n) {
    m.cur(1, n) = u(m.x(n), m.y(n));
    m.cur(2, n) = v(m.x(n), m.y(n));
    m.cur(4, n) = 1.5 - 0.4 * m.x(n);
    m.cur(5, n) = T(m.x(n), m.y(n));
  }
  auto wall = [](double, double y) { return near(y, 0.0); };
  prescribe(m, 1, wall, u);
  prescribe(m, 2, wall, v);
  prescribe(
      m, 5, [](double x, double) { return near(x, 0.0); }, T);
  prescribe(
      m, 4, [](double x, double y) { return near(x, 2.0) && near(y, 1.2); },
      [](double, double) { return 0.7; });
  number_equations(m);
  return m;
}

// The triplets as a dense matrix; PRESENT marks the stored entries.
struct Dense {
  int n;
  std::vector<double> v;
  std::vector<char> present;
  explicit Dense(int size) : n(size), v(size * size, 0.0), present(size * size, 0) {}
  double& at(int r, int c) { return v[(r - 1) * n + (c - 1)]; }
  char& has(int r, int c) { return present[(r - 1) * n + (c - 1)]; }
};

Dense triplets(const SPROW2DARGS& a, int NEQ) {
  Dense d(NEQ);
  for (int k = 0; k < a.NNZ; ++k) {
    const int r = a.IJ[2 * k], c = a.IJ[2 * k + 1];
    EXPECT_FALSE(d.has(r, c)) << "entry (" << r << ", " << c << ") stored twice";
    d.at(r, c) = a.VAL[k];
    d.has(r, c) = 1;
  }
  return d;
}

// For every pair of unknowns free in both numberings the triplet is the entry
// that the coupled loop assembles; unknowns the model prescribes are pinned.
// The two loops integrate every block with the same rule except the pressure
// coupling, which the row-wise matrix takes at the full rule and the coupled
// loop at the reduced one: exact integrals agree on rectangles, but the
// single-precision rule constants (the 3-point weights sum to 2 + 6E-8) leave
// those blocks a few 1E-7 apart.
TEST_F(RowMatrixTest, TripletsAreTheCoupledLoopsMatrix) {
  for (const double PENALT : {0.0, 1.0E4}) {
    SCOPED_TRACE(testing::Message() << "PENALT " << PENALT);
    reset_records();
    PlanarModel m = flowing_model(PENALT);
    assemble(m);
    RowSystem s = row_system(m, [&](int kind, int n) { return m.code(kind, n) == 0; });
    ASSERT_EQ(s.NEQ, 25 * 3 + 9);
    SPROW2DARGS a = sprow_args(m, s);
    SPROW2D(a);
    ASSERT_GT(a.NNZ, 0);
    EXPECT_EQ(a.NBREL, s.LIST[9 * (s.NEQ - 1) + s.LIST[9 * (s.NEQ - 1)]]);

    // Rows ascending, columns ascending within a row.
    for (int k = 1; k < a.NNZ; ++k) {
      const bool ordered = s.IJ[2 * k] > s.IJ[2 * k - 2] ||
                           (s.IJ[2 * k] == s.IJ[2 * k - 2] && s.IJ[2 * k + 1] > s.IJ[2 * k - 1]);
      ASSERT_TRUE(ordered) << "entry " << k;
    }
    Dense D = triplets(a, s.NEQ);

    // The coupled loop's equation and pressure-coupling flag of every
    // row-wise unknown.
    std::vector<int> coupled(s.NEQ + 1, 0);
    std::vector<char> is_p(s.NEQ + 1, 0);
    for (int n = 1; n <= m.NP; ++n)
      for (int w = 1; w <= 4; ++w)
        if (s.word(w, n) != 0) {
          coupled[s.word(w, n)] = m.code(kPlanarKind[w], n);
          is_p[s.word(w, n)] = w == 3;
        }
    int compared = 0, pinned = 0;
    for (int r = 1; r <= s.NEQ; ++r) {
      if (coupled[r] == 0) {
        // Prescribed in the model: pinned, the diagonal exactly 1.0E35.
        ASSERT_GT(s.IDIAG[r - 1], 0) << "row " << r;
        EXPECT_EQ(s.VAL[s.IDIAG[r - 1] - 1], 1.0E35);
        EXPECT_EQ(s.IJ[2 * (s.IDIAG[r - 1] - 1)], r);
        ++pinned;
        continue;
      }
      for (int c = 1; c <= s.NEQ; ++c) {
        if (coupled[c] == 0) continue;
        const double K = testsupport::skyline_term(m.SKYA.data(), m.SKYL.data(), m.MAXA.data(),
                                                   coupled[r], coupled[c], false);
        if (std::fabs(K) <= 1.0E-12) {
          EXPECT_FALSE(D.has(r, c)) << "(" << r << ", " << c << ") = " << D.at(r, c);
          continue;
        }
        ASSERT_TRUE(D.has(r, c)) << "(" << r << ", " << c << ") missing, coupled " << K;
        const double tol = (is_p[r] || is_p[c]) && PENALT < 1.0 ? 1.0E-6 : 1.0E-12;
        EXPECT_NEAR(D.at(r, c), K, tol * std::fabs(K)) << "(" << r << ", " << c << ")";
        ++compared;
      }
    }
    EXPECT_EQ(pinned, static_cast<int>(s.ZADVR.size()));
    EXPECT_GT(compared, 1000);
  }
}

// Pins replace the element sums of the diagonal and keep the rest of their
// row; a zero diagonal (free penalty-form pressure) and a row without elements
// store nothing there and leave IDIAG as it was.
TEST_F(RowMatrixTest, PinsDropsAndEmptyRows) {
  PlanarModel m = flowing_model(1.0E4);
  RowSystem s = row_system(m, [&](int kind, int n) { return m.code(kind, n) == 0; });
  // The model's prescribed pressure node and a free pressure node.
  const int pinned_p = s.word(3, m.node(4, 4));
  const int free_p = s.word(3, m.node(2, 2));
  const int empty = s.word(4, m.node(2, 2));  // its list is emptied below
  s.LIST[9 * (empty - 1)] = 0;
  SPROW2DARGS a = sprow_args(m, s);
  SPROW2D(a);
  Dense D = triplets(a, s.NEQ);
  int off_diagonal = 0;
  for (int c = 1; c <= s.NEQ; ++c) off_diagonal += c != pinned_p && D.has(pinned_p, c);
  EXPECT_EQ(off_diagonal, 0) << "a penalty-form pressure row holds nothing but its pin";
  EXPECT_EQ(D.at(pinned_p, pinned_p), 1.0E35);
  const int pinned_u = s.word(1, m.node(1, 0));
  EXPECT_EQ(D.at(pinned_u, pinned_u), 1.0E35);
  off_diagonal = 0;
  for (int c = 1; c <= s.NEQ; ++c) off_diagonal += c != pinned_u && D.has(pinned_u, c);
  EXPECT_GT(off_diagonal, 10);
  for (const int r : {free_p, empty}) {
    EXPECT_EQ(s.IDIAG[r - 1], -7) << "row " << r;
    for (int c = 1; c <= s.NEQ; ++c) EXPECT_FALSE(D.has(r, c)) << "(" << r << ", " << c << ")";
  }
}

// One transient element in mixed and penalty form at once: SPELEM2D's matrix
// is the one SPROW2D stores (one element: every entry has one contribution),
// and SPELEM2D2 is the same routine.
TEST_F(RowMatrixTest, ElementMatrixIsTheRowBuildersElementMatrix) {
  set_fluid_material(1, kRho, kMu, kCond, kSpech);
  PlanarModel m = make_grid(4, 1, 1, 1.5, 0.8);
  m.CCORD[0] += 0.2;  // a general quadrilateral
  m.PENALT = 0.5;
  m.NSTAC = 0;
  m.DT = 0.1;
  m.BETA = 0.1;
  m.FB3 = -1.0;
  for (int n = 1; n <= m.NP; ++n) {
    m.cur(1, n) = 0.3 + 0.1 * n;
    m.cur(2, n) = -0.2 * n;
    m.cur(5, n) = n * n;
  }
  RowSystem s = row_system(m, [](int, int) { return false; });
  SPROW2DARGS a = sprow_args(m, s);
  SPROW2D(a);
  Dense D = triplets(a, s.NEQ);

  SPELEM2D(spelem_args(m, s, 1));
  const std::vector<double> SKE = s.SKE;
  std::fill(s.SKE.begin(), s.SKE.end(), -1.0);
  SPELEM2D2(spelem_args(m, s, 1));
  EXPECT_EQ(s.SKE, SKE);

  // Element order u(4), v(4), p(4), T(4) against the family's words.
  const int ND = 16;
  std::vector<int> LM(ND);
  for (int a_ = 0; a_ < 4; ++a_) {
    const int n = m.NEL[a_];
    LM[a_] = s.word(1, n);
    LM[4 + a_] = s.word(2, n);
    LM[8 + a_] = s.word(3, n);
    LM[12 + a_] = s.word(4, n);
  }
  int nonzero = 0;
  for (int i = 0; i < ND; ++i)
    for (int j = 0; j < ND; ++j) {
      const double k = SKE[j * ND + i];
      if (std::fabs(k) > 1.0E-12) {
        ++nonzero;
        EXPECT_EQ(D.at(LM[i], LM[j]), k) << i << ", " << j;
      } else {
        EXPECT_FALSE(D.has(LM[i], LM[j])) << i << ", " << j;
      }
    }
  EXPECT_EQ(nonzero, a.NNZ);
  // Both forms at once: pressure coupling (u1, p1) and penalty cross term (u1, v2).
  EXPECT_NE(SKE[8 * ND + 0], 0.0);
  EXPECT_NE(SKE[5 * ND + 0], 0.0);
}

// The pressure coupling takes the full rule: on a rectangle of height H the
// term (u, p) of corner 1 is -H/6 (the one-point rule would give -H/8); the
// penalty form has none.
TEST_F(RowMatrixTest, PressureCouplingTakesTheFullRule) {
  const double H = 0.8;
  for (const double PENALT : {0.0, 1.0}) {
    SCOPED_TRACE(testing::Message() << "PENALT " << PENALT);
    reset_records();
    set_fluid_material(1, kRho, kMu, kCond, kSpech);
    PlanarModel m = make_grid(4, 1, 1, 1.5, H);
    m.PENALT = PENALT;
    RowSystem s = row_system(m, [](int, int) { return false; });
    SPELEM2D(spelem_args(m, s, 1));
    EXPECT_NEAR(s.SKE[8 * 16 + 0], PENALT < 1.0 ? -H / 6.0 : 0.0, 1.0E-7);
    EXPECT_NEAR(s.SKE[0 * 16 + 8], PENALT < 1.0 ? -H / 6.0 : 0.0, 1.0E-7);
  }
}

// The gathered element values: a prescribed value replaces U only at a node of
// the element, but every entry's time function is evaluated (its warning
// appears for a node elsewhere).
TEST_F(RowMatrixTest, PrescribedValuesOfOtherNodesOnlyEvaluateTheirFunction) {
  set_fluid_material(1, kRho, kMu, kCond, kSpech);
  PlanarModel m = make_grid(4, 2, 1, 2.0, 1.0);
  for (int n = 1; n <= m.NP; ++n) m.cur(5, n) = 10.0 * n;
  RowSystem s = row_system(m, [](int, int) { return false; });
  // Element 1 holds nodes 1, 2, 4, 5; node 3 is only in element 2. Entry 1
  // (node 3) has function 2, whose table ends before TIME; function 1 is 3.0.
  s.TABF = {0.0, 3.0, 0.0, 1.0, 10.0, 3.0, 0.5, 1.0};
  s.ITFMAX = {2, 2};
  FLU2DCOM.NTABFT = 2;
  s.NZAD = {3, 4, 2, 5, 4, 1};
  s.ZADVR = {-1.0, 2.5};
  VISC2D.NUMZAD = 2;
  SPELEM2D(spelem_args(m, s, 1));
  // T of element 1 in its local order (nodes of its row), the entry of node 5
  // at 3.0 x 2.5.
  for (int a_ = 0; a_ < 4; ++a_) {
    const int n = m.NEL[a_];
    EXPECT_EQ(FLU2DCOM.VE[12 + a_], n == 5 ? 7.5 : 10.0 * n) << "node " << n;
  }
  EXPECT_NE(listing.str().find("TIME STEP OVER SIZE OF TIME FUNCTION"), std::string::npos);
}

// With the Casson switch on, the viscosity of each full-rule point comes from
// the second solution vector: a simple shear of rate g there gives the matrix
// of the constant Casson viscosity of g (fluid at rest: no convection).
TEST_F(RowMatrixTest, CassonLawReadsTheSecondSolution) {
  set_fluid_material(1, kRho, kMu, kCond, kSpech);
  PlanarModel m = make_grid(9, 1, 1, 1.0, 1.0);
  RowSystem s = row_system(m, [](int, int) { return false; });
  const double g = 4.0;
  std::vector<double> U2(s.NEQ, 0.0);
  for (int n = 1; n <= m.NP; ++n) U2[s.word(1, n) - 1] = g * m.y(n);
  SPELEM2DARGS a = spelem_args(m, s, 1);
  a.U2 = U2.data();
  VISC2D.ICASSON = 1;
  SPELEM2D(a);
  const std::vector<double> casson = s.SKE;
  const double root = 0.6125 + 0.174 * std::sqrt(g);
  EXPECT_NEAR(VISC2D.AMI, root * root / g, 1.0E-12);
  VISC2D.ICASSON = 0;
  SPELEM2D(a);  // VISC2D.AMI now holds the Casson value
  for (size_t k = 0; k < casson.size(); ++k) EXPECT_NEAR(casson[k], s.SKE[k], 1.0E-12) << k;
  EXPECT_NE(listing.str().find("GAMA="), std::string::npos);
}

// PENDIAG pins one row: the diagonal of an equation that a prescribed entry
// names becomes 1.0E35, every other word of R stays. Three nodes numbered by
// hand (node 2 has no pressure); the entries name v of node 1 (equation 2),
// the missing pressure of node 2, T of node 3 (equation 11) twice, and,
// beyond NUMZAD, u of node 1 (equation 1).
TEST_F(RowMatrixTest, PendiagPinsTheRowsOfPrescribedEquationsOnly) {
  reset_records();
  std::vector<int32_t> ID(33, 0);
  const int words[3][4] = {{1, 2, 3, 4}, {5, 6, 0, 7}, {8, 9, 10, 11}};
  for (int n = 0; n < 3; ++n)
    for (int w = 0; w < 4; ++w) ID[11 * n + w] = words[n][w];
  const std::vector<int32_t> NZAD = {1, 2, 1, 2, 3, 1, 3, 4, 1, 3, 4, 2, 1, 1, 1};
  VISC2D.NUMZAD = 4;
  std::vector<double> R0(11);
  for (int i = 0; i < 11; ++i) R0[i] = 0.5 + i;  // element sums of the diagonals
  const struct {
    int IEQ;
    bool pinned;
  } cases[] = {{1, false}, {2, true}, {3, false}, {5, false}, {7, false}, {10, false}, {11, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "equation " << c.IEQ);
    std::vector<double> R = R0;
    PENDIAG(c.IEQ, R.data(), NZAD.data(), ID.data());
    for (int i = 1; i <= 11; ++i)
      EXPECT_EQ(R[i - 1], i == c.IEQ && c.pinned ? 1.0E35 : 0.5 + (i - 1)) << "word " << i;
  }
}

// Records or lists that do not fit the family stop the run with a message.
TEST_F(RowMatrixTest, BadCountsStopTheRun) {
  struct Case {
    const char* what;
    void (*spoil)(RowSystem&, SPROW2DARGS&);
    int status;
    const char* text;
  };
  const Case cases[] = {
      {"NDES", [](RowSystem&, SPROW2DARGS&) { FLU2DCOM.NDES = 16; }, kStopInput, "NDES"},
      {"nodes", [](RowSystem&, SPROW2DARGS&) { VISC2D.N = 8; }, kStopInput, "4 OR 9"},
      {"kind",
       [](RowSystem& s, SPROW2DARGS& a) {
         s.NZAD = {1, 5, 1};
         s.ZADVR = {1.0};
         VISC2D.NUMZAD = 1;
         a.NZAD = s.NZAD.data();
         a.ZADVR = s.ZADVR.data();
       },
       kStopInput, "OUT OF RANGE"},
      {"list", [](RowSystem& s, SPROW2DARGS&) { s.LIST[9 * 3] = 9; }, kStopInput, "MORE THAN"},
      {"room", [](RowSystem&, SPROW2DARGS& a) { a.MAXNNZ = 10; }, kStopFailure, "ROOM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset_records();
    screen.str("");
    set_fluid_material(1, kRho, kMu, kCond, kSpech);
    PlanarModel m = make_grid(9, 1, 1, 1.0, 1.0);
    RowSystem s = row_system(m, [](int, int) { return false; });
    SPROW2DARGS a = sprow_args(m, s);
    c.spoil(s, a);
    try {
      SPROW2D(a);
      ADD_FAILURE() << "no stop";
    } catch (const RunStop& stop) {
      EXPECT_EQ(stop.status, c.status);
    }
    EXPECT_NE(screen.str().find(c.text), std::string::npos) << screen.str();
  }
}

}  // namespace
