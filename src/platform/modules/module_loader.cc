#include "platform/modules/module_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <vector>

#include "platform/files/program_folder.h"

#ifndef VORDANE_MODULE_DIR
#define VORDANE_MODULE_DIR "/usr/local/lib/vordane"
#endif

namespace vordane {

const LoadedModule& LoadModule(std::string_view file_name, const char* entry, int abi) {
  static std::mutex mutex;
  static std::map<std::string, LoadedModule, std::less<>> loaded;
  const std::lock_guard<std::mutex> lock(mutex);
  if (const auto known = loaded.find(file_name); known != loaded.end()) return known->second;
  LoadedModule& module = loaded[std::string(file_name)];
  const std::string name(file_name);
  const std::string folder = ProgramFolder();
  std::vector<std::string> candidates;
  if (!folder.empty()) {
    candidates = {folder + "/" + name, folder + "/../" + name, folder + "/../lib/vordane/" + name};
  }
  candidates.push_back(std::string(VORDANE_MODULE_DIR) + "/" + name);
  for (const std::string& candidate : candidates) {
    if (access(candidate.c_str(), F_OK) != 0) continue;
    // Loaded for the rest of the run: its code may run until the end.
    void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      const char* why = dlerror();
      module.error = why != nullptr ? why : candidate;
      return module;
    }
    using Entry = const void* (*)();
    const auto get = reinterpret_cast<Entry>(dlsym(handle, entry));
    const void* table = get != nullptr ? get() : nullptr;
    if (table == nullptr || *static_cast<const int*>(table) != abi) {
      module.error = candidate + " is from another build of Vordane";
      return module;
    }
    module.table = table;
    return module;
  }
  module.error = name + " is not installed beside the program";
  return module;
}

}  // namespace vordane
