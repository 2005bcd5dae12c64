#ifndef VORDANE_APP_OUTPUT_FORMS_H_
#define VORDANE_APP_OUTPUT_FORMS_H_

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vordane {

// The forms of the files the commands write.
enum class FileForm { kPdf, kPrn, kTxt, kGift, kXml, kQti, kCsv, kJson };

// A form a command can write its output in, chosen by --format NAME or by
// the output file's ending.
struct OutputForm {
  FileForm id;
  std::string_view name;    // the --format name: "pdf"
  std::string_view ending;  // lower case, with its dot: ".pdf", ".qti.zip"
  std::string_view about;   // a few words for the help text
};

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

#endif  // VORDANE_APP_OUTPUT_FORMS_H_
