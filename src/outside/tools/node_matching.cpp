/*
 * Finds which fluid nodes lie at solid nodes and hands the pairs on as an interface list. NODMATCH
 * lays out one work array as codes, coordinates and fluid image, fills it from two inputs, and
 * finds the fluid arrays through word indices stored in the image itself. Those indices are
 * shifted and bounds-checked before they are used as addresses. Both meshes are then listed,
 * IFCMATCH supplies the pairs, and the list is written once they have passed their check.
 */
#include "outside/tools/node_matching.h"

#include <bit>
#include <cmath>
#include <istream>
#include <limits>
#include <string>
#include <vector>

#include "common/array_files.h"
#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/node_rows.h"
#include "common/parameter_slots.h"
#include "common/records.h"
#include "common/work_array.h"
#include "outside/common/array_records.h"
#include "outside/common/work_array_limit.h"
#include "outside/solid/interface_exchange.h"
#include "outside/tools/tool_outputs.h"
#include "solid/interface_files.h"
#include "tools/tool_checks.h"

namespace zirf {

namespace {

constexpr int kSolidCheck = 64, kFluidCheck = 63;
constexpr const char* kRoutine = "NODMATCH";

// Stops unless words FIRST..FIRST + COUNT - 1 lie in the image [LF, END].
void inside_image(int IFLU, const char* word, int64_t value, int64_t first, int64_t count,
                  int64_t LF, int64_t END) {
  // A count of 0 passes even with FIRST at END + 1, so an image without nodes is accepted; a
  // negative count stops the run.
  if (count >= 0 && first >= LF && first + count - 1 <= END) return;
  tool_refuse(kRoutine, "fluid image on channel " + std::to_string(IFLU) + ": " + word + " = " +
                            std::to_string(value) + " puts its " + std::to_string(count) +
                            " words outside the image");
}

bool coincide(const double* solid, int NPS, int s, const double* fluid, int k) {
  // The solid coordinates lie in columns of NPS, the fluid ones three per node. The negated
  // comparison makes a NaN count as not coincident.
  for (int a = 0; a < 3; ++a)
    if (!(std::fabs(solid[int64_t{a} * NPS + (s - 1)] - XYZ(fluid, a + 1, k)) < 1.0E-10))
      return false;
  return true;
}

void open_check(int channel, const char* name) { tool_open(kRoutine, channel, name); }

}  // namespace

void IPARGET(const int32_t* IPAR, int& lid, int& lcord, int& npt) {
  lid = IPAR[LID - 1];
  lcord = IPAR[LCORD - 1];
  npt = IPAR[NPT - 1];
}

void NODCHECK(int CHANNEL, const double* CORD, const int32_t* ICODE, int NPS) {
  open_check(CHANNEL, "CHECK");
  for (int s = 1; s <= NPS; ++s) {
    auto code = [&](int c) { return ICODE[int64_t{c - 1} * NPS + (s - 1)]; };
    auto x = [&](int a) { return CORD[int64_t{a - 1} * NPS + (s - 1)]; };
    fwrite(CHANNEL, "(I5,1X,6I5,3F10.3)",
           {s, code(1), code(2), code(3), code(4), code(5), code(6), x(1), x(2), x(3)});
  }
  close_chan(CHANNEL);
}

void NODCHECKF(int CHANNEL, const double* CORD, const int32_t* ID, int NPT) {
  open_check(CHANNEL, "CHECKF");
  for (int k = 1; k <= NPT; ++k)
    fwrite(CHANNEL, "(I5,1X,5I5,3F10.3)",
           {k, IDROW(ID, 1, k), IDROW(ID, 2, k), IDROW(ID, 3, k), IDROW(ID, 4, k), IDROW(ID, 5, k),
            XYZ(CORD, 1, k), XYZ(CORD, 2, k), XYZ(CORD, 3, k)});
  close_chan(CHANNEL);
}

void NODMATCH(const int32_t* IRECT, int L, int IFLU, int NFI) {
  WRKFILE.IMATU = kMatchChan;
  WRKFILE.NMATCH = 0;
  const int NPS = std::max(WRKFILE.NPWRK, 0);
  if (L < 1) tool_refuse(kRoutine, "start word " + std::to_string(L));
  if (NFI < 0) tool_refuse(kRoutine, "fluid image of " + std::to_string(NFI) + " items");

  // Codes at L, coordinates at the next odd word, the image after them.
  const int64_t LC = L + 6 * int64_t{NPS} + ((L + 6 * int64_t{NPS}) % 2 == 0);
  // LC is odd, so LF is odd too, and reals start on odd words. With L = 2 and NPS = 3 the codes
  // fill words 2-19, LC moves from 20 to 21 and LF is 39.
  const int64_t LF = LC + 6 * int64_t{NPS};
  const int64_t END = LF + 2 * int64_t{NFI} - 1;
  if (END > A.size())
    MEMTEST(static_cast<int>(std::min<int64_t>(END, std::numeric_limits<int>::max())),
            static_cast<int>(A.size()), kListingChannel);

  WRKFILE.IRECNO = IRECT[WRKFILE.IBLOCK - 1] - 1;
  READDD(A.reals(LC), 3 * NPS, WRKFILE.IDIRU, WRKFILE.IRECNO, WRKFILE.LRECL);
  IREADD(A.ints(L), 6 * NPS, WRKFILE.IDIRU, WRKFILE.IRECNO, WRKFILE.LRECL);
  // Clearing comes first because seekg fails while the stream's fail bit is set.
  if (std::istream* is = in_chan(IFLU)) {
    is->clear();
    is->seekg(0);
  }
  READD(A.reals(LF), NFI, IFLU);

  // Word indices of the image count from word L of the run that wrote it.
  const int64_t shift = LF - L;
  if (END < LF + 2)
    tool_refuse(kRoutine, "fluid image on channel " + std::to_string(IFLU) + " has no third word");
  // If L is 1 and LF is 37, the shift is 36, and a stored index of 101 means word 137 here.
  const int64_t ipar = A.word(LF + 2) + shift;
  inside_image(IFLU, "IPAR word", A.word(LF + 2), ipar, kIparSlots, LF, END);
  int lid = 0, lcord = 0, npt = 0;
  IPARGET(A.ints(ipar), lid, lcord, npt);
  if (npt < 0)
    tool_refuse(kRoutine, "fluid image on channel " + std::to_string(IFLU) +
                              ": NPT = " + std::to_string(npt));
  // An ID row takes 11 words; a node's three reals take 6.
  inside_image(IFLU, "LID", lid, lid + shift, 11 * int64_t{npt}, LF, END);
  inside_image(IFLU, "LCORD", lcord, lcord + shift, 6 * int64_t{npt}, LF, END);
  if ((lcord + shift) % 2 == 0)
    tool_refuse(kRoutine, "fluid image on channel " + std::to_string(IFLU) + ": LCORD = " +
                              std::to_string(lcord) + " is not the odd word of an array of reals");
  const double* solid = A.reals(LC);
  const double* fluid = A.reals(lcord + shift);

  NODCHECK(kSolidCheck, solid, A.ints(L), NPS);
  NODCHECKF(kFluidCheck, fluid, A.ints(lid + shift), npt);

  const std::vector<IfcPair> pairs = IFCMATCH(solid, fluid, NPS, npt);
  const int count = static_cast<int>(pairs.size());
  // Position j must itself be the solid node number. If solid nodes 1, 2 and 4 match, the third
  // pair's fluid node lies at node 4 rather than 3, and the run stops.
  for (int j = 1; j <= count; ++j)
    if (j > NPS || !coincide(solid, NPS, j, fluid, pairs[j - 1].I2))
      tool_refuse(kRoutine, "match " + std::to_string(j) + " is fluid node " +
                                std::to_string(pairs[j - 1].I2) +
                                ", which does not lie at solid node " + std::to_string(j) +
                                ": the interface readers pair match j with solid node j; no "
                                "interface list is written");

  // Set only after the checks, so a refused match leaves the 0 stored at the start.
  WRKFILE.NMATCH = count;
  tool_open(kRoutine, kMatchChan, "ZIZIRI");
  if (count >= 1) {
    // I1 goes into the low 32 bits and I2 into the high 32 of one 8-byte item: the pair 1, 5
    // becomes 0x0000000500000001. Casting through uint32_t keeps a sign from spreading into the
    // other half.
    std::vector<double> items(count);
    for (int j = 0; j < count; ++j)
      items[j] =
          std::bit_cast<double>(static_cast<uint64_t>(static_cast<uint32_t>(pairs[j].I1)) |
                                static_cast<uint64_t>(static_cast<uint32_t>(pairs[j].I2)) << 32);
    WRITED(items.data(), count, kMatchChan);
  }
  // The interface readers rewind the channel and read it back.
  close_chan(kMatchChan);
  if (!open_input(kMatchChan, "ZIZIRI")) tool_refuse(kRoutine, "cannot read back \"ZIZIRI\"", 1);
}

}  // namespace zirf
