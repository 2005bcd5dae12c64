#ifndef VORDANE_APP_MAKE_COMMAND_H_
#define VORDANE_APP_MAKE_COMMAND_H_

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/options.h"
#include "outputs/file_forms.h"
#include "worksheets/batch.h"

namespace vordane {

// A make command checked against what the kinds offer: the batch to print,
// or the one-line reason it cannot be made ("--level must be 1 to 3 for
// systems worksheets").
struct CheckedMake {
  std::optional<BatchRequest> request;  // without sheet numbers and heading yet
  std::string error;
  // The option the refusal is about, by its name in the option table
  // ("--count", "KIND"), and what it allows in words for the web page ("1
  // to 3 for systems worksheets").
  std::string_view option;
  std::string words;
  // The refusal is the installation's fault, not the command's: the
  // language's catalogue is missing or unreadable.
  bool installation_fault = false;
};
CheckedMake CheckMakeCommand(const MakeCommand& make);

// "wrote quiz.pdf: 5 sheets (#314-#318), 70 pages": what a make command
// wrote, with the sheet numbers needed to make a sheet or key again (runs of
// consecutive numbers shortened); no page count when `pages` is nullopt.
std::string MakeSummary(const std::string& path, const std::vector<std::string>& sheet_numbers,
                        std::optional<size_t> pages);

// The title of a batch's classic PDF: the sheet title, and the sheet number
// when there is one sheet ("LINEAR EQUATIONS - WHOLE ROOTS, SHEET #  537").
std::string BatchPdfTitle(const BatchRequest& request);

// The refusal of --choices under the classic look, and its words by the
// web page's field.
inline constexpr const char* kChoicesNeedTypeset =
    "--choices needs the typeset look: the classic page has no room for choices";
inline constexpr const char* kChoicesNeedTypesetWords = "only with the typeset look";
inline constexpr const char* kLargePrintNeedsTypeset =
    "--large-print takes --look typeset only, with a .pdf output: the classic page prints in the "
    "printer's one size";
inline constexpr const char* kLargePrintNeedsTypesetWords = "only with the typeset look";

// The number of choices of each problem of `make`'s sheets of `kind` in
// `form`: --choices, else for a quiz form (FileFormInfo::quiz) the kind's
// own default (KindInfo::quiz_choices) unless --typed-answers; 0 for none.
int ChoicesOf(const MakeCommand& make, const Kind& kind, const FileFormInfo& form);

// The looks that take sheets of `kind`, in the order --look lists them:
// "classic" and "typeset" for the kinds the classic page prints, "typeset"
// for the others.
std::vector<Look> LooksTaking(const Kind& kind);

// The look of a make command: --look, else the kind's own (the first look
// that takes it); typeset for a language other than English, as the classic
// page is English.
Look LookOf(const MakeCommand& make, const Kind& kind);

// `vordane make`: prints the batch to the output the command names, in the
// form --format or the output's ending chooses (- is standard output), and
// then, unless --quiet, a summary line on standard error. Returns the exit
// status: 0 done, 1 when the heading or the output fails, 2 for a
// combination the kinds do not offer (with make's usage) or a --distinct
// sheet that cannot give enough different problems.
int RunMakeCommand(const MakeCommand& make, const Options& options);

}  // namespace vordane

#endif  // VORDANE_APP_MAKE_COMMAND_H_
