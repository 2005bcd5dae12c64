#ifndef VORDANE_WORKSHEETS_SHEET_H_
#define VORDANE_WORKSHEETS_SHEET_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "services/line_printer.h"
#include "services/random_source.h"
#include "worksheets/kind.h"
#include "worksheets/math/math_model.h"
#include "worksheets/page_frame.h"

namespace vordane {

// What makes one printed sheet: the kind, its choices, the count of
// problems and the printed sheet number. The interactive job and the batch
// commands make sheets through here, so the same settings and sheet number
// always give the same pages.

// The four-character SheetNumber field for a drawn number 1-1000: its plain
// text (a leading blank and the digits), left-aligned and cut to four
// characters, so 1000 prints as " 100".
std::string SheetNumberField(int drawn);

// The key the problems of a sheet are drawn from once its sheet number is
// known: the printed sheet number and the job's settings.
uint64_t SheetKey(int menu_choice, const JobOptions& options, int count,
                  std::string_view sheet_number);

// Reseeds `random` from the sheet's key and generates its problems.
std::unique_ptr<ProblemSheet> MakeSheet(const Kind& kind, RandomSource& random,
                                        const JobOptions& options, int count,
                                        std::string_view sheet_number,
                                        const ProgressFn& progress = {});

// The texts around the problems of a sheet.
SheetHeading HeadingFor(const Kind& kind, const JobOptions& options, std::string_view sheet_number,
                        std::string_view site_heading);

// The problems of a sheet as mathematics, with everything that names the
// sheet: the kind's and root type's names, its title, level, places, count,
// printed sheet number and heading (UTF-8).
SheetModel SheetModelFor(const Kind& kind, const JobOptions& options, int count,
                         std::string_view sheet_number, std::string_view site_heading,
                         const ProblemSheet& sheet);
// The same without the problems: what names the sheet, known before it is
// made.
SheetModel SheetModelHeader(const Kind& kind, const JobOptions& options, int count,
                            std::string_view sheet_number, std::string_view site_heading);

// The end of every printed job: ESC "P" (10 characters per inch) and the
// final form feed.
void EndPrintedJob(LinePrinter& printer);

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_SHEET_H_
