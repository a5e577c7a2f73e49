/*
 * Checks two matrix products on small matrices stored by columns: A B through MULTIPABC2 and A^T B
 * through MULTIPATBC. Each test first forms a valid product, then passes dimensions that do not
 * match and expects RunStop. The listing is compared as a whole, so the valid call must print
 * nothing.
 */
#include "outside/elements/matrix_product_forms.h"

#include <gtest/gtest.h>

#include "common/run_stop.h"
#include "support/captured_output.h"

using namespace zirf;

namespace {

using MatrixProductForms = testsupport::CapturedOutput;

// MULTIPABC2 is MULTIPABC: the same product and the same message and stop.
TEST_F(MatrixProductForms, SecondNameGivesTheProductAndTheMessageOfTheFirst) {
  // A = [1 2 3; 4 5 6] (2 x 3), B = [1 0; 2 1; 0 3] (3 x 2): A B = [5 11; 14 23].
  const double A[6] = {1, 4, 2, 5, 3, 6};
  const double B[6] = {1, 2, 0, 0, 1, 3};
  // The fill of -9 shows that the product replaces C; added to it, the first entry would be -4.
  double C[4] = {-9, -9, -9, -9};
  MULTIPABC2(A, B, C, 2, 3, 3, 2, kUnit);
  EXPECT_EQ(C[0], 5.0);
  EXPECT_EQ(C[1], 14.0);
  EXPECT_EQ(C[2], 11.0);
  EXPECT_EQ(C[3], 23.0);
  try {
    MULTIPABC2(A, B, C, 2, 2, 3, 2, kUnit);
    ADD_FAILURE() << "no stop";
  } catch (const RunStop& stop) {
    EXPECT_EQ(stop.status, kStopFailure);
  }
  EXPECT_EQ(listing.str(),
            "\n WRONG DIMENSIONS FOR MATRIX MULTIPLICATION\n"
            " J1 SHOULD BE EQ. TO I2,  J1,J2=    2    3\n"
            " STOP IN SUBROUTINE MULTIPABC\n");
}

TEST_F(MatrixProductForms, TransposedProductAndItsMismatch) {
  // A = [1 2; 3 4; 5 6] (3 x 2), B = [1; 1; 2] (3 x 1): A^T B = [14; 18].
  const double A[6] = {1, 3, 5, 2, 4, 6};
  const double B[3] = {1, 1, 2};
  double C[2] = {};
  MULTIPATBC(A, B, C, 3, 2, 3, 1, kUnit);
  EXPECT_EQ(C[0], 14.0);
  EXPECT_EQ(C[1], 18.0);

  try {
    // The product needs equal row counts, so I2 = 2 against I1 = 3 is refused.
    MULTIPATBC(A, B, C, 3, 2, 2, 1, kUnit);
    ADD_FAILURE() << "no stop";
  } catch (const RunStop& stop) {
    EXPECT_EQ(stop.status, kStopFailure);
  }
  EXPECT_EQ(listing.str(),
            "\n WRONG DIMENSIONS FOR MATRIX MULTIPLICATION\n"
            " I1 SHOULD BE EQ. TO I2, I1,I2=    3    2\n"
            " STOP IN SUBROUTINE MULTIPATBC\n");
}

}  // namespace
