/*
 * Both directions of the exchange start from the pair list that read_pairs loads into newly
 * reserved work-array space. WRZFLUID sends NDVEC values out through WRZFLUIDL, while IFCMOTION
 * reads a stored solution and overwrites coordinates and, in a transient run, node values in
 * place. Sizes and record positions come from the shared WRKFILE, and the file reads advance its
 * IRECNO, so their order matters.
 */
#include "solid/interface_files.h"

#include <algorithm>
#include <istream>
#include <string>
#include <vector>

#include "common/array_files.h"
#include "common/array_utils.h"
#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/node_rows.h"
#include "common/parameter_slots.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "common/work_array.h"

namespace zirf {

namespace {

// The NIFC pairs of the node-matching file, read from its start into the
// work array at L (one 8-byte item per pair: I1 in its first 4-byte word,
// I2 in its second).
std::vector<IfcPair> read_pairs(int L, int NIFC) {
  // The clear comes before the seek because seekg fails on a stream whose failbit is still set, as
  // after an earlier read past the end.
  if (std::istream* is = in_chan(kMatchChan)) {
    is->clear();
    is->seekg(0);
  }
  READD(A.reals(L), NIFC, kMatchChan);
  // The list is read as reals but used as integer words: pair j = 1 lies in words 2 and 3. A
  // negative NIFC gives an empty vector.
  const int32_t* words = A.ints(L);
  std::vector<IfcPair> pairs(static_cast<size_t>(std::max(NIFC, 0)));
  for (size_t j = 0; j < pairs.size(); ++j) pairs[j] = {words[2 * j], words[2 * j + 1]};
  return pairs;
}

[[noreturn]] void stop_on(const std::string& what) {
  fline(console(), {what});
  stop_run(kStopInput);
}

}  // namespace

void zfluid_pair_forces(const double* NDVEC, int NETIP, int I2, double F[3]) {
  // I2 counts from 1: with NETIP = 2 and I2 = 3 the values start at NDVEC[4], and F[2] is 0.
  for (int k = 0; k < 3; ++k) F[k] = k < NETIP ? NDVEC[int64_t{NETIP} * (I2 - 1) + k] : 0.0;
}

void WRZFLUIDL(const IfcPair* LIST, int NIFC, const double* NDVEC, int NETIP) {
  if (!open_output(kZfluidChan, kZfluidName)) stop_on(std::string("CANNOT OPEN ") + kZfluidName);
  fwrite(kZfluidChan, "(I5)", {NIFC});
  for (int j = 0; j < NIFC; ++j) {
    double F[3];
    zfluid_pair_forces(NDVEC, NETIP, LIST[j].I2, F);
    fwrite(kZfluidChan, kZfluidLine, {LIST[j].I1, F[0], F[1], F[2]});
  }
  close_chan(kZfluidChan);
}

void WRZFLUID(double* NDVEC, int /*NP*/, int NETIP, int& LMAX, int NTOT, int IUNIT) {
  const int NIFC = WRKFILE.NMATCH;
  int L = 0;
  RESERV(L, LMAX, NIFC, 2, NTOT, IUNIT);
  WRZFLUIDL(read_pairs(L, NIFC).data(), NIFC, NDVEC, NETIP);
}

void IFCMOTION(const int32_t* IPAR, int& LMAX, double* GNODE, int NETIP, int NSTAC, double /*DT*/,
               double* CCORD, int /*NP*/) {
  const int NTOTW = IPAR[NTOT - 1], LIST = IPAR[IIZLAZ - 1];
  const double* CORD = A.reals(IPAR[LCORD - 1]);
  const int NIFC = WRKFILE.NMATCH, G = WRKFILE.NITEMS, M = WRKFILE.NPWRK, P = WRKFILE.IBLOCK;
  int LLIST = 0, LVS = 0, LDS = 0, LT = 0, LXP = 0;
  RESERV(LLIST, LMAX, NIFC, 2, NTOTW, LIST);
  RESERV(LVS, LMAX, G, 2, NTOTW, LIST);
  RESERV(LDS, LMAX, G, 2, NTOTW, LIST);
  double* VS = A.reals(LVS);
  double* DS = A.reals(LDS);
  CLEAR(VS, G);
  CLEAR(DS, G);
  const std::vector<IfcPair> pairs = read_pairs(LLIST, NIFC);
  RESERV(LT, LMAX, 6 * M, 1, NTOTW, LIST);
  RESERV(LXP, LMAX, 3 * M, 2, NTOTW, LIST);
  const int32_t* T = A.ints(LT);

  auto first_record = [P](int k) { return A.word(int64_t{k} * P); };
  int& IRECNO = WRKFILE.IRECNO;
  IRECNO = first_record(1) - 1;
  READDD(A.reals(LXP), 3 * M, WRKFILE.IDIRU, IRECNO, WRKFILE.LRECL);
  // No new IRECNO is set here: the table is read from where the read of the points left off, so
  // the two reads must stay in this order.
  IREADD(A.ints(LT), 6 * M, WRKFILE.IDIRU, IRECNO, WRKFILE.LRECL);
  IRECNO = first_record(55) - 1;
  if (IRECNO > 0) READDD(VS, G, WRKFILE.IDIRU, IRECNO, WRKFILE.LRECL);
  IRECNO = first_record(WRKFILE.IBSW == 0 ? 87 : NSTAC != 0 ? 52 : 59) - 1;
  if (IRECNO > 0) READDD(DS, G, WRKFILE.IDIRU, IRECNO, WRKFILE.LRECL);

  // T is stored by columns of M rows, so a pair index above M would pick up an entry of the next
  // component's column.
  if (NIFC > M)
    stop_on(" IFCMOTION: THE STORED INTERFACE TABLE HAS " + std::to_string(M) + " ROWS FOR " +
            std::to_string(NIFC) + " INTERFACE PAIRS");
  for (int j = 1; j <= NIFC; ++j) {
    const int U = pairs[j - 1].I2;
    for (int k = 1; k <= NETIP && k <= 3; ++k) {
      const int eq = T[(k - 1) * int64_t{M} + (j - 1)];
      if (eq < 0 || eq > G)
        stop_on(" IFCMOTION: INTERFACE PAIR " + std::to_string(j) + " NAMES EQUATION " +
                std::to_string(eq) + " OF A STORED SOLUTION OF " + std::to_string(G));
      // The displacement is added to CORD, not to the current CCORD, so repeating the call with
      // the same store doesn't accumulate motion. If two pairs share I2, the later one wins.
      XYZ(CCORD, k, U) = XYZ(CORD, k, U) + (eq > 0 ? DS[eq - 1] : 0.0);
      if (NSTAC == 0) CURVAL(GNODE, k, U) = eq > 0 ? VS[eq - 1] : 0.0;
    }
  }
}

}  // namespace zirf
