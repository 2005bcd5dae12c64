#ifndef VORDANE_SERVICES_JINGLES_H_
#define VORDANE_SERVICES_JINGLES_H_

#include "services/machine.h"

namespace vordane {

// Plays one of the five jingles, chosen at random, and returns when it has
// ended.
void PlayJingle(Machine& machine);

}  // namespace vordane

#endif  // VORDANE_SERVICES_JINGLES_H_
