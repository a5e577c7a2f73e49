/*
 * Holds the two shared kinematics records and registers their reset during static initialization.
 */
#include "elements/tet_kinematics.h"

#include "common/records.h"

namespace zirf {

ElKin ELKIN;
SolKin SOLKIN;

void reset_kinematics() {
  ELKIN = {};
  SOLKIN = {};
}

namespace {
[[maybe_unused]] const bool kReset = register_reset(reset_kinematics);
}  // namespace

}  // namespace zirf
