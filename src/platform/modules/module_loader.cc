#include "platform/modules/module_loader.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <vector>

#include "platform/files/file_writer.h"
#include "platform/files/program_folder.h"

#ifndef VORDANE_MODULE_DIR
#define VORDANE_MODULE_DIR "/usr/local/lib/vordane"
#endif

namespace vordane {
namespace {

// Whether the module file `path` can only have been put there by this user
// or the superuser: a regular file of theirs that nobody else may write, in
// a folder nobody else may change. A module is code the program runs, and
// the program looks beside itself and one folder up, so a copy of it in a
// folder under /tmp would otherwise run whatever another user left as
// /tmp/vordane-pdf.so.
bool OnlyOursMayHavePut(const std::string& path) {
  struct stat file {};
  struct stat folder {};
  const std::string holder = path.substr(0, path.rfind('/'));
  if (stat(path.c_str(), &file) != 0 || stat(holder.c_str(), &folder) != 0) return false;
  const bool ours = file.st_uid == geteuid() || file.st_uid == 0;
  return S_ISREG(file.st_mode) && ours && (file.st_mode & (S_IWGRP | S_IWOTH)) == 0 &&
         !OthersMayChange(folder);
}

}  // namespace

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
    if (!OnlyOursMayHavePut(candidate)) {
      module.error = candidate +
                     " is not loaded: another user could have put it there (it must be this "
                     "user's or the superuser's, and writable by nobody else, in a folder "
                     "nobody else may change)";
      continue;
    }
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
  if (module.error.empty()) module.error = name + " is not installed beside the program";
  return module;
}

}  // namespace vordane
