#ifndef VORDANE_EXPORTS_JSON_H_
#define VORDANE_EXPORTS_JSON_H_

#include <memory>
#include <string>
#include <vector>

#include "exports/export_writer.h"
#include "worksheets/math/math_model.h"

namespace vordane {

// Sheets as one JSON document (UTF-8), the schema "vordane-sheets" version
// 1 written out in the README: the settings and sheet number of each sheet
// and every problem with its equations and answer as plain text, LaTeX and
// MathML, and the answer's exact values.
std::string SheetsJson(const std::vector<SheetModel>& sheets);
std::unique_ptr<ExportWriter> StartJson();

}  // namespace vordane

#endif  // VORDANE_EXPORTS_JSON_H_
