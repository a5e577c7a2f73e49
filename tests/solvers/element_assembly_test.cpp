/*
 * Checks that element matrices and vectors reach the right global terms whichever storage the
 * assembly target selects. A two-element model is assembled for each row of a case table, read
 * back from the skyline arrays or the sparse assembler into a dense matrix, and compared with a
 * directly scattered reference. Separate tests cover the symmetrised element matrix left behind by
 * assembly and the right-hand-side scatter on its own. The sparse assembler keeps its terms
 * outside the target, so they are counted and exported before it is killed.
 */
#include "solvers/element_assembly.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "solvers/sparse_assembler/sparse_assembler.h"
#include "support/skyline_system.h"

using namespace zirf;

namespace {

// Six nodes of one DOF each; node 6 is fixed, so the equations are the node
// numbers 1..5. Two four-node elements share nodes 2 and 4.
constexpr int kNodes = 6;
constexpr int kNeq = 5;
constexpr int kN = 4;
// Model reads only the first four entries of a row. The equation lists become {1, 2, 0, 4} and {4,
// 3, 5, 2}, so the second element meets its equations out of order.
const int32_t kNel[2][kN + 1] = {{1, 2, 6, 4, 1}, {4, 3, 5, 2, 1}};

struct Model {
  std::vector<int32_t> ID = std::vector<int32_t>(static_cast<size_t>(11) * kNodes, 0);
  int32_t LM[2][kN] = {};
  double K[2][kN * kN] = {};
  double F[2][kN] = {};
  Model() {
    for (int n = 1; n < kNodes; ++n) IDROW(ID.data(), 1, n) = n;
    for (int e = 0; e < 2; ++e)
      for (int i = 0; i < kN; ++i) {
        LM[e][i] = IDROW(ID.data(), 1, kNel[e][i]);
        F[e][i] = 1.0 + i + 4.0 * e;
        // Not symmetric, and every term an exact binary fraction, so that sums
        // in any order agree.
        for (int j = 0; j < kN; ++j) K[e][j * kN + i] = 1.0 + i + 10.0 * j + 0.25 * (e + 1);
      }
  }
};

enum class Want { MATRIX, SYMMETRIC_PART, UPPER_TRIANGLE, NO_MATRIX };

// The reference: the element matrices (or their symmetric parts) scattered
// into a dense NEQ x NEQ matrix.
std::vector<double> dense_reference(const Model& m, Want want) {
  std::vector<double> D(kNeq * kNeq, 0.0);
  if (want == Want::NO_MATRIX) return D;
  for (int e = 0; e < 2; ++e)
    for (int i = 0; i < kN; ++i)
      for (int j = 0; j < kN; ++j) {
        const int r = m.LM[e][i], c = m.LM[e][j];
        if (r == 0 || c == 0) continue;
        double v = m.K[e][j * kN + i];
        if (want == Want::SYMMETRIC_PART) v = 0.5 * (v + m.K[e][i * kN + j]);
        // The upper triangle stands for the whole matrix: its terms mirrored.
        if (want == Want::UPPER_TRIANGLE) v = i <= j ? m.K[e][j * kN + i] : m.K[e][i * kN + j];
        // The upper triangle was chosen by element position, not by equation number: the second
        // element's 11.5 at local (1,2) lands at equations (4,3) and, mirrored, at (3,4).
        D[(c - 1) * kNeq + (r - 1)] += v;
      }
  return D;
}

struct Case {
  const char* name;
  // In the order ISPARS, IKEEPK, ISYMSK, ITER; with as_formed set only ISPARS is passed on.
  AssemblySwitches switches;
  bool as_formed;  // begin_symmetric_assembly(ISPARS) instead of begin_assembly
  AssemblyPath path;
  Want want;
};

const Case kCases[] = {
    {"nonsymmetric skyline", {0, 0, 0, 0}, false, AssemblyPath::SKYLINE, Want::MATRIX},
    {"symmetric skyline",
     {0, 0, 1, 0},
     false,
     AssemblyPath::SYMMETRIC_SKYLINE,
     Want::SYMMETRIC_PART},
    {"sparse tree", {1, 0, 0, 0}, false, AssemblyPath::SPARSE, Want::MATRIX},
    {"sparse tree, symmetric part",
     {1, 0, 1, 0},
     false,
     AssemblyPath::SPARSE,
     Want::SYMMETRIC_PART},
    {"kept matrix, iteration 0 assembles",
     {0, 1, 0, 0},
     false,
     AssemblyPath::SKYLINE,
     Want::MATRIX},
    {"kept matrix, later iterations",
     {0, 1, 1, 2},
     false,
     AssemblyPath::KEPT_MATRIX,
     Want::NO_MATRIX},
    {"sparse tree before the kept matrix", {1, 1, 0, 2}, false, AssemblyPath::SPARSE, Want::MATRIX},
    {"symmetric skyline, matrix as formed",
     {0, 0, 0, 0},
     true,
     AssemblyPath::SYMMETRIC_SKYLINE,
     Want::UPPER_TRIANGLE},
    {"sparse tree, matrix as formed", {1, 0, 0, 0}, true, AssemblyPath::SPARSE, Want::MATRIX},
};

}  // namespace

