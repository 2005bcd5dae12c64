#ifndef VORDANE_EXPORTS_MOODLE_XML_H_
#define VORDANE_EXPORTS_MOODLE_XML_H_

#include <memory>
#include <string>
#include <vector>

#include "exports/export_writer.h"
#include "worksheets/math/math_model.h"

namespace vordane {

// Sheets as a Moodle XML quiz file (UTF-8): for each sheet a category named
// after its settings and sheet number (its heading in the category's info),
// and each problem as one Cloze (embedded answers) question titled
// "Sheet 314 · 7", with one NUMERICAL blank per unknown (see
// quiz_questions.h) and the equation in \( … \) LaTeX.
std::string MoodleXmlQuiz(const std::vector<SheetModel>& sheets);
std::unique_ptr<ExportWriter> StartMoodleXml();

// `text` safe inside a Cloze answer's feedback: } # ~ / " and \ escaped by a
// backslash.
std::string ClozeEscaped(const std::string& text);

}  // namespace vordane

#endif  // VORDANE_EXPORTS_MOODLE_XML_H_
