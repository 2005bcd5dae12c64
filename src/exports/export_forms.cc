/*
 * Holds the table of export forms, tying each file ending to its media type and its two ways of
 * writing, and looks a form up by path.
 */
#include "exports/export_forms.h"

#include "exports/csv.h"
#include "exports/gift.h"
#include "exports/json.h"
#include "exports/moodle_xml.h"
#include "exports/qti.h"

namespace vordane {
namespace {

constexpr ExportForm kForms[] = {
    {".gift", "GIFT", "text/plain; charset=utf-8", true, GiftQuiz, StartGift},
    {".xml", "Moodle XML", "application/xml", true, MoodleXmlQuiz, StartMoodleXml},
    {".qti.zip", "QTI 1.2", "application/zip", true, QtiPackage, StartQti},
    {".csv", "CSV", "text/csv; charset=utf-8", false, SheetsCsv, StartCsv},
    {".json", "JSON", "application/json", false, SheetsJson, StartJson},
};

}  // namespace

// The span views a constant table with static lifetime, so it stays valid.
std::span<const ExportForm> ExportForms() { return kForms; }

const ExportForm* ExportFormFor(std::string_view path) {
  for (const ExportForm& form : kForms) {
    // The path must be longer than the ending: "a.csv" matches, but ".csv" alone has no name
    // before it and does not.
    if (path.size() > form.ending.size() && path.ends_with(form.ending)) return &form;
  }
  return nullptr;
}

}  // namespace vordane
