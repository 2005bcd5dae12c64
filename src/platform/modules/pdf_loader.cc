// The program's side of the PDF module: the renderers' functions, each
// loading vordane-pdf.so on first use and calling into it. A module that
// cannot be loaded (a PDF library missing) makes every call fail with the
// loader's reason, which the callers report like any other PDF failure.
#include <string>

#include "platform/modules/module_loader.h"
#include "platform/pdf/pdf_module.h"

namespace vordane {
namespace {

struct Loaded {
  const PdfModule* module = nullptr;
  std::string error;
};

Loaded Load() {
  const LoadedModule& loaded = LoadModule("vordane-pdf.so", kPdfModuleEntry, kPdfModuleAbi);
  if (loaded.table == nullptr) return {nullptr, "cannot load the PDF renderer: " + loaded.error};
  return {static_cast<const PdfModule*>(loaded.table), {}};
}

}  // namespace

bool WritePagePng(const PrintedPage& page, double pixels_per_point, const std::string& path,
                  std::string& error) {
  const Loaded loaded = Load();
  if (loaded.module == nullptr) {
    error = loaded.error;
    return false;
  }
  return loaded.module->write_page_png(page, pixels_per_point, path, error);
}

std::unique_ptr<TypesetPdfWriter> TypesetPdfWriter::Start(PdfSink sink, const PdfInfo& info,
                                                          std::string& error) {
  const Loaded loaded = Load();
  if (loaded.module == nullptr) {
    error = loaded.error;
    return nullptr;
  }
  return loaded.module->start_typeset(std::move(sink), info, error);
}

}  // namespace vordane
