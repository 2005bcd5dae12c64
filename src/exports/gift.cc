/*
 * Turns sheets into GIFT, a text format for questions that Moodle imports. For a sheet the writer
 * puts out a category line and a description, then its problems: a multiple-choice problem becomes
 * one question, another problem one question per blank from QuizBlanks. Plain text takes two
 * escapes in a fixed order, MarkupEscaped to make it HTML and then GiftEscaped for the file's own
 * syntax. The writer keeps no state, so a sheet's text does not depend on the sheets before it.
 */
#include "exports/gift.h"

#include "exports/quiz_questions.h"
#include "exports/text_escapes.h"
#include "worksheets/math/latex.h"

namespace vordane {

std::string GiftEscaped(const std::string& text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\\':
      case '~':
      case '=':
      case '#':
      case '{':
      case '}':
      case ':':
        // The backslash goes in front and the character is kept: "x=3" becomes "x\=3".
        escaped += '\\';
        escaped += c;
        break;
      // A blank line ends a GIFT question, so line ends inside a text become spaces; a CR LF pair
      // gives two.
      case '\n':
      case '\r':
        escaped += ' ';
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

namespace {

class GiftWriter : public ExportWriter {
 public:
  std::string Sheet(const SheetModel& sheet) override {
    std::string gift;
    // The category line is read as it stands (no escapes); its names hold
    // only the title, numbers and words.
    gift += "$CATEGORY: " + QuizCategory(sheet) + "\n\n";
    gift +=
        "::" +
        GiftEscaped(sheet.language.Format(N_("Sheet %d"), {std::to_string(sheet.sheet_number)})) +
        "::[html]" + GiftEscaped(MarkupEscaped(QuizSheetLine(sheet))) + "\n\n";
    for (const MathProblem& problem : sheet.problems) {
      const std::string stem = QuizStem(sheet, problem);
      if (!problem.choices.empty()) {
        // One multiple choice: the right one after =, the others after ~,
        // each with its feedback after #.
        gift += "// Problem " + std::to_string(problem.number) + "\n";
        gift +=
            "::" + GiftEscaped(QuizTitle(sheet, problem)) + "::[html]" + GiftEscaped(stem) + " {\n";
        // choice.html is HTML already and takes the GIFT escape alone, while the feedback is plain
        // text and takes both.
        for (const QuizChoice& choice : QuizChoices(problem, sheet.language)) {
          gift += std::string(choice.right ? "=" : "~") + GiftEscaped(choice.html) + "#" +
                  GiftEscaped(MarkupEscaped(choice.feedback)) + "\n";
        }
        gift += "}\n\n";
        continue;
      }
      const std::vector<QuizBlank> blanks =
          QuizBlanks(problem, sheet.other_answers, sheet.language);
      gift += "// Problem " + std::to_string(problem.number) + "\n";
      for (const QuizBlank& blank : blanks) {
        gift += "::" + GiftEscaped(QuizTitle(sheet, problem, blank.label)) + "::[html]" +
                GiftEscaped(stem + "<p>" + MarkupEscaped(blank.prompt) + "</p>");
        if (blank.is_typed()) {
          // A short answer: every accepted text after =, the key's answer
          // as the general feedback after ####.
          gift += " {";
          // ShortAnswerEscaped goes innermost, so its marks are still there once the file's own
          // escapes have been read off.
          for (const std::string& text : blank.accepted) {
            gift += "=" + GiftEscaped(ShortAnswerEscaped(text)) + " ";
          }
          gift += "####" + GiftEscaped(MarkupEscaped(blank.feedback)) + "}\n\n";
          continue;
        }
        if (blank.is_choice()) {
          // A multiple choice: the right one after =, the others after ~.
          gift += " {";
          for (size_t i = 0; i < blank.choices.size(); ++i) {
            gift += (i == blank.right ? "=" : "~") + GiftEscaped(MarkupEscaped(blank.choices[i])) +
                    (i == blank.right ? "#" + GiftEscaped(MarkupEscaped(blank.feedback)) : "") +
                    " ";
          }
          gift += "}\n\n";
          continue;
        }
        // The # after the brace marks a numerical question: answer 5 with tolerance 0.01 gives
        // {#=5:0.01#feedback}. Both strings go in unescaped, between a colon and a # that are
        // syntax.
        gift += " {#=" + blank.answer + ":" + blank.tolerance + "#" +
                GiftEscaped(MarkupEscaped(blank.feedback)) + "}\n\n";
      }
    }
    return gift;
  }
};

}  // namespace

std::unique_ptr<ExportWriter> StartGift() { return std::make_unique<GiftWriter>(); }

std::string GiftQuiz(const std::vector<SheetModel>& sheets) {
  return WholeExport(GiftWriter(), sheets);
}

}  // namespace vordane
