/*
 * Writes the server's JSON answers by appending to a string. SheetJson makes the problems of the
 * sheet's first version from its sheet number, then writes settings, sheet numbers, file links and
 * problems in one pass; ErrorJson answers for a query that was refused. Free text goes through
 * PageJsonString, while numbers, key placement names and route keys are appended as they are and
 * so must need no escaping.
 */
#include "web/sheet_json.h"

#include <memory>

#include "app/kinds_command.h"
#include "services/random.h"
#include "web/sheet_files.h"
#include "worksheets/choices.h"
#include "worksheets/math/mathml.h"
#include "worksheets/math/plain_text.h"
#include "worksheets/math/spoken_text.h"
#include "worksheets/sheet.h"
#include "worksheets/sheet_text.h"

namespace vordane {
namespace {

// Reads the digits of a sheet number's text and skips other characters: "0314" goes through 0, 3,
// 31 to 314. Going through an int also drops leading zeros, which JSON does not allow in a number.
// Text without a digit gives 0.
int FieldNumber(const std::string& field) {
  int number = 0;
  for (const char c : field) {
    if (c >= '0' && c <= '9') number = number * 10 + (c - '0');
  }
  return number;
}

}  // namespace

// Bytes from 0x80 up pass unchanged, so UTF-8 text stays UTF-8; the caller must not hand in CP437.
std::string PageJsonString(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string json = "\"";
  for (const char c : text) {
    // Unsigned, since a plain char may be signed: a UTF-8 byte such as 0xc3 would then be negative
    // and count as below 0x20.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\' || c == '<' || c == '>' || c == '&' || byte < 0x20 || byte == 0x7f) {
      // Each escaped byte is below 0x80, so two hex digits after the zeros are enough: '<' is 0x3c
      // and ends in 3c.
      json += "\\u00";
      json += kHex[byte >> 4];
      json += kHex[byte & 15];
    } else {
      json += c;
    }
  }
  json += '"';
  return json;
}

