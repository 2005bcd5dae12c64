#ifndef VORDANE_WEB_SHEET_JSON_H_
#define VORDANE_WEB_SHEET_JSON_H_

#include <string>
#include <string_view>

#include "web/sheet_request.h"

namespace vordane {

// `text` as a JSON string literal, quotes included. Control characters,
// quotes, backslashes and <, >, & are written as \u escapes, so the literal
// is also safe inside an HTML page.
std::string PageJsonString(std::string_view text);

// The API's answer for a sheet: its settings, its sheet numbers, the links
// to its files and the problems and answers of its first version as MathML
// and as plain text.
std::string SheetJson(const WebSheet& sheet);

// {"error": {"parameter": ..., "message": ...}}
std::string ErrorJson(const ParameterError& error);

// The kinds the page offers, for the page's script: the catalogue of
// `vordane kinds --json` and GET /api/kinds (app/kinds_command.h).
std::string KindCatalogJson();

}  // namespace vordane

#endif  // VORDANE_WEB_SHEET_JSON_H_
