#include <gtest/gtest.h>

#include <cfloat>

#include "control/main_program.h"

using namespace zirf;

namespace {

#if defined(__SSE__) || defined(__x86_64__)
TEST(MainProgram, DenormalsAreFlushedToZero) {
  volatile double tiny = DBL_MIN;
  volatile double half = 0.5;
  EXPECT_GT(tiny * half, 0.0);  // a denormal before the switch
  set_flush_to_zero();
  EXPECT_EQ(tiny * half, 0.0);
  volatile double denormal_bits = 0;
  unsigned long long raw = 1;  // the smallest denormal, read as zero now
  __builtin_memcpy(const_cast<double*>(&denormal_bits), &raw, sizeof raw);
  EXPECT_EQ(denormal_bits * 1.0, 0.0);
  EXPECT_EQ(1.0 / 3.0 * 3.0, 1.0);  // rounding mode untouched
}
#endif

}  // namespace
