#include <gtest/gtest.h>

#include "common/fortran_format.h"

using namespace zirf;

TEST(Smoke, Builds) { EXPECT_EQ(fformat("(I3)", {5}), "  5\n"); }
