#ifndef VORDANE_APP_SERVE_COMMAND_H_
#define VORDANE_APP_SERVE_COMMAND_H_

#include "app/serve_options.h"

namespace vordane {

// `vordane serve`: serves the web page until SIGINT or SIGTERM, after
// printing the address to open. The heading of the sheets is that of
// CDE.DAT in the current folder when there is one. Returns the exit status:
// 0 after a stop by signal, 1 when the address cannot be had, CDE.DAT
// cannot be read or the server module (vordane-serve.so, beside the
// program) cannot be loaded.
int RunServeCommand(const ServeCommand& serve);

}  // namespace vordane

#endif  // VORDANE_APP_SERVE_COMMAND_H_
