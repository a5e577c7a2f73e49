/*
 * Checks the load words that follow the nodes on a boundary card against what the assembling loop
 * accepts. NETIP and the loop together select the rule: a time function number, a word that must
 * be 0, or a 0-or-1 indicator. The first offending word is returned with its name, value and
 * reason; an empty result means no objection.
 */
#include "input/face_load_words.h"

namespace zirf {
namespace {

// Zero passes as "no load", so with NTABFT = 3 the values 0 to 3 are accepted and -1 or 4 is
// refused.
std::optional<LoadWordFault> function_fault(int fn, const char* load, int NTABFT) {
  if (fn >= 0 && fn <= NTABFT) return std::nullopt;
  const std::string range = NTABFT == 0
                                ? "the deck has no time function (NTABFT = 0)"
                                : "the deck has the time functions 1.." + std::to_string(NTABFT);
  return LoadWordFault{std::string("time function IND1 of the ") + load, fn,
                       "names no function of the deck: " + range + ", and 0 gives no " + load};
}

}  // namespace

std::optional<LoadWordFault> load_word_fault(const int32_t* REC, int NETIP, ElementLoop loop,
                                             int NTABFT) {
  // A side has two nodes after the element number, which puts IND1 at REC[3]; the four nodes of a
  // face move it to REC[5].
  if (NETIP == 2 && loop == ElementLoop::COUP2D)
    return function_fault(REC[3], "heat flux through the side", NTABFT);
  if (NETIP == 2 && loop == ElementLoop::SPLIT2D)
    for (int k = 0; k < 2; ++k)
      if (REC[3 + k] != 0)
        return LoadWordFault{"load word IND" + std::to_string(k + 1), REC[3 + k],
                             "asks for a load the split-step scheme (METOD 2) does not give: its "
                             "planar loop loads no side; drive the flow by prescribed values or "
                             "a body force, and leave IND1 and IND2 0 (or give NUMST 0)"};
  if (NETIP != 3) return std::nullopt;
  if (loop == ElementLoop::FLUHEX8 || loop == ElementLoop::FLUHEX9)
    return function_fault(REC[5], "pressure on the face", NTABFT);
  if (loop == ElementLoop::FLUHEXALE || loop == ElementLoop::FLUSPLIT3D)
    for (int k = 0; k < 3; ++k)
      if (REC[5 + k] != 0 && REC[5 + k] != 1)
        return LoadWordFault{"direction indicator IND" + std::to_string(k + 1), REC[5 + k],
                             "is neither 0 nor 1: the moving-mesh and split-step loops load the "
                             "face with a unit load along its outward normal in each direction "
                             "whose indicator is 1"};
  // Other loops on faces end here, their words accepted as they stand.
  return std::nullopt;
}

}  // namespace zirf
