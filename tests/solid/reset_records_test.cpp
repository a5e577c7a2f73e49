// One reset_records() call returns a test to a clean program: the records of
// common and the state kept by the libraries above it.
#include <gtest/gtest.h>

#include <sstream>

#include "common/channels.h"
#include "common/records.h"
#include "elements/tet_kinematics.h"
#include "solid/solid_update.h"
#include "solvers/sparse_assembler/sparse_assembler.h"

namespace zirf {
namespace {

TEST(ResetRecords, ClearsKinematicsSolidNormsAndTheSparseAssembly) {
  std::ostringstream console_text;
  set_console(&console_text);
  ELKIN.FIBSTR = 1.5;
  ELKIN.FF[4] = 2.0;
  SOLKIN.B0[7] = -3.0;
  REFNORM = 5.0;
  sparse_init(0);
  const int32_t LM[2] = {1, 2};
  const double SKE[4] = {1.0, 2.0, 3.0, 4.0};
  sparse_add(2, LM, SKE);

  reset_records();

  EXPECT_EQ(ELKIN.FIBSTR, 0.0);
  EXPECT_EQ(ELKIN.FF[4], 0.0);
  EXPECT_EQ(SOLKIN.B0[7], 0.0);
  EXPECT_EQ(REFNORM, 0.0);
  int nz = -1;
  sparse_count(nz);
  EXPECT_EQ(nz, 0);
  // The reset is silent: only sparse_init's own line reached the console.
  EXPECT_EQ(console_text.str(), "Initializing Sparse Assembler...\n");
  set_console(nullptr);
}

}  // namespace
}  // namespace zirf
