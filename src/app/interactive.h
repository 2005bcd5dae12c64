#ifndef VORDANE_APP_INTERACTIVE_H_
#define VORDANE_APP_INTERACTIVE_H_

#include "app/options.h"

namespace vordane {

// The interactive program in this terminal, from start-up to its end.
// Returns the exit status: 0 at the normal end; 1 after a failure report,
// or when the terminal cannot be used (one line on standard error); 128 +
// the signal's number when SIGINT, SIGTERM, SIGHUP or SIGQUIT stopped it.
int RunInteractive(const Options& options);

}  // namespace vordane

#endif  // VORDANE_APP_INTERACTIVE_H_
