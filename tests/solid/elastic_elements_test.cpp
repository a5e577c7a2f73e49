// Single linear elastic elements through the solid loops: the energy of every
// linear displacement field, rigid motions, the Young modulus of each shape,
// the rows the loops take, and the sparse path against the skyline path.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <vector>

#include "common/channels.h"
#include "common/records.h"
#include "elements/hex_shape.h"
#include "listing_capture.h"
#include "solid/elastic_elements.h"
#include "solid/solid_kernels.h"
#include "solvers/sparse_assembler/sparse_assembler.h"
#include "support/skyline_system.h"

using namespace zirf;

namespace {

// The affine image x = M xi + c of the reference element.
constexpr double M[3][3] = {{1.2, 0.3, -0.1}, {0.2, 0.9, 0.25}, {-0.15, 0.1, 1.4}};
constexpr double C[3] = {0.5, -1.0, 2.0};
double det_m() {
  return M[0][0] * (M[1][1] * M[2][2] - M[1][2] * M[2][1]) -
         M[0][1] * (M[1][0] * M[2][2] - M[1][2] * M[2][0]) +
         M[0][2] * (M[1][0] * M[2][1] - M[1][1] * M[2][0]);
}

// One element of the shape (with one more row of the other domain when asked)
// assembled by a solid loop into a full skyline of all its unknowns.
struct OneElement {
  int N;  // nodes
  std::vector<double> CORD;
  std::vector<int32_t> NEL, IDS, MAXA, MHT;
  std::vector<double> SK, RHS;
  int NEQ = 0, NWK = 0;

  explicit OneElement(ElasticShape shape) : N(shape == ElasticShape::HEXAHEDRON ? 8 : 4) {
    std::vector<std::array<double, 3>> ref;
    if (N == 8) {
      for (int c = 0; c < 8; ++c)
        ref.push_back(
            {double(HEX_CORNER[0][c]), double(HEX_CORNER[1][c]), double(HEX_CORNER[2][c])});
    } else {
      ref = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    }
    for (const auto& r : ref)
      for (int a = 0; a < 3; ++a)
        CORD.push_back(M[a][0] * r[0] + M[a][1] * r[1] + M[a][2] * r[2] + C[a]);
    for (int n = 1; n <= N; ++n) NEL.push_back(n);
    NEL.push_back(2);
    NEQ = 3 * N;
    for (int q = 1; q <= NEQ; ++q) IDS.push_back(q);
    MAXA.resize(NEQ + 1);
    MHT.resize(NEQ + 1);
    SOLSKYH(MAXA.data(), MHT.data(), IDS.data(), NEL.data(), 1, N, NEQ, NWK, 3);
    SK.assign(NWK, 7.0);  // the loop clears it
    RHS.assign(NEQ, 7.0);
  }
  double volume() const { return N == 8 ? 8.0 * det_m() : det_m() / 6.0; }

  SOLIDLOOPARGS args(int ISPARS) {
    SOLIDLOOPARGS a{};
    a.IDS = IDS.data();
    a.CORD = CORD.data();
    a.NEL = NEL.data();
    a.MAXA = MAXA.data();
    a.SK = ISPARS == 1 ? nullptr : SK.data();
    a.RHS = RHS.data();
    a.NET = static_cast<int>(NEL.size()) / (N + 1);
    a.NDIMS = N;
    a.NDIM = N;
    a.NEQS = NEQ;
    a.NWK = ISPARS == 1 ? 0 : NWK;
    a.NETIP = 3;
    a.IIZLAZ = 56;
    a.ISPARS = ISPARS;
    return a;
  }
  double K(int r, int c) const {
    return testsupport::skyline_term(SK.data(), nullptr, MAXA.data(), r, c, true);
  }
  // u^T K u and K u of the displacement of every node u(x) = G x.
  std::vector<double> field(const double G[3][3]) const {
    std::vector<double> u(NEQ);
    for (int n = 0; n < N; ++n)
      for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) u[3 * n + a] += G[a][b] * CORD[3 * n + b];
    return u;
  }
};

void run_loop(OneElement& e, int ISPARS) {
  SOLIDLOOPARGS a = e.args(ISPARS);
  if (e.N == 8) SOLHEX8(a);
  else SOLTET(a);
}

class ElasticElements : public solidtest::ListingTest {};

struct ShapeCase {
  const char* name;
  ElasticShape shape;
  double E;  // the modulus the element must use; SOLYM is 3.0E5
};

