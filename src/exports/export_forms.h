#ifndef VORDANE_EXPORTS_EXPORT_FORMS_H_
#define VORDANE_EXPORTS_EXPORT_FORMS_H_

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "exports/export_writer.h"
#include "worksheets/math/math_model.h"

namespace vordane {

// The file forms sheets are exported to, by the ending of the file's name.
struct ExportForm {
  std::string_view ending;  // ".gift", ".xml", ".qti.zip", ".csv", ".json"
  std::string_view name;    // "GIFT", "Moodle XML", …
  std::string_view media_type;
  // Each problem with its answer, for a learning system's quiz; the others
  // are data.
  bool quiz = false;
  // The whole file at once (the web page's downloads), or sheet by sheet.
  std::string (*write)(const std::vector<SheetModel>& sheets) = nullptr;
  std::unique_ptr<ExportWriter> (*start)() = nullptr;
};

std::span<const ExportForm> ExportForms();

// The form whose ending `path` has (exactly as written), or nullptr.
const ExportForm* ExportFormFor(std::string_view path);

}  // namespace vordane

#endif  // VORDANE_EXPORTS_EXPORT_FORMS_H_
