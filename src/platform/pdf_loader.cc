// The program's side of the PDF module: the renderers' functions, each
// loading vordane-pdf.so on first use and calling into it. A module that
// cannot be loaded (a PDF library missing) makes every call fail with the
// loader's reason, which the callers report like any other PDF failure.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <mutex>
#include <string>

#include "platform/pdf_module.h"

#ifndef VORDANE_PDF_MODULE_NAME
#define VORDANE_PDF_MODULE_NAME "vordane-pdf.so"
#endif

namespace vordane {
namespace {

// The folder of the running program.
std::string ProgramFolder() {
  char path[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return {};
  std::string program(path, static_cast<size_t>(n));
  const size_t slash = program.rfind('/');
  return slash == std::string::npos ? std::string() : program.substr(0, slash);
}

struct Loaded {
  const PdfModule* module = nullptr;
  std::string error;
};

// The module beside the program (a build tree) or in ../lib/vordane (an
// installed tree), loaded once.
const Loaded& Load() {
  static std::once_flag once;
  static Loaded loaded;
  std::call_once(once, [] {
    const std::string folder = ProgramFolder();
    const std::string candidates[] = {
        folder + "/" VORDANE_PDF_MODULE_NAME,
        folder + "/../lib/vordane/" VORDANE_PDF_MODULE_NAME,
    };
    std::string reason;
    for (const std::string& candidate : candidates) {
      if (access(candidate.c_str(), F_OK) != 0) continue;
      void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (handle == nullptr) {
        const char* why = dlerror();
        reason = why != nullptr ? why : candidate;
        break;
      }
      auto entry = reinterpret_cast<PdfModuleEntry>(dlsym(handle, kPdfModuleEntry));
      const PdfModule* module = entry != nullptr ? entry() : nullptr;
      if (module == nullptr || module->abi != kPdfModuleAbi) {
        reason = candidate + " is from another build of Vordane";
        break;
      }
      loaded.module = module;
      return;
    }
    if (reason.empty()) reason = VORDANE_PDF_MODULE_NAME " is not installed beside the program";
    loaded.error = "cannot load the PDF renderer: " + reason;
  });
  return loaded;
}

}  // namespace

RenderError WritePagePng(const PrintedPage& page, double pixels_per_point,
                         const std::string& path) {
  const Loaded& loaded = Load();
  if (loaded.module == nullptr) return loaded.error;
  return loaded.module->write_page_png(page, pixels_per_point, path);
}

std::unique_ptr<TypesetPdfWriter> TypesetPdfWriter::Start(PdfSink sink, const PdfInfo& info,
                                                          std::string& error) {
  const Loaded& loaded = Load();
  if (loaded.module == nullptr) {
    error = loaded.error;
    return nullptr;
  }
  return loaded.module->start_typeset(std::move(sink), info, error);
}

}  // namespace vordane
