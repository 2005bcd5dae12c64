/*
 * Keeps one constant table with a row per output form, and answers from it which writer starts a
 * form, how the forms are listed in messages, and which one a --format name or an output path
 * picks. Each row holds a function pointer, so choosing a row also settles what code writes the
 * file. ChooseOutputForm returns an index into the list it is handed; MakeOutputForms keeps the
 * table's order, so with that list the index fits the table too.
 */
#include "outputs/file_forms.h"

#include <array>

#include "exports/csv.h"
#include "exports/gift.h"
#include "exports/json.h"
#include "exports/moodle_xml.h"
#include "exports/qti.h"
#include "outputs/sheet_writers.h"
#include "services/ascii_case.h"
#include "worksheets/math/plain_text.h"

namespace vordane {
namespace {

// A row stores a plain function pointer, which cannot carry a captured value, so kStart is a
// template argument and each instantiation has the signature of FileFormInfo::start. The settings
// are dropped here: look, paper and key steps do not reach an export.
template <std::unique_ptr<ExportWriter> (*kStart)()>
std::unique_ptr<SheetWriter> StartExportOf(const WriteSettings&, ByteSink sink) {
  return StartExport(kStart(), std::move(sink));
}

#ifdef VORDANE_THROWAWAY_FORM
// A test's form, added in this table alone (HACKING.md, "Adding an output
// form"): each problem's plain text on a line.
class ThrowawayWriter : public ExportWriter {
 public:
  std::string Sheet(const SheetModel& sheet) override {
    std::string lines;
    for (const MathProblem& problem : sheet.problems) lines += PlainText(problem) + "\n";
    return lines;
  }
};
std::unique_ptr<ExportWriter> StartThrowaway() { return std::make_unique<ThrowawayWriter>(); }
#endif

// One line per form, in the order the help lists them.
const FileFormInfo kForms[] = {
    {FileForm::kPdf, "pdf", ".pdf", "application/pdf", "PDF pages, as the printer would print them",
     "PDF", true, true, true, false, StartPdf},
    {FileForm::kPrn, "prn", ".prn", "application/octet-stream",
     "the raw printer stream (code page 437, for an ESC/P printer)", "printer stream", true, true,
     false, false, StartPrinterStream},
    {FileForm::kTxt, "txt", ".txt", "text/plain; charset=utf-8",
     "the pages as UTF-8 text, separated by form feeds", "text", true, true, true, false,
     StartText},
    {FileForm::kGift, "gift", ".gift", "text/plain; charset=utf-8",
     "a Moodle quiz in GIFT, one question per unknown (per problem when multiple choice)", "GIFT",
     false, true, true, true, StartExportOf<StartGift>, "gift", "Moodle quiz (GIFT)", true},
    {FileForm::kXml, "xml", ".xml", "application/xml",
     "a Moodle XML quiz, one Cloze (or multiple-choice) question per problem", "Moodle XML", false,
     true, true, true, StartExportOf<StartMoodleXml>, "moodle_xml", "Moodle XML", true},
    {FileForm::kQti, "qti", ".qti.zip", "application/zip", "a QTI 1.2 package (Canvas and others)",
     "QTI 1.2", false, true, true, true, StartExportOf<StartQti>, "qti", "Canvas quiz (QTI)", true},
    {FileForm::kCsv, "csv", ".csv", "text/csv; charset=utf-8",
     "one row per problem: equation, answer and exact values (and any choices)", "CSV", false, true,
     true, true, StartExportOf<StartCsv>, "csv", "CSV"},
    {FileForm::kJson, "json", ".json", "application/json",
     "the sheets' settings, problems and answers as data", "JSON", false, true, true, true,
     StartExportOf<StartJson>, "json", "JSON"},
#ifdef VORDANE_THROWAWAY_FORM
    {static_cast<FileForm>(100), "throwaway", ".throwaway", "text/plain; charset=utf-8",
     "a test's form: each problem on a line", "throwaway", false, true, true, true,
     StartExportOf<StartThrowaway>, "throwaway", "Throwaway list"},
#endif
};

}  // namespace

std::span<const FileFormInfo> FileForms() { return kForms; }

const FileFormInfo& FileFormOf(FileForm form) {
  for (const FileFormInfo& info : kForms) {
    if (info.id == form) return info;
  }
  // An id with no row gets the first row, the PDF's, so the returned reference is valid for every
  // input.
  return kForms[0];
}

std::span<const OutputForm> MakeOutputForms() {
  // Built on the first call and kept for the life of the program, because the returned span only
  // points at the array.
  static const auto forms = [] {
    std::array<OutputForm, std::size(kForms)> all;
    for (size_t i = 0; i < all.size(); ++i) {
      all[i] = OutputForm{kForms[i].id, kForms[i].name, kForms[i].ending, kForms[i].about};
    }
    return all;
  }();
  return forms;
}

std::string ListOutputForms(std::span<const OutputForm> forms, bool endings) {
  std::string list;
  for (size_t i = 0; i < forms.size(); ++i) {
    // The word "or" goes before the last name only: of three forms, i = 1 adds ", " and i = 2 adds
    // " or ". A single form gets no separator.
    if (i > 0) list += i + 1 == forms.size() ? " or " : ", ";
    list += endings ? forms[i].ending : forms[i].name;
  }
  return list;
}

FormChoice ChooseOutputForm(std::span<const OutputForm> forms, std::string_view path,
                            const std::optional<std::string>& format,
                            std::string_view standard_output_form) {
  FormChoice choice;
  // A given format decides alone, before the path is looked at: "csv" with the path "a.pdf"
  // chooses CSV, and an unknown name is refused even if the path's ending would fit.
  if (format) {
    for (size_t i = 0; i < forms.size(); ++i) {
      if (EqualIgnoringAsciiCase(*format, forms[i].name)) choice.index = i;
    }
    if (!choice.index) choice.error = "--format must be " + ListOutputForms(forms, false);
    return choice;
  }
  if (path == "-") {
    for (size_t i = 0; i < forms.size(); ++i) {
      // Compared with exact case, unlike --format, since this name comes from the calling code. An
      // empty one matches no named form and leads to the refusal below.
      if (forms[i].name == standard_output_form) choice.index = i;
    }
    if (!choice.index) choice.error = "-o - needs --format " + ListOutputForms(forms, false);
    return choice;
  }
  for (size_t i = 0; i < forms.size(); ++i) {
    // A later form replaces the match only when its ending is strictly longer, so of two equal
    // endings the earlier form stays.
    if (EndsWithIgnoringAsciiCase(path, forms[i].ending) &&
        (!choice.index || forms[i].ending.size() > forms[*choice.index].ending.size())) {
      choice.index = i;
    }
  }
  if (!choice.index) {
    choice.error = "the output must end in " + ListOutputForms(forms, true) +
                   (standard_output_form.empty() ? "" : " (or be - for standard output)") +
                   ", or --format must say its form";
  }
  return choice;
}

}  // namespace vordane
