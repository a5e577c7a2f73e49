// Fluid material groups and the parameter sets of the solid models.
#include "input/material_cards.h"
#include "input_fixture.h"

namespace zirf::testing {
namespace {

using MaterialCards = CardDeck;

TEST_F(MaterialCards, FluidGroupsTakeTwoOrFourCardsAndTheLastMaterialIsReturned) {
  // Six fields of ten columns. The checks below find the second in GY, the fourth in AMI, the
  // fifth in BETA and the sixth in TETA0.
  const std::string gravity = "       0.0      -9.8       1.0    3.5D-3       2.0      20.0\n";
  const struct {
    int INDFL;
    std::string deck;
    double conduc, spech;
  } cases[] = {
      {1, "      1.00    0     5000.      1.5\n" + gravity + "      2.00    1\n" + gravity, 0.0,
       0.0},
      {0,
       "      1.00    0\n      0.60\n    4186.0\n" + gravity +
           "      2.00    1\n      0.70\n    3000.0\n" + gravity,
       0.7, 3000.0},
  };
  // With INDFL 1 a material takes two cards, and the extra 5000. and 1.5 on the first density card
  // leave CONDUC and SPECH at zero. With INDFL 0 the conductivity and the specific heat come on
  // cards of their own, between the density and the gravity card.
  for (const auto& c : cases) {
    reset_records();
    // Set after reset_records so that the count holds whatever the reset clears.
    FLUMTAB.NMATT = 2;
    deck(c.deck);
    double DENS = 0, CONDUC = 0, SPECH = 0, GX = 0, GY = 0, AMI = 0, BETA = 0, TETA0 = 0;
    int INDAMI = 0;
    ILANG = 1;
    FLUMAT(57, c.INDFL, 2, DENS, INDAMI, CONDUC, SPECH, GX, GY, AMI, BETA, TETA0, 56);
    EXPECT_EQ(DENS, 2.0) << c.INDFL;
    EXPECT_EQ(INDAMI, 1);
    EXPECT_EQ(CONDUC, c.conduc);
    EXPECT_EQ(SPECH, c.spech);
    EXPECT_EQ(GY, -9.8);
    EXPECT_EQ(AMI, 3.5e-3);
    EXPECT_EQ(BETA, 2.0);
    EXPECT_EQ(TETA0, 20.0);
    // The tables are indexed by material number from 1 and keep both materials, while the
    // arguments return just the last one.
    EXPECT_EQ(FLUMTAB.DENS[1], 1.0);
    EXPECT_EQ(FLUMTAB.DENS[2], 2.0);
    EXPECT_EQ(FLUMTAB.AMI[1], 3.5e-3);
    // The whole deck was read: nothing is left for the next card.
    std::string rest;
    EXPECT_FALSE(std::getline(deck_, rest)) << rest;
  }
  // The records are reset at the start of a pass, so after the loop they still hold the INDFL 0
  // deck.
  EXPECT_EQ(FLUMTAB.CONDUC[1], 0.6);
  EXPECT_EQ(FLUMTAB.SPECH[2], 3000.0);
  EXPECT_NE(echo().find(
                "           CONDUCTION COEFFICIENT ................... CONDUC=   0.60000D+00\n\n\n"
                "           SPEC. HEAT AT CONST. PRESSURE ............ SPECH =    4186.00\n\n\n"),
            std::string::npos)
      << echo();
}

// A density or specific heat that its F10.2 field cannot show (blood in
// kilograms per cubic millimetre; a specific heat in millijoules) follows in
// full on the line below.
TEST_F(MaterialCards, DensityAndSpecificHeatTheEchoCannotShowFollowInFull) {
  FLUMTAB.NMATT = 1;
  // With two decimals 1.06E-6 prints as 0.00, and 4186000000.00 needs 13 characters where the
  // field has 10, hence the asterisks. The two ways of losing a value are covered by one deck.
  deck(
      "   1.06E-6    0\n      0.60\n   4.186E9\n"
      "        0.        0.        0.    3.5D-3        0.        0.\n");
  double DENS = 0, CONDUC = 0, SPECH = 0, GX = 0, GY = 0, AMI = 0, BETA = 0, TETA0 = 0;
  int INDAMI = 0;
  FLUMAT(57, 0, 2, DENS, INDAMI, CONDUC, SPECH, GX, GY, AMI, BETA, TETA0, 56);
  EXPECT_NE(echo().find("DENS =       0.00\n                VALUE READ  1.060000000000000D-06\n\n"),
            std::string::npos)
      << echo();
  EXPECT_NE(
      echo().find("SPECH = **********\n                VALUE READ  4.186000000000000D+09\n\n"),
      std::string::npos)
      << echo();
}

TEST_F(MaterialCards, ParameterSetsAreStoredSetIndexFastest) {
  deck("       1.0    1000.0       0.3\n       2.0    2000.0      0.25\n");
  double block[6] = {};
  SOLMAT(block, 1, 3, 2, 57, 56);
  // Parameter p of set s sits at (p - 1) * 2 + (s - 1) for the two sets here. Young's modulus of
  // set 2 is at 2 + 1 = 3, which holds 2000.
  EXPECT_EQ(std::vector<double>(block, block + 6),
            (std::vector<double>{1.0, 2.0, 1000.0, 2000.0, 0.3, 0.25}));
  EXPECT_EQ(echo(),
            "\n LINEAR ELASTIC MATERIAL\n DENSITY, YOUNG-S MODULUS, POISSON RATIO\n"
            " MATERIAL SET NUMBER....NSET=    1\n"
            "  0.1000D+01  0.1000D+04  0.3000D+00\n"
            " MATERIAL SET NUMBER....NSET=    2\n"
            "  0.2000D+01  0.2000D+04  0.2500D+00\n");
}

TEST_F(MaterialCards, TooFewParametersStopWithTheModelsMessage) {
  const struct {
    int model, nmatpar;
    const char* message;
  } cases[] = {
      {1, 2, " FOR ELASTIC MATERIAL, NUMBER OF MAT CONSTANTS MUST BE NMATPAR=3\n STOP\n"},
      {7, 5, " FOR CREEP-MIXED MAT MODEL, NUMBER OF MAT CONSTANTS MUST BE NMATPAR=4\n STOP\n"},
      {30, 1, " FOR ELASTIC MATERIAL, NUMBER OF MAT CONSTANTS MUST BE NMATPAR=3\n STOP\n"},
  };
  for (const auto& c : cases) {
    // Emptied so that a failure prints the listing of this case alone. The message must be the
    // last thing written before the stop.
    listing_.str("");
    deck("       1.0\n");
    double block[10] = {};
    EXPECT_EQ(stop_status([&] { SOLMAT(block, c.model, c.nmatpar, 1, 57, 56); }), kStopInput);
    EXPECT_TRUE(echo().ends_with(c.message)) << echo();
  }
  // Sixty blanks fill six fields of ten columns. Six parameters get model 7 past the check that
  // stopped it at five; -1 means that no stop occurred.
  deck(std::string(60, ' ') + "\n");
  double block[6] = {};
  EXPECT_EQ(stop_status([&] { SOLMAT(block, 7, 6, 1, 57, 56); }), -1);
}

TEST_F(MaterialCards, ModelEighteenFlagsAndTheCalciumHeadingOfModelThirteen) {
  // The two cards differ in their second field alone, so that field decides IMIX18. Each SOLMAT
  // call takes the next card.
  deck("       1.0       1.0\n       1.0       0.0\n");
  double block[4] = {};
  SOLMAT(block, 18, 2, 1, 57, 56);
  EXPECT_EQ(SOLMATX.IMOD18, 1);
  EXPECT_EQ(SOLMATX.IMIX18, 1);
  // Cleared by hand so that the 1 left by the first call cannot be mistaken for a result of the
  // second.
  SOLMATX.IMIX18 = 0;
  SOLMAT(block, 18, 2, 1, 57, 56);
  EXPECT_EQ(SOLMATX.IMIX18, 0);

  // The comparison below is with the whole listing, so the echo of model 18 has to go first.
  // Called directly, SOLMAT prints the set of model 13 without the title lines that model 1 gets.
  listing_.str("");
  deck("       1.0\n");
  SOLMAT(block, 13, 1, 1, 57, 56);
  EXPECT_EQ(echo(), " MATERIAL SET NUMBER....NSET=    1\n  0.1000D+01\n");
}

TEST_F(MaterialCards, SolidMaterialCardsReserveTheirBlocks) {
  // The first card gives the model, NMATPAR, NMATSET, a field of 0, ICALCIUM, NCALCTF, NCALCTFMX
  // and DFIMUSCLE. Two cards with a parameter set each follow.
  deck(
      "   13    2    2    0    0    3    7     0.700\n"
      "       1.0       2.0\n       3.0       4.0\n");
  ELGRP.NMATSOL = 1;
  int LMAX = 100;
  SOLIDMATS(57, 56, LMAX, 1000);
  EXPECT_EQ(SOLMTAB.LMATP[13], 101);
  // Two sets of two parameters are four reals of two words each, so the block at 101 ends at 108
  // and LMAX moves to 109.
  EXPECT_EQ(LMAX, 109);
  EXPECT_EQ(SOLMTAB.NMATPAR[13], 2);
  EXPECT_EQ(SOLMTAB.NMATSET[13], 2);
  EXPECT_EQ(MUSCWRK.IMOD13, 1);
  // Hill muscle (ICALCIUM 0): the calcium fields stay as they were.
  EXPECT_EQ(SOLPTR.ICALCIUM, 0);
  // The card does carry 3, 7 and 0.7, and the last is echoed, but with ICALCIUM 0 they are not
  // stored.
  EXPECT_EQ(SOLPTR.NCALCTF, 0);
  EXPECT_EQ(HEARTD.DFIMUSCLE, 0.0);
  // The set index runs fastest here too: the second real is parameter 1 of set 2, which is 3.0,
  // not the 2.0 that follows 1.0 on the card.
  EXPECT_EQ(A.reals(101)[1], 3.0);
  EXPECT_NE(echo().find(" VOL FRACT OF MUSCLE FIBERS (CALCIUM MODELS) DFIMUSCLE=    0.700D+00\n"),
            std::string::npos);
}

TEST_F(MaterialCards, CalciumModelReadsItsFunctionsAfterItsSets) {
  // The sixth parameter, 2.0, is the number of the calcium function to use. The function cards
  // then give a number and a point count: function 2 with one pair, then function 1 with none, so
  // they may come out of order.
  deck(
      "   13    6    1    0    1    2    4     0.500\n"
      "       1.0       2.0       3.0       4.0       5.0       2.0\n"
      "    2    1\n      1.D0      2.D0\n"
      "    1    0\n");
  ELGRP.NMATSOL = 1;
  int LMAX = 100;
  ASSERT_EQ(stop_status([&] { SOLIDMATS(57, 56, LMAX, 1000); }), -1) << console_text();
  EXPECT_EQ(SOLPTR.NCALCTF, 2);
  EXPECT_EQ(SOLPTR.NCALCTFMX, 4);
  EXPECT_EQ(HEARTD.DFIMUSCLE, 0.5);
  // After the parameter block (6 reals at 101): the table of 2 x 2 x 4 reals,
  // then the two counts.
  EXPECT_EQ(SOLPTR.LCALTAB, 113);
  EXPECT_EQ(SOLPTR.LCALNPT, 145);
  EXPECT_EQ(LMAX, 147);
  // The counts are stored by function number, not in the order read: function 1 has no points,
  // function 2 has one.
  EXPECT_EQ(A.ints(SOLPTR.LCALNPT)[0], 0);
  EXPECT_EQ(A.ints(SOLPTR.LCALNPT)[1], 1);
  EXPECT_EQ(A.reals(SOLPTR.LCALTAB)[2], 1.0);  // time of function 2, pair 1
  EXPECT_EQ(A.reals(SOLPTR.LCALTAB)[3], 2.0);
  EXPECT_NE(echo().find(" CALCIUM CONCENTRATION IN TERMS OF TIME USED FOR MUSCLE MODEL\n"),
            std::string::npos);
}

TEST_F(MaterialCards, CalciumModelRefusesWhatItsActivationCannotUse) {
  const std::string set = "       1.0       2.0       3.0       4.0       5.0       2.0\n";
  // The line in a message is that of the offending card: 1 for the model card, 2 for the parameter
  // set, 3 for the first function card. On the set, C50 is the second field and the function
  // number the sixth.
  const struct {
    std::string deck;
    const char* message;
  } cases[] = {
      {"   13    5    1    0    1    2    4     0.500\n" + set,
       "line 1: number of material parameters NMATPAR = 5 is below 6 for the muscle model"},
      {"   13    6    1    0    1    2    4     0.500\n"
       "       1.0       0.0       3.0       4.0       5.0       2.0\n",
       "line 2: calcium concentration C50 = 0 is not positive"},
      {"   13    6    1    0    1    2    4     0.500\n"
       "       1.0       2.0       3.0       4.0       5.0       3.0\n",
       "line 2: calcium function number CALCIUM FUN ID = 3 is above NCALCTF = 2"},
      {"   13    6    1    0    1   -1    4     0.500\n" + set,
       "line 1: number of calcium functions NCALCTF = -1 is negative"},
      {"   13    6    1    0    1    2    4     0.500\n" + set + "    3    0\n",
       "line 3: calcium function number IFSC = 3 is outside 1..2"},
  };
  for (const auto& c : cases) {
    // The case before stopped part way through its deck, so the records and the console are
    // cleared, and NMATSOL is set again after the reset.
    reset_records();
    console_.str("");
    ELGRP.NMATSOL = 1;
    deck(c.deck);
    int LMAX = 100;
    EXPECT_EQ(stop_status([&] { SOLIDMATS(57, 56, LMAX, 1000); }), kStopInput) << c.message;
    EXPECT_NE(console_text().find(std::string("deck.dat, ") + c.message), std::string::npos)
        << console_text();
  }
}

TEST_F(MaterialCards, HeartModelReadsItsOwnCards) {
  deck(std::string("   16    0    0\n") + kHeartMaterialCards +
       "    1    3    1    0    0    0    0        0.\n"
       "       1.0    1000.0       0.3\n");
  // Two materials: the heart model with its own cards, then an ordinary elastic one, which shows
  // that the reading resumes at the right card.
  ELGRP.NMATSOL = 2;
  CTLBND.NDIMH = 3;
  int LMAX = 100;
  ASSERT_EQ(stop_status([&] { SOLIDMATS(57, 56, LMAX, 10000); }), -1) << console_text();
  EXPECT_EQ(SOLMTAB.LMATP[16], 101);
  EXPECT_EQ(A.reals(101)[0], 1.1);
  EXPECT_EQ(HEARTC.NCOMPONSH, 3);
  EXPECT_EQ(HEARTC.LNCURVLEV, 103);
  // The elastic block starts two words, the size of one real, after LSHEARMAX. An overlap with the
  // heart data would show here.
  EXPECT_EQ(SOLMTAB.LMATP[1], HEARTC.LSHEARMAX + 2);
  // With a single set the parameters lie side by side, so index 1 is Young's modulus.
  EXPECT_EQ(A.reals(SOLMTAB.LMATP[1])[1], 1000.0);
  EXPECT_NE(echo().find(" MATERIAL DATA FOR H E A R T  HOLZAPFEL MODEL\n"), std::string::npos);
}

}  // namespace
}  // namespace zirf::testing
