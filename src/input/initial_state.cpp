#include "input/initial_state.h"

#include <string>

#include "common/array_utils.h"
#include "common/card.h"
#include "common/card_places.h"
#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "elements/hex_face.h"
#include "input/card_reader.h"
#include "input/dialogue_files.h"
#include "input/node_cards.h"

namespace zirf {
namespace {

// Adds one to INDEL of the four nodes of every face of the element's first
// eight node words whose nodes are all wall nodes (no velocity equation).
void count_wall_faces(const int32_t* row, int NDIM, const int32_t* ID, int32_t* INDEL) {
  bool wall[9] = {};
  for (int k = 1; k <= 8 && k <= NDIM; ++k) {
    const int n = row[k - 1];
    wall[k] = n != 0 && id_word(ID, 1, n) == 0 && id_word(ID, 2, n) == 0 && id_word(ID, 3, n) == 0;
  }
  for (const auto& face : HEX_FACES) {
    if (!(wall[face[0]] && wall[face[1]] && wall[face[2]] && wall[face[3]])) continue;
    for (int k : face) ++INDEL[row[k - 1] - 1];
  }
}

}  // namespace

void INITUNV(const double* CORD, double* CCORD, const int32_t* NEL, double* TT1, int32_t* INDEL,
             double* VNDVEC, int NET, int NP, int NEQF, int NDIM, int& KKORAK, double& VVREME,
             int NETIP, double* GNODE, const int32_t* ID) {
  KKORAK = 0;
  VVREME = 0.0;
  if (NETIP > 0) CLEAR(VNDVEC, NP * NETIP);
  for (int I = 1; I <= NP; ++I) {
    INDEL[I - 1] = 0;
    for (int K = 1; K <= 6; ++K) node_value(GNODE, 1, K, I) = node_value(GNODE, 2, K, I) = 0.0;
    for (int c = 0; c < 3; ++c) CCORD[3 * int64_t{I - 1} + c] = CORD[3 * int64_t{I - 1} + c];
  }
  const int64_t NROW = NDIM + 1;
  for (int e = 1; e <= NET; ++e) {
    const int32_t* row = NEL + NROW * (e - 1);
    if (NETIP == 3) {
      if (NDIM >= 4 && row[4] != 0) count_wall_faces(row, NDIM, ID, INDEL);
    } else {
      for (int k = 0; k < NDIM; ++k)
        if (row[k] != 0) ++INDEL[row[k] - 1];
    }
  }
  if (NETIP != 3)
    for (int e = 1; e <= NET; ++e) count_wall_faces(NEL + NROW * (e - 1), NDIM, ID, INDEL);
  CLEAR(TT1, NEQF);
  if (RSTDAT.INITST == 1) INITRD(GNODE, NP, RSTDAT.TINIT);
}

void INITRD(double* GNODE, int NP, double& TIME) {
  if (const std::string why = open_readable(kInitialChannel, kInitialStateFile); !why.empty()) {
    fline(console(), {"CANNOT OPEN INITIAL STATE FILE \"", kInitialStateFile, "\": ", why});
    // The user asked for the file without perhaps meaning to: say where.
    if (const CardPlace c = named_card("restart card"); c.line > 0)
      fline(console(), {"*** INITST = 1 ON THE RESTART CARD (file " + c.file + ", line " +
                        std::to_string(c.line) +
                        ") READS IT FROM THE WORKING FOLDER; GIVE INITST 0 TO START FROM REST"});
    stop_run(kStopInput);
  }
  Card card;
  read_record(card, kInitialChannel, "the time of the initial state");
  lread_card(card, {&TIME});
  for (int i = 1; i <= NP; ++i) {
    int N = 0;
    double V = 0.0;
    read_record(card, kInitialChannel, {"the node number of initial value", i, NP});
    fread_card(card, "(I10)", {&N});
    check_range(card, "node number", N, 1, NP);
    read_record(card, kInitialChannel, {"the temperature of initial value", i, NP});
    lread_card(card, {&V});
    node_value(GNODE, 1, 5, N) = node_value(GNODE, 2, 5, N) = V;
  }
  close_chan(kInitialChannel);
}

}  // namespace zirf
