#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "common/card.h"
#include "common/card_input.h"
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
  } cases[] = {{"   12", 12}, {"12   ", 12}, {" 1 2 ", 12},
               {"     ", 0},  {"  -7 ", -7}, {" +3", 3}};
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
      {"(F10.3)", "     12345", 12.345}, {"(F10.2)", "         5", 0.05},
      {"(F10.2)", "100       ", 1.00},   {"(F10.2)", "100.      ", 100.0},
      {"(F10.2)", "          ", 0.0},    {"(E10.3)", "  1.5E+02 ", 150.0},
      {"(D10.3)", "  2.5d-1  ", 0.25},   {"(F10.0)", "  1.5+3   ", 1500.0},
      {"(F10.0)", " -2.0-1   ", -0.2},   {"(F10.3)", "  -1 2.5  ", -12.5},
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

// Values that are not finite decimal numbers: overflow to infinity, the C
// library's words for not-a-number and infinity, hexadecimal floats.
TEST_F(ReadErrors, RealThatIsNotAFiniteDecimalNumberStopsNamingTheField) {
  for (const char* text :
       {"1E999", "-1D400", "nan", "NaN", "inf", "-Infinity", "0x1p3", "1.5e", "0X10"}) {
    SCOPED_TRACE(text);
    double x = 0.0;
    out.str("");
    try {
      fread_card(card(text), "(F10.3)", {&x});
      FAIL() << "fixed field read as " << x;
    } catch (const RunStop& s) {
      EXPECT_EQ(s.status, kStopInput);
    }
    EXPECT_NE(out.str().find("deck.dat, line 7: item 1"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("finite decimal number"), std::string::npos) << out.str();
    out.str("");
    try {
      lread_card(card(std::string("1 ") + text), {&x, &x});
      FAIL() << "free-format value read as " << x;
    } catch (const RunStop& s) {
      EXPECT_EQ(s.status, kStopInput);
    }
    EXPECT_NE(out.str().find("item 2 ('" + std::string(text) + "')"), std::string::npos)
        << out.str();
  }
  // Tiny values underflow to 0 and large finite ones stay: both are numbers.
  double a = 1.0, b = 0.0;
  lread_card(card("1E-400 1.7E308"), {&a, &b});
  EXPECT_EQ(a, 0.0);
  EXPECT_DOUBLE_EQ(b, 1.7E308);
}

// A field list whose repeats describe more fields than a card has columns is
// refused at once, before it is expanded (this one would be 9.5e9 fields).
TEST_F(ReadErrors, FieldListPastTheCardIsRefused) {
  int i = 0;
  for (const char* format :
       {"(99(99(99(99(99(I5))))))", "(27I5)", "(14I10)", "(131X,I1)", "(((((((((((I5)))))))))))"}) {
    SCOPED_TRACE(format);
    out.str("");
    try {
      fread_card(card("    1"), format, {&i});
      FAIL() << "list accepted";
    } catch (const RunStop& s) {
      EXPECT_EQ(s.status, kStopFailure);
    }
    EXPECT_NE(out.str().find("IS NOT A FIELD LIST OF A 130-COLUMN CARD"), std::string::npos);
  }
  // Lists of exactly a card, nested or not, read to their last field.
  int last = 0;
  std::vector<FOut> outs(26, &i);
  outs.back() = &last;
  fread_card(card(std::string(125, ' ') + "   42"), "(26I5)", outs);
  EXPECT_EQ(last, 42);
  outs.resize(32, &i);
  outs.back() = &last;
  fread_card(card(std::string(62, ' ') + "17"), "(2(2(2(2(2I2)))))", outs);
  EXPECT_EQ(last, 17);
}

// A card read by fixed columns whose value lands across two fields: the
// message shows the card as read and, under it, the columns each field took
// (a comma ends a field early), the field that could not be read filled
// with "=". A value refused after the read shows the same, nothing marked;
// a free-format card has no columns to show.
TEST_F(ReadErrors, CardShowsTheColumnsOfItsFields) {
  const struct {
    const char* format;
    const char* text;
    const char* shown;
  } cases[] = {
      {"(I5,D10.3)", "    1    1.000D+00",
       " *** READ ERROR in file deck.dat, line 7: item 2 ('    1.000D') cannot be read as a finite "
       "decimal number by (I5,D10.3)\n"
       " the card as read, and below it the columns of its fields by (I5,D10.3), item 2 (columns "
       "6-15) marked with \"=\":\n"
       " |    1    1.000D+00\n"
       " |[-1-][===2====]\n"},
      {"(3I5)", "1,2.5,3",
       " *** READ ERROR in file deck.dat, line 7: item 2 ('2.5') cannot be read as an integer by "
       "(3I5)\n"
       " the card as read, and below it the columns of its fields by (3I5), item 2 (columns 3-5) "
       "marked with \"=\":\n"
       " |1,2.5,3\n"
       " |1 [2] [-3-]\n"},
      // The line ends inside field 2, which is shown whole; a tab (shown as
      // "?") is one column, here of the skip.
      {"(I5,2X,F10.2,I5)", "  12 \t1.5e",
       " *** READ ERROR in file deck.dat, line 7: item 2 ('.5e       ') cannot be read as a finite "
       "decimal number by (I5,2X,F10.2,I5)\n"
       " the card as read, and below it the columns of its fields by (I5,2X,F10.2,I5), item 2 "
       "(columns 8-17) marked with \"=\":\n"
       " |  12 ?1.5e       \n"
       " |[-1-]  [===2====]\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    out.str("");
    int i[3] = {};
    double x = 0.0;
    const std::string f = c.format;
    std::vector<FOut> outs{&i[0]};
    outs.push_back(f.find('D') != std::string::npos || f.find('F') != std::string::npos
                       ? FOut(&x)
                       : FOut(&i[1]));
    if (f == "(3I5)" || f == "(I5,2X,F10.2,I5)") outs.push_back(&i[2]);
    EXPECT_THROW(fread_card(card(c.text), c.format, outs), RunStop);
    EXPECT_EQ(out.str(), c.shown);
  }
  // "1234" typed across the fields of two counts: 12 and 34 are read, and 12
  // is refused.
  out.str("");
  const Card counts = card("   1234");
  int a = 0, b = 0;
  fread_card(counts, "(2I5)", {&a, &b});
  EXPECT_EQ(a, 12);
  EXPECT_EQ(b, 34);
  EXPECT_THROW(check_range(counts, "NP", a, 1, 10), RunStop);
  EXPECT_EQ(out.str(),
            " *** INPUT ERROR in file deck.dat, line 7: NP = 12 is outside 1..10\n"
            " the card as read, and below it the columns of its fields by (2I5):\n"
            " |   1234\n"
            " |[-1-][-2-]\n");
  out.str("");
  const Card free = card("12 34");
  lread_card(free, {&a, &b});
  EXPECT_THROW(check_range(free, "NP", a, 1, 10), RunStop);
  EXPECT_EQ(out.str(), " *** INPUT ERROR in file deck.dat, line 7: NP = 12 is outside 1..10\n");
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

// A card read by its layout names the quantity of an item that cannot be
// read, fixed or free, and the quantity that a free card ends before.
TEST_F(ReadErrors, ReadByItsLayoutACardNamesTheQuantityOfTheItem) {
  const CardLayout fixed{
      "t", "(I5,2X,F10.3)", {{"NKORP", "the number of steps"}, {"DT", "the time step"}}};
  const CardLayout node{
      "n",
      "*",
      {{"N", "the node number", 'I'}, {"C", "the code", 'I', 3}, {"X", "the coordinate", 'F'}}};
  const struct {
    const CardLayout& layout;
    const char* text;
    int ints, reals;
    const char* message;
  } cases[] = {
      {fixed, "    5    abc", 1, 1, "item 2, the time step DT ('  abc     '), cannot be read"},
      {node, "7 0 1 x 2.0", 4, 1, "item 4, the code C3 ('x'), cannot be read as an integer"},
      {node, "7 0 1", 4, 1, "the card ends after 3 of 5 values; item 4, the code C3, is missing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    out.str("");
    int i[4] = {};
    double x = 0.0;
    std::vector<FOut> outs;
    for (int k = 0; k < c.ints; ++k) outs.push_back(&i[k]);
    for (int k = 0; k < c.reals; ++k) outs.push_back(&x);
    EXPECT_THROW(read_card(card(c.text), c.layout, outs), RunStop);
    EXPECT_NE(out.str().find(std::string("deck.dat, line 7: ") + c.message), std::string::npos)
        << out.str();
  }
  // Numbered items count from their first number.
  const CardLayout second{"s", "(13I5)", {{"N", "the node number", 0, 5, 5}}};
  EXPECT_EQ(second.item_label(3), "item 3, the node number N7");
}

// A reader whose targets are not its layout's items is the program's fault:
// the run stops with the failure status before anything is decoded.
TEST_F(ReadErrors, TargetsThatAreNotTheLayoutsItemsStopTheRunAsAFault) {
  const CardLayout free{"Pair", "*", {{"N", "the node", 'I'}, {"V", "the value", 'F'}}};
  const CardLayout sets{"Set", "(10F10.6)", {{"P", "the parameter", 0, 10}}, true};
  int n = 0, m = 0;
  double v = 0.0, p[11] = {};
  std::vector<FOut> eleven;
  for (double& x : p) eleven.push_back(&x);
  for (auto call : std::vector<std::function<void()>>{[&] { read_card(card("1 2.0"), free, {&n}); },
                                                      [&] {
                                                        read_card(card("1 2"), free, {&n, &m});
                                                      },
                                                      [&] { read_card(card(""), sets, eleven); }}) {
    out.str("");
    try {
      call();
      ADD_FAILURE() << "no stop";
    } catch (const RunStop& s) {
      EXPECT_EQ(s.status, kStopFailure);
    }
    EXPECT_NE(out.str().find("ITS READER GIVES"), std::string::npos) << out.str();
  }
  // A leading layout takes its first items only.
  read_card(card("       1.5       2.5"), sets, {&p[0], &p[1]});
  EXPECT_EQ(p[1], 2.5);
  read_card(card("3 4.5"), free, {&n, &v});
  EXPECT_EQ(v, 4.5);
}

TEST(FieldSpans, ColumnsAndDescriptorsOfAFieldList) {
  const std::vector<FieldSpan> s = field_spans("(I5,2X,2F10.3,1PD12.4,A4)");
  ASSERT_EQ(s.size(), 5u);
  EXPECT_EQ(s[0].descriptor, "I5");
  EXPECT_EQ(s[0].first, 1);
  EXPECT_EQ(s[0].last, 5);
  EXPECT_EQ(s[1].descriptor, "F10.3");
  EXPECT_EQ(s[1].first, 8);
  EXPECT_EQ(s[2].last, 27);
  EXPECT_EQ(s[3].descriptor, "D12.4");
  EXPECT_EQ(s[3].first, 28);
  EXPECT_EQ(s[4].descriptor, "A4");
  EXPECT_EQ(s[4].last, 43);
}

// What a card was read as: a single card, a card of a count with how many
// came before it, and the card after a count's last one.
TEST(CardRoles, LinesTellWhatTheCardWasReadAsAndWhatCameBefore) {
  Card c = make_card("x", "deck.dat", 81);
  EXPECT_EQ(card_role_lines(c), "");
  c.role = CardRole("the restart card");
  EXPECT_EQ(card_role_lines(c), " line 81 was read as the restart card\n");
  c.role = CardRole("node card", 65, 65, "NP");
  EXPECT_EQ(card_role_lines(c),
            " line 81 was read as node card 65 of 65: 65 node cards expected (NP = 65), 64 read "
            "before line 81\n");
  c.role = CardRole("density card of fluid material", 2, 3, "NMATT", "fluid materials");
  EXPECT_NE(card_role_lines(c).find("3 fluid materials expected (NMATT = 3), 1 read"),
            std::string::npos);
  c.role = CardRole("the element group card");
  c.after = CardRole("node card", 64, 64, "NP");
  c.after_line = 80;
  EXPECT_EQ(card_role_lines(c),
            " line 81 was read as the element group card\n it follows node card 64 of 64 on "
            "line 80: if it is one more node card, NP = 64 is too small\n");
}

}  // namespace
