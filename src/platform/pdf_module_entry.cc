// The entry point of vordane-pdf.so: the table of the renderers built into
// the module. Everything else in the module is hidden.
#include "platform/pdf_module.h"

namespace vordane {
namespace {

std::unique_ptr<TypesetPdfWriter> StartTypeset(PdfSink sink, const PdfInfo& info,
                                               std::string& error) {
  return TypesetPdfWriter::Start(std::move(sink), info, error);
}

const PdfModule kModule{
    .abi = kPdfModuleAbi,
    .write_page_png = &WritePagePng,
    .start_typeset = &StartTypeset,
};

}  // namespace
}  // namespace vordane

extern "C" __attribute__((visibility("default"))) const vordane::PdfModule* vordane_pdf_module() {
  return &vordane::kModule;
}
