#include "app/serve_command.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace vordane {
namespace {

constexpr const char* kModuleName = "vordane-serve.so";
using ServeEntry = int (*)(const ServeCommand*);

// Where the server module may be: beside the program itself (the build
// folder, or an installed bin folder with it), then the folder the build
// was configured to install it in.
std::vector<std::filesystem::path> ModuleCandidates() {
  std::vector<std::filesystem::path> candidates;
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    candidates.push_back(program.parent_path() / kModuleName);
    candidates.push_back(program.parent_path() / ".." / "lib" / "vordane" / kModuleName);
  }
  candidates.push_back(std::filesystem::path(VORDANE_MODULE_DIR) / kModuleName);
  return candidates;
}

}  // namespace

int RunServeCommand(const ServeCommand& serve) {
  std::string reasons;
  for (const std::filesystem::path& candidate : ModuleCandidates()) {
    std::error_code error;
    if (!std::filesystem::exists(candidate, error)) continue;
    // Loaded for the rest of the process: the server runs until it ends.
    void* module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      reasons = dlerror();
      continue;
    }
    const auto entry = reinterpret_cast<ServeEntry>(dlsym(module, "VordaneServe"));
    if (entry == nullptr) {
      reasons = candidate.string() + ": no entry point";
      continue;
    }
    return entry(&serve);
  }
  std::fprintf(stderr, "vordane serve: the web server module %s cannot be loaded%s%s\n",
               kModuleName, reasons.empty() ? " (not found beside the program)" : ": ",
               reasons.c_str());
  return 1;
}

}  // namespace vordane
