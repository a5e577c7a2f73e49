// Nodal heart results on a block of 2 x 2 x 2 hexahedra and on one element:
// undeformed and homogeneous states, the point-to-node table, the curve
// factors of identical loading and reverse curves, and the size stops.
#include "outside/heart/hex_nodal_results.h"

#include <array>
#include <cmath>
#include <vector>

#include "elements/hex_shape.h"
#include "heart/heart_fixture.h"
#include "heart/heart_input.h"

namespace zirf::testing {
namespace {

// Loading and reverse curves alike, stretch and shear.
const char* const kIdenticalCurves =
    "    1    1    2    3    1    1    3    3    0    0    0    1    0\n"
    "       1.0\n"
    "    1    2       1.5\n"
    "    1    2       0.8\n       1.0       0.0\n       1.5      10.0\n"
    "    2    2       1.2\n       1.0       0.0\n       1.5      20.0\n"
    "    1    2       0.8\n       1.0       0.0\n       1.5      10.0\n"
    "    2    2       1.2\n       1.0       0.0\n       1.5      20.0\n"
    "    1    2       1.2\n       1.0       0.0\n       1.4       7.0\n"
    "    2    2       0.8\n       1.0       0.0\n       1.4      14.0\n"
    "    1    2       1.2\n       1.0       0.0\n       1.4       7.0\n"
    "    2    2       0.8\n       1.0       0.0\n       1.4      14.0\n"
    "    1       0.4\n"
    "    1    2\n       0.0       0.0\n       1.0       3.0\n"
    "    2    2\n       0.0       0.0\n       1.0       3.0\n"
    "    3    2\n       0.0       1.0\n       1.0       3.0\n"
    "    1\n"
    "    1    2\n       0.0       0.0\n       1.0       3.0\n"
    "    2    2\n       0.0       0.0\n       1.0       3.0\n"
    "    3    2\n       0.0       1.0\n       1.0       3.0\n";

class HexNodal : public HeartCards {
 protected:
  void SetUp() override {
    HeartCards::SetUp();
    SOLPTR.NFIB = 1;
    SOLPTR.IFIBMOD = 2;
    HEARTD.INDMOD16 = 1;
    HEARTD.IPHASEH = 1;
    HEARTF.ILREGH = 1;
  }
  // Block of M x M x M unit cubes from the origin (nodes i + (M+1) j + (M+1)^2 k + 1).
  void block(int M, double side = 1.0, double origin = 0.0) {
    const int n1 = M + 1;
    NP_ = n1 * n1 * n1;
    NE_ = M * M * M;
    CORD_.assign(3 * NP_, 0.0);
    for (int k = 0; k < n1; ++k)
      for (int j = 0; j < n1; ++j)
        for (int i = 0; i < n1; ++i) {
          const int n = i + n1 * j + n1 * n1 * k;
          CORD_[3 * n] = origin + side * i;
          CORD_[3 * n + 1] = origin + side * j;
          CORD_[3 * n + 2] = origin + side * k;
        }
    NEL_.clear();
    for (int c = 0; c < M; ++c)
      for (int b = 0; b < M; ++b)
        for (int a = 0; a < M; ++a) {
          for (int q = 0; q < 8; ++q) {
            const int i = a + (1 + HEX_CORNER[0][q]) / 2, j = b + (1 + HEX_CORNER[1][q]) / 2,
                      k = c + (1 + HEX_CORNER[2][q]) / 2;
            NEL_.push_back(i + n1 * j + n1 * n1 * k + 1);
          }
          NEL_.push_back(2);
        }
    TRANS_.assign(3 * NP_, 0.0);
    fibres({1, 0, 0}, {0, 0, 1});
    FIB_.assign(NP_, 0.0), SHT_.assign(NP_, 0.0), SHR_.assign(NP_, 0.0);
    CNT_.assign(NP_, 0);
    for (auto& f : FAC_) f.assign(3 * NP_, 0.0);
    SHF_.assign(2 * NP_ * 6, 0.0);
    LEVS_.assign(3 * NP_, 1);
    LEVSH_.assign(NP_, 1);
  }
  void fibres(std::array<double, 3> f, std::array<double, 3> n) {
    FIBDIR_.assign(3 * NP_, 0.0);
    NORMH_.assign(3 * NP_, 0.0);
    for (int i = 0; i < NP_; ++i)
      for (int c = 0; c < 3; ++c) FIBDIR_[i + NP_ * c] = f[c], NORMH_[i + NP_ * c] = n[c];
  }
  // Nodal translations of x -> (u(x), v(x), w(x)).
  template <class F>
  void move(F u) {
    for (int n = 0; n < NP_; ++n) {
      const std::array<double, 3> d = u(CORD_[3 * n], CORD_[3 * n + 1], CORD_[3 * n + 2]);
      for (int c = 0; c < 3; ++c) TRANS_[3 * n + c] = d[c];
    }
  }
  HrtNodArgs args() {
    HrtNodArgs a;
    a.TRANS = TRANS_.data();
    a.CORD = CORD_.data();
    a.NEL = NEL_.data();
    a.FIBSUM = FIB_.data();
    a.SHTSUM = SHT_.data();
    a.SHRSUM = SHR_.data();
    a.COUNT = CNT_.data();
    a.FIBDIR = FIBDIR_.data();
    a.NORMH = NORMH_.data();
    for (int d = 0; d < 3; ++d) a.FACSUM[d] = FAC_[d].data();
    a.SHFSUM = SHF_.data();
    a.LEVS = LEVS_.data();
    a.LEVSH = LEVSH_.data();
    a.NE = NE_;
    a.NP = NP_;
    a.C1 = a.C2 = 1;
    a.LFAC = 3;
    return a;
  }
  int NP_ = 0, NE_ = 0;
  std::vector<double> CORD_, TRANS_, FIBDIR_, NORMH_, FIB_, SHT_, SHR_, SHF_;
  std::vector<double> FAC_[3];
  std::vector<int32_t> NEL_, CNT_, LEVS_, LEVSH_;
};

TEST_F(HexNodal, UndeformedBlockHasUnitStretchesAndNoShear) {
  block(2);
  HRTNOD8(args());
  for (int n = 0; n < NP_; ++n) {
    EXPECT_NEAR(FIB_[n], 1.0, 1e-14) << n;
    EXPECT_NEAR(SHT_[n], 1.0, 1e-14) << n;
    EXPECT_NEAR(SHR_[n], 0.0, 1e-14) << n;
  }
  // Corners of the block are reached by one point, the centre by eight.
  EXPECT_EQ(CNT_[0], 1);
  EXPECT_EQ(CNT_[13], 8);
}

TEST_F(HexNodal, HomogeneousStretchReadsAlongFibreAndSheet) {
  block(2);
  const double a = 1.1, b = 1.05, c = 0.97;
  move([&](double x, double y, double z) {
    return std::array<double, 3>{(a - 1) * x, (b - 1) * y, (c - 1) * z};
  });
  HRTNOD8(args());
  for (int n = 0; n < NP_; ++n) {
    EXPECT_NEAR(FIB_[n], a, 1e-13) << n;
    EXPECT_NEAR(SHT_[n], b, 1e-13) << n;
    EXPECT_NEAR(SHR_[n], 0.0, 1e-13) << n;
  }
}

TEST_F(HexNodal, EachCornerHoldsItsNearestPoint) {
  // One element on the natural cube. With fibres along x and u_x = alpha x
  // (1 + 3y + 5z + 7yz) the fibre stretch at a point is 1 + alpha (1 + 3y + 5z
  // + 7yz); with fibres along y and u_y = alpha y (1 + 3x + 5z + 7xz) it is
  // 1 + alpha (1 + 3x + 5z + 7xz). Together they tell the eight points apart.
  // (Without the heart model the stretch is taken as it is.)
  HEARTD.INDMOD16 = 0;
  const double alpha = 0.01, g = 0.5773502588272095;
  for (int dir : {0, 1}) {
    SCOPED_TRACE(dir);
    block(1, 2.0, -1.0);
    if (dir == 1) fibres({0, 1, 0}, {0, 0, 1});
    move([&](double x, double y, double z) {
      const double a = dir == 0 ? x : y, b = dir == 0 ? y : x;
      const double u = alpha * a * (1 + 3 * b + 5 * z + 7 * b * z);
      return dir == 0 ? std::array<double, 3>{u, 0, 0} : std::array<double, 3>{0, u, 0};
    });
    HRTNOD8(args());
    for (int q = 0; q < 8; ++q) {
      const int node = NEL_[q] - 1;
      const double b = g * HEX_CORNER[dir == 0 ? 1 : 0][q], z = g * HEX_CORNER[2][q];
      EXPECT_NEAR(FIB_[node], 1.0 + alpha * (1 + 3 * b + 5 * z + 7 * b * z), 1e-14) << q;
      EXPECT_EQ(CNT_[node], 1);
    }
  }
  // The point of corner k lies nearest to it: point p of the rule takes node
  // kHexPointNode[p], whose natural coordinates carry the signs of the point.
  const int signs[8][3] = {{-1, -1, -1}, {-1, -1, 1}, {-1, 1, -1}, {-1, 1, 1},
                           {1, -1, -1},  {1, -1, 1},  {1, 1, -1},  {1, 1, 1}};
  for (int p = 0; p < 8; ++p)
    for (int i = 0; i < 3; ++i) EXPECT_EQ(HEX_CORNER[i][kHexPointNode[p] - 1], signs[p][i]) << p;
}

TEST_F(HexNodal, IdenticalLoadingAndReverseCurvesGiveUnitFactors) {
  deck(kIdenticalCurves);
  int LMAX = 1, LMATP = 0;
  ASSERT_EQ(stop_status([&] { HOLZINPUT(LMAX, LMATP, 57, 56, 200'000, 3); }), -1);
  HEARTD.NSTEPLOADH = 4;
  block(2);
  move([&](double x, double y, double z) {
    return std::array<double, 3>{0.2 * x, 0.05 * y + 0.03 * x, 0.0 * z};
  });
  HrtNodArgs a = args();
  a.KPHASE = 4;
  HRTNOD8(a);
  for (int n = 0; n < NP_; ++n) {
    EXPECT_NEAR(FAC_[0][3 * n], FIB_[n], 1e-13) << n;  // row 1: the stretch itself
    for (int d = 0; d < 3; ++d)
      for (int r = 1; r < 3; ++r) EXPECT_NEAR(FAC_[d][3 * n + r], 1.0, 1e-13) << n << " " << d;
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(SHF_[1 + 2 * (n + NP_ * k)], 1.0, 1e-13) << n;
  }
  // A step other than the last of the phase forms no factors.
  block(2);
  a = args();
  a.KPHASE = 3;
  HRTNOD8(a);
  for (double f : FAC_[0]) EXPECT_EQ(f, 0.0);
}

TEST_F(HexNodal, WithoutModel16OnlyTheFibreSumsAndCountsChange) {
  HEARTD.INDMOD16 = 0;
  block(2);
  // A compressive fibre strain stays as e + 1, without the mirror rule.
  move([&](double x, double, double) { return std::array<double, 3>{-0.1 * x, 0, 0}; });
  for (double& s : SHT_) s = -5.0;
  for (double& s : SHR_) s = -5.0;
  HRTNOD8(args());
  for (int n = 0; n < NP_; ++n) {
    EXPECT_NEAR(FIB_[n], 0.9, 1e-13);
    EXPECT_EQ(SHT_[n], -5.0);
    EXPECT_EQ(SHR_[n], -5.0);
  }
  EXPECT_EQ(CNT_[13], 8);
}

TEST_F(HexNodal, PointArraysHoldSixCurves) {
  HEARTC.ISTRTYPE = 1;
  HEARTD.NSTEPLOADH = 1;
  block(1);
  HrtNodArgs a = args();
  a.KPHASE = 1;
  HEARTC.NCURVESTR = 7;
  a.LFAC = 8;
  EXPECT_EQ(stop_status([&] { HRTNOD8(a); }), kStopFailure);
  EXPECT_NE(console_text().find("NCURVESTR = 7 is above 6"), std::string::npos);
  HEARTC.NCURVESTR = 3;
  a.LFAC = 3;
  EXPECT_EQ(stop_status([&] { HRTNOD8(a); }), kStopFailure);
  EXPECT_NE(console_text().find("factor rows of 3 words are shorter than NCURVESTR + 1 = 4"),
            std::string::npos);
}

}  // namespace
}  // namespace zirf::testing