// Needs at least one sheet number in the batch, which CheckWebSheet settles before it returns a
// sheet.
std::string SheetJson(const WebSheet& sheet) {
  const WebSheetChoices& c = sheet.choices;
  const BatchRequest& batch = sheet.batch;
  // Not seeded: the server lets the answer for a given sheet number be cached, so the problems
  // must follow from `first` and not from this generator's state.
  Random random;
  const std::string& first = batch.sheet_numbers.front();
  SheetModel model = SheetModelFor(
      *batch.kind, batch.options, batch.count, first, batch.site_heading,
      MakeSheetProblems(*batch.kind, random, batch.options, batch.count, first), batch.language);
  // The model was made with the batch's site heading, which is CP437. HeadingText gives the
  // heading that choices.heading holds in UTF-8, the encoding of this JSON.
  model.heading = HeadingText(batch);

  std::string json = "{\"settings\":{";
  json += "\"kind\":" + PageJsonString(c.make.kind);
  json += ",\"roots\":" + PageJsonString(c.make.roots);
  json += ",\"level\":" + std::to_string(c.make.level);
  json += ",\"count\":" + std::to_string(c.make.count);
  // An optional setting that was not chosen is written as null, so its name is present in the
  // settings either way.
  json += ",\"places\":" + (c.make.places ? std::to_string(*c.make.places) : "null");
  json += ",\"versions\":" + std::to_string(c.make.versions);
  json += ",\"heading\":" + PageJsonString(c.heading);
  json += ",\"look\":" + PageJsonString(std::string(LookName(c.look)));
  json += ",\"paper\":" + PageJsonString(std::string(PaperName(c.paper)));
  json += ",\"choices\":" + (c.make.choices ? std::to_string(*c.make.choices) : "null");
  // The std::string is needed: a literal plus the const char* of the conditional would be two
  // pointers, which cannot be added.
  json += std::string(",\"grid\":") + (c.make.answer_grid ? "true" : "false");
  json += std::string(",\"distinct\":") + (c.distinct ? "true" : "false");
  json += std::string(",\"steps\":") + (c.steps ? "true" : "false");
  json += std::string(",\"large\":") + (c.large_print ? "true" : "false");
  json += std::string(",\"key\":\"") + KeyPlacementName(c.key) + "\"";
  json += ",\"language\":" + PageJsonString(c.make.language);
  json += ",\"decimal_mark\":" +
          (c.make.decimal_mark ? PageJsonString(DecimalMarkName(*c.make.decimal_mark)) : "null");
  // The sheet's words are in its language (`lang`, for the page's preview).
  const Language& language = batch.language;
  json += "},\"lang\":" + PageJsonString(language.code());
  json += ",\"title\":" + PageJsonString(model.title);
  json += ",\"sheet_line\":" + PageJsonString(SheetLine(model, false));
  json += ",\"key_line\":" + PageJsonString(SheetLine(model, true));
  json += ",\"directions\":" + PageJsonString(model.directions);
  json += ",\"sheet\":" + std::to_string(model.sheet_number);
  json += ",\"sheets\":[";
  for (size_t i = 0; i < batch.sheet_numbers.size(); ++i) {
    if (i > 0) json += ',';
    json += std::to_string(FieldNumber(batch.sheet_numbers[i]));
  }
  // The query carries the settled sheet number, so the links lead to this very sheet even when its
  // number was drawn for this request. PageJsonString escapes each '&' in it, and a JSON parser
  // turns it back.
  const std::string query = "?" + CanonicalQuery(sheet);
  json += "],\"files\":{";
  bool first_file = true;
  // All routes are listed without asking RefusalFor; a form the sheet cannot have is refused when
  // its link is followed.
  for (const SheetFileRoute& route : SheetFileRoutes()) {
    if (!first_file) json += ',';
    first_file = false;
    json += "\"" + std::string(route.key) +
            "\":{\"href\":" + PageJsonString(std::string(route.path) + query) +
            ",\"name\":" + PageJsonString(SheetFileName(sheet, route.form)) + "}";
  }
  json += "},\"problems\":[";
  for (size_t i = 0; i < model.problems.size(); ++i) {
    const MathProblem& problem = model.problems[i];
    // The spoken forms are what the tagged PDFs' formulas say too.
    const std::string spoken = SpokenText(problem, language);
    const std::string spoken_answer = SpokenText(problem.answer, language);
    if (i > 0) json += ',';
    json += "{\"number\":" + std::to_string(problem.number);
    json += ",\"text\":" + PageJsonString(PlainText(problem, language));
    json += ",\"spoken\":" + PageJsonString(spoken);
    json += ",\"mathml\":" + PageJsonString(MathML(problem, spoken, language));
    json += ",\"answer\":{\"text\":" + PageJsonString(PlainText(problem.answer, language));
    json += ",\"spoken\":" + PageJsonString(spoken_answer);
    json += ",\"mathml\":" + PageJsonString(MathML(problem.answer, spoken_answer, language)) + "}";
    // Unlike an unset setting, which is null, "choices" is left out of a problem that has none.
    if (!problem.choices.empty()) {
      // The choices, lettered, for the preview; the right one marked.
      json += ",\"choices\":[";
      for (size_t k = 0; k < problem.choices.size(); ++k) {
        const Choice& choice = problem.choices[k];
        const std::string choice_spoken = SpokenText(choice.answer, language);
        if (k > 0) json += ',';
        json += "{\"label\":" + PageJsonString(ChoiceLabel(k));
        json += ",\"text\":" + PageJsonString(PlainText(choice.answer, language));
        json += ",\"spoken\":" + PageJsonString(choice_spoken);
        json += ",\"mathml\":" + PageJsonString(MathML(choice.answer, choice_spoken, language));
        json += std::string(",\"right\":") + (choice.right() ? "true" : "false") + "}";
      }
      json += "]";
    }
    json += "}";
  }
  json += "]}";
  return json;
}

// The server's SendError writes the same outer shape for faults that concern no parameter, but
// with a null parameter and no "words", so a reader of errors must allow for both.
std::string ErrorJson(const ParameterError& error) {
  return "{\"error\":{\"parameter\":" + PageJsonString(error.parameter) +
         ",\"message\":" + PageJsonString(error.message) +
         ",\"words\":" + PageJsonString(error.words) + "}}";
}

// MakePage puts this text into the page as it stands, so what KindsJson returns has to suit HTML
// as well as JSON.
std::string KindCatalogJson() { return KindsJson(); }

}  // namespace vordane
