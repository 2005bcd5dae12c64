/*
 * Writes sheets in Moodle's XML question format. A sheet starts with a category question, and each
 * problem then becomes one question whose type depends on its answer: multichoice when the problem
 * has choices, shortanswer when its sole blank is typed, and cloze otherwise. Plain text in a
 * Cloze field passes three layers of escaping, HTML, then Cloze, then XML, and TextElement adds
 * the last one. Begin and End write the enclosing quiz element, so the sheets must come between
 * them.
 */
#include "exports/moodle_xml.h"

#include "exports/quiz_questions.h"
#include "exports/text_escapes.h"
#include "worksheets/math/latex.h"
#include "worksheets/math/plain_text.h"

namespace vordane {
namespace {

// The text is escaped here for the XML, so a caller passes HTML as HTML, not escaped for the file
// beforehand. Without a format the attribute is left out, as for a name or a category.
std::string TextElement(const std::string& name, const std::string& text,
                        const std::string& format = "") {
  const std::string attribute = format.empty() ? "" : " format=\"" + format + "\"";
  return "    <" + name + attribute + "><text>" + MarkupEscaped(text) + "</text></" + name + ">\n";
}

// One blank's field: a number, or a drop-down of its choices.
std::string ClozeField(const QuizBlank& blank) {
  if (!blank.is_choice()) {
    // The leading 1 is the field's weight. Answer 5 with tolerance 0.01 gives
    // {1:NUMERICAL:=5:0.01#feedback}.
    return "{1:NUMERICAL:=" + blank.answer + ":" + blank.tolerance + "#" +
           ClozeEscaped(MarkupEscaped(blank.feedback)) + "}";
  }
  std::string field = "{1:MULTICHOICE:";
  // Choices A, B and C with right = 1 give {1:MULTICHOICE:A~=B#feedback~C}: ~ stands between
  // choices, = marks the right one, and the feedback hangs on that one alone.
  for (size_t i = 0; i < blank.choices.size(); ++i) {
    if (i > 0) field += "~";
    field += (i == blank.right ? "=" : "") + ClozeEscaped(MarkupEscaped(blank.choices[i]));
    if (i == blank.right) field += "#" + ClozeEscaped(MarkupEscaped(blank.feedback));
  }
  return field + "}";
}

// The Cloze question text of a problem (HTML): each blank on a line of its
// own after its prompt, an inequality's relation and boundary on one line
// ("x [≤] [3]").
std::string ClozeText(const SheetModel& sheet, const MathProblem& problem) {
  std::string html = QuizStem(sheet, problem);
  const std::vector<QuizBlank> blanks = QuizBlanks(problem, sheet.other_answers, sheet.language);
  for (size_t i = 0; i < blanks.size(); ++i) {
    const QuizBlank& blank = blanks[i];
    // The pair shares a line with a literal x in front, and the two prompts are not used. The
    // extra ++i keeps the second blank from being written again; with no next blank the field
    // falls through to a line of its own.
    if (blank.with_next && i + 1 < blanks.size()) {
      html += "<p>x " + ClozeField(blank) + " " + ClozeField(blanks[i + 1]) + "</p>";
      ++i;
      continue;
    }
    html += "<p>" + MarkupEscaped(blank.prompt) + " " + ClozeField(blank) + "</p>";
  }
  return html;
}

// A multiple-choice problem as a multichoice question: one right answer,
// each answer with its feedback, in the sheet's order and lettered as the
// sheet letters them (shuffling off).
std::string MultipleChoice(const SheetModel& sheet, const MathProblem& problem) {
  std::string xml = "  <question type=\"multichoice\">\n";
  xml += TextElement("name", QuizTitle(sheet, problem));
  xml += TextElement("questiontext", QuizStem(sheet, problem), "html");
  xml += TextElement("generalfeedback", PlainText(problem.answer), "html");
  xml += "    <defaultgrade>1</defaultgrade>\n    <penalty>0.3333333</penalty>\n";
  xml += "    <hidden>0</hidden>\n";
  xml += "    <idnumber>" + QuizIdentifier(sheet) + "_" + std::to_string(problem.number) +
         "</idnumber>\n";
  xml += "    <single>true</single>\n    <shuffleanswers>0</shuffleanswers>\n";
  xml += "    <answernumbering>ABCD</answernumbering>\n";
  for (const QuizChoice& choice : QuizChoices(problem, sheet.language)) {
    // The feedback is plain text, made HTML, then written into the XML.
    xml += std::string("    <answer fraction=\"") + (choice.right ? "100" : "0") +
           "\" format=\"html\"><text>" + MarkupEscaped(choice.html) + "</text>\n";
    xml += "      <feedback format=\"html\"><text>" +
           MarkupEscaped(MarkupEscaped(choice.feedback)) + "</text></feedback>\n    </answer>\n";
  }
  return xml + "  </question>\n";
}

}  // namespace

// Defined outside the unnamed namespace because the header declares it, which is also how
// ClozeField above can call it. The text 1/2 becomes 1\/2.
std::string ClozeEscaped(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    if (c == '}' || c == '#' || c == '~' || c == '/' || c == '"' || c == '\\') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

namespace {

// A problem whose answer is typed: a short-answer question, every accepted
// text a right answer, letters in either case.
std::string ShortAnswer(const SheetModel& sheet, const MathProblem& problem,
                        const QuizBlank& blank) {
  std::string xml = "  <question type=\"shortanswer\">\n";
  xml += TextElement("name", QuizTitle(sheet, problem));
  xml +=
      TextElement("questiontext",
                  QuizStem(sheet, problem) + "<p>" + MarkupEscaped(blank.prompt) + "</p>", "html");
  xml += TextElement("generalfeedback", blank.feedback, "html");
  xml += "    <defaultgrade>1</defaultgrade>\n    <penalty>0.3333333</penalty>\n";
  xml += "    <hidden>0</hidden>\n    <usecase>0</usecase>\n";
  // No blank label is added to the number, since the sheet's loop calls this for a problem with
  // one blank.
  xml += "    <idnumber>" + QuizIdentifier(sheet) + "_" + std::to_string(problem.number) +
         "</idnumber>\n";
  // Each accepted text is worth the full mark. ShortAnswerEscaped goes inside, as the XML escape
  // is the first to be read off.
  for (const std::string& text : blank.accepted) {
    xml += "    <answer fraction=\"100\" format=\"plain_text\"><text>" +
           MarkupEscaped(ShortAnswerEscaped(text)) + "</text></answer>\n";
  }
  return xml + "  </question>\n";
}

class MoodleXmlWriter : public ExportWriter {
 public:
  std::string Begin(const std::vector<SheetModel>&) override {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n";
  }
  std::string Sheet(const SheetModel& sheet) override {
    // Moodle files the questions that follow under the latest category, so this has to come before
    // the sheet's problems.
    std::string xml = "  <question type=\"category\">\n";
    xml += TextElement("category", QuizCategory(sheet));
    xml += TextElement("info", QuizSheetLine(sheet), "html");
    xml += "  </question>\n";
    for (const MathProblem& problem : sheet.problems) {
      if (!problem.choices.empty()) {
        xml += MultipleChoice(sheet, problem);
        continue;
      }
      const std::vector<QuizBlank> blanks = QuizBlanks(problem, sheet.other_answers);
      // ClozeField knows numbers and drop-downs, so a sole typed blank goes to a question type of
      // its own.
      if (blanks.size() == 1 && blanks[0].is_typed()) {
        xml += ShortAnswer(sheet, problem, blanks[0]);
        continue;
      }
      xml += "  <question type=\"cloze\">\n";
      xml += TextElement("name", QuizTitle(sheet, problem));
      xml += TextElement("questiontext", ClozeText(sheet, problem), "html");
      xml += TextElement("generalfeedback", PlainText(problem.answer, sheet.language), "html");
      xml += "    <penalty>0.3333333</penalty>\n    <hidden>0</hidden>\n";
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
