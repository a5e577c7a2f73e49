#include "input/input_driver.h"

#include <vector>

#include "common/array_utils.h"
#include "common/channels.h"
#include "common/dispatch_table.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "common/work_array.h"
#include "fluid_planar/numsplit.h"
#include "input/basic_data.h"
#include "input/card_reader.h"
#include "input/control_cards.h"
#include "input/dialogue_files.h"
#include "input/element_cards.h"
#include "input/equation_numbering.h"
#include "input/initial_state.h"
#include "input/interface_search.h"
#include "input/item_count.h"
#include "input/material_cards.h"
#include "input/node_cards.h"
#include "input/parameter_lists.h"
#include "input/prescribed_values.h"
#include "input/solid_codes.h"
#include "output/graphics_mesh.h"
#include "solvers/skyline_heights.h"

namespace zirf {

namespace {

void refuse_unserved_model(const DispatchKey& key, int IIZLAZ) {
  const std::string why = dispatch_refusal(key);
  if (why.empty()) return;
  console() << why;
  chan(IIZLAZ) << why;
  stop_run(kStopInput);
}

constexpr int kInputChannel = 57;
constexpr int kListingChannel = 56;
constexpr int kGraphicsChannel = 59;
constexpr int kHeaderMessageChannel = 51;

// Reserves N items of W words, or, when the array is not wanted, takes the
// current top as its pointer without storage.
int reserve_if(bool wanted, int& LMAX, int64_t N, int W, int NTOT, int IUNIT) {
  if (!wanted) return LMAX;
  int L = 0;
  RESERV(L, LMAX, item_count(N), W, NTOT, IUNIT);
  return L;
}

}  // namespace

void INPDRV(int NTOT, int& LMAX, int32_t* NTABF, double* VREME, int& NPER) {
  WRKFILE.NMATCH = 0;
  int L = 0;
  RESERV(L, LMAX, 0, 1, NTOT, kHeaderMessageChannel);
  const int LAHEAD = LMAX;
  LMAX += kAheadWords;
  int LIHEAD = 0, LIPAR = 0, LRPAR = 0;
  RESERV(LIHEAD, LMAX, kIheadWords, 1, NTOT, kHeaderMessageChannel);
  RESERV(LIPAR, LMAX, kIparSlots, 1, NTOT, kHeaderMessageChannel);
  RESERV(LRPAR, LMAX, kRparSlots, 2, NTOT, kHeaderMessageChannel);
  int32_t* ahead = A.ints(LAHEAD);
  ahead[0] = kIparSlots;
  ahead[1] = kRparSlots;
  ahead[2] = LIPAR;
  ahead[3] = LRPAR;

  std::string HEAD(130, ' ');
  INPDAT(HEAD, A.ints(LIPAR), A.reals(LRPAR), NTOT, LMAX);
  PERCOPY(A.ints(LIPAR), NTABF, VREME, NPER);
  HEADTOI(A.ints(LIHEAD), HEAD.substr(0, kIheadWords));
}

void INPDAT(std::string& HEAD, int32_t* IPAR, double* RPAR, int NTOT, int& LMAX) {
  ILANG = 1;
  IDEBUG = 0;
  INDFOR = 2;
  const int IULAZ = kInputChannel;
  const int IIZLAZ = kListingChannel;

  std::string NAME, LSTNAM, GRANAM;
  int LEN = 0;
  OTVORI(ILANG, IULAZ, IIZLAZ, NAME, LSTNAM, GRANAM, LEN);
  OTVIZL(ILANG, IIZLAZ, NAME, LSTNAM, GRANAM, LEN);
  BANNER(ILANG, IIZLAZ);
  HEADNG(IULAZ, HEAD, IIZLAZ, ILANG);
  FMTIND(IULAZ, INDFOR, IIZLAZ, ILANG);
  OTVGRA(NAME, LSTNAM, GRANAM, LEN, kGraphicsChannel);

  int NP = 0, NSTAC = 0, NPER = 0, IPENAL = 0;
  BASICRD(IULAZ, IIZLAZ, ILANG, NP, NSTAC, NPER, IPENAL);
  int IFORM = 0, MAXIT = 0, MBAND = 0;
  double EPSTA = 0.0, EPSTR = 0.0;
  BASIC2(IULAZ, CTLGEN.METOD, IFORM, MAXIT, EPSTA, EPSTR, MBAND, IIZLAZ, ILANG, CTLGEN.IALFA);
  int IREST = 0;
  RESTRT(IULAZ, IREST, IIZLAZ, ILANG);

  int LVREME = 0, LNTABF = 0;
  RESERV(LVREME, LMAX, NPER, 2, NTOT, IIZLAZ);
  RESERV(LNTABF, LMAX, NPER, 1, NTOT, IIZLAZ);
  STEPDT(A.reals(LVREME), NPER, A.ints(LNTABF), IULAZ, IIZLAZ, ILANG, NSTAC);

  HEARTF.ILREGH = 1;
  HEARTD.IPHASEH = 1;
  if (INDCYCLES == 1) CYCLRD(IULAZ, IIZLAZ);
  const bool heart = HEARTC.INDHEART == 1;
  SOLPTR.NFIB = heart ? 1 : 0;
  SOLPTR.IFIBMOD = heart ? 2 : 0;
  HEARTD.INORMALH = heart ? 1 : 0;
  HEARTD.INDMOD16 = heart ? 1 : 0;

  const int64_t np = NP;
  int LID = 0, LCORD = 0;
  RESERV(LID, LMAX, item_count(11 * np), 1, NTOT, IIZLAZ);
  RESERV(LCORD, LMAX, item_count(3 * np), 2, NTOT, IIZLAZ);
  RESERV(ELCTL.LID2, LMAX, item_count(11 * np), 1, NTOT, IIZLAZ);
  CTLBND.NCNORM = 3;
  CTLBND.NDIMH = 3;

  SOLPTR.LFIBDIR =
      reserve_if(SOLPTR.IFIBMOD == 2, LMAX, 3 * np * SOLPTR.NFIB, 2, NTOT, IIZLAZ);
  HEARTD.LNORMH = reserve_if(HEARTD.INORMALH == 1, LMAX, 3 * np, 2, NTOT, IIZLAZ);
  const bool mod16 = HEARTD.INDMOD16 == 1;
  HEARTD.LM16A = reserve_if(mod16, LMAX, 3 * np, 1, NTOT, IIZLAZ);
  HEARTD.LM16B = reserve_if(mod16, LMAX, 3 * np, 1, NTOT, IIZLAZ);
  HEARTD.LM16C = reserve_if(mod16, LMAX, np, 1, NTOT, IIZLAZ);
  HEARTD.LM16D = reserve_if(mod16, LMAX, np, 1, NTOT, IIZLAZ);
  if (mod16) {
    ICLEAR(HEARTD.ITAB20, 20);
    ICLEAR(HEARTD.ITAB60, 60);
  }
  int* solv[5] = {&SOLPTR.LSOLV1, &SOLPTR.LSOLV2, &SOLPTR.LSOLV3, &SOLPTR.LSOLV4,
                  &SOLPTR.LSOLV5};
  for (int* L : solv) {
    RESERV(*L, LMAX, item_count(3 * np), 2, NTOT, IIZLAZ);
    CLEAR(A.reals(*L), 3 * NP);
  }

  int NEQF = 0;
  // Arrays that are not wanted have a pointer but no storage.
  double* fibres = SOLPTR.IFIBMOD == 2 ? A.reals(SOLPTR.LFIBDIR) : nullptr;
  double* normals = HEARTD.INORMALH == 1 ? A.reals(HEARTD.LNORMH) : nullptr;
  NODDAT(A.ints(LID), A.reals(LCORD), A.ints(ELCTL.LID2), fibres, normals, A.ints(HEARTD.LM16A), A.ints(HEARTD.LM16B),
         A.ints(HEARTD.LM16C), A.ints(HEARTD.LM16D), NP, IULAZ, IIZLAZ, ELCTL.INDFL, NEQF,
         ILANG, IPENAL, SOLPTR.NFIB, SOLPTR.IFIBMOD, HEARTD.INORMALH, HEARTD.INDMOD16,
         CTLBND.NCNORM);

  SOLIDMATS(IULAZ, IIZLAZ, LMAX, NTOT);

  int NETIP = 0, NET = 0, INDAX = 0, NP2DMX = 0, MATMODEL = 0;
  double PENALT = 0.0;
  GRPDAT(IULAZ, NETIP, NET, INDAX, NP2DMX, PENALT, IIZLAZ, ILANG, MATMODEL);
  ELGRP.NETIP[1] = NETIP;
  ELGRP.NET[1] = NET;
  ELGRP.MATMODEL[1] = MATMODEL;
  int NDIM = 0, NDES = 0;
  NDESSET(NDIM, NDES, NP2DMX, NETIP);
  // A model that the analysis cannot run is refused before anything is
  // written; a check-only run only reads the cards.
  if (IREST != 0) refuse_unserved_model(dispatch_key(NETIP, NDIM, PENALT), IIZLAZ);

  int LNEL = 0;
  RESERV(LNEL, LMAX, item_count(int64_t{NET} * (NDIM + 1)), 1, NTOT, IIZLAZ);
  ELGRP.LNEL[1] = LNEL;
  ELGRP.IGRSPR[1] = 0;
  ELMCON(A.ints(LNEL), NET, NETIP, NDIM, NP, IULAZ, IIZLAZ, ILANG);
  if (IREST != 0 && NETIP == 3 && ELCTL.INDFL == 3)
    check_solid_codes(A.ints(LNEL), NET, NDIM, A.ints(ELCTL.LID2), NP, IIZLAZ);

  double DENS = 0.0, CONDUC = 0.0, SPECH = 0.0, GX = 0.0, GY = 0.0, AMI = 0.0, BETA = 0.0,
         TETA0 = 0.0;
  int INDAMI = 0;
  FLUMAT(IULAZ, ELCTL.INDFL, DENS, INDAMI, CONDUC, SPECH, GX, GY, AMI, BETA, TETA0, IIZLAZ,
         ILANG);

  int NUMZAD = 0, NUMST = 0;
  ZADCNT(IULAZ, IIZLAZ, ILANG, NUMZAD, NUMST);
  int LNZAD = 0, LZADVR = 0;
  RESERV(LNZAD, LMAX, item_count(3 * int64_t{NUMZAD}), 1, NTOT, IIZLAZ);
  RESERV(LZADVR, LMAX, NUMZAD, 2, NTOT, IIZLAZ);
  if (MBAND == 1) EQNUMG(A.ints(LID), NEQF, NP, PENALT, NETIP);
  std::vector<int> zad_lines;
  PRESVL(A.ints(LNZAD), A.reals(LZADVR), NUMZAD, IULAZ, IIZLAZ, ILANG, NP, zad_lines);

  RESERV(SOLPTR.LSOLEQ, LMAX, item_count(3 * np), 1, NTOT, IIZLAZ);
  RESERV(SOLPTR.LNODFLG, LMAX, NP, 1, NTOT, IIZLAZ);
  IFCSRCH(LMAX, NTOT, NP, NET, NDIM, A.ints(LNEL), A.ints(ELCTL.LID2), A.ints(LID), IIZLAZ);

  double Uo = 0.0, Vo = 0.0, Wo = 0.0, T0 = 0.0;
  INITVL(IULAZ, Uo, Vo, Wo, T0, IIZLAZ, ILANG);
  int NTABFT = 0, MAXTFT = 0;
  TFSIZE(IULAZ, NTABFT, MAXTFT, IIZLAZ, ILANG);
  check_function_numbers(A.ints(LNZAD), NUMZAD, NTABFT, zad_lines, IULAZ);

  int LTABF = 0, LITFMA = 0;
  RESERV(LTABF, LMAX, item_count(2 * int64_t{NTABFT} * MAXTFT), 2, NTOT, IIZLAZ);
  RESERV(LITFMA, LMAX, NTABFT, 1, NTOT, IIZLAZ);
  TFTABL(A.reals(LTABF), A.ints(LITFMA), MAXTFT, NTABFT, IULAZ, IIZLAZ, ILANG);

  int LNGPSI = 0;
  RESERV(LNGPSI, LMAX, item_count(8 * int64_t{NUMST}), 1, NTOT, IIZLAZ);
  TRACTRD(A.ints(LNGPSI), NUMST, IULAZ, IIZLAZ, ILANG, NETIP, NET, NP, A.ints(LNEL), NDIM);

  ENDCRD(IULAZ);
  ZATVOF(0, 0, 0, IIZLAZ);

  TGRAFC(A.reals(LCORD), NP, kGraphicsChannel);
  TGRBFC(A.reals(LCORD), NP, kGraphicsChannel, A.ints(LID));
  UNVELEM(A.ints(LNEL), NDIM, NET, 1, kGraphicsChannel, NETIP, NDIM);

  CHKEND(IREST, IIZLAZ, ILANG);

  int LMAXA = 0, LMHT = 0;
  RESERV(LMAXA, LMAX, NEQF + 1, 1, NTOT, IIZLAZ);
  RESERV(LMHT, LMAX, NEQF + 1, 1, NTOT, IIZLAZ);
  int LIDSPL = LMAX;
  if (CTLGEN.IALE == 1 && CTLGEN.METOD == 2) {
    RESERV(LIDSPL, LMAX, item_count(3 * np), 1, NTOT, IIZLAZ);
    NUMSPLIT(A.ints(LIDSPL), A.ints(LID), NP, NEQF);
  }
  int NWKF = 0;
  const int NDOF = sized_dof_kinds(ELCTL.INDFL);
  if (SOLVCTL.ISYMSK == 1) {
    // The symmetric sizing reads rows of the six counted DOF kinds only.
    std::vector<int32_t> id6(static_cast<size_t>(6 * np));
    for (int I = 1; I <= NP; ++I)
      for (int K = 1; K <= NDOF; ++K) id6[6 * size_t(I - 1) + (K - 1)] = id_word(A.ints(LID), K, I);
    SKYHGT(A.ints(LMAXA), A.ints(LMHT), id6.data(), A.ints(LNEL), NET, NDIM, NEQF, NWKF, 6);
  } else {
    MAXATE(A.ints(LMAXA), A.ints(LMHT), A.ints(LID), A.ints(LNEL), NET, NDIM, NEQF, NWKF, NDOF,
           NDIM + 1, IIZLAZ);
  }
  int LTT1 = 0, LTT10 = 0;
  RESERV(LTT1, LMAX, NEQF, 2, NTOT, IIZLAZ);
  RESERV(LTT10, LMAX, NEQF, 2, NTOT, IIZLAZ);
  int IDPRIT = 0;
  IDPRULE(IDPRIT, PENALT, NETIP, NDIM);

  int LCCORD = 0;
  RESERV(LCCORD, LMAX, item_count(3 * np), 2, NTOT, IIZLAZ);
  const int LSPAR1 = LMAX;
  int LINDEL = 0, LNDVEC = 0, LGNODE = 0;
  RESERV(LINDEL, LMAX, NP, 1, NTOT, IIZLAZ);
  RESERV(LNDVEC, LMAX, item_count(np * NETIP), 2, NTOT, IIZLAZ);
  RESERV(LGNODE, LMAX, item_count(22 * np), 2, NTOT, IIZLAZ);
  SOLPTR.LNDVEC = LNDVEC;
  SOLPTR.LGNODE = LGNODE;

  int KKORAK = 0;
  double VVREME = 0.0;
  INITUNV(A.reals(LCORD), A.reals(LCCORD), A.ints(LNEL), A.reals(LTT1), A.ints(LINDEL),
          A.reals(LNDVEC), NET, NP, NEQF, NDIM, KKORAK, VVREME, NETIP, A.reals(LGNODE),
          A.ints(LID));

  const int32_t ivals[kIparSlots] = {
      LVREME, LNTABF, LID,    LCORD,  LNEL,   LNZAD,  LZADVR,  LTABF,  LITFMA, LNGPSI,
      LMAXA,  LMHT,   LTT1,   LTT10,  LCCORD, LSPAR1, LSPAR1,  LSPAR1, LSPAR1, LINDEL,
      LNDVEC, LMAX,   NTOT,   MAXIT,  NETIP,  IULAZ,  IIZLAZ,  INDAMI, NUMZAD, NP,
      NDIM,   NUMST,  NEQF,   NWKF,   NET,    NPER,   NTABFT,  NDES,   IDPRIT, IFORM,
      NSTAC,  INDAX,  KKORAK, IPENAL, LIDSPL, LGNODE};
  const double rvals[kRparSlots] = {DENS, SPECH, CONDUC, EPSTR,  AMI,   BETA,
                                    TETA0, GX,   GY,     PENALT, VVREME};
  PARSTORE(IPAR, RPAR, ivals, rvals);
}

}  // namespace zirf
