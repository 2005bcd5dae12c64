#ifndef VORDANE_PLATFORM_PDF_TYPESET_PDF_H_
#define VORDANE_PLATFORM_PDF_TYPESET_PDF_H_

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/file_writer.h"
#include "platform/pdf/pdf_renderer.h"
#include "typeset/math_box.h"
#include "typeset/sheet_pages.h"
#include "worksheets/math/math_model.h"

namespace vordane {

// Typeset worksheets and answer keys as tagged PDFs: the pages and the
// structure PlanSheetDocument plans, shaped and measured with HarfBuzz and
// written by the program itself, in TeX Gyre Termes with TeX Gyre Termes
// Math for the operators (and DejaVu Sans, then a symbol face, for
// characters those lack). The faces are embedded as subsets (HarfBuzz's
// subsetter) with their text mapping, so the text can be selected and
// searched, each formula as its linear text.

// Which documents of a batch's sheets a typeset file holds, and in which
// order.
enum class TypesetParts {
  kWorksheetAndKey,  // each sheet's worksheet, then its key
  kKeysLast,         // all worksheets, then all keys in the same order
  kWorksheetsOnly,
  kKeysOnly,
};

// Measures text as TypesetPdfWriter draws it. Null, with the reason in
// `error`, when a font cannot be loaded.
const TextMeasure* TypesetTextMeasure(std::string& error);

// A typeset PDF written document by document, each page written out as soon
// as it is drawn, on the info's paper.
class TypesetPdfWriter {
 public:
  // Starts a document. Null, with the reason in `error`, when the fonts
  // (or, in the program, the PDF libraries) cannot be loaded.
  static std::unique_ptr<TypesetPdfWriter> Start(PdfSink sink, const PdfInfo& info,
                                                 std::string& error);
  virtual ~TypesetPdfWriter() = default;

  // Plans and draws the pages of one document of `sheet`. False once the
  // sink has failed.
  virtual bool AddDocument(const SheetModel& sheet, SheetDocument document) = 0;
  // The worksheet of `sheet`, then its key, laid out once for both.
  virtual bool AddSheet(const SheetModel& sheet) = 0;

  // Writes the rest of the file. False when the sink failed at any point.
  virtual bool Finish() = 0;

  // The pages drawn so far.
  virtual size_t pages() const = 0;

 protected:
  TypesetPdfWriter() = default;
  TypesetPdfWriter(const TypesetPdfWriter&) = delete;
  TypesetPdfWriter& operator=(const TypesetPdfWriter&) = delete;
};

// The document information of a typeset file of `sheets`: the title (with
// the sheet number when there is one sheet), the school heading as author,
// and what the file holds as subject.
PdfInfo TypesetPdfInfo(const std::vector<SheetModel>& sheets, TypesetParts parts);

// The typeset faces' font files: the build's, else Debian's. Empty, with the
// reason in `error`, when one is missing.
std::vector<std::string> FindTypesetFontFiles(std::string& error);

}  // namespace vordane

#endif  // VORDANE_PLATFORM_PDF_TYPESET_PDF_H_
