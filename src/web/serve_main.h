#ifndef VORDANE_WEB_SERVE_MAIN_H_
#define VORDANE_WEB_SERVE_MAIN_H_

#include "app/serve_options.h"

namespace vordane {

// The whole of `vordane serve` once its options are parsed: reads CDE.DAT
// here if there is one, binds, prints the address line, serves until
// SIGINT or SIGTERM. Returns the exit status (0 after a stop by signal, 1
// when the address cannot be had or CDE.DAT cannot be read).
int ServeUntilStopped(const ServeCommand& serve);

}  // namespace vordane

// The entry point of the server module (vordane-serve.so), which the
// program loads only for `vordane serve`: the HTTP library and what it
// brings (OpenSSL, zlib, brotli) cost every other start of the program
// several milliseconds.
extern "C" int VordaneServe(const vordane::ServeCommand* serve);

#endif  // VORDANE_WEB_SERVE_MAIN_H_
