#include "elements/tet_kinematics.h"

namespace zirf {

ElKin ELKIN;
SolKin SOLKIN;

void reset_kinematics() {
  ELKIN = {};
  SOLKIN = {};
}

}  // namespace zirf
