/*
 * Reads the heart-wall material from cards and files it in tables of the shared work array.
 * HOLZINPUT takes the control card into HEARTC and HOLZOPT, checks it, reserves the tables and
 * hands views of them to HOLZDATA, which reads the remaining cards in a fixed order through the
 * curve readers. The sizes in HEARTC must be final before any table is touched, because the index
 * functions compute their strides from them. Values are echoed to the listing as they are read,
 * and each curve's abscissas must rise strictly.
 */
#include "heart/heart_input.h"

#include <cmath>
#include <string>

#include "common/card_input.h"
#include "common/card_layouts.h"
#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/run_stop.h"
#include "common/work_array.h"
#include "heart/curve_eval.h"

namespace zirf {
namespace {

// The thirteen I5 fields are filled by position from the value list in HOLZINPUT, so a field added
// or moved here needs the same change there.
const char* const kControlEcho =
    R"f((/," MATERIAL DATA FOR H E A R T  HOLZAPFEL MODEL"/" MODEL TYPE FOR STRETCH................ ........   ISTRTYPE=",I5/"    1-HYSTERETIC CURVES, 2-NO HYSTERESIS"/" NUMBER OF STRETCH LEVELS........................ NLEVELSTR=",I5/" MAX NO OF CURVES  PER STRETCH LEVEL............. NCURVESTR=",I5/" MAX NUMBER OF POINTS AT ONE CURVE FOR STRETCH....NPTMAXSTR=",I5/"  FOR EITHER LOADING AND REVERSE CURVES"/" MODEL TYPE FOR SHEAR (1-HYSTERESIS, 2-NO).....    ISHRTYPE=",I5/" NUMBER OF SHEAR LEVELS........................    NLEVELSH=",I5/" MAX NUMBER OF POINTS AT ONE CURVE FOR SHEAR  .... NPTMAXSH=",I5/" FOR EITHER LOADING AND REVERSE CURVES"/" NUMBER OF SHEAR STRESS/STRAIN COMPONENTS.........NCOMPONSH=",I5/" 1    2D: 1- SYMMETRIC, 2- UNSYMMETRIC: 12 AND 21"/" 3    3D: 3- SYMMETRIC: CURVE 1 12 AND 13; 2 21 AND 31; 3 23"," AND 32"/" 6    3D: 6- UNSYMMETRIC: CURVES 1-6: 12,21,23,32,13,31"/" PENALTY FLAG FOR INCOMPRESSIBILITY(0-NO, 1-YES)"/"    EQ.-1, USE DEVIATORIC VERSION 1 - VERIFIED!"/"    EQ.-2, USE DEVIATORIC VERSION 2(NOT VERIF)  IPENALTYH=",I5/" INDICATOR FOR COMPRESSIBLE MATERIAL(0-NO, 1-YES) ICOMPRESH=",I5/" INDICATOR FOR MIXED FORMULATION..............      MIXHOLZ=",I5/"   (0-NO, 1-YES-ALL COMPONENTS, 2-USE OF STRAIN EZZ)"/" FLAG FOR USING POISSON RATIO..................... IPOISSON=",I5/"    0 - COMPRESSIBLITY CURVES USED, 1 - POISSON RATIO"/" NUMBER OF POINTS ON COMPRESSIBILITY CURVES....     NPTMAXC=",I5/"    ISED FOR IPENALTYH=-1,INPUT 0-CHANGED TO 1,  ALL LEVELS"))f";

const char* const kCompressHeading =
    R"f((" C O M P R E S S I B I L I T Y  CURVE FOR"," IPENALTYH.EQ.-1, AT LEAST ONE LINE; ONE CURVE FOR ALL LOAD"," LEVELS "/" INCOMPRESSIBE  MATERIAL............(ICOMPRESSH=0):"/"    INPUT ONE LINE ONLY"/"    INPUT VALUE IS COFF MULTIPLYING MEAN TANGENT MODULUS"/"       DEFAULT VALUE IS  COEFF=10."/" COMPRESSIBLE MATERIAL...            (ICOMPRESSH=1):"/" IN CASE OF NO OF POINTS.EQ.1 THE INPUT VALUE IS"," COMPRESSIBILITY  MODULUS"/"  VOL STRAIN   MEAN STRESS (MODULUS OR COEFF, FOR NPTMAXC=1)"))f";

// Serves both the loading and the reverse shear levels; its three values are the level, the number
// of curves and the largest shear.
const char* const kShearLevelEcho =
    R"f((" SHEAR LEVEL NO =",I3,5X,"NUMBER OF CURVES=",I3,5X,"MAX SHEAR SHEARMAX=",D13.4/" CURVE NUMBER  NUMBER OF POINTS/SHEAR AMOUNT  STRESS"))f";

// One point card (2F10.2) of a curve: read, echoed, its abscissa checked
// against the previous one of the same curve.
void read_point(int IIN, int ILST, Expected what, int J, double& x, double& y, double xprev,
                const char* item) {
  Card card;
  CARDRD(card, IIN, what);
  read_card(card, card_layout(CardKind::CURVE_POINT), {&x, &y});
  fwrite(ILST, "(2E12.3)", {x, y});
  // The negated comparison refuses an equal abscissa and a NaN as well as a smaller one. The first
  // point is exempt because the caller's xprev is then only a starting 0.0, and a curve may begin
  // at a negative abscissa.
  if (J > 1 && !(x > xprev))
    bad_value(card, item, x, "does not increase: the previous point has " + std::to_string(xprev));
}

// The cards carry their own running numbers, and these must match the loop counter. A number that
// passes is therefore inside the table dimension, and the callers index by the card's number or by
// the counter interchangeably.
void check_position(const Card& card, const char* item, int value, int position) {
  if (value != position)
    bad_value_int(card, item, value,
                  "differs from its position on the cards, " + std::to_string(position));
}

// Turns a work-array pointer into an address, or into null for a table that was not reserved. The
// unwanted case never reaches the accessor, so the pointer word of an absent table is not used as
// an index.
template <class T>
T* view(bool wanted, int L);
template <>
double* view<double>(bool wanted, int L) {
  return wanted ? A.reals(L) : nullptr;
}
template <>
int32_t* view<int32_t>(bool wanted, int L) {
  return wanted ? A.ints(L) : nullptr;
}

}  // namespace

// Asks the general curve evaluation for the value at abscissa 0.0 and drops its second result.
// HOLZSHLEV and HOLZSHEAR0 both come here, so the check on a curve and the stored SHEAR0 rest on
// the same number.
double zero_shear_stress(const double* XY, int N) {
  double v = 0.0, s = 0.0;
  curve_value(XY, N, 0.0, v, s);
  return v;
}

// The initialiser fills HeartTables by position. Neighbouring fields often share a type, so a
// swapped pair would compile and quietly exchange two tables; keep this list in the order of the
// struct.
HeartTables heart_tables() {
  const HeartC& h = HEARTC;
  const HolzOpt& o = HOLZOPT;
  const bool rstr = h.ISTRTYPE == 1, rshr = h.ISHRTYPE == 1;
  // This condition and the two hysteresis flags above must stay equal to those under which
  // HOLZINPUT reserves the tables. For example, IPOISSON 1 with IPENALTYH 1 gives a null COMPCURV,
  // while IPOISSON 1 with IPENALTYH -1 gives a real one.
  const bool comp = o.IPOISSON == 0 || o.IPENALTYH < 0;
  return {view<int32_t>(true, h.LNCURVLEV), view<double>(true, h.LSTRCURV),
          view<double>(rstr, h.LSTRCURVR),  view<int32_t>(true, h.LSTRNPT),
          view<int32_t>(rstr, h.LSTRNPTR),  view<double>(true, h.LSTRETCHMAX),
          view<double>(true, h.LSTRRATIO),  view<double>(comp, o.LCOMPCURV),
          view<double>(true, h.LSHRCURV),   view<double>(rshr, h.LSHRCURVR),
          view<int32_t>(true, h.LSHRNPT),   view<int32_t>(rshr, h.LSHRNPTR),
          view<double>(true, h.LSHEARMAX)};
}

namespace {

// The refusals of the control card, after its echo: sizes the tables and the
// stress routines' 50-point work arrays can hold, and option values they know.
void at_least_one(const Card& card, const char* item, int value) {
  if (value < 1) bad_value_int(card, item, value, "is below 1");
}

void check_control_card(const Card& card, int NDIMH) {
  const HeartC& h = HEARTC;
  const HolzOpt& o = HOLZOPT;
  // Only a 3D model is held to 3 or 6 components; for other dimensions the range check further
  // down is the sole limit. The notice goes to the listing before the refusal itself.
  if (NDIMH == 3 && h.NCOMPONSH != 3 && h.NCOMPONSH != 6) {
    fwrite(
        kListingChannel,
        R"f((/," INCORECT DATA FOR NCOMPONSH FOR 3D MODEL"/" OR INCORECT INPUT DATA, NCOMPONSH=",I5/" STOP"))f",
        {h.NCOMPONSH});
    bad_value_int(card, "number of shear components NCOMPONSH", h.NCOMPONSH,
                  "is neither 3 nor 6 in a 3D model");
  }
  at_least_one(card, "number of stretch levels NLEVELSTR", h.NLEVELSTR);
  at_least_one(card, "curves per stretch level NCURVESTR", h.NCURVESTR);
  // The upper limit also protects this file: HOLZSHLEV and HOLZSHEAR0 copy a shear curve into
  // local arrays of kCurvePointsMax pairs, and the shear check below applies the same limit.
  check_range(card, "points per stretch curve NPTMAXSTR", h.NPTMAXSTR, 1, kCurvePointsMax);
  check_range(card, "number of shear levels NLEVELSH", h.NLEVELSH, 1, kShearLevelsMax);
  check_range(card, "points per shear curve NPTMAXSH", h.NPTMAXSH, 1, kCurvePointsMax);
  check_range(card, "number of shear components NCOMPONSH", h.NCOMPONSH, 1, kShearComponentsMax);
  check_range(card, "incompressibility flag IPENALTYH", o.IPENALTYH, -2, 1);
  // Zero is accepted here because HOLZINPUT raises it to 1 afterwards when IPENALTYH is -1.
  check_range(card, "points of the compressibility curve NPTMAXC", o.NPTMAXC, 0, kCurvePointsMax);
  if (o.MIXHOLZ == 2 && o.IPENALTYH == -1)
    bad_value_int(card, "mixed formulation MIXHOLZ", o.MIXHOLZ,
                  "cannot go with IPENALTYH -1: the deviatoric tangent would read a normal "
                  "modulus not yet formed");
}

}  // namespace

void HOLZINPUT(int& LMAX, int& LMATP, int IIN, int ILST, int NTOT, int NDIMH) {
  HeartC& h = HEARTC;
  HolzOpt& o = HOLZOPT;
  Card card;
  CARDRD(card, IIN, "the control card of the heart material");
  read_card(
      card, card_layout(CardKind::HEART_CONTROL),
      {&h.ISTRTYPE, &h.NLEVELSTR, &h.NCURVESTR, &h.NPTMAXSTR, &h.ISHRTYPE, &h.NLEVELSH, &h.NPTMAXSH,
       &h.NCOMPONSH, &o.IPENALTYH, &o.ICOMPRESH, &o.MIXHOLZ, &o.IPOISSON, &o.NPTMAXC});
  // The echo comes before the checks so that the listing shows the values of a card that is then
  // refused.
  fwrite(ILST, kControlEcho,
         {h.ISTRTYPE, h.NLEVELSTR, h.NCURVESTR, h.NPTMAXSTR, h.ISHRTYPE, h.NLEVELSH, h.NPTMAXSH,
          h.NCOMPONSH, o.IPENALTYH, o.ICOMPRESH, o.MIXHOLZ, o.IPOISSON, o.NPTMAXC});
  check_control_card(card, NDIMH);
  // This must come before the reservation, which would otherwise give the curve no room, and
  // before HOLZCOMPR, whose loop would read no card. The echo above still shows the 0 that was
  // entered.
  if (o.IPENALTYH == -1 && o.NPTMAXC == 0) o.NPTMAXC = 1;

  // The sizes are widened to 64 bits so that the products below are not formed in 32-bit
  // arithmetic.
  const int64_t NL = h.NLEVELSTR, NC = h.NCURVESTR, NP = h.NPTMAXSTR;
  const int64_t NLS = h.NLEVELSH, NCS = h.NCOMPONSH, NPS = h.NPTMAXSH;
  const bool rstr = h.ISTRTYPE == 1, rshr = h.ISHRTYPE == 1;
  Reserver r(LMAX, NTOT, ILST);
  LMATP = r.reals(1);
  h.LNCURVLEV = r.ints(NL);
  // The factor 4 is two directions times the two coordinates x and y. With 2 levels, 3 curves and
  // 10 points this reserves 240 reals, and strcurv_at gives 239 for the last entry (2, 2, 3, 10,
  // 2).
  h.LSTRCURV = r.reals(NL * 4 * NC * NP);
  h.LSTRNPT = r.ints(NL * 2 * NC);
  h.LSTRCURVR = rstr ? r.reals(NL * 4 * NC * NP) : r.none();
  h.LSTRNPTR = rstr ? r.ints(NL * 2 * NC) : r.none();
  h.LSTRETCHMAX = r.reals(NL);
  // Here the factor 4 is two directions times loading and reverse, so ratios of both kinds share
  // one table that is reserved whether or not reverse curves are read.
  h.LSTRRATIO = r.reals(NL * 4 * NC);
  o.LCOMPCURV = o.IPOISSON == 0 || o.IPENALTYH < 0 ? r.reals(2 * int64_t{o.NPTMAXC}) : r.none();
  h.LSHRCURV = r.reals(NLS * 2 * NCS * NPS);
  h.LSHRNPT = r.ints(NLS * NCS);
  h.LSHRCURVR = rshr ? r.reals(NLS * 2 * NCS * NPS) : r.none();
  h.LSHRNPTR = rshr ? r.ints(NLS * NCS) : r.none();
  h.LSHEARMAX = r.reals(NLS);

  // The views can be built only now, since heart_tables reads the pointers that the reservations
  // above have just stored. The density is passed by reference and so lands directly in its
  // work-array word.
  HOLZDATA(*A.reals(LMATP), heart_tables(), IIN, ILST);
}

void HOLZDATA(double& DENS, const HeartTables& T, int IIN, int ILST) {
  HeartC& h = HEARTC;
  HolzOpt& o = HOLZOPT;
  Card card;
  CARDRD(card, IIN, "the density card of the heart material");
  read_card(card, card_layout(CardKind::HEART_DENSITY), {&DENS, &o.PENALTYFAH, &o.POISSONH});
  // Only the penalty option replaces a small factor: 0.5 becomes 100000, while 2.0 stays. It
  // happens before the echo, so the listing shows the factor in use.
  if (o.IPENALTYH == 1 && o.PENALTYFAH <= 1.0) o.PENALTYFAH = 100000.0;
  fwrite(
      ILST,
      R"f((" DENSITY =",D12.3/" PENALTY FACTOR FOR INCOMPRESSIBILITY,PENALTYFAH=",D13.2/" POISSON RATIO FOR COMPRESSIBILITY,   POISSONH=",D13.2))f",
      {DENS, o.PENALTYFAH, o.POISSONH});

  fwrite(
      ILST,
      R"f((/" S T R E T C H   CURVES"/" FOR ONE LEVEL ORDER OF CURVES SHOULD BE:","  FOR FIBER DIRECTION -IN ICREASING ORDER OF RATIO"," LAMDASHEET/LAMDAFIBER"/"  FOR SHEET DIRECTION - IN DECREASENG ORDER OF RATIO"," LAMDASHEET/LAMDAFIBER"))f");
  for (int n = 1; n <= h.NLEVELSTR; ++n) {
    int L = 0, NCURV = 0;
    double smax = 0.0;
    CARDRD(card, IIN, {"stretch level card", n, h.NLEVELSTR, "NLEVELSTR"});
    read_card(card, card_layout(CardKind::STRETCH_LEVEL), {&L, &NCURV, &smax});
    check_position(card, "stretch level number", L, n);
    // The upper bound keeps curves from overwriting each other. In strcurv_at, curve NCURVESTR + 1
    // of one point has the same address as curve 1 of the next point.
    check_range(card, "number of curves NCURVLEV", NCURV, 1, h.NCURVESTR);
    T.NCURVLEV[L - 1] = NCURV;
    T.STRETCHMAX[L - 1] = smax;
    fwrite(
        ILST,
        R"f((" STRETCH LEVEL NO =",I3,5X,"NUMBER OF CURVES=",I3,5X,"MAX STRETCH STRETCHMAX=",D13.4/" CURVE NUMBER  NUMBER OF POINTS/STRETCH-STRESS"," RATIO LAMDAF/LAMDASHEET"/" --- LOADING CURVE - FIBER DIRECTION"))f",
        {L, NCURV, smax});
    // The cards of a level come as fibre loading, fibre reverse, sheet loading, sheet reverse,
    // with the reverse groups present only when ISTRTYPE is 1. All groups have the same NCURV
    // curves.
    for (int D = 1; D <= 2; ++D) {
      if (D == 2) fwrite(ILST, R"f((" ---- SHEET DIRECTION -----"))f");
      HOLZCURV(T.STRCURV, T.STRNPT, T.STRRATIO, NCURV, IIN, ILST, L, D, 1, h.IRATCONV);
      if (h.ISTRTYPE == 1) {
        fwrite(
            ILST,
            D == 1
                ? R"f((" --- REVERSE CURVES -STRETCH RATIO FOR MUST BE"," THE SAME FOR THE CORRESPONDING LOADING CURVE"))f"
                : R"f((" --- REVERSE CURVES -STRETCH RATIO FOR MUST BE"," ---- SHEET DIRECTION -----"))f");
        HOLZCURV(T.STRCURVR, T.STRNPTR, T.STRRATIO, NCURV, IIN, ILST, L, D, 2, h.IRATCONV);
      }
    }
  }

  // One curve serves all stretch levels, so it is read once, between the stretch and the shear
  // cards.
  if (o.IPENALTYH == -1) {
    fwrite(ILST, kCompressHeading);
    HOLZCOMPR(T.COMPCURV, o.NPTMAXC, IIN, ILST);
  }

  fwrite(ILST, R"f((/" S H E A R  STRETCH CURVES"))f");
  for (int n = 1; n <= h.NLEVELSH; ++n) {
    int L = 0;
    double gmax = 0.0;
    CARDRD(card, IIN, {"shear level card", n, h.NLEVELSH, "NLEVELSH"});
    read_card(card, card_layout(CardKind::SHEAR_LEVEL), {&L, &gmax});
    check_position(card, "shear level number", L, n);
    T.SHEARMAX[L - 1] = gmax;
    fwrite(ILST, kShearLevelEcho, {L, h.NCOMPONSH, gmax});
    HOLZSHLEV(T.SHRCURV, T.SHRNPT, IIN, ILST, n, 1);
    // Works on the counts and points that the call above has just filed, so the two calls cannot
    // change places.
    HOLZSHEAR0(T.SHRCURV, T.SHRNPT, n);
  }

  // Unlike the stretch input, the reverse shear curves follow only after all loading levels. Their
  // level card carries just a number, so the maximum shear echoed here is the one stored in the
  // loading pass.
  if (h.ISHRTYPE == 1) {
    fwrite(ILST, R"f((" R E V E R S E  SHEAR CURVES"))f");
    for (int n = 1; n <= h.NLEVELSH; ++n) {
      int L = 0;
      CARDRD(card, IIN, {"reverse shear level card", n, h.NLEVELSH, "NLEVELSH"});
      read_card(card, card_layout(CardKind::REVERSE_SHEAR_LEVEL), {&L});
      check_position(card, "reverse shear level number", L, n);
      fwrite(ILST, kShearLevelEcho, {L, h.NCOMPONSH, T.SHEARMAX[L - 1]});
      HOLZSHLEV(T.SHRCURVR, T.SHRNPTR, IIN, ILST, n, 2);
    }
  }
}

// The caller chooses the loading or reverse table through CURV and NPT; IKIND selects the wording
// of messages and the slot of STRRATIO. CURV must have the dimensions held in HEARTC, because
// strcurv_at takes its strides from there.
void HOLZCURV(double* CURV, int32_t* NPT, double* STRRATIO, int NCURV, int IIN, int ILST, int LEV,
              int IDIR, int IKIND, int& IRATCONV) {
  IRATCONV = 1;
  const char* what = IKIND == 1 ? "stretch curve card" : "reverse stretch curve card";
  for (int I = 1; I <= NCURV; ++I) {
    int K = 0, N = 0;
    double ratio = 0.0;
    Card card;
    CARDRD(card, IIN, {what, I, NCURV, "NCURVLEV"});
    read_card(card, card_layout(CardKind::STRETCH_CURVE), {&K, &N, &ratio});
    check_position(card, "stretch curve number", K, I);
    check_range(card, "points of the stretch curve", N, 1, HEARTC.NPTMAXSTR);
    NPT[strnpt_at(IDIR, LEV, I)] = N;
    // Both kinds write to the same ratio table, so IKIND as last index keeps reverse ratios from
    // replacing the loading ones.
    STRRATIO[strratio_at(IDIR, LEV, I, IKIND)] = ratio;
    fwrite(ILST, "(2I5,2X,D12.3)", {K, N, ratio});
    double xprev = 0.0;
    for (int J = 1; J <= N; ++J) {
      // x and y refer to the table entries themselves, so reading the card stores the point
      // without a further copy.
      double& x = CURV[strcurv_at(IDIR, LEV, K, J, 1)];
      double& y = CURV[strcurv_at(IDIR, LEV, K, J, 2)];
      read_point(IIN, ILST, {"stretch curve point", J, N}, J, x, y, xprev, "stretch");
      xprev = x;
    }
  }
}

// Each point is stored as an adjacent pair, unlike the stretch and shear tables, which keep x and
// y in separate blocks. Point 3, for instance, occupies entries 4 and 5.
void HOLZCOMPR(double* COMPCURV, int NPT, int IIN, int ILST) {
  double xprev = 0.0;
  for (int I = 1; I <= NPT; ++I) {
    read_point(IIN, ILST, {"compressibility point", I, NPT}, I, COMPCURV[2 * (I - 1)],
               COMPCURV[2 * (I - 1) + 1], xprev, "volumetric strain");
    xprev = COMPCURV[2 * (I - 1)];
  }
}

void HOLZSHLEV(double* SHRCURV, int32_t* SHRNPT, int IIN, int ILST, int LEV, int IKIND) {
  const HeartC& h = HEARTC;
  for (int K = 1; K <= h.NCOMPONSH; ++K) {
    int J = 0, N = 0;
    Card card;
    CARDRD(card, IIN,
           {IKIND == 1 ? "shear curve card" : "reverse shear curve card", K, h.NCOMPONSH,
            "NCOMPONSH"});
    read_card(card, card_layout(CardKind::SHEAR_CURVE), {&J, &N});
    check_position(card, "shear curve number", J, K);
    check_range(card, "points of the shear curve", N, 1, h.NPTMAXSH);
    SHRNPT[shrnpt_at(LEV, K)] = N;
    fwrite(ILST, "(2I5)", {J, N});
    // The points of one curve are scattered over the table by its strides, while the curve
    // evaluation wants adjacent pairs. This local copy serves the check after the loop.
    double xy[2 * kCurvePointsMax];
    double xprev = 0.0;
    for (int I = 1; I <= N; ++I) {
      double& x = SHRCURV[shrcurv_at(LEV, J, I, 1)];
      double& y = SHRCURV[shrcurv_at(LEV, J, I, 2)];
      read_point(IIN, ILST, {"shear curve point", I, N}, I, x, y, xprev, "shear amount");
      xprev = xy[2 * (I - 1)] = x;
      xy[2 * (I - 1) + 1] = y;
    }
    // The shear-stress routine moves a curve that misses the origin down to
    // zero stress at zero shear by scaling with yn / (yn - S0).
    if (IKIND == 1 && h.ISHRTYPE == 1) {
      const double s0 = zero_shear_stress(xy, N);
      const double yn = xy[2 * N - 1];
      if (std::fabs(s0) > kZeroShear && yn == s0)
        bad_value(card, "last stress of the shear curve", yn,
                  "equals its stress at zero shear: the hysteresis model cannot rescale it");
    }
  }
}

// Gathers each loading curve back into pairs and stores its stress at zero shear. It relies on
// HOLZSHLEV having run for this level with IKIND 1, which also guarantees at least one point and
// no more than xy can hold.
void HOLZSHEAR0(const double* SHRCURV, const int32_t* SHRNPT, int LEV) {
  double xy[2 * kCurvePointsMax];
  for (int K = 1; K <= HEARTC.NCOMPONSH; ++K) {
    const int N = SHRNPT[shrnpt_at(LEV, K)];
    copy_shear_curve(SHRCURV, LEV, K, N, xy);
    SHEAR0(LEV, K) = zero_shear_stress(xy, N);
  }
}

}  // namespace zirf
