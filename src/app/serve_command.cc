#include "app/serve_command.h"

#include <dlfcn.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/command_line_parts.h"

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

CLI::App* DescribeServe(CLI::App& app, ServeCommand& serve, bool with_options) {
  CLI::App* command = app.add_subcommand(
      "serve", "Serve the worksheet web page on this machine (http://127.0.0.1:8437/)");
  if (!with_options) return command;
  command->add_option("--port", serve.port, "The port to serve on (0: a free one)")
      ->type_name("N")
      ->check(CLI::Range(0, 65535));
  command
      ->add_option("--listen", serve.listen,
                   "The address to serve on, e.g. 0.0.0.0 for a school network (default "
                   "127.0.0.1: this machine only)")
      ->type_name("ADDR");
  command->add_flag("--quiet", serve.quiet, "No access log on standard error");
  command
      ->add_option("--read-timeout", serve.read_timeout,
                   "Seconds a client has to send its request, 1 to 3600 (default 5)")
      ->type_name("S")
      ->check(WholeNumberFrom(1, 3600));
  command
      ->add_option("--host", serve.hosts,
                   "A name the clients use for this machine (for --listen 0.0.0.0, e.g. "
                   "teacher-pc.local); may be given again. Requests for other names are refused")
      ->type_name("NAME")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  return command;
}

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