TEST_F(ElasticElements, EnergyOfLinearFieldsAndRigidMotionsOfEachShape) {
  SOLPTR.ESOLID = 3.0e5;
  for (const ShapeCase c : {ShapeCase{"hexahedron", ElasticShape::HEXAHEDRON, 3.0e5},
                            ShapeCase{"tetrahedron", ElasticShape::TETRAHEDRON, 1.0e6}}) {
    SCOPED_TRACE(c.name);
    OneElement e(c.shape);
    run_loop(e, 0);
    const double scale = c.E * e.volume();
    for (int r = 1; r <= e.NEQ; ++r) {
      EXPECT_EQ(e.RHS[r - 1], 0.0);
      double row = 0.0;
      for (int k = 1; k <= 3; ++k) {
        double sum = 0.0;  // a rigid translation along k produces no force
        for (int n = 0; n < e.N; ++n) sum += e.K(r, 3 * n + k);
        EXPECT_NEAR(sum, 0.0, 1e-9 * scale) << r;
      }
      for (int col = 1; col <= e.NEQ; ++col) row += std::abs(e.K(r, col));
      EXPECT_GT(row, 0.0);
    }
    double D[36];
    ELASTMAT(D, c.E, 0.49);
    const double fields[3][3][3] = {
        {{0.0, 0.2, -0.1}, {-0.2, 0.0, 0.3}, {0.1, -0.3, 0.0}},  // a rotation: no energy
        {{1e-3, 0.0, 0.0}, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}},
        {{0.3, 0.1, -0.2}, {0.05, -0.4, 0.2}, {0.15, 0.25, 0.1}}};
    for (const auto& G : fields) {
      const std::vector<double> u = e.field(G);
      double energy = 0.0;
      for (int r = 1; r <= e.NEQ; ++r)
        for (int col = 1; col <= e.NEQ; ++col) energy += u[r - 1] * e.K(r, col) * u[col - 1];
      const double eps[6] = {G[0][0],           G[1][1],           G[2][2],
                             G[0][1] + G[1][0], G[1][2] + G[2][1], G[0][2] + G[2][0]};
      double want = 0.0;
      for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) want += eps[i] * D[6 * j + i] * eps[j];
      want *= e.volume();
      // The tetrahedron's volume factor carries 1/6 in single precision (3e-8 off).
      EXPECT_NEAR(energy, want, 5e-8 * want + 1e-9 * scale);
    }
  }
}

TEST_F(ElasticElements, SparsePathAssemblesTheSameFullMatrix) {
  SOLPTR.ESOLID = 3.0e5;
  for (const ElasticShape shape : {ElasticShape::HEXAHEDRON, ElasticShape::TETRAHEDRON}) {
    OneElement sky(shape), sparse(shape);
    run_loop(sky, 0);
    run_loop(sparse, 1);
    int NZ = 0;
    sparse_count(NZ);
    std::vector<int32_t> irn(NZ), jcn(NZ);
    std::vector<double> val(NZ);
    sparse_export(NZ, irn.data(), jcn.data(), val.data());
    sparse_kill();
    EXPECT_EQ(NZ, sky.NEQ * sky.NEQ);
    for (int z = 0; z < NZ; ++z)
      EXPECT_NEAR(val[z], sky.K(irn[z], jcn[z]), 1e-9 * std::abs(val[z]));
    for (double r : sparse.RHS) EXPECT_EQ(r, 0.0);
  }
}

TEST_F(ElasticElements, FluidRowsAndRowsWithoutEquationsAddNothing) {
  SOLPTR.ESOLID = 3.0e5;
  for (const ElasticShape shape : {ElasticShape::HEXAHEDRON, ElasticShape::TETRAHEDRON}) {
    OneElement fluid(shape);
    fluid.NEL.back() = 1;
    run_loop(fluid, 0);
    for (double s : fluid.SK) EXPECT_EQ(s, 0.0);
    OneElement fixed(shape);
    for (int32_t& q : fixed.IDS) q = 0;
    run_loop(fixed, 0);
    for (double s : fixed.SK) EXPECT_EQ(s, 0.0);
    // The same rows through the mesh pass, which takes the fluid rows.
    OneElement mesh(shape);
    mesh.NEL.back() = 1;
    elastic_pass({shape, 1, 2.0e5}, mesh.IDS.data(), mesh.CORD.data(), mesh.NEL.data(),
                 mesh.MAXA.data(), mesh.SK.data(), mesh.RHS.data(), 1, mesh.N, mesh.NEQ, mesh.NWK,
                 mesh.N, 56, 0);
    EXPECT_GT(mesh.K(1, 1), 0.0);
  }
}

TEST_F(ElasticElements, AnInvertedHexahedronIsReportedAndAddsNothing) {
  SOLPTR.ESOLID = 3.0e5;
  OneElement e(ElasticShape::HEXAHEDRON);
  for (int n = 0; n < 8; ++n) e.CORD[3 * n + 2] = -e.CORD[3 * n + 2];  // mirrored: det J < 0
  run_loop(e, 0);
  for (double s : e.SK) EXPECT_EQ(s, 0.0);
  EXPECT_NE(console_.str().find("DETERMINANTE LESS THEN ZERO FOR ELEMENT"), std::string::npos);
}

}  // namespace
