// The entry point of vordane-pdf.so: the table of the renderers built into
// the module. Everything else in the module is hidden.
#include "platform/pdf/pdf_module.h"

namespace vordane {
namespace {

const PdfModule kModule{
    .abi = kPdfModuleAbi,
    .write_page_png = &DrawPagePng,
    .start_typeset = &StartTypesetPdfWriter,
};

}  // namespace
}  // namespace vordane

extern "C" __attribute__((visibility("default"))) const void* vordane_pdf_module() {
  return &vordane::kModule;
}
