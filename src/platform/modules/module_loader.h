#ifndef VORDANE_PLATFORM_MODULES_MODULE_LOADER_H_
#define VORDANE_PLATFORM_MODULES_MODULE_LOADER_H_

#include <string>
#include <string_view>

namespace vordane {

// The program's modules (vordane-pdf.so, vordane-serve.so): parts that
// bring heavy libraries (cairo and HarfBuzz, cpp-httplib and OpenSSL), loaded
// only by the run that needs them. Each exports one symbol, a function that
// returns its table: plain data whose first member is the table's ABI
// number, then its entry points. Program and modules are built from the same
// sources by the same compiler, so the types the entry points take cross
// between them; a module of another build has another ABI number and is
// refused rather than called.

// A module, once loaded: its table, or the reason there is none.
struct LoadedModule {
  const void* table = nullptr;
  std::string error;
};

// Loads the module file `file_name` once for the run (later calls give the
// first outcome): from the program's own folder (a build tree; a test
// program in build/tests finds it in the folder above), then from
// ../lib/vordane beside it and the folder the build was configured to
// install modules in (an installed tree). `entry` is its one exported
// symbol; a table whose first int is not `abi` is refused.
const LoadedModule& LoadModule(std::string_view file_name, const char* entry, int abi);

}  // namespace vordane

#endif  // VORDANE_PLATFORM_MODULES_MODULE_LOADER_H_
