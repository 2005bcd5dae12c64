/*
 * Prepares a classic printed sheet: its problems from a keyed random stream, its heading texts,
 * its model and the closing printer commands. The model takes over the problems of a finished
 * sheet instead of generating them again.
 */
#include "worksheets/classic_sheet.h"

#include <string>

#include "services/cp437.h"
#include "services/printer_kit.h"
#include "worksheets/sheet.h"

namespace vordane {

std::unique_ptr<ProblemSheet> MakeSheet(const ClassicKind& kind, RandomSource& random,
                                        const JobOptions& options, int count,
                                        std::string_view sheet_number, const ProgressFn& progress) {
  // Must come before Generate: the draws then depend on the kind's key, options, count and sheet
  // number, not on what the source gave earlier.
  random.ReseedFromKey(SheetKey(kind.kind().info().sheet_key, options, count, sheet_number));
  return kind.Generate(random, options, count, progress);
}

SheetHeading HeadingFor(const ClassicKind& kind, const JobOptions& options,
                        std::string_view sheet_number, std::string_view site_heading) {
  const KindSettings& settings = kind.settings();
  // Root types count from 1, so type 1 reads entry 0.
  const std::string_view suffix =
      settings.root_types[static_cast<size_t>(options.root_type - 1)].suffix;
  SheetHeading heading;
  // The heading comes from outside: no control code of it reaches paper.
  heading.site_heading = PrintableOnPaper(site_heading);
  // The suffix brings its own separator: "LINEAR EQUATIONS" and " - WHOLE ROOTS" give "LINEAR
  // EQUATIONS - WHOLE ROOTS".
  heading.sheet_title = std::string(settings.title) + std::string(suffix);
  heading.key_title = "ANSWER KEY" + std::string(suffix);
  heading.sheet_number = std::string(sheet_number);
  heading.level = options.level;
  return heading;
}

SheetModel SheetModelFor(const ClassicKind& kind, const JobOptions& options, int count,
                         std::string_view sheet_number, std::string_view site_heading,
                         const ProblemSheet& sheet) {
  return SheetModelFor(kind.kind(), options, count, sheet_number, site_heading, sheet.Problems());
}

void EndPrintedJob(LinePrinter& printer) {
  SelectPica(printer);
  PrintFormFeed(printer);
}

}  // namespace vordane
