#include "outside/input/older_basic_data.h"

#include <string>

#include "input/input_fixture.h"

namespace zirf::testing {
namespace {

using OlderBasicData = CardDeck;

// Six fields in (15I5): NGET, NMATT, NPER and NPRINT 0 become 1, and the echo
// is that of the basic-data card's first six fields under its title.
TEST_F(OlderBasicData, ZeroCountsBecomeOneAndTheSixFieldsAreEchoed) {
  deck("  125    0    0    1    0    0\n");
  int NP = 0, NGET = -1, NMATT = -1, NSTAC = -1, NPER = -1, NPRINT = -1;
  BASIC1(57, 56, NP, NGET, NMATT, NSTAC, NPER, NPRINT);
  EXPECT_EQ(NP, 125);
  EXPECT_EQ(NGET, 1);
  EXPECT_EQ(NMATT, 1);
  EXPECT_EQ(NSTAC, 1);
  EXPECT_EQ(NPER, 1);
  EXPECT_EQ(NPRINT, 1);
  const std::string text = echo();
  const std::string title = "      B A S I C    D A T A    F O R   T H E   P R O B L E M\n      " +
                            std::string(53, '-') + "\n\n\n";
  EXPECT_EQ(text.substr(0, title.size()), title);
  for (const char* item : {"NP =  125\n", "NGET =    1\n", "NMATT =    1\n", "NSTAC =    1\n",
                           "NPER =    1\n", "NPRINT =    1\n"})
    EXPECT_NE(text.find(item), std::string::npos) << item;

  // Counts that are given stay; a language other than 0 and 1 echoes nothing.
  deck("   10    2    3    0    4    5\n");
  ILANG = 2;
  const size_t before = echo().size();
  BASIC1(57, 56, NP, NGET, NMATT, NSTAC, NPER, NPRINT);
  EXPECT_EQ(NGET, 2);
  EXPECT_EQ(NMATT, 3);
  EXPECT_EQ(NPER, 4);
  EXPECT_EQ(NPRINT, 5);
  EXPECT_EQ(echo().size(), before);
}

}  // namespace
}  // namespace zirf::testing
