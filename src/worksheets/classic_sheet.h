#ifndef VORDANE_WORKSHEETS_CLASSIC_SHEET_H_
#define VORDANE_WORKSHEETS_CLASSIC_SHEET_H_

#include <memory>
#include <string_view>

#include "services/line_printer.h"
#include "services/random_source.h"
#include "worksheets/classic_kind.h"
#include "worksheets/math/math_model.h"
#include "worksheets/page_frame.h"

namespace vordane {

// A sheet as the classic page prints it: made from the same key as the
// problems of every other face (worksheets/sheet.h), so the printed page and
// the model hold the same problems.

// Reseeds `random` from the sheet's key and generates its printed problems.
std::unique_ptr<ProblemSheet> MakeSheet(const ClassicKind& kind, RandomSource& random,
                                        const JobOptions& options, int count,
                                        std::string_view sheet_number,
                                        const ProgressFn& progress = {});

// The texts around the problems of a printed sheet.
SheetHeading HeadingFor(const ClassicKind& kind, const JobOptions& options,
                        std::string_view sheet_number, std::string_view site_heading);

// The model of a printed sheet (SheetModelFor of its kind with its problems).
SheetModel SheetModelFor(const ClassicKind& kind, const JobOptions& options, int count,
                         std::string_view sheet_number, std::string_view site_heading,
                         const ProblemSheet& sheet);

// The end of every printed job: ESC "P" (10 characters per inch) and the
// final form feed.
void EndPrintedJob(LinePrinter& printer);

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_CLASSIC_SHEET_H_
