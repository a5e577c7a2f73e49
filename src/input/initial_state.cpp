#include "input/initial_state.h"

#include <istream>
#include <string>
#include <vector>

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

// The values of a free-format line (a slash ends them).
int value_count(const std::string& text) {
  int n = 0;
  bool in_value = false;
  for (const char c : text) {
    if (c == '/') break;
    const bool sep = c == ' ' || c == ',' || c == '\t' || c == '\r';
    if (!sep && !in_value) ++n;
    in_value = !sep;
  }
  return n;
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
  if (RSTDAT.INITST == 1) INITRD(GNODE, NP, RSTDAT.TINIT, &RSTDAT.KSTATE);
}

void INITRD(double* GNODE, int NP, double& TIME, int* STEPS) {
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
  read_record(card, kInitialChannel, "the time of the initial state and the steps made by then");
  int steps = -1;
  if (value_count(card.text) >= 2) {
    lread_card(card, {&TIME, &steps});
    check_range(card, "the step count of the initial state", steps, 0, kMaxSteps);
  } else {
    lread_card(card, {&TIME});
  }
  if (STEPS != nullptr) *STEPS = steps;
  // The line of each node's number: a node given twice leaves another
  // without its value, which the run would start at 0. The file is read to
  // its NP-th pair first, so that the refusal can name the node it leaves out.
  std::vector<int> given(NP + 1, 0);
  int again = 0, again_line = 0, first_line = 0;
  for (int i = 1; i <= NP; ++i) {
    int N = 0;
    double V = 0.0;
    read_record(card, kInitialChannel, {"the node number of initial value", i, NP});
    fread_card(card, "(I10)", {&N});
    check_range(card, "node number", N, 1, NP);
    if (given[N] != 0 && again == 0) again = N, again_line = card.line, first_line = given[N];
    given[N] = card.line;
    read_record(card, kInitialChannel, {"the temperature of initial value", i, NP});
    lread_card(card, {&V});
    node_value(GNODE, 1, 5, N) = node_value(GNODE, 2, 5, N) = V;
  }
  if (again != 0) {
    int missing = 1;
    while (given[missing] != 0) ++missing;
    refuse_at(chan_name(kInitialChannel), again_line,
              "node " + std::to_string(again) + " is given again (first on line " +
                  std::to_string(first_line) + "), so node " + std::to_string(missing) +
                  " is missing: the file gives every node of the mesh (NP = " + std::to_string(NP) +
                  ") once, each number with its temperature on the line after it");
  }
  // Records past the mesh's nodes are a file of another mesh: their nodes
  // would be dropped without a word.
  if (std::istream* in = in_chan(kInitialChannel)) {
    int& line = chan_line(kInitialChannel);
    for (std::string raw; std::getline(*in, raw);) {
      ++line;
      if (raw.find_first_not_of(" \t\r") == std::string::npos) continue;
      refuse_at(chan_name(kInitialChannel), line,
                "a record past the pairs of the mesh's " + std::to_string(NP) +
                    " nodes: the file gives more nodes than the mesh has, as a file written "
                    "for another mesh does; give every node of this mesh once and no other");
    }
  }
  close_chan(kInitialChannel);
}

}  // namespace zirf
