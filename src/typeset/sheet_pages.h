#ifndef VORDANE_TYPESET_SHEET_PAGES_H_
#define VORDANE_TYPESET_SHEET_PAGES_H_

#include <vector>

#include "typeset/math_box.h"
#include "typeset/paper.h"
#include "worksheets/math/math_model.h"

namespace vordane {

// The typeset pages of a sheet: its worksheet or its answer key, planned
// as placed text, rules and shapes in page coordinates (points from the
// top-left corner). The worksheet and its key share one grid: answer k
// stands where problem k stands, on the page of the same number.

enum class SheetDocument { kWorksheet, kKey };

// Nothing is placed nearer than this to an edge of the paper.
inline constexpr double kTypesetMarginPoints = 36;

// One page: everything on it, placed.
using PlannedPage = MathLayout;

// The pages of one document, and its structure in reading order: a Sect
// holding the school heading and the sheet line as paragraphs, the title
// as H1, the Name / Date / Period labels (or the key's grade scale as a
// table whose header cells head their rows and columns), and the list of
// problems, each an item with its number as label and, as its body, the
// problem (or answer) as a Formula whose alternative text is its spoken
// form and whose actual text is its linear text; on a key with steps, each
// step a paragraph of its words and a Formula of its equations. Every mark
// on the pages names its element by `tag`; running headers, page numbers,
// rules and the lines to write on are decoration.
struct PlannedDocument {
  std::vector<PlannedPage> pages;
  std::vector<DocumentTag> tags;
};

// The pages of one document of `sheet` on `paper`. Every mark stays at
// least kTypesetMarginPoints from every edge; a problem and its work space
// are never split across pages.
//
// With `key_steps`, the key prints under each answer its worked steps
// (WorkedSteps: each step's words in small type, then its equations), on
// a grid of its own: as many columns as its widest line of equations
// allows, a row as tall as its tallest answer with its steps, and as many
// pages as that takes; no problem's steps are split across pages. The
// worksheet is the same either way.
PlannedDocument PlanSheetDocument(const SheetModel& sheet, SheetDocument document, Paper paper,
                                  const TextMeasure& measure, bool key_steps = false);

// Both documents of `sheet`, laid out once.
struct PlannedSheet {
  PlannedDocument worksheet;
  PlannedDocument key;
};
PlannedSheet PlanSheet(const SheetModel& sheet, Paper paper, const TextMeasure& measure,
                       bool key_steps = false);

}  // namespace vordane

#endif  // VORDANE_TYPESET_SHEET_PAGES_H_
