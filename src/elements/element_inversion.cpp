#include "elements/element_inversion.h"

namespace zirf {
namespace {

InvertedElement& noted() {
  static InvertedElement e;
  return e;
}

}  // namespace

void note_inverted_element(int IEL, double DET) {
  if (noted().IEL == 0) noted() = {IEL, DET};
}

InvertedElement take_inverted_element() {
  const InvertedElement e = noted();
  noted() = {};
  return e;
}

}  // namespace zirf
