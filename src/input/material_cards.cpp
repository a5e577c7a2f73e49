/*
 * Reads the material cards of a run, stores their values in shared tables and echoes them on
 * channel IIZLAZ. Fluid groups go through FLUMAT into FLUMTAB, with the places of their cards
 * noted for the later checks. Solid cards go through SOLIDMATS, which checks the counts, reserves
 * a block of the work array and has SOLMAT fill it from the parameter-set cards. Cards come one
 * after another from one channel, so a read added or left out shifts everything behind it.
 */
#include "input/material_cards.h"

#include <ostream>
#include <string>
#include <vector>

#include "common/card_layouts.h"
#include "common/card_places.h"
#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "common/work_array.h"
#include "heart/calcium_input.h"
#include "heart/heart_input.h"
#include "input/card_reader.h"
#include "input/echo_values.h"
#include "input/material_checks.h"

namespace zirf {
namespace {

constexpr int kMaxMatPar = 10;  // parameters per set card (10F10.6)

struct SolidModel {
  const char* heading;
  int least;            // least NMATPAR, 0 when the model has none
  const char* message;  // written when NMATPAR is below the least
};

// Headings and least parameter counts of the solid models; models outside
// 1..18 are treated as model 1.
const SolidModel& solid_model(int MATNUM) {
  // Indexed by MATNUM itself, so slot 0 is only a filler.
  static const SolidModel models[19] = {
      {nullptr, 0, nullptr},
      {R"f((/," LINEAR ELASTIC MATERIAL",/," DENSITY, YOUNG-S MODULUS,"," POISSON RATIO"))f", 3,
       R"f((/," FOR ELASTIC MATERIAL, NUMBER OF MAT CONSTANTS"," MUST BE NMATPAR=3",/," STOP"))f"},
      {R"f((/," LINEAR VISCO-ELASTIC MATERIAL",/," DENSITY, YOUNG-S MODULUS, POISSON RATIO, DAMPING COEFF"))f",
       4,
       R"f((/," FOR VISCO-ELASTIC MATERIAL, NUMBER OF MAT CONSTANTS"," MUST BE NMATPAR=4",/," STOP"))f"},
      {R"f((/," FLUID - LAGRANZEVA FORMULACIJA",/," DENSITY, VISCOSITY COEFF, POROSITY"))f", 0,
       nullptr},
      {R"f((/," CREEP MATERIAL (POWER LAW)",/," DENSITY, YOUNG-S MODULUS,"," POISSON RATIO, CREEP CONSTANTS A0,A1,A2"))f",
       6, R"f((/," FOR CREEP MATERIAL, NUMBER OF MAT CONSTANTS"," MUST BE NMATPAR=6",/," STOP"))f"},
      {R"f((/," LINEAR ELASTIC MATERIAL - MIXED FORMULATION",/," DENSITY, SHEAR MODULUS,"," BULK MODULUS"))f",
       3,
       R"f((/," FOR MIXED SOLID MAT MODEL, NUMBER OF MAT CONSTANTS"," MUST BE NMATPAR=3",/," STOP"))f"},
      {R"f((/," VISCO-ELASTIC MATERIAL - MIXED FORMULATION"," INCOMPRESSIBLE",/," DENSITY, SHEAR MODULUS,"," BULK MODULUS"," DUMPING COEFF"))f",
       4,
       R"f((/," FOR VISCO-MIXED MAT MODEL, NUMBER OF MAT CONSTANTS"," MUST BE NMATPAR=4",/," STOP"))f"},
      {R"f((/," ELASTIC-CREEP, MIXED FORMULATON"," INCOMPRESSIBLE",/," DENSITY, SHEAR MODULUS,"," BULK MODULUS(NOT USED)"," CREEP CONSTANTS A0,A1,A2"))f",
       6,
       R"f((/," FOR CREEP-MIXED MAT MODEL, NUMBER OF MAT CONSTANTS"," MUST BE NMATPAR=4",/," STOP"))f"},
      {R"f((/," VISCO-ELASTIC-CREEP, MIXED FORMULATON"," INCOMPRESSIBLE",/," DENSITY, SHEAR MODULUS,"," BULK MODULUS(NOT USED)"," CREEP CONSTANTS A0,A1,A2, DAMPING COEFFICIENT"))f",
       7,
       R"f((/," FOR CREEP-VISCO-MIXED MAT MODEL, NUMBER OF MAT"," CONSTANTS"," MUST BE NMATPAR=4",/," STOP"))f"},
      {R"f((/," ELASTIC ORTHOTROPIC",/," DENSITY....,",12X,"ELASTIC MODULI",13X,"......POISSON RATIOS..",16X,"....SHEAR MODULI..."))f",
       0, nullptr},
      {R"f((/," VISCOE-ELASTIC ORTHOTROPIC",/," DENSITY....,",12X,"ELASTIC MODULI",13X,"......POISSON RATIOS..",16X,"....SHEAR MODULI..../",/," VISCOUS COEFFICIENTS  Daa, Dbb, Dab, Dcc "))f",
       0, nullptr},
      {R"f((/," BEAM LINEAR ELASTIC ",/," DENSITY, YOUNG-S MODULUS AXIAL, YOUNG-S MODULUS BENDING"))f",
       0, nullptr},
      {R"f((/," BEAM LINEAR VISCO-ELASTIC ",/," DENSITY, YOUNG-S MODULUS AXIAL, YOUNG-S MODULUS BENDING"," AXIAL DAMPING COEFF, TORSIONAL SHEAR MODULUS"))f",
       0, nullptr},
      {R"f((/," MUSCLE MODEL WITH CALCIUM - HUNTER MODEL",/,5X,"DENSITY",3X,"CONC C50",6X,"SIGMAX",3X,"EXPONENT N",2X,"COEFF ETA",1X,"CALCIUM FUN ID"))f",
       0, nullptr},
      {R"f((/," MAXWELL VISCO-ELASTIC",/,5X,"DENSITY",1X,"EL CONST K1",1X,"EL CONST K2",3X,"VISCOSITY"))f",
       0, nullptr},
      {R"f((/," MAXWELL VISCO-ELASTIC",/,5X,"DENSITY",1X,"EL CONST K1",1X,"EL CONST K2",3X,"VISCOSITY",5X,"POROSITY"))f",
       0, nullptr},
      {R"f((/," PLLA DEGRADATION MODEL",/,5X,"DENSITY",1X,"LAMDA0",1X,"MI0",3X,"A",3X,"TAU D",5X,"CV",5X,"PENALTY",5X,"IND DEG",5X,"MIXED FLAG"))f",
       0, nullptr},
      {nullptr, 0, nullptr},
      {nullptr, 0, nullptr},
  };
  if (MATNUM < 1 || MATNUM > 18) return models[1];
  // Models 16 to 18 share entry 16, so the null headings of slots 17 and 18 never reach fwrite.
  if (MATNUM >= 16) return models[16];
  return models[MATNUM];
}

// The 3D element loops put GX on the velocity rows along y and GY on those
// along z (decks written for them rely on it); the first rows, along x, get
// no body force, and GZ reaches no loop.
constexpr const char* kGravityColumns3D =
    R"f((11X,"IN THIS 3D MODEL GX ACTS ALONG Y AND GY ALONG Z; GZ IS NOT USED",/))f";

// The note goes to the console in any case, so that it is seen even when channel IIZLAZ is not
// open. It does not stop the run.
void note_unused_gz(int material, double GZ, int IIZLAZ) {
  const std::string msg =
      " *** NOTE: the gravity card of fluid material " + std::to_string(material) +
      fformat(
          "(' gives GZ =',1PE11.4,', which no 3D element loop uses: they take GX as the "
          "gravity along y and GY as the gravity along z, and have none along x')",
          {GZ});
  console() << msg;
  if (chan_is_open(IIZLAZ)) chan(IIZLAZ) << msg;
}

}  // namespace

// The reference arguments serve as read buffers: each material overwrites the one before, and the
// caller gets the last one's values. Only DENS, CONDUC, SPECH and AMI are also kept per material;
// INDAMI, GX, GY, BETA and TETA0 survive from the last card alone.
void FLUMAT(int IULAZ, int INDFL, int NETIP, double& DENS, int& INDAMI, double& CONDUC,
            double& SPECH, double& GX, double& GY, double& AMI, double& BETA, double& TETA0,
            int IIZLAZ) {
  DENS = CONDUC = SPECH = GX = GY = AMI = TETA0 = 0.0;
  INDAMI = 0;
  const bool heat = INDFL == 0 || INDFL == 2;
  const bool echo = ILANG == 0 || ILANG == 1;
  const bool three_d = NETIP == 3;
  bool noted = false;
  for (int i = 1; i <= FLUMTAB.NMATT; ++i) {
    const int n = FLUMTAB.NMATT;
    Card card;
    CARDRD(card, IULAZ, {"density card of fluid material", i, n, "NMATT", "fluid materials"});
    // ESOLID and PRESOFF have no place per material: each density card overwrites them, which is
    // why check_fluid_materials names card NMATT when it refuses ESOLID.
    read_card(card, card_layout(CardKind::FLUID_DENSITY),
              {&DENS, &INDAMI, &SOLPTR.ESOLID, &SOLPTR.PRESOFF});
    FLUMTAB.DENS[i] = DENS;
    // The name is the key by which check_fluid_materials finds the card again, so both sides must
    // use the same word.
    note_card(fluid_material_card("density", i), card.file, card.line);
    // This is the second half of one format: the title opens the parenthesis and this text closes
    // it, so neither is valid alone.
    const char* items =
        R"f(/,/,/,11X,"DENSITY OF FLUID ........................... DENS = ",F10.2,/,/,11X,"INDICATOR FOR NON-NEWTONIAN FLUID ........ INDAMI = ",I5,/,16X,"EQ.0; DYNAMIC VISCOSITY IS CONSTANTS",/,16X,"EQ.1; GENERALIZED CASSON RELATION IS USED",/,/,/))f";
    const char* title =
        ILANG == 1
            ? R"f((6X,"D A T A   F O R   M A T E R I A L   C O N S T A N T S",/,6X,53("-"),)f"
        : ILANG == 0
            ? R"f((6X,"P O D A C I   O   M A T E R I J A L N I M   K O N S T A N T A M A",/,6X,65("-"),)f"
            : nullptr;
    if (title != nullptr)
      chan(IIZLAZ) << with_full_values(fformat(std::string(title) + items, {DENS, INDAMI}), "F10.2",
                                       {{"DENS = ", DENS}});
    if (heat) {
      CARDRD(card, IULAZ, {"conduction card of fluid material", i, n, "NMATT", "fluid materials"});
      read_card(card, card_layout(CardKind::FLUID_CONDUCTION), {&CONDUC});
      FLUMTAB.CONDUC[i] = CONDUC;
      note_card(fluid_material_card("conduction", i), card.file, card.line);
      if (echo)
        fwrite(IIZLAZ, R"f((11X,"CONDUCTION COEFFICIENT ................... CONDUC= ",D13.5,/,/))f",
               {CONDUC});
      CARDRD(card, IULAZ,
             {"specific-heat card of fluid material", i, n, "NMATT", "fluid materials"});
      read_card(card, card_layout(CardKind::FLUID_SPECIFIC_HEAT), {&SPECH});
      FLUMTAB.SPECH[i] = SPECH;
      if (echo)
        chan(IIZLAZ) << with_full_values(
            fformat(R"f((11X,"SPEC. HEAT AT CONST. PRESSURE ............ SPECH = ",F10.2,/,/))f",
                    {SPECH}),
            "F10.2", {{"SPECH = ", SPECH}});
    }
    double GZ = 0.0;
    CARDRD(card, IULAZ,
           {"gravity and viscosity card of fluid material", i, n, "NMATT", "fluid materials"});
    read_card(card, card_layout(CardKind::FLUID_GRAVITY), {&GX, &GY, &GZ, &AMI, &BETA, &TETA0});
    FLUMTAB.AMI[i] = AMI;
    if (echo) {
      fwrite(
          IIZLAZ,
          R"f((11X,"GRAVITY ACCELERATION IN X DIRECTION ......... GX =",D10.2,/,/,11X,"GRAVITY ACCELERATION IN Y DIRECTION ......... GY =",D10.2,/,/,11X,"GRAVITY ACCELERATION IN Z DIRECTION ......... GZ =",D10.2,/))f",
          {GX, GY, GZ});
      if (three_d) fwrite(IIZLAZ, kGravityColumns3D);
      fwrite(
          IIZLAZ,
          R"f((11X,"DYNAMIC VISCOSITY .......................... AMI =",D10.2,/,/,11X,"COEFFICIENT OF THERMAL EXPANSION .......... BETA =",D10.2,/,/,11X,"REFERENCE TEMPERATURE .................... TETA0 =",D10.2,/,/,/))f",
          {AMI, BETA, TETA0});
    }
    note_card(fluid_material_card("gravity and viscosity", i), card.file, card.line);
    // One note per call is enough: with GZ set on materials 2 and 3, only material 2 is named.
    if (three_d && GZ != 0.0 && !noted) {
      note_unused_gz(i, GZ, IIZLAZ);
      noted = true;
    }
  }
}

// Checks the parameter count, then reads, stores and echoes one card per set. NMATPAR must lie
// within 0..kMaxMatPar, as SOLIDMATS has checked, because it sizes a view of a fixed buffer. BLOCK
// needs room for NMATPAR x NMATSET reals.
void SOLMAT(double* BLOCK, int MATNUM, int NMATPAR, int NMATSET, int IULAZ, int IIZLAZ,
            const Card* MATCARD) {
  SOLMATX.IFIBTAB = 0;
  const SolidModel& model = solid_model(MATNUM);
  if (MATNUM != 13 || SOLPTR.ICALCIUM == 1) fwrite(IIZLAZ, model.heading);
  // A least of 0 means no check. Model 4 with NMATPAR 5 is below its least of 6 and ends the run.
  if (model.least > 0 && NMATPAR < model.least) {
    fwrite(IIZLAZ, model.message);
    if (MATCARD)
      bad_value_int(*MATCARD, "number of material parameters NMATPAR", NMATPAR,
                    "is below " + std::to_string(model.least) + " for material model " +
                        std::to_string(MATNUM));
    stop_run(kStopInput);
  }
  // The calcium activation reads C50 and the function number of set 1.
  const bool calcium = MATNUM == 13 && SOLPTR.ICALCIUM == 1;
  // Parameter 6 is the function number. With fewer, BLOCK would have no column for it and the
  // checks on C50 and the function number below would be skipped.
  if (calcium && NMATPAR < 6 && MATCARD)
    bad_value_int(*MATCARD, "number of material parameters NMATPAR", NMATPAR,
                  "is below 6 for the muscle model with calcium (ICALCIUM 1)");
  for (int i = 1; i <= NMATSET; ++i) {
    fwrite(IIZLAZ, R"f((" MATERIAL SET NUMBER....NSET=",I5))f", {i});
    Card card;
    CARDRD(card, IULAZ, {"parameter-set card", i, NMATSET, "NMATSET"});
    double p[kMaxMatPar] = {};
    const FOut outs[kMaxMatPar] = {&p[0], &p[1], &p[2], &p[3], &p[4],
                                   &p[5], &p[6], &p[7], &p[8], &p[9]};
    // Only the first NMATPAR of the ten places are handed over; with 5 parameters the card fills
    // p[0] to p[4].
    read_card(card, card_layout(CardKind::PARAMETER_SET),
              std::span<const FOut>(outs, static_cast<size_t>(NMATPAR)));
    // With NMATSET 3, parameter 4 of set 2 goes to (2 - 1) + 3 * (4 - 1) = 10.
    for (int k = 1; k <= NMATPAR; ++k) BLOCK[(i - 1) + NMATSET * (k - 1)] = p[k - 1];
    if (MATNUM == 18) {
      SOLMATX.IMOD18 = 1;
      // The last parameter is a flag held as a real, hence the test against 0.5. A single set
      // above it switches IMIX18 on for the whole model, and later sets with 0 do not switch it
      // off.
      if (NMATPAR >= 1 && p[NMATPAR - 1] > 0.5) SOLMATX.IMIX18 = 1;
    }
    std::vector<FArg> items(p, p + NMATPAR);
    fwrite(IIZLAZ, "(10D12.4)", std::span<const FArg>(items));
    if (calcium && NMATPAR >= 6) {
      if (!(p[1] > 0.0)) bad_value(card, "calcium concentration C50", p[1], "is not positive");
      // The function number is a real on the card. With NCALCTF 3 the bound is 4.0, so 3.0 and 3.5
      // pass and 4.0 is refused.
      if (p[5] >= SOLPTR.NCALCTF + 1.0)
        bad_value(card, "calcium function number CALCIUM FUN ID", p[5],
                  "is above NCALCTF = " + std::to_string(SOLPTR.NCALCTF));
    }
  }
}

// Each card is followed at once by the cards its model needs: the parameter sets and, for model 13
// with ICALCIUM not 0, the calcium functions. LMATP keeps where the block of each model starts.
void SOLIDMATS(int IULAZ, int IIZLAZ, int& LMAX, int NTOT) {
  for (int m = 1; m <= ELGRP.NMATSOL; ++m) {
    Card card;
    CARDRD(card, IULAZ, {"solid material card", m, ELGRP.NMATSOL, "NMATSOL"});
    int MATNUM = 0, NMATPAR = 0, NMATSET = 0, INDMULTIM = 0, ICALCIUM = 0, NCALCTF = 0,
        NCALCTFMX = 0;
    double DFIMUSCLE = 0.0;
    read_card(
        card, card_layout(CardKind::SOLID_MATERIAL),
        {&MATNUM, &NMATPAR, &NMATSET, &INDMULTIM, &ICALCIUM, &NCALCTF, &NCALCTFMX, &DFIMUSCLE});
    // MATNUM indexes the SOLMTAB arrays below, so it must be in range before anything is stored.
    check_range(card, "material model number MATNUM", MATNUM, 1, MAXSOLMOD);
    check_range(card, "number of material parameters NMATPAR", NMATPAR, 0, kMaxMatPar);
    if (NMATSET < 0) bad_value_int(card, "number of material sets NMATSET", NMATSET, "is negative");
    if (MATNUM == 13) {
      // Must be stored before SOLMAT is called, which takes the switch from SOLPTR and not as an
      // argument. The same holds for NCALCTF, the bound of its function-number check.
      SOLPTR.ICALCIUM = ICALCIUM;
      if (ICALCIUM != 0) {
        if (NCALCTF < 0)
          bad_value_int(card, "number of calcium functions NCALCTF", NCALCTF, "is negative");
        if (NCALCTFMX < 0)
          bad_value_int(card, "pairs per calcium function NCALCTFMX", NCALCTFMX, "is negative");
        SOLPTR.NCALCTF = NCALCTF;
        SOLPTR.NCALCTFMX = NCALCTFMX;
        HEARTD.DFIMUSCLE = DFIMUSCLE;
      }
    }
    fwrite(
        IIZLAZ,
        R"f((/" MATERIAL TYPE NUMBER.................          MATNUM =",I5/5X," 1- LINEAR ELASTIC (NMATPAR=3)"/5X,"13- MUSCLE MODEL (NMATPAR=5 FOR HILL OR ICALCIUM=1)"/5X,"16- HOLZAPFEL MODEL FOR HEART - SPECIAL READING"/5X,"17- Huxley Muscle Model"/" NUMBER OF MATERIAL PARAMETERS....            NMATPAR =",I5/" NUMBER OF MATERIAL SETS .......              NMATSET =",I5/"  FOR VISCOELASTIC WITHIN FLUID IT IS SET     NMATSET=1   !!!"/" FLAG FOR MULTINIEAR MAT DATA (0-NO,1,YES).. INDMULTIM=",I5/" CALCIUM FLAG FOR MUSCLE MODEL:"/" 0-HILL, 1-HUNTER, 2-CAMPBELL-RAZUMOVA-RICE...ICALCIUM=",I5/" NUMBER OF TIME FUNCTIONS FOR CALCIUM.....     NCALCTF=",I5/" MAX NO TIME POINTS FOR CALCIUM TIME FUNCTS  NCALCTFMX=",I5/" VOL FRACT OF MUSCLE FIBERS (CALCIUM MODELS) DFIMUSCLE=",D13.3))f",
        {MATNUM, NMATPAR, NMATSET, INDMULTIM, ICALCIUM, NCALCTF, NCALCTFMX, DFIMUSCLE});
    if (MATNUM == 13) MUSCWRK.IMOD13 = 1;
    // Entries go by model number, not by card order: a second card of the same model replaces
    // those of the first.
    SOLMTAB.NMATPAR[MATNUM] = NMATPAR;
    SOLMTAB.NMATSET[MATNUM] = NMATSET;
    int L = 0;
    if (MATNUM == 16) {
      // The heart material brings its own cards instead of parameter sets.
      HOLZINPUT(LMAX, L, IULAZ, IIZLAZ, NTOT, CTLBND.NDIMH);
      SOLMTAB.LMATP[MATNUM] = L;
      continue;
    }
    // The product is formed in 64 bits so that large counts cannot overflow before RESERV sees
    // them. The reservation comes first because it gives L, the place SOLMAT writes to.
    RESERV(L, LMAX, int64_t{NMATPAR} * NMATSET, 2, NTOT, IIZLAZ);
    SOLMTAB.LMATP[MATNUM] = L;
    SOLMAT(A.reals(L), MATNUM, NMATPAR, NMATSET, IULAZ, IIZLAZ, &card);
    // The function cards stand behind the parameter sets, so this must follow SOLMAT. They are
    // read for any ICALCIUM but 0, while SOLMAT checks C50 and the function number only for 1.
    if (MATNUM == 13 && SOLPTR.ICALCIUM != 0) {
      // Two reals per pair: 2 functions of up to 50 pairs take 2 * 2 * 50 = 200 reals, and LCALNPT
      // takes one integer per function.
      RESERV(SOLPTR.LCALTAB, LMAX, 2 * int64_t{NCALCTF} * NCALCTFMX, 2, NTOT, IIZLAZ);
      RESERV(SOLPTR.LCALNPT, LMAX, NCALCTF, 1, NTOT, IIZLAZ);
      CALCINPUT(A.reals(SOLPTR.LCALTAB), A.ints(SOLPTR.LCALNPT), NCALCTF, NCALCTFMX, IULAZ, IIZLAZ);
    }
  }
}

}  // namespace zirf
