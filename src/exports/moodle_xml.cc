/*
 * Turns sheets into quiz XML: an opening tag, a category question for each sheet followed by one
 * cloze question per problem, and a closing tag. The writer keeps no state between calls, so the
 * pieces form one document only when joined as Begin, the sheets, End.
 */
#include "exports/moodle_xml.h"

#include "exports/quiz_questions.h"
#include "exports/text_escapes.h"
#include "worksheets/math/latex.h"
#include "worksheets/math/plain_text.h"

namespace vordane {
namespace {

// Escapes `text` once for XML, so callers hand over plain text or finished HTML; `name` and
// `format` go in as they are.
std::string TextElement(const std::string& name, const std::string& text,
                        const std::string& format = "") {
  const std::string attribute = format.empty() ? "" : " format=\"" + format + "\"";
  return "    <" + name + attribute + "><text>" + MarkupEscaped(text) + "</text></" + name + ">\n";
}

// The Cloze question text of a problem (HTML).
std::string ClozeText(const MathProblem& problem) {
  std::string html = "<p>Problem " + std::to_string(problem.number) + ". " +
                     QuizInstruction(problem) + " \\( " + Latex(problem) + " \\).</p>";
  for (const QuizBlank& blank : QuizBlanks(problem)) {
    // The feedback is escaped for HTML first and for Cloze second, so the backslashes land on the
    // final characters: "x = −3/4" becomes "x = −3\/4". TextElement then escapes the whole
    // question once more for XML.
    html += "<p>" + MarkupEscaped(blank.prompt) + " {1:NUMERICAL:=" + blank.answer + ":" +
            blank.tolerance + "#" + ClozeEscaped(MarkupEscaped(blank.feedback)) + "}</p>";
  }
  return html;
}

}  // namespace

std::string ClozeEscaped(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    // One pass over the input, so a backslash added here is not escaped again.
    if (c == '}' || c == '#' || c == '~' || c == '/' || c == '"' || c == '\\') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

namespace {

class MoodleXmlWriter : public ExportWriter {
 public:
  std::string Begin(const std::vector<SheetModel>&) override {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n";
  }
  std::string Sheet(const SheetModel& sheet) override {
    std::string xml = "  <question type=\"category\">\n";
    xml += TextElement("category", QuizCategory(sheet));
    xml += TextElement("info", QuizSheetLine(sheet), "html");
    xml += "  </question>\n";
    for (const MathProblem& problem : sheet.problems) {
      xml += "  <question type=\"cloze\">\n";
      xml += TextElement("name", QuizTitle(sheet, problem));
      xml += TextElement("questiontext", ClozeText(problem), "html");
      xml += TextElement("generalfeedback", PlainText(problem.answer), "html");
      xml += "    <penalty>0.3333333</penalty>\n    <hidden>0</hidden>\n";
      // The sheet's identifier plus the problem number keeps the problems of one sheet apart.
      xml += "    <idnumber>" + QuizIdentifier(sheet) + "_" + std::to_string(problem.number) +
             "</idnumber>\n";
      xml += "  </question>\n";
    }
    return xml;
  }
  std::string End() override { return "</quiz>\n"; }
};

}  // namespace

std::unique_ptr<ExportWriter> StartMoodleXml() { return std::make_unique<MoodleXmlWriter>(); }

std::string MoodleXmlQuiz(const std::vector<SheetModel>& sheets) {
  return WholeExport(MoodleXmlWriter(), sheets);
}

}  // namespace vordane
