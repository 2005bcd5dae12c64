#ifndef VORDANE_PLATFORM_PDF_PDF_MODULE_H_
#define VORDANE_PLATFORM_PDF_PDF_MODULE_H_

#include <memory>
#include <string>
#include <vector>

#include "platform/pdf/pdf_renderer.h"
#include "platform/pdf/typeset_pdf.h"

namespace vordane {

// The typeset look's renderer and the page pictures live in a module of
// their own (vordane-pdf.so), which the program loads when it first needs
// them: cairo, fontconfig, freetype and their twenty-odd libraries cost a
// run nothing until then. The classic look's PDF needs none of them.
// The module hands the program this table of its entry points; both are
// built from the same sources by the same compiler, so C++ types cross it.
struct PdfModule {
  int abi = 0;  // kPdfModuleAbi of the module's build
  bool (*write_page_png)(const PrintedPage& page, double pixels_per_point, const std::string& path,
                         std::string& error);
  std::unique_ptr<TypesetPdfWriter> (*start_typeset)(PdfSink sink, const PdfInfo& info,
                                                     std::string& error);
};

// Changes whenever PdfModule or a type it passes changes, so that a module
// of another build is refused rather than called.
inline constexpr int kPdfModuleAbi = 6;

// The module's one exported symbol.
inline constexpr const char* kPdfModuleEntry = "vordane_pdf_module";

// The module's own renderers, which its table hands the program (which
// calls them as WritePagePng and TypesetPdfWriter::Start, through the
// loader).
bool DrawPagePng(const PrintedPage& page, double pixels_per_point, const std::string& path,
                 std::string& error);
std::unique_ptr<TypesetPdfWriter> StartTypesetPdfWriter(PdfSink sink, const PdfInfo& info,
                                                        std::string& error);

}  // namespace vordane

#endif  // VORDANE_PLATFORM_PDF_PDF_MODULE_H_
