/*
 * Fills the {{...}} places of the page template, in the caller's string, from the tables that
 * describe options, looks, problem parameters and sheet files. Each function builds its text or
 * markup and passes it to FillEach, which replaces every occurrence; a place absent from the
 * template is simply not filled.
 */
#include "web/page_form.h"

#include <string_view>

#include "app/option_table.h"
#include "web/sheet_files.h"
#include "web/sheet_request.h"
#include "worksheets/math/mathml.h"

namespace vordane {
namespace {

// The search goes on after the inserted value, so a value that contains the place itself cannot
// make the loop endless.
void FillEach(std::string& page, const std::string& place, const std::string& value) {
  for (size_t at = page.find(place); at != std::string::npos; at = page.find(place, at)) {
    page.replace(at, place.size(), value);
    at += value.size();
  }
}

}  // namespace

void FillFormFromOptionTable(std::string& page) {
  for (const OptionEntry& option : OptionTable()) {
    if (!option.OnWeb()) continue;
    const std::string name(option.web_name);
    // A whole number's values as the options of a drop-down.
    std::string numbers;
    // A span over 20 leaves the list empty, and its place is then replaced by nothing. Low 0, high
    // 20 and step 5 give five choices; the step must be positive for the loop to end.
    if (option.type == ValueType::kWholeNumber && option.high - option.low <= 20) {
      for (int n = option.low; n <= option.high; n += option.step) {
        numbers += "<option value=\"" + std::to_string(n) + "\">" + std::to_string(n) + "</option>";
      }
    }
    const std::pair<std::string, std::string> places[] = {
        // The table's words hold no markup.
        {"{{WORDS " + name + "}}", std::string(option.web_words)},
        {"{{MAXLENGTH " + name + "}}", std::to_string(option.max_characters)},
        {"{{NUMBER_OPTIONS " + name + "}}", numbers},
    };
    for (const auto& [place, value] : places) FillEach(page, place, value);
  }
}

void FillLookNeeds(std::string& page) {
  for (const LookNeed& need : LookNeeds()) {
    const std::string name(need.parameter);
    FillEach(page, "{{LOOK_NEED " + name + "}}",
             "<span class=\"hint why\" id=\"why-" + name + "\" data-needs-look=\"" +
                 std::string(LookName(need.look)) + "\">(" + EscapeMarkup(need.words) + ")</span>");
  }
}

void FillProblemChoices(std::string& page) {
  std::string names;
  for (const std::string_view name : ProblemParameters()) {
    if (!names.empty()) names += ' ';
    names += name;
  }
  FillEach(page, "{{PROBLEM_CHOICES}}", names);
}

void FillSheetFiles(std::string& page) {
  std::string buttons;
  for (const SheetFileRoute& route : SheetFileRoutes()) {
    if (route.key == "sheet_pdf") continue;
    if (!buttons.empty()) buttons += "\n        ";
    // The form attribute ties the button to the form by its id, so it may stand outside that form;
    // formaction sends the same fields to this file's path.
    buttons += "<button type=\"submit\" form=\"sheet-form\" formaction=\"" +
               EscapeMarkup(route.path) + "\" data-file=\"" + EscapeMarkup(route.key) + "\">" +
               EscapeMarkup(route.words) + "</button>";
  }
  FillEach(page, "{{SHEET_FILES}}", buttons);
}

}  // namespace vordane
