#ifndef VORDANE_OUTPUTS_FILE_FORMS_H_
#define VORDANE_OUTPUTS_FILE_FORMS_H_

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "outputs/sheet_writer.h"

namespace vordane {

// The forms of the files Vordane writes, each declared once: its name, its
// ending, its media type, whether it has pages, the looks it is written in
// and its streaming writer. `vordane make`, its help and the manual, and the
// web's downloads all read this table; a new form is one line here and its
// writer. The names below are those the program's own rules speak of; a
// form nothing else names needs none (its line gives it a number of its
// own).
enum class FileForm : int { kPdf, kPrn, kTxt, kGift, kXml, kQti, kCsv, kJson };

struct FileFormInfo {
  FileForm id;
  std::string_view name;        // the --format name: "pdf"
  std::string_view ending;      // lower case, with its dot: ".pdf", ".qti.zip"
  std::string_view media_type;  // "application/pdf"
  std::string_view about;       // a few words for the help text
  std::string_view words;       // its name in a sentence: "GIFT", "Moodle XML"
  bool paged = false;           // the summary counts its pages
  bool classic = false;         // written in the classic look (the printer's page)
  bool typeset = false;         // written in the typeset look
  // Every problem with its answer, sheet by sheet (a quiz or data file):
  // written whole, whatever the key's place.
  bool whole_sheets = false;
  // The form's writer, into `sink`.
  std::unique_ptr<SheetWriter> (*start)(const WriteSettings& settings, ByteSink sink) = nullptr;
  // The web page's download of a quiz or data form: its key in the sheet
  // JSON's "files" and its words on the page (empty: not a download of its
  // own; the PDFs and the printer stream are the web's own downloads).
  std::string_view web_key = {};
  std::string_view web_words = {};
  // A quiz a learning system grades (GIFT, Moodle XML, QTI), not data: a
  // kind whose answers cannot be typed makes it multiple choice
  // (KindInfo::quiz_choices).
  bool quiz = false;
};

// Every form, in the order the help lists them.
std::span<const FileFormInfo> FileForms();
const FileFormInfo& FileFormOf(FileForm form);

// A form a command can write its output in, chosen by --format NAME or by
// the output file's ending.
struct OutputForm {
  FileForm id;
  std::string_view name;
  std::string_view ending;
  std::string_view about;
};

// The forms as `vordane make` offers them.
std::span<const OutputForm> MakeOutputForms();

// The form chosen for `path`: the one `format` names when given (in any
// case), else the one whose ending `path` has, compared without regard to
// case (the longest ending wins, so ".qti.zip" beats ".zip"). The standard
// output ("-") has no ending: it takes `standard_output_form` unless
// --format names one. `index` is the form's place in `forms`; on a refusal
// it is nullopt and `error` says what is allowed.
struct FormChoice {
  std::optional<size_t> index;
  std::string error;
};
FormChoice ChooseOutputForm(std::span<const OutputForm> forms, std::string_view path,
                            const std::optional<std::string>& format,
                            std::string_view standard_output_form);

// "pdf, prn or txt"; with `endings`, ".pdf, .prn or .txt".
std::string ListOutputForms(std::span<const OutputForm> forms, bool endings);

}  // namespace vordane

#endif  // VORDANE_OUTPUTS_FILE_FORMS_H_
