/*
 * Checks two small kernels against hand-computed numbers: MULTIPABC, a product of matrices stored
 * column by column, and INTEGF, which adds weighted row products to a vector. The cases also cover
 * refused dimensions, calls that must change nothing, and the debug trace. Output is read from the
 * captured listing and screen.
 */
#include "elements/matrix_products.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/channels.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "support/captured_output.h"

using namespace zirf;

namespace {

class MatrixProducts : public testsupport::CapturedOutput {
 protected:
};

}  // namespace

TEST_F(MatrixProducts, ProductOfRectangularMatricesColumnByColumn) {
  // A = [1 2 3; 4 5 6] (2 x 3), B = [1 0; 2 1; 0 3] (3 x 2): A B = [5 11; 14 23].
  const double A[6] = {1, 4, 2, 5, 3, 6};
  const double B[6] = {1, 2, 0, 0, 1, 3};
  // The old contents must be overwritten, not added to.
  double C[4] = {-9, -9, -9, -9};
  MULTIPABC(A, B, C, 2, 3, 3, 2, kUnit);
  // First row times first column: 1 * 1 + 2 * 2 + 3 * 0 = 5. C[1] is the second row of that same
  // column.
  EXPECT_EQ(C[0], 5.0);
  EXPECT_EQ(C[1], 14.0);
  EXPECT_EQ(C[2], 11.0);
  EXPECT_EQ(C[3], 23.0);
  EXPECT_EQ(listing.str(), "");
}

TEST_F(MatrixProducts, IdentityTimesBIsB) {
  const double I[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  const double B[9] = {0.5, -2, 3, 7, 1e-3, 4, -1, 8, 9};
  double C[9];
  MULTIPABC(I, B, C, 3, 3, 3, 3, kUnit);
  for (int k = 0; k < 9; ++k) EXPECT_EQ(C[k], B[k]);
}

TEST_F(MatrixProducts, DimensionMismatchWritesItsMessageAndStops) {
  const double A[6] = {}, B[6] = {};
  double C[4] = {7, 7, 7, 7};
  try {
    MULTIPABC(A, B, C, 2, 2, 3, 2, kUnit);
    ADD_FAILURE() << "no stop";
  } catch (const RunStop& stop) {
    EXPECT_EQ(stop.status, kStopFailure);
  }
  EXPECT_EQ(listing.str(),
            "\n WRONG DIMENSIONS FOR MATRIX MULTIPLICATION\n"
            " J1 SHOULD BE EQ. TO I2,  J1,J2=    2    3\n"
            " STOP IN SUBROUTINE MULTIPABC\n");
  // The dimensions are checked before the first write to C.
  for (double c : C) EXPECT_EQ(c, 7.0);
  EXPECT_EQ(screen.str(), "");
}

TEST_F(MatrixProducts, IntegfAddsScaledRowsOfFlaggedEntriesOnly) {
  // Three rows of two values each, row i contiguous.
  const double B[6] = {1, 2, 3, 4, 5, 6};
  const double V[2] = {10, 1};
  const int32_t flags[3] = {1, 0, -4};
  double F[3] = {1, 1, 1};
  // Row 1 gives 1 * 10 + 2 * 1 = 12 and row 3 gives 5 * 10 + 6 * 1 = 56. Any nonzero flag counts,
  // also -4.
  INTEGF(F, B, V, flags, 0.5, 3, 2);
  EXPECT_EQ(F[0], 1 + 0.5 * 12);
  EXPECT_EQ(F[1], 1.0);
  EXPECT_EQ(F[2], 1 + 0.5 * 56);

  double G[3] = {1, 2, 3};
  const int32_t none[3] = {0, 0, 0};
  // Zero flags, a zero factor and zero rows must each leave G alone.
  INTEGF(G, B, V, none, 0.5, 3, 2);
  INTEGF(G, B, V, flags, 0.0, 3, 2);
  INTEGF(G, B, V, flags, 2.0, 0, 2);
  EXPECT_EQ(G[0], 1.0);
  EXPECT_EQ(G[1], 2.0);
  EXPECT_EQ(G[2], 3.0);
  EXPECT_EQ(screen.str(), "");
}

TEST_F(MatrixProducts, IntegfTracesItsNameWhenDebugging) {
  const double B[1] = {1};
  const double V[1] = {1};
  const int32_t flags[1] = {1};
  double F[1] = {0};
  IDEBUG = 1;
  INTEGF(F, B, V, flags, 1.0, 1, 1);
  IDEBUG = 0;  // the trace would reach every later test of this program
  EXPECT_EQ(screen.str(), "  INTEGF\n");
}
