#ifndef VORDANE_APP_KINDS_COMMAND_H_
#define VORDANE_APP_KINDS_COMMAND_H_

#include <string>

namespace vordane {

// The catalogue of kinds, read from the registry of kinds: one place that
// `vordane kinds`, `GET /api/kinds` and the web page all read.

// Every kind as JSON, in the registry's order:
// [{"name", "words", "root_types": [{"name", "words", "places": [...]}],
//   "levels": [{"level", "meaning"}], "looks": [...], "places": [...],
//   "directions", "classic_page": {"problems_per_page", "answers_per_page"}
//   or null}]. "places" are the decimal places some root type of the kind
// asks for. Quotes, <, > and & inside strings are written as \u escapes,
// so the text may stand inside an HTML page.
std::string KindsJson();

// The same as text for people: each kind, its answer types, its levels
// with their meanings and the looks that take it.
std::string KindsText();

// `vordane kinds [--json]`: prints the catalogue; status 0.
int RunKindsCommand(bool json);

}  // namespace vordane

#endif  // VORDANE_APP_KINDS_COMMAND_H_
