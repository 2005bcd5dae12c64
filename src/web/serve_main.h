#ifndef VORDANE_WEB_SERVE_MAIN_H_
#define VORDANE_WEB_SERVE_MAIN_H_

#include "app/serve_options.h"

namespace vordane {

// The whole of `vordane serve` once its options are parsed: reads CDE.DAT
// here if there is one, binds, prints the address line, serves until
// SIGINT or SIGTERM. Returns the exit status (0 after a stop by signal, 1
// when the address cannot be had or CDE.DAT cannot be read).
int ServeUntilStopped(const ServeCommand& serve);

// The server lives in a module of its own (vordane-serve.so), which the
// program loads only for `vordane serve` (platform/modules/module_loader.h):
// the HTTP library and what it brings (OpenSSL, zlib, brotli) cost every
// other start of the program several milliseconds. The module hands the
// program this table.
struct ServeModule {
  int abi = 0;  // kServeModuleAbi of the module's build
  int (*serve_until_stopped)(const ServeCommand& serve);
};

// Changes whenever ServeModule or a type it passes changes.
inline constexpr int kServeModuleAbi = 1;

// The module's one exported symbol.
inline constexpr const char* kServeModuleEntry = "vordane_serve_module";

}  // namespace vordane

#endif  // VORDANE_WEB_SERVE_MAIN_H_
