#ifndef VORDANE_TYPESET_SHEET_PAGES_H_
#define VORDANE_TYPESET_SHEET_PAGES_H_

#include <vector>

#include "typeset/math_box.h"
#include "typeset/paper.h"
#include "worksheets/math/math_model.h"

namespace vordane {

// The typeset pages of a sheet: its worksheet or its answer key, planned
// as placed text, rules and shapes in page coordinates (points from the
// top-left corner). The worksheet sets its problems in rows with room to
// work under each; the key packs them, each problem with its answer, in
// columns that it fills one after another as newspaper columns.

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
// problem as a Formula whose alternative text is its spoken form and whose
// actual text is its linear text (on the key, then its answer as a second
// Formula; on a key with steps, then each step a paragraph of its words
// and a Formula of its equations). Every mark
// on the pages names its element by `tag`; running headers, page numbers,
// rules and the lines to write on are decoration.
struct PlannedDocument {
  std::vector<PlannedPage> pages;
  std::vector<DocumentTag> tags;
};

// The pages of one document of `sheet` on `paper`, in `print`'s size.
// Every mark stays at least kTypesetMarginPoints from every edge; a
// problem and its work space are never split across pages.
//
// The key sets each problem with its answer beside it (under it where
// both do not fit a column) and no work space, in as many columns as
// make it shortest; the problems run down each column, then on to the
// next and to the next page; the last page's columns are made even. With
// `key_steps`, each answer has its worked steps under it (WorkedSteps:
// each step's words in small type, then its equations); a problem's
// steps stay in one column unless they are taller than a column. The
// worksheet is the same either way.
PlannedDocument PlanSheetDocument(const SheetModel& sheet, SheetDocument document, Paper paper,
                                  const TextMeasure& measure, bool key_steps = false,
                                  const PrintSize& print = kRegularPrint);

// Both documents of `sheet`, laid out once.
struct PlannedSheet {
  PlannedDocument worksheet;
  PlannedDocument key;
};
PlannedSheet PlanSheet(const SheetModel& sheet, Paper paper, const TextMeasure& measure,
                       bool key_steps = false, const PrintSize& print = kRegularPrint);

}  // namespace vordane

#endif  // VORDANE_TYPESET_SHEET_PAGES_H_
