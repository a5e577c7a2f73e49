#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "common/fortran_format.h"

using namespace zirf;

namespace {

struct Case {
  const char* format;
  std::vector<FArg> items;
  const char* expected;
};

// Expected texts are what the Fortran run-time writes for the same statements.
TEST(Fwrite, MatchesFortranEditing) {
  const Case cases[] = {
      // Integers: width, minimum digits, overflow.
      {"(I5)", {12}, "   12\n"},
      {"(I5)", {-12}, "  -12\n"},
      {"(I3)", {1234}, "***\n"},
      {"(I3)", {-99}, "-99\n"},
      {"(I3)", {-100}, "***\n"},
      {"(I5.3)", {7}, "  007\n"},
      {"(I5.0)", {0}, "     \n"},
      // Fixed point: rounding to nearest on the exact binary value, optional leading zero.
      {"(F5.2)", {0.125}, " 0.12\n"},
      {"(F5.2)", {0.375}, " 0.38\n"},
      {"(F4.1)", {2.25}, " 2.2\n"},
      {"(F3.0)", {2.5}, " 2.\n"},
      {"(F4.3)", {0.5}, ".500\n"},
      {"(F4.3)", {-0.5}, "****\n"},
      {"(F10.3)", {1e30}, "**********\n"},
      {"(F10.3)", {0.0005}, "     0.001\n"},
      {"(F10.3)", {-1234.5678}, " -1234.568\n"},
      // Negative zero and negatives that round to zero keep their sign.
      {"(F6.3)", {-0.0001}, "-0.000\n"},
      {"(F6.3)", {-0.0}, "-0.000\n"},
      // Exponent forms: E and D, zero, carry into the exponent, 3-digit exponents.
      {"(E12.4)", {0.0}, "  0.0000E+00\n"},
      {"(E10.3)", {1.0}, " 0.100E+01\n"},
      {"(E10.3)", {9.9996}, " 0.100E+02\n"},
      {"(E9.3)", {-9.9996}, "-.100E+02\n"},
      {"(D13.5)", {1.5e-120}, "  0.15000-119\n"},
      {"(D13.5)", {-1.5e200}, " -0.15000+201\n"},
      {"(D13.5)", {1e302}, "  0.10000+303\n"},
      {"(E12.4E3)", {1.0e5}, " 0.1000E+006\n"},
      {"(D13.5)", {12.5}, "  0.12500D+02\n"},
      // Scale factor: one digit before the point, and it scales later F fields too.
      {"(1PE12.4)", {12345.6}, "  1.2346E+04\n"},
      {"(1PD10.3)", {1.5e-120}, " 1.500-120\n"},
      {"(1P,2D10.3,F10.3)", {1.0, 2.0, 3.0}, " 1.000D+00 2.000D+00    30.000\n"},
      {"(1PD10.3)", {0.0}, " 0.000D+00\n"},
      // Text: cut on the left part, padded on the left.
      {"(A3,'|',A6,'|')", {"abcdef", "xy"}, "abc|    xy|\n"},
      {"(A)", {"free"}, "free\n"},
      {"(3X,A,2X,'it''s')", {"a"}, "   a  it's\n"},
      {"(\"say \"\"hi\"\"\")", {}, "say \"hi\"\n"},
      // Slashes: leading and trailing ones give empty lines.
      {"(/)", {}, "\n\n"},
      {"(A,/)", {"x"}, "x\n\n"},
      {"(/,/,6X,33('-'))", {}, "\n\n      ---------------------------------\n"},
      // Reversion to the last top-level group, and output stopping at the first
      // data descriptor without an item.
      {"(I5,3(D13.5))",
       {1, 1.0, 2.0, 3.0, 4.0},
       "    1  0.10000D+01  0.20000D+01  0.30000D+01\n  0.40000D+01\n"},
      {"(I5,3(D13.5))", {1, 1.0}, "    1  0.10000D+01\n"},
      {"(I5,': ',I5)", {1}, "    1: \n"},
      {"(2I5)", {1, 2, 3, 4, 5}, "    1    2\n    3    4\n    5\n"},
      {"(I3,:,' tail')", {7}, "  7\n"},
      // Tab positioning.
      {"(A,T6,A)", {"ab", "c"}, "ab   c\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fformat(c.format, std::span<const FArg>(c.items)), c.expected) << c.format;
  }
}

TEST(Fwrite, NonFiniteValues) {
  EXPECT_EQ(fformat("(F10.3)", {std::numeric_limits<double>::quiet_NaN()}), "       NaN\n");
  EXPECT_EQ(fformat("(E12.4)", {-std::numeric_limits<double>::infinity()}), "   -Infinity\n");
}

TEST(Fwrite, RejectsMismatchedItemsAndBadFormats) {
  EXPECT_THROW(fformat("(I5)", {1.5}), std::invalid_argument);
  EXPECT_THROW(fformat("(A5)", {3}), std::invalid_argument);
  EXPECT_THROW(fformat("(I5", {3}), std::invalid_argument);
  EXPECT_THROW(fformat("('x')", {3}), std::invalid_argument);
}

// Asterisk fields are counted, and the first keeps its value and its line;
// texts of asterisks and fields that fit are not counted.
TEST(Fwrite, CountsFieldsFilledWithAsterisks) {
  field_overflows() = {};
  EXPECT_EQ(fformat("(A4,I5,F6.2)", {"****", 12, 3.5}), "****   12  3.50\n");
  EXPECT_EQ(field_overflows().count, 0);
  EXPECT_EQ(fformat("(2I3)", {1, 2, 3, 1234}), "  1  2\n  3***\n");
  EXPECT_EQ(field_overflows().count, 1);
  EXPECT_EQ(field_overflows().first_value, "1234");
  EXPECT_EQ(field_overflows().first_line, 1);
  EXPECT_EQ(fformat("(F10.7,1PE8.3)", {120.0, -1.5e-300}), "******************\n");
  EXPECT_EQ(field_overflows().count, 3);
  EXPECT_EQ(field_overflows().first_value, "1234");  // the first stays
  field_overflows() = {};
  fformat("(F10.7)", {120.0});
  EXPECT_EQ(field_overflows().first_value, "120");
  EXPECT_EQ(field_overflows().first_line, 0);
  field_overflows() = {};
}

TEST(Fwrite, ToStreamAndListDirectedLine) {
  std::ostringstream os;
  fwrite(os, "(A,I4)", {"N=", 12});
  fline(os, {"ITER= ", 3, "STEP= ", -4});
  EXPECT_EQ(os.str(), "N=  12\n ITER=            3STEP=           -4\n");
  // Adjacent texts are written with nothing between them.
  EXPECT_EQ(fline_text({"AB", "CD"}), " ABCD");
  // Reals keep full precision.
  double back = std::stod(fline_text({0.1}));
  EXPECT_EQ(back, 0.1);
}

}  // namespace
