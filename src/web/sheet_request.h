#ifndef VORDANE_WEB_SHEET_REQUEST_H_
#define VORDANE_WEB_SHEET_REQUEST_H_

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/options.h"
#include "worksheets/batch.h"

namespace vordane {

// What a form or an API query asks for, checked: the same choices as
// `vordane make`, plus the look and paper of the printed sheet and whether
// its problems must all differ.
struct WebSheetChoices {
  MakeCommand make;  // kind, roots, level, count, places, sheet, versions
  Look look = Look::kClassic;
  Paper paper = Paper::kLetter;
  bool distinct = false;
  bool steps = false;        // the typeset key with the worked steps
  bool large_print = false;  // the typeset files in large print
  KeyPlacement key = KeyPlacement::kWithSheet;
  std::string heading;  // UTF-8, as the page shows it
};

// A sheet the server can make: the choices, and the batch with its sheet
// numbers and heading settled (a sheet number is drawn when none was asked).
struct WebSheet {
  WebSheetChoices choices;
  BatchRequest batch;
};

// A refused query: the parameter at fault, the reason in the words the
// command line uses for the same fault, and the words the page shows by
// the parameter's field ("Number of problems: an even number from 2 to
// 100").
struct ParameterError {
  std::string parameter;
  std::string message;
  std::string words;
};

struct CheckedWebSheet {
  std::optional<WebSheet> sheet;
  ParameterError error;
};

using QueryParameters = std::vector<std::pair<std::string, std::string>>;

// A choice that one look alone can make. While another look is chosen the
// page disables the choice and says `words` beside it, and the query check
// refuses it with the same words.
struct LookNeed {
  std::string_view parameter;  // "steps"
  Look look;
  std::string_view message;  // the command line's words for the fault
  std::string_view words;    // "only with the typeset look"
  bool (*asked)(const WebSheetChoices& choices);
};
std::span<const LookNeed> LookNeeds();

// The parameters whose values, with the sheet number, make a sheet's
// problems. The others (look, paper, heading, steps, key, versions) leave
// the problems of a sheet number as they are, so the page keeps its sheet
// number while only they change.
std::span<const std::string_view> ProblemParameters();

// Checks a query's parameters (kind, roots, level, count, places, sheet,
// versions, heading, look, paper, distinct, key) with the command line's own
// check, and settles the sheet numbers and the heading (`site_heading`,
// CP437, when the query names none). Unknown and repeated parameters are
// refused.
CheckedWebSheet CheckWebSheet(const QueryParameters& parameters, std::string_view site_heading);

// The query that names exactly this sheet again (its first sheet number
// fixed), without a leading '?'; each value percent-encoded.
std::string CanonicalQuery(const WebSheet& sheet);

// "%XX" for every byte but letters, digits and "-._~".
std::string PercentEncode(std::string_view text);

}  // namespace vordane

#endif  // VORDANE_WEB_SHEET_REQUEST_H_
