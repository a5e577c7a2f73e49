/*
 * Defines the shared scratch record and registers a callback that zeroes it.
 */
#include "heart/heart_work.h"

#include "common/records.h"

namespace zirf {

HolzWrk HOLZWRK;

namespace {
[[maybe_unused]] const bool kReset = register_reset([] { HOLZWRK = {}; });
}  // namespace

}  // namespace zirf
