#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "common/card.h"
#include "common/channels.h"
#include "common/run_stop.h"

using namespace zirf;

namespace {

Card card(const std::string& text) { return make_card(text, "deck.dat", 7); }

TEST(Card, IsPaddedAndCutTo130Columns) {
  Card c = card("abc\r");
  EXPECT_EQ(c.text.size(), 130u);
  EXPECT_EQ(c.text.substr(0, 4), "abc ");
  Card long_card = card(std::string(129, 'x') + "yz");
  EXPECT_EQ(long_card.text.back(), 'y');
}

TEST(FixedRead, IntegerFields) {
  struct {
    const char* text;
    int expected;
  } cases[] = {{"   12", 12}, {"12   ", 12}, {" 1 2 ", 12}, {"     ", 0}, {"  -7 ", -7}, {" +3", 3}};
  for (auto& c : cases) {
    int v = -1;
    fread_card(card(c.text), "(I5)", {&v});
    EXPECT_EQ(v, c.expected) << "'" << c.text << "'";
  }
}

TEST(FixedRead, RealFieldsWithImpliedDecimals) {
  struct {
    const char* format;
    const char* text;
    double expected;
  } cases[] = {
      {"(F10.3)", "     12345", 12.345},
      {"(F10.2)", "         5", 0.05},
      {"(F10.2)", "100       ", 1.00},
      {"(F10.2)", "100.      ", 100.0},
      {"(F10.2)", "          ", 0.0},
      {"(E10.3)", "  1.5E+02 ", 150.0},
      {"(D10.3)", "  2.5d-1  ", 0.25},
      {"(F10.0)", "  1.5+3   ", 1500.0},
      {"(F10.0)", " -2.0-1   ", -0.2},
      {"(F10.3)", "  -1 2.5  ", -12.5},
  };
  for (auto& c : cases) {
    double v = -1;
    fread_card(card(c.text), c.format, {&v});
    EXPECT_DOUBLE_EQ(v, c.expected) << c.format << " '" << c.text << "'";
  }
}

TEST(FixedRead, CommaEndsAFieldEarlyAndSkipsAndTextWork) {
  double a = 0, b = 0;
  fread_card(card("1.5,2"), "(2F10.2)", {&a, &b});
  EXPECT_DOUBLE_EQ(a, 1.5);
  EXPECT_DOUBLE_EQ(b, 2.0);  // a field cut off by the end of the line has no implied decimals
  fread_card(card("1.5,2     ,3"), "(2F10.2)", {&a, &b});
  EXPECT_DOUBLE_EQ(b, 0.02);  // a whole field without a point: the last two digits are the fraction
  int i = 0, j = 0;
  std::string s;
  fread_card(card("AB   7  XYZ   9"), "(A2,I4,2X,A3,I4)", {&s, &i, &s, &j});
  EXPECT_EQ(s, "XYZ");
  EXPECT_EQ(i, 7);
  EXPECT_EQ(j, 9);
  int k = 0;
  fread_card(card("     11111"), "(5X,I5)", {&k});
  EXPECT_EQ(k, 11111);
}

class ReadErrors : public ::testing::Test {
 protected:
  void SetUp() override { set_console(&out); }
  void TearDown() override { set_console(nullptr); }
  std::ostringstream out;
};

TEST_F(ReadErrors, UndecodableFieldStopsNamingFileLineAndItem) {
  int i = 0, j = 0;
  try {
    fread_card(card("    1   x2"), "(2I5)", {&i, &j});
    FAIL() << "no stop";
  } catch (const RunStop& s) {
    EXPECT_EQ(s.status, kStopInput);
  }
  EXPECT_NE(out.str().find("deck.dat"), std::string::npos);
  EXPECT_NE(out.str().find("line 7"), std::string::npos);
  EXPECT_NE(out.str().find("item 2"), std::string::npos);
  EXPECT_NE(out.str().find("x2"), std::string::npos);
}

TEST_F(ReadErrors, ListRunningOffTheCardStops) {
  int a = 0, b = 0, c = 0;
  EXPECT_THROW(lread_card(card("1 2"), {&a, &b, &c}), RunStop);
  EXPECT_NE(out.str().find("ends after 2 of 3"), std::string::npos);
  double x = 0;
  EXPECT_THROW(lread_card(card("1.5q"), {&x}), RunStop);
  EXPECT_THROW(lread_card(card("2.5"), {&a}), RunStop);  // a real is not an integer
}

TEST(ListRead, SeparatorsRepeatsSlashAndNulls) {
  int n = 0, code[4] = {9, 9, 9, 9};
  double x = 0, y = 7;
  lread_card(card("  12, 3*1  0 2.5d0 /  99"),
             {&n, &code[0], &code[1], &code[2], &code[3], &x, &y});
  EXPECT_EQ(n, 12);
  EXPECT_EQ(code[0], 1);
  EXPECT_EQ(code[2], 1);
  EXPECT_EQ(code[3], 0);
  EXPECT_DOUBLE_EQ(x, 2.5);
  EXPECT_DOUBLE_EQ(y, 7);  // the slash leaves it as it was
  int a = 5, b = 6, c = 7;
  lread_card(card("1,,3"), {&a, &b, &c});
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 6);  // empty value between two commas
  EXPECT_EQ(c, 3);
  double r[3] = {0, 0, 0};
  lread_card(card("-1.5E+2 1.5+3 4"), {&r[0], &r[1], &r[2]});
  EXPECT_DOUBLE_EQ(r[0], -150.0);
  EXPECT_DOUBLE_EQ(r[1], 1500.0);
  EXPECT_DOUBLE_EQ(r[2], 4.0);
}

}  // namespace
