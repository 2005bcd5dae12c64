#ifndef VORDANE_EXPORTS_GIFT_H_
#define VORDANE_EXPORTS_GIFT_H_

#include <memory>
#include <string>
#include <vector>

#include "exports/export_writer.h"
#include "worksheets/math/math_model.h"

namespace vordane {

// Sheets as a Moodle GIFT file (UTF-8): for each sheet a category named
// after its settings and sheet number, a description with its heading, and
// one NUMERICAL question per blank of each problem (see quiz_questions.h),
// titled "Sheet 314 · 7" ("Sheet 314 · 7a", "… 7b" for two blanks), the
// equation in \( … \) LaTeX. GIFT's special characters ~ = # { } : and the
// backslash are escaped wherever they occur.
std::string GiftQuiz(const std::vector<SheetModel>& sheets);
std::unique_ptr<ExportWriter> StartGift();

// `text` with GIFT's special characters escaped by a backslash.
std::string GiftEscaped(const std::string& text);

}  // namespace vordane

#endif  // VORDANE_EXPORTS_GIFT_H_
