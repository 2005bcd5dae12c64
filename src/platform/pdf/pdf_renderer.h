#ifndef VORDANE_PLATFORM_PDF_PDF_RENDERER_H_
#define VORDANE_PLATFORM_PDF_PDF_RENDERER_H_

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_writer.h"
#include "platform/pdf/pdf_objects.h"
#include "services/clock.h"
#include "services/printed_pages.h"
#include "typeset/paper.h"

namespace vordane {

// The page geometry of a 10-cpi, 6-lpi printer on US Letter paper, in
// points: 80 columns of 7.2 pt centred between 18 pt margins, 66 lines of
// 12 pt from the top edge.
inline constexpr double kPageWidthPoints = 612;
inline constexpr double kPageHeightPoints = 792;
inline constexpr double kColumnPoints = 7.2;
inline constexpr double kLinePoints = 12;
inline constexpr double kLeftMarginPoints = 18;
// The baseline within a 12 pt line: the capitals fill its upper part and the
// descenders reach its foot, as on a 9-pin printer's 1/6-inch line.
inline constexpr double kBaselinePoints = 9.0;

inline constexpr std::string_view kPdfCreator = "Vordane 1.0";
// The sheets' language until they can be had in others.
inline constexpr std::string_view kPdfLanguage = "en-US";

// The document information of a PDF, and the paper of its pages.
struct PdfInfo {
  std::string title;  // UTF-8
  std::string creator{kPdfCreator};
  LocalDateTime created;
  std::string author;   // UTF-8; left out when empty
  std::string subject;  // UTF-8; left out when empty
  Paper paper = Paper::kLetter;
  // Typeset answer keys print the worked steps under each answer.
  bool key_steps = false;
  // Typeset sheets in large print.
  bool large_print = false;
  // The language of the document's text, as a BCP 47 tag.
  std::string language{kPdfLanguage};
};

// Where the printer's 80 × 66 grid stands on a paper: scaled uniformly, as
// little as needed, and centred, so that every mark (the font's whole box
// around each glyph) stays at least kClassicMarginPoints from every edge.
inline constexpr double kClassicMarginPoints = 18;
struct ClassicGrid {
  double scale = 1;  // of the 7.2 pt column and the 12 pt line
  double left = 0;   // the x of column 0's left edge
  double top = 0;    // the y of line 0's top
};
ClassicGrid ClassicGridFor(Paper paper);

// A PDF document written page by page as the pages are ready, one PDF page
// for each printed page, on the info's paper with the grid placed as
// ClassicGridFor says. Every glyph is placed on the printer's grid in
// DejaVu Sans Mono, sized so that its advance is one column; the font (the
// build's CP437 subset) is embedded with its text mapping, so the text can
// be selected and searched. The document is a tagged PDF: its structure
// comes from the pages' marks (PrintedPage::marks), and a page without any
// is a section of a paragraph per line. Written by the program itself
// (classic_pdf.cc): it needs no drawing library.
class PdfWriter {
 public:
  // Starts a document. Returns null, with the reason in `error`, when it
  // cannot be started.
  static std::unique_ptr<PdfWriter> Start(PdfSink sink, const PdfInfo& info, std::string& error);
  virtual ~PdfWriter() = default;

  // Draws one page and writes it out. False once the sink has failed.
  virtual bool AddPage(const PrintedPage& page) = 0;

  // Writes the rest of the document (fonts, cross-reference table). A
  // document without pages gets one blank page, as a PDF needs one. False
  // when the sink has failed at any point.
  virtual bool Finish() = 0;

 protected:
  PdfWriter() = default;
  PdfWriter(const PdfWriter&) = delete;
  PdfWriter& operator=(const PdfWriter&) = delete;
};

// Writes `pages` as a PDF file at `path` through a FileWriter: a failure
// (false, with the reason in `error`) leaves no PDF (and no temporary file)
// behind.
bool WritePdfFile(const std::vector<PrintedPage>& pages, const PdfInfo& info,
                  const std::string& path, std::string& error,
                  const FileWriteOptions& options = {});

// Draws one page as a PNG image at `pixels_per_point` (1: 612 × 792 pixels),
// black on white, in shades of grey, the grid as it stands on Letter. False,
// with the reason in `error`, when it cannot.
bool WritePagePng(const PrintedPage& page, double pixels_per_point, const std::string& path,
                  std::string& error);

}  // namespace vordane

#endif  // VORDANE_PLATFORM_PDF_PDF_RENDERER_H_
