#ifndef VORDANE_WORKSHEETS_SHEET_H_
#define VORDANE_WORKSHEETS_SHEET_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "services/random_source.h"
#include "worksheets/kind.h"
#include "worksheets/math/math_model.h"

namespace vordane {

// What makes one sheet: the kind, its choices, the count of problems and
// the printed sheet number. Every face makes its sheets through here, so the
// same settings and sheet number always give the same problems.

// The four-character SheetNumber field for a drawn number 1-1000: its plain
// text (a leading blank and the digits), left-aligned and cut to four
// characters, so 1000 prints as " 100".
std::string SheetNumberField(int drawn);

// The key the problems of a sheet are drawn from once its sheet number is
// known: the kind's sheet key (KindInfo::sheet_key), the sheet's settings
// and its printed sheet number.
uint64_t SheetKey(int kind_key, const JobOptions& options, int count,
                  std::string_view sheet_number);

// Reseeds `random` from the sheet's key and makes its problems.
std::vector<MathProblem> MakeSheetProblems(const Kind& kind, RandomSource& random,
                                           const JobOptions& options, int count,
                                           std::string_view sheet_number);

// The problems of a sheet with everything that names it: the kind's and
// root type's names, its title, level, places, count, printed sheet number
// and heading (UTF-8; `site_heading` is CP437, as the classic page prints
// it), its words (title, directions) in `language`; on a multiple-choice
// sheet (options.choices) each problem with its choices
// (worksheets/choices.h).
SheetModel SheetModelFor(const Kind& kind, const JobOptions& options, int count,
                         std::string_view sheet_number, std::string_view site_heading,
                         std::vector<MathProblem> problems,
                         const Language& language = Language::English());
// The same without the problems: what names the sheet, known before it is
// made.
SheetModel SheetModelHeader(const Kind& kind, const JobOptions& options, int count,
                            std::string_view sheet_number, std::string_view site_heading,
                            const Language& language = Language::English());

// The worked steps of a problem of `sheet`, as its kind works them
// (Kind::Steps); the generic steps for a sheet of no known kind.
std::vector<Step> SheetSteps(const SheetModel& sheet, const MathProblem& problem);

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_SHEET_H_
