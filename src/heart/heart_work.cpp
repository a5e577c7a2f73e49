#include "heart/heart_work.h"

namespace zirf {

HolzWrk HOLZWRK;

}  // namespace zirf