TEST(AssembleElement, EveryPathGivesTheDenseReferenceMatrixAndRightHandSide) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Model m;
    const bool symmetric = c.path == AssemblyPath::SYMMETRIC_SKYLINE;
    std::vector<int32_t> MAXA(kNeq + 1), MHT(kNeq + 1);
    int NWK = 0;
    testsupport::size_skyline(MAXA.data(), MHT.data(), m.ID.data(), kNodes, &kNel[0][0], 2, kN,
                              kNeq, NWK, 1, symmetric);
    // On the kept-matrix path the skyline arrays stay zero, which is what NO_MATRIX expects.
    std::vector<double> SKYA(NWK + 1, 0.0), SKYL(NWK + 1, 0.0), RHS(kNeq, 0.0);

    const AssemblyTarget T =
        c.as_formed
            ? begin_symmetric_assembly(c.switches.ISPARS, SKYA.data(), RHS.data(), MAXA.data())
            : begin_assembly(c.switches, SKYA.data(), SKYL.data(), RHS.data(), MAXA.data());
    ASSERT_EQ(T.path, c.path);
    std::vector<double> work(assembly_work_size(kN));
    // The reference needs an untouched model, since symmetric targets overwrite m.K with its
    // symmetric part.
    Model original;
    for (int e = 0; e < 2; ++e) assemble_element(T, m.K[e], m.F[e], m.LM[e], kN, work.data());

    std::vector<double> got(kNeq * kNeq, 0.0);
    if (T.sparse()) {
      int NZ = 0;
      sparse_count(NZ);
      std::vector<int32_t> IRN(NZ), JCN(NZ);
      std::vector<double> V(NZ);
      sparse_export(NZ, IRN.data(), JCN.data(), V.data());
      sparse_kill();
      // Plain assignment relies on the export giving one summed entry per row and column; a term
      // such as (2,4), fed by both elements, would otherwise lose a part.
      for (int k = 0; k < NZ; ++k) got[(JCN[k] - 1) * kNeq + (IRN[k] - 1)] = V[k];
    } else {
      for (int r = 1; r <= kNeq; ++r)
        for (int col = 1; col <= kNeq; ++col)
          got[(col - 1) * kNeq + (r - 1)] =
              testsupport::skyline_term(SKYA.data(), SKYL.data(), MAXA.data(), r, col, symmetric);
    }
    const std::vector<double> want = dense_reference(original, c.want);
    for (int k = 0; k < kNeq * kNeq; ++k)
      EXPECT_DOUBLE_EQ(got[k], want[k]) << "row " << k % kNeq + 1 << " column " << k / kNeq + 1;

    // Every path adds the vectors; node 6 is fixed and takes nothing.
    const double rhs[kNeq] = {1, 2 + 8, 6, 4 + 5, 7};
    for (int i = 0; i < kNeq; ++i) EXPECT_DOUBLE_EQ(RHS[i], rhs[i]) << "equation " << i + 1;
  }
}

TEST(AssembleElement, SymmetricTargetsLeaveTheSymmetricPartInTheElementMatrix) {
  // Loops read the element matrix again after assembling it (nodal forces).
  Model m;
  const Model original;
  std::vector<double> RHS(kNeq, 0.0);
  // With IKEEPK set and ITER past 0 only the vector is assembled, so the skyline arrays and MAXA
  // can be null. ISYMSK still acts on the element matrix: 11.25 and 2.25 both become 6.75.
  const AssemblyTarget T = begin_assembly({0, 1, 1, 1}, nullptr, nullptr, RHS.data(), nullptr);
  std::vector<double> work(assembly_work_size(kN));
  assemble_element(T, m.K[0], m.F[0], m.LM[0], kN, work.data());
  for (int i = 0; i < kN; ++i)
    for (int j = 0; j < kN; ++j)
      EXPECT_EQ(m.K[0][j * kN + i], 0.5 * (original.K[0][j * kN + i] + original.K[0][i * kN + j]));
}

TEST(Addrhs, AddsEntriesWithEquationsAndSkipsTheRest) {
  // A planar 4-node element (16 entries): velocities of nodes 1 and 2 fixed.
  const int32_t LM[16] = {0, 0, 3, 4, 0, 0, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  double FE[16];
  // Each entry equals the equation number it has when not fixed, so equation 3 must end at 0.5 + 3
  // = 3.5. The starting 0.5 shows that ADDRHS adds to the vector and does not overwrite it.
  for (int i = 0; i < 16; ++i) FE[i] = i + 1;
  std::vector<double> RHS(16, 0.5);
  ADDRHS(RHS.data(), FE, LM, 16);
  for (int eq = 1; eq <= 16; ++eq) {
    const bool fixed = eq == 1 || eq == 2 || eq == 5 || eq == 6;
    EXPECT_EQ(RHS[eq - 1], fixed ? 0.5 : 0.5 + eq) << "equation " << eq;
  }
}

TEST(Addrhs, RepeatedEquationsAccumulateAndNegativeEntriesAreSkipped) {
  // One pressure equation shared by the four pressure entries of an element.
  const int32_t LM[6] = {2, 5, 5, 5, 5, -1};
  const double FE[6] = {1, 0.25, 0.5, 1, 2, 100};
  double RHS[5] = {};
  ADDRHS(RHS, FE, LM, 6);
  EXPECT_EQ(RHS[1], 1.0);
  // The four entries sharing equation 5 give 0.25 + 0.5 + 1 + 2; the 100 under equation -1 is
  // dropped.
  EXPECT_EQ(RHS[4], 3.75);
  EXPECT_EQ(RHS[0] + RHS[2] + RHS[3], 0.0);
  // A length of 0 must leave the earlier sums unchanged.
  ADDRHS(RHS, FE, LM, 0);
  EXPECT_EQ(RHS[4], 3.75);
}
