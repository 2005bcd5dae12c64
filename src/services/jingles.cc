#include "services/jingles.h"

namespace vordane {

// Stands in until the tune player exists: the jingle is silent and instant.
void PlayJingle(Machine& machine) { (void)machine; }

}  // namespace vordane
