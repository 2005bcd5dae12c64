/*
 * Loads the web server from its module when the command runs, and returns the result of the
 * module's serving function as the exit status.
 */
#include "app/serve_command.h"

#include <cstdio>

#include "platform/modules/module_loader.h"
#include "web/serve_main.h"

namespace vordane {

int RunServeCommand(const ServeCommand& serve) {
  const LoadedModule& loaded = LoadModule("vordane-serve.so", kServeModuleEntry, kServeModuleAbi);
  if (loaded.table == nullptr) {
    std::fprintf(stderr,
                 "vordane serve: the web server module vordane-serve.so cannot be loaded: %s\n",
                 loaded.error.c_str());
    return 1;
  }
  // The table is untyped: this cast must match the entry requested above.
  return static_cast<const ServeModule*>(loaded.table)->serve_until_stopped(serve);
}

}  // namespace vordane
