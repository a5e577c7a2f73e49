// Bad decks, each with one field wrong: the run stops with a message that
// names the file, the card's line, the item and its value, with a failure
// status, and before the mesh reaches the graphics file.
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "elements/fluid_material.h"
#include "input_fixture.h"

namespace zirf::testing {
namespace {

struct BadDeck {
  const char* name;
  const char* deck;  // example the case starts from
  int line;          // line replaced (or, with a null text, the first line cut off)
  const char* text;
  const char* message;
  int status;
};

// check2d: 4 basic data, 5 second basic data, 6 restart, 7 period, 9-23 nodes
// 1-15, 25 element data, 26-29 connectivity, 33-34 prescribed values,
// 36 function sizes, 37 function header, 40 STOP.
// check3d: 8 first period, 22 solid material, 26 connectivity of element 2,
// 44 surface traction.
const BadDeck kCases[] = {
    {"PeriodsBeyondTable", "check2d", 4,
     "        15    1    1    1  101    1    1    0    0    0    0    0    0    0    0    0",
     "line 4: number of periods NPER = 101 is outside 1..100", kStopInput},
    {"FluidMaterialsBeyondTable", "check2d", 4,
     "        15    1   21    1    1    1    1    0    0    0    0    0    0    0    0    0",
     "line 4: number of fluid materials NMATT = 21 is outside 1..20", kStopInput},
    {"NegativeNodeCount", "check2d", 4,
     "        -3    1    1    1    1    1    1    0    0    0    0    0    0    0    0    0",
     "line 4: number of nodal points NP = -3 is negative", kStopInput},
    {"LetterInFixedField", "check2d", 5,
     "    1    x    0    0        0.        0.    0    0    0    0    0       0.8",
     "line 5: item 2, the result-nodes switch INDSC ('    x'), cannot be read as an integer",
     kStopInput},
    {"RestartLayoutUnknown", "check2d", 5,
     "    1    2    0    0        0.        0.    0    0    0    0    0       0.8",
     "line 6: INDSC of the second basic-data card = 2 is outside 0..1", kStopInput},
    {"NodeNumberBeyondNP", "check2d", 23, "16 1 1 1 0 1 2.0 1.0 0.0",
     "line 23: node number = 16 is outside 1..15", kStopInput},
    {"NodeCardTooShort", "check2d", 10, "2 1 1 1 1 1 0.5 0.0",
     "line 10: the card ends after 8 of 9 values; item 9, the coordinate Z, is missing",
     kStopInput},
    {"PlanarElementOfEightNodes", "check2d", 25, "    1    0    8       0.0",
     "line 25: nodes per element NP2DMX = 8 is neither 4 nor 9", kStopInput},
    {"ElementNumberBeyondNET", "check2d", 28,
     "         3         3         5        15        13         1",
     "line 28: element number = 3 is outside 1..2", kStopInput},
    {"ElementNodeBeyondNP", "check2d", 27, "    2    8   16    6    7",
     "line 27: node number = 16 is outside 1..15", kStopInput},
    {"PrescribedNodeZero", "check2d", 33, "0 1 1 1.0", "line 33: node number = 0 is outside 1..15",
     kStopInput},
    {"PrescribedKindBeyondEleven", "check2d", 33, "6 12 1 1.0",
     "line 33: DOF kind IND = 12 is outside 1..11", kStopInput},
    {"PrescribedFunctionBeyondNTABFT", "check2d", 34, "6, 2, 2, 0.0",
     "line 34: time-function number of prescribed value 2 = 2 is outside 1..1", kStopInput},
    {"FunctionNumberBeyondNTABFT", "check2d", 37, "    2    2",
     "line 37: time-function number IFSC = 2 is outside 1..1", kStopInput},
    {"FunctionPointsBeyondMAXTFT", "check2d", 37, "    1    3",
     "line 37: number of points IMAX = 3 is outside 0..2", kStopInput},
    {"EndOfFileBeforeEndCard", "check2d", 40, nullptr,
     "line 40: end of file where the end card \"STOP\" was expected", kStopInput},
    {"TransientStepNotPositive", "check3d", 8, "    5     -0.01",
     "line 8: time step DT = -0.01 is not positive in a transient analysis", kStopInput},
    {"SolidModelBeyondTable", "check3d", 22, "   51    3    1    0    0    0    0        0.",
     "line 22: material model number MATNUM = 51 is outside 1..50", kStopInput},
    {"SolidParametersBeyondCard", "check3d", 22, "    1   11    1    0    0    0    0        0.",
     "line 22: number of material parameters NMATPAR = 11 is outside 0..10", kStopInput},
    {"SolidParametersBelowModelLeast", "check3d", 22,
     "    1    2    1    0    0    0    0        0.",
     "line 22: number of material parameters NMATPAR = 2 is below 3 for material model 1",
     kStopInput},
    {"HeartModelWithoutHeartSwitch", "check3d", 25, "    1   16    8       0.0",
     "line 25: material model MATMODEL = 16 needs the heart switch INDHEART 1", kStopInput},
    {"PlanarElementNodeZero", "check2d", 26,
     "         1         1         3         0        11         1",
     "line 26: node number = 0 is outside 1..15", kStopInput},
    {"FluidDomainWordBeyondNMATT", "check3d", 26,
     "         1         1         2         5         4         7         8        11        10   "
     "      5",
     "line 26: domain word (fluid material) = 5", kStopInput},
    {"SpatialElementNodeBeyondNP", "check3d", 26,
     "         2         2         3         6         5         8         9        13        11   "
     "      2",
     "line 26: node number = 13 is outside 1..12", kStopInput},
    // Connectivity holes: an empty node word of a spatial row, an element
    // given twice (which leaves another row of zeros), an unknown element type.
    {"SpatialElementNodeZero", "check3d", 26,
     "         2         2         3         6         0         8         9        12        11   "
     "      2",
     "line 26: node number = 0 is outside 1..12", kStopInput},
    {"ElementGivenTwice", "check2d", 28,
     "         1         3         5        15        13         1",
     "line 28: element number = 1 is given twice", kStopInput},
    {"SpatialElementGivenTwice", "check3d", 27,
     "         2         1         2         5         4         7         8        11        10   "
     "      1",
     "line 27: element number = 2 is given twice", kStopInput},
    {"ElementTypeUnknown", "check2d", 24, "99999         2    0    0    0",
     "line 24: element type NETIP = 99999 is not an element type of the input", kStopInput},
    {"ElementTypeZero", "check3d", 24, "    0         2    0    0    0",
     "line 24: element type NETIP = 0 is not an element type of the input", kStopInput},
    // Reals that are not finite decimal numbers, in fixed fields and free format.
    {"OverflowingRealInFixedField", "check2d", 7, "    1     1E999",
     "line 7: item 2, the time step DT ('     1E999'), cannot be read as a finite decimal number",
     kStopInput},
    {"NotANumberOnNodeCard", "check2d", 9, "1 1 1 1 0 1 nan 0.0 0.0",
     "line 9: item 7, the coordinate X ('nan'), cannot be read as a finite decimal number",
     kStopInput},
    {"HexadecimalRealOnNodeCard", "check2d", 10, "2 1 1 1 1 1 0x1p-1 0.0 0.0",
     "line 10: item 7, the coordinate X ('0x1p-1'), cannot be read as a finite decimal number",
     kStopInput},
    {"InfinityAsPrescribedFactor", "check2d", 33, "6 1 1 inf",
     "line 33: item 4, the factor VALUE ('inf'), cannot be read as a finite decimal number",
     kStopInput},
    {"OverflowingDensity", "check3d", 28, "     1E400    0     1.0E6        0.",
     "line 28: item 1, the density DENS ('     1E400'), cannot be read as a finite decimal number",
     kStopInput},
    {"TractionElementBeyondNET", "check3d", 44,
     "         3         1         4        10         7         1         0         0",
     "line 44: element number = 3 is outside 1..2", kStopInput},
    {"TractionNodeBeyondNP", "check3d", 44,
     "         1         1         4        13         7         1         0         0",
     "line 44: node number = 13 is outside 1..12", kStopInput},
    // A node given twice leaves another without a card, as an element given
    // twice leaves its row empty.
    {"NodeGivenTwice", "check2d", 23, "14 1 1 1 1 1 1.5 1.0 0.0",
     "line 23: node number = 14 is given twice (first on line 22): another node of 1..NP = 15 "
     "has no card",
     kStopInput},
    // Material values that leave the first matrix singular on any mesh (check2d
    // is steady, convection2d a steady heat model); the viscosity of a
    // transient fluid with density is accepted (InputDir test below).
    {"ViscosityZeroInASteadyFlow", "check2d", 31,
     "        0.        0.        0.        0.        0.        0.",
     "line 31: item 4, the viscosity AMI = 0 of fluid material 1 leaves the velocities without "
     "a term in the first iteration's matrix",
     kStopInput},
    {"NegativeViscosity", "check2d", 31,
     "        0.        0.        0.    -0.01        0.        0.",
     "line 31: item 4, the viscosity AMI = -0.01 of fluid material 1 is negative", kStopInput},
    {"NegativeDensity", "check2d", 30, "      -1.0    0        0.        0.",
     "line 30: item 1, the density DENS = -1 of fluid material 1 is negative", kStopInput},
    {"SolidModulusZeroOfHexahedralFluidSolidRun", "check3d", 28,
     "      1.05    0        0.        0.",
     "line 28: item 3, the solid modulus ESOLID = 0 of fluid material 1 is "
     "the Young's modulus of the hexahedral solid elements",
     kStopInput},
    {"ConductionZeroInASteadyHeatModel", "convection2d", 929, "        0.",
     "line 929: item 1, the conduction coefficient CONDUC = 0 of fluid material 1 leaves the "
     "temperatures without a term in the first iteration's matrix",
     kStopInput},
    // Elements inverted in the input mesh: a corner moved across its element
    // (check2d node 1, check3d node 7), a tetrahedron of the other orientation
    // than the rest of its group, and one without volume (pipe_tet element 1).
    {"QuadrilateralWithACornerAcrossIt", "check2d", 9, "1 1 1 1 0 1 0.9 0.9 0.0",
     "line 26: element 1 (nodes 1 3 13 11 2 8 12 6 7) has the Jacobian determinant -", kStopInput},
    {"HexahedronWithACornerAcrossIt", "check3d", 16, "7 1 1 1 0 0 1 1 1 1.5 0.5 0.5",
     "line 27: element 1 (nodes 7 8 11 10 1 2 5 4) has the Jacobian determinant -", kStopInput},
    {"TetrahedronAgainstItsGroup", "pipe_tet", 402,
     "         1         1         7         2        32        51         1",
     "line 402: element 1 (nodes 1 7 2 32 51): its tetrahedron 1 7 2 32 has the signed volume",
     kStopInput},
    {"FlatTetrahedron", "pipe_tet", 402,
     "         1         1         2         3        13        51         1",
     "line 402: element 1 (nodes 1 2 3 13 51): its tetrahedron 1 2 3 13 has no volume", kStopInput},
};

class BadDecks : public InputDir, public ::testing::WithParamInterface<BadDeck> {};

TEST_P(BadDecks, StopWithAMessageNamingCardItemAndValue) {
  const BadDeck& c = GetParam();
  std::string deck = example(c.deck);
  if (c.text) {
    deck = with_line(deck, c.line, c.text);
  } else {
    size_t pos = 0;
    for (int n = 1; n < c.line; ++n) pos = deck.find('\n', pos) + 1;
    deck.resize(pos);
  }
  EXPECT_EQ(run_input(deck), c.status);
  const std::string where = std::string("in file zirf.dat, ") + c.message;
  EXPECT_NE(console_text().find(where), std::string::npos) << console_text();
  EXPECT_NE(listing().find(where), std::string::npos);
  EXPECT_EQ(read_file("zirf.unv"), "") << "the mesh was written before the stop";
}

INSTANTIATE_TEST_SUITE_P(Cases, BadDecks, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

// A deck with lines cut out or put in: REMOVE lines from LINE on are dropped,
// then INSERT (when given) stands at LINE.
struct ShiftedDeck {
  const char* name;
  int line, remove;
  const char* insert;
  std::vector<std::string> messages;
};

// check2d (see above): when a count runs into the next section's card, or a
// section runs one card into the next, the message says what line the card
// was read as and how many cards of the count were read before it.
const ShiftedDeck kShifted[] = {
    // A node card left out: the element group card comes in as the last node
    // card, cannot be one and reads as itself, so the node cards are taken
    // to end before it and the first element that uses the node without a
    // card is refused, naming both; both readings of the card are shown.
    {"NodeCardLeftOut",
     23,
     1,
     nullptr,
     {"line 27: node number = 15 of element 2 has no node card\n line 27 was read as "
      "connectivity card 2 of 2",
      "\n line 23, where node card 15 of NP = 15 was expected, cannot be read as one (the card "
      "ends after 5 of 9 values; item 6, the code C5, is missing) but reads as the element group "
      "card: the node cards are taken to end before it, 14 of NP = 15 on lines 9-22, node 15 "
      "without a card\n"}},
    {"MiddleNodeCardLeftOut",
     17,
     1,
     nullptr,
     {"line 28: node number = 9 of element 2 has no node card\n line 28 was read as second "
      "connectivity card 2 of 2",
      "the node cards are taken to end before it, 14 of NP = 15 on lines 9-22, node 9 without a "
      "card\n"}},
    // NP one more than the cards, the node no element's: refused at the card
    // that ended the node cards.
    {"NodeCountAboveTheCards",
     4,
     1,
     "        16    1    1    1    1    1    1    0    0    0    0    0    0    0    0    0",
     {"line 24: node 16 has no node card, and no element uses it: NP counts more nodes than the "
      "node cards give\n line 24, where node card 16 of NP = 16 was expected"}},
    {"NodeCardTooMany",
     24,
     0,
     "16 1 1 1 0 1 2.5 1.0 0.0",
     {"line 24: item 2, the number of elements NET ('1 1 0 1 2.'), cannot be read as an integer",
      "\n line 24 was read as the element group card\n it follows node card 15 of 15 on line "
      "23: if it is one more node card, NP = 15 is too small\n"}},
    {"ElementCardsLeftOut",
     28,
     2,
     nullptr,
     {"line 28: item 1, the element number E ('       1.0'), cannot be read as an integer",
      "\n line 28 was read as connectivity card 2 of 2: 2 connectivity cards expected (NET = "
      "2), 1 read before line 28\n"}},
    // Without the restart card every later card moves up one: the period
    // card takes node 1's card (line 8), and node 1 is the one without a card.
    {"RestartCardLeftOut",
     6,
     1,
     nullptr,
     {"line 25: node number = 1 of element 1 has no node card\n",
      "the node cards are taken to end before it, 14 of NP = 15 on lines 9-22, node 1 without a "
      "card\n"}},
    {"TimeFunctionsLeftOut",
     36,
     4,
     nullptr,
     {"line 36: item 1, the number of time functions NTABFT ('STOP '), cannot be read as an "
      "integer",
      "\n line 36 was read as the time-function size card\n"}},
    {"FileEndsInTheNodeCards",
     20,
     99,
     nullptr,
     {"line 20: end of file where node card 12 of 15 was expected\n 15 node cards expected "
      "(NP = 15), 11 read before the end of the file\n"}},
};

class ShiftedDecks : public InputDir, public ::testing::WithParamInterface<ShiftedDeck> {};

TEST_P(ShiftedDecks, SayWhatTheCardWasReadAsAndHowManyCameBefore) {
  const ShiftedDeck& c = GetParam();
  std::istringstream in(example("check2d"));
  std::string deck, l;
  for (int n = 1; std::getline(in, l); ++n) {
    if (n == c.line && c.insert) deck += std::string(c.insert) + "\n";
    if (n >= c.line && n < c.line + c.remove) continue;
    deck += l + "\n";
  }
  EXPECT_EQ(run_input(deck), kStopInput);
  for (const std::string& m : c.messages) {
    EXPECT_NE(console_text().find(m), std::string::npos) << m << "\n" << console_text();
    EXPECT_NE(listing().find(m), std::string::npos) << m;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ShiftedDecks, ::testing::ValuesIn(kShifted),
                         [](const auto& param) { return std::string(param.param.name); });

// Node cards that run short before solid material cards (check3d without the
// card of node 6, line 15): the solid material card is taken as itself, and
// element 2 (now on line 25) uses node 6. A last node card that is only
// mistyped reads as no next section's card: its own read error stands, with
// no other reading.
TEST_F(InputDir, NodeCardsRunShortBeforeTheSolidMaterialsOrStandMistyped) {
  std::string deck = with_line(example("check3d"), 15, "");
  deck.erase(deck.find("\n\n"), 1);
  EXPECT_EQ(run_input(deck), kStopInput);
  for (const char* part :
       {"in file zirf.dat, line 25: node number = 6 of element 2 has no node card\n",
        "\n line 21, where node card 12 of NP = 12 was expected, cannot be read as one (item 8, "
        "the code C7 ('0.'), cannot be read as an integer) but reads as the solid material card "
        "1: the node cards are taken to end before it, 11 of NP = 12 on lines 10-20, node 6 "
        "without a card\n"}) {
    EXPECT_NE(console_text().find(part), std::string::npos) << part << "\n" << console_text();
    EXPECT_NE(listing().find(part), std::string::npos) << part;
  }
  console_.str("");
  EXPECT_EQ(run_input(with_line(example("check2d"), 23, "15 1 1 1 0 1 2.0 1.0")), kStopInput);
  EXPECT_NE(console_text().find("in file zirf.dat, line 23: the card ends after 8 of 9 values; "
                                "item 9, the coordinate Z, is missing\n line 23 was read as node "
                                "card 15 of 15: 15 node cards expected (NP = 15), 14 read before "
                                "line 23\n"),
            std::string::npos)
      << console_text();
  EXPECT_EQ(console_text().find("cannot be read as one"), std::string::npos) << console_text();
}

// The refusals of checks made after the cards (node codes against the element
// rows, the motion against the basic data) name the card that gave the value:
// check3d as a job run with a free solid code at node 1, which no solid
// element holds; channel3d_q1p0 with a free pressure at corner node 3; the
// squeeze film without the moving-mesh switch its motion needs.
TEST_F(InputDir, ChecksAfterTheCardsNameTheCardsFileAndLine) {
  const struct {
    const char* deck;
    std::vector<std::pair<int, const char*>> lines;
    const char* message;
  } cases[] = {
      {"check3d",
       // A full run in the penalty form (the mixed form of 8-node rows is refused first).
       {{5,
         "        12    1    1    0    2    1    3    1    0    0    0    0    1    0    0    0"},
        {7, "    1    0"},
        {10, "1 1 1 1 0 0 0 1 1 0.0 0.0 0.0"},
        {25, "    1    1    8     1.0E6"}},
       "in file zirf.dat, line 10: node 1: solid codes (node card words 6-8) = 0 1 1 leave a "
       "solid unknown free"},
      {"channel3d_q1p0",
       {{18, "3 0 0 1 0 1 0 0.125 0"}},
       "in file zirf.dat, line 18: node 3: its pressure (DOF kind 4) is free, but the 9-node "
       "rows"},
      {"squeeze2d",
       {{10,
         "       105    1    1    0    1    1    1    0    0    0    0    0    0    0    0    1"}},
       "in file zirf.dat, line 124: motion code MOTCODE = 1 moves the mesh"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.deck);
    std::string deck = example(c.deck);
    for (const auto& [line, text] : c.lines) deck = with_line(deck, line, text);
    console_.str("");
    EXPECT_EQ(run_input(deck), kStopInput);
    EXPECT_NE(console_text().find(c.message), std::string::npos) << console_text();
    EXPECT_NE(listing().find(c.message), std::string::npos);
  }
}

// A transient fluid with density has mass terms for its velocities: a
// viscosity of 0 leaves no singular matrix there and is read through.
TEST_F(InputDir, ViscosityZeroOfATransientFluidWithDensityIsAccepted) {
  EXPECT_EQ(run_input(with_line(example("check3d"), 29,
                                "        0.     -9.81        0.        0.        0.        0.")),
            kStopNormal)
      << console_text();
}

// A model that the analysis cannot run stops at the element data card of a
// job run, naming its values and the reason; a check-only run reads it through.
TEST_F(InputDir, ModelTheAnalysisCannotRunIsRefusedInAJobRunOnly) {
  // check2d with the sparse solver switch (columns 61-65 of the second basic-data card).
  const std::string sparse =
      with_line(example("check2d"), 5,
                "    1    0    0    0        0.        0.    0    0    0    0    1       0.8");
  EXPECT_EQ(run_input(sparse), kStopNormal);
  EXPECT_EQ(run_input(with_line(sparse, 6, "    1    0")), kStopInput);
  EXPECT_NE(console_text().find("THE ANALYSIS CANNOT RUN THIS MODEL: NETIP=  2 NDIM=  9"),
            std::string::npos)
      << console_text();
  EXPECT_NE(listing().find("COUP2D assembles into the skyline only"), std::string::npos);
  const std::string where =
      " *** INPUT ERROR in file zirf.dat, line 24 (element group card) and "
      "line 25 (element data card):\n THE ANALYSIS CANNOT RUN THIS MODEL";
  EXPECT_NE(console_text().find(where), std::string::npos) << console_text();
  EXPECT_NE(listing().find(where), std::string::npos);
  EXPECT_EQ(read_file("zirf.unv"), "") << "the mesh was written before the stop";
}

// A material refused in an element loop, after the input, names the card that
// gave the element (check3d gives element 2 on line 26).
TEST_F(InputDir, ElementLoopRefusalNamesTheConnectivityCard) {
  EXPECT_EQ(run_input(example("check3d")), kStopNormal);
  console_.str("");
  EXPECT_EQ(stop_status([] { fluid_material(0, 2, kListingChannel, ZeroDomainWord::WRONG); }),
            kStopInput);
  const std::string text = console_text();
  const size_t refusal = text.find("HAS MATERIAL");
  ASSERT_NE(refusal, std::string::npos) << text;
  EXPECT_NE(text.find(" ELEMENT 2 IS GIVEN IN FILE zirf.dat, LINE 26\n", refusal),
            std::string::npos)
      << text;
}

}  // namespace
}  // namespace zirf::testing
