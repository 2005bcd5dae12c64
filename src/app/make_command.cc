#include "app/make_command.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string_view>

#include "app/option_table.h"
#include "app/output_checks.h"
#include "outputs/file_forms.h"
#include "outputs/write_sheets.h"
#include "platform/files/catalogs.h"
#include "platform/files/file_writer.h"
#include "platform/files/wall_clock.h"
#include "platform/pdf/pdf_renderer.h"
#include "services/cp437.h"
#include "services/failure.h"
#include "services/printable_name.h"
#include "services/printed_pages.h"
#include "services/random.h"
#include "shell/site_file.h"
#include "worksheets/choices.h"
#include "worksheets/classic_kinds.h"
#include "worksheets/classic_sheet.h"
#include "worksheets/kinds.h"
#include "worksheets/sheet.h"
#include "worksheets/sheet_text.h"
#include "worksheets/worksheet_job.h"

namespace vordane {
namespace {

constexpr const char* kNoPrinterStreamChoices =
    "--choices: the printer stream (.prn) is the classic page, which has no room for choices";

// The settings that ask for decimal places, as a sentence names them:
// "decimal systems".
std::string KindsWithPlaces() {
  std::string text;
  for (const Kind* kind : AllKinds()) {
    for (const RootType& root : kind->info().root_types) {
      if (root.max_places == 0) continue;
      if (!text.empty()) text += " and ";
      text += std::string(root.name) + " " + std::string(kind->info().name);
    }
  }
  return text;
}

// "the classic page prints linear, quadratic and systems sheets", from
// the classic program's own kinds.
std::string ClassicPagePrints() {
  std::vector<std::string_view> names;
  for (const ClassicKind* classic : ClassicKinds()) names.push_back(classic->kind().info().name);
  return "the classic page prints " + JoinNames(names, " and ") + " sheets";
}

// The output of a make: the file `path` through a FileWriter, or the
// standard output ("-"), written piece by piece.
class MakeOutput {
 public:
  bool Open(const std::string& path, const FileWriteOptions& options) {
    path_ = path;
    return path_ == "-" || file_.Open(path, options);
  }
  bool Write(std::string_view bytes) {
    if (path_ != "-") return file_.Write(bytes);
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) {
      error_ = std::string("standard output: ") + std::strerror(errno);
      return false;
    }
    return true;
  }
  bool Commit() {
    if (path_ != "-") return file_.Commit();
    if (std::fflush(stdout) != 0) {
      error_ = std::string("standard output: ") + std::strerror(errno);
      return false;
    }
    return true;
  }
  void Abort() noexcept {
    if (path_ != "-") file_.Abort();
  }
  std::string error() const {
    if (path_ == "-") return error_;
    return file_.error().empty() ? "cannot write " + path_ : file_.error();
  }

 private:
  std::string path_;
  FileWriter file_;
  std::string error_;
};

// Standard output takes the raw printer stream unless --format says else.
constexpr std::string_view kStandardOutputForm = "prn";

FormChoice ChooseMakeForm(const MakeCommand& make) {
  return ChooseOutputForm(MakeOutputForms(), make.output, make.format, kStandardOutputForm);
}

const FileFormInfo& FormOf(const FormChoice& choice) {
  return FileFormOf(MakeOutputForms()[*choice.index].id);
}

// Writes the documents `request` asks for to the command's output, in its
// form and look, through the form's writer (outputs/file_forms.h); `pages`
// is the number of pages written where the form has pages. False, with
// the reason in `error`, when it did not work.
bool WriteBatch(const MakeCommand& make, const BatchRequest& request,
                const FileWriteOptions& file_options, std::optional<size_t>& pages,
                std::string& error) {
  const FileFormInfo& form = FormOf(ChooseMakeForm(make));
  WriteSettings settings;
  settings.look = LookOf(make, *request.kind);
  settings.paper = make.paper;
  settings.key_steps = make.key_steps && request.parts != BatchParts::kWorksheetOnly;
  settings.large_print = make.large_print;
  settings.parts = TypesetPartsFor(request);
  settings.title = BatchPdfTitle(request);
  settings.created = WallClock().Now();
  // The pages are counted for the summary only.
  settings.count_pages = form.paged && !make.quiet;
  if (settings.look == Look::kTypeset && form.id == FileForm::kPdf && make.output == "-") {
    error = "--look typeset needs a file name, not -";
    return false;
  }
  MakeOutput out;
  if (!out.Open(make.output, file_options)) {
    error = out.error();
    return false;
  }
  const Written written = WriteForm(request, form.id, settings,
                                    [&out](std::string_view bytes) { return out.Write(bytes); });
  if (!written.ok) {
    // The writer's own reason, else the output's.
    error = written.error.empty() ? out.error() : written.error;
    out.Abort();
    return false;
  }
  if (!out.Commit()) {
    error = out.error();
    return false;
  }
  if (settings.count_pages) pages = written.pages;
  return true;
}

}  // namespace

int ChoicesOf(const MakeCommand& make, const Kind& kind, const FileFormInfo& form) {
  if (make.choices) return *make.choices;
  // The quiz files of the kinds whose answers a quiz cannot grade as typed
  // numbers are multiple choice unless asked otherwise.
  if (!make.typed_answers && form.quiz) return kind.info().quiz_choices;
  return 0;
}

std::vector<Look> LooksTaking(const Kind& kind) {
  if (ClassicKindOf(kind) != nullptr) return {Look::kClassic, Look::kTypeset};
  return {Look::kTypeset};
}

namespace {

// Whether the classic page can print the command's words and numbers:
// English, with a decimal point.
bool ClassicWords(const MakeCommand& make) {
  return make.language == "en" && make.decimal_mark != DecimalMark::kComma;
}

}  // namespace

Look LookOf(const MakeCommand& make, const Kind& kind) {
  // The classic page is English with decimal points, has no room for
  // choices and prints in the printer's one size: other sheets are typeset.
  if (!ClassicWords(make) || make.choices || make.large_print) {
    return make.look.value_or(Look::kTypeset);
  }
  return make.look.value_or(LooksTaking(kind).front());
}

std::string MakeSummary(const std::string& path, const std::vector<std::string>& sheet_numbers,
                        std::optional<size_t> pages) {
  const auto number = [](const std::string& field) {
    int value = 0;
    const size_t digits = field.find_first_not_of(' ');
    if (digits != std::string::npos) {
      std::from_chars(field.data() + digits, field.data() + field.size(), value);
    }
    return value;
  };
  std::string numbers;
  for (size_t i = 0; i < sheet_numbers.size();) {
    size_t last = i;
    while (last + 1 < sheet_numbers.size() &&
           number(sheet_numbers[last + 1]) == number(sheet_numbers[last]) + 1) {
      ++last;
    }
    if (!numbers.empty()) numbers += ", ";
    numbers += "#" + std::to_string(number(sheet_numbers[i]));
    if (last > i) numbers += "-#" + std::to_string(number(sheet_numbers[last]));
    i = last + 1;
  }
  const size_t sheets = sheet_numbers.size();
  std::string summary = "wrote " + PrintableName(path) + ": " + std::to_string(sheets) +
                        (sheets == 1 ? " sheet (" : " sheets (") + numbers + ")";
  if (pages) summary += ", " + std::to_string(*pages) + (*pages == 1 ? " page" : " pages");
  return summary;
}

std::string BatchPdfTitle(const BatchRequest& request) {
  const ClassicKind* classic = ClassicKindOf(*request.kind);
  std::string title =
      classic != nullptr
          ? HeadingFor(*classic, request.options, "", "").sheet_title
          : SheetModelHeader(*request.kind, request.options, request.count, "", "").title;
  if (request.sheet_numbers.size() == 1) title += ", SHEET #" + request.sheet_numbers[0];
  return Cp437ToUtf8(title);
}

CheckedMake CheckMakeCommand(const MakeCommand& make) {
  CheckedMake checked;
  // Each refusal names the option it is about, as the table names it, and
  // says what it allows in words for the web page (by default the message).
  const auto refuse = [&](std::string_view option, std::string reason, std::string words = "") {
    checked.option = option;
    checked.words = words.empty() ? reason : std::move(words);
    checked.error = std::move(reason);
    return checked;
  };
  // A number out of its option's range, as the option table says it.
  const auto out_of_range = [&](std::string_view option) {
    const std::string words = AllowedWords(OptionOf(Command::kMake, option), Command::kMake);
    return refuse(option, std::string(option) + " must be " + words, words);
  };
  const Kind* kind = FindKind(make.kind);
  if (kind == nullptr) return refuse("KIND", "KIND must be " + KindNames(), KindNames());
  const std::string kind_name(kind->info().name);
  const std::vector<Look> looks = LooksTaking(*kind);
  if (make.look && std::find(looks.begin(), looks.end(), *make.look) == looks.end()) {
    std::vector<std::string_view> names;
    for (const Look look : looks) names.push_back(LookName(look));
    const std::string allowed = JoinNames(names);
    return refuse("--look",
                  kind_name + " sheets take --look " + allowed + " only: " + ClassicPagePrints(),
                  allowed + " for " + kind_name + " sheets");
  }
  // The classic page prints the kinds of the classic program, in English
  // with decimal points.
  const bool english = ClassicWords(make);
  const bool classic_page = ClassicKindOf(*kind) != nullptr && english;
  // The option that asks for what the classic page cannot print, and why
  // it cannot.
  const std::string not_classic =
      make.language != "en" ? "--language " + make.language : std::string("--decimal-mark comma");
  const std::string_view not_classic_option =
      make.language != "en" ? "--language" : "--decimal-mark";
  const std::string no_classic_page =
      english ? ClassicPagePrints() : "the classic page is English, with decimal points";
  if (!english && make.look == Look::kClassic) {
    return refuse(not_classic_option, not_classic + " takes --look typeset: " + no_classic_page,
                  "only with the typeset look: " + no_classic_page);
  }
  if (make.choices) {
    if (*make.choices < kFewestChoices || *make.choices > kMostChoices) {
      return out_of_range("--choices");
    }
    if (make.look == Look::kClassic) {
      return refuse("--choices", kChoicesNeedTypeset, kChoicesNeedTypesetWords);
    }
  }
  if (make.large_print && make.look == Look::kClassic) {
    return refuse("--large-print", kLargePrintNeedsTypeset, kLargePrintNeedsTypesetWords);
  }
  if (make.typed_answers && kind->info().quiz_choices == 0) {
    const std::string words =
        AllowedWords(OptionOf(Command::kMake, "--typed-answers"), Command::kMake);
    return refuse("--typed-answers",
                  "--typed-answers is only for " + words + " sheets: the quiz files of " +
                      kind_name + " sheets ask for numbers",
                  "only for " + words + " sheets");
  }
  if (make.answer_grid && !make.choices) {
    return refuse("--answer-grid",
                  "--answer-grid needs --choices: only a multiple-choice "
                  "worksheet has a bubble grid");
  }

  const int root_type = FindRootType(*kind, make.roots);
  if (root_type == 0) {
    return refuse("--roots", kind_name + " worksheets have --roots " + RootTypeNames(*kind),
                  RootTypeNames(*kind) + " for " + kind_name + " worksheets");
  }
  const int max_level = kind->info().max_level();
  if (make.level < 1 || make.level > max_level) {
    const std::string words =
        "1 to " + std::to_string(max_level) + " for " + kind_name + " worksheets";
    return refuse("--level", "--level must be " + words, words);
  }
  if (!IsAcceptedCount(static_cast<float>(make.count))) return out_of_range("--count");
  // The root types that ask for decimal places (decimal systems).
  const RootType& root = *RootTypeOf(*kind, root_type);
  const int max_places = root.max_places;
  if (max_places > 0 && (!make.places || *make.places < 1 || *make.places > max_places)) {
    const std::string which = std::string(root.name) + " " + kind_name;
    return refuse("--places", which + " need --places 1 or " + std::to_string(max_places),
                  "1 or " + std::to_string(max_places) + " for " + which);
  }
  if (max_places == 0 && make.places) {
    return refuse("--places", "--places is only for " + KindsWithPlaces(),
                  "only for " + KindsWithPlaces());
  }
  const auto outside = [](std::string_view option, int value) {
    const OptionEntry& entry = OptionOf(Command::kMake, option);
    return value < entry.low || value > entry.high;
  };
  if (make.sheet && outside("--sheet", *make.sheet)) return out_of_range("--sheet");
  if (outside("--versions", make.versions)) return out_of_range("--versions");
  if (make.output.empty()) {
    return refuse("--output", "-o needs a file name, or - for standard output");
  }
  const FormChoice form = ChooseMakeForm(make);
  if (!form.index) return refuse(make.format ? "--format" : "--output", form.error);
  const FileForm form_id = FormOf(form).id;
  // An export holds every problem with its answer, sheet by sheet.
  if (FormOf(form).whole_sheets && (make.no_key || make.key_only || make.keys_last)) {
    const std::string_view flag = make.no_key     ? "--no-key"
                                  : make.key_only ? "--key-only"
                                                  : "--keys-last";
    return refuse(flag, std::string("a ") + std::string(FormOf(form).words) +
                            " file holds every problem with its answer: " + std::string(flag) +
                            " does not apply to it");
  }
  // The look the sheets take, and whether --look typeset was asked for.
  const bool typeset = LookOf(make, *kind) == Look::kTypeset;
  const bool asked_typeset = make.look == Look::kTypeset;
  if (make.key_output) {
    MakeCommand key = make;
    key.output = *make.key_output;
    key.format.reset();
    const FormChoice key_form = ChooseMakeForm(key);
    if (!key_form.index || FormOf(key_form).whole_sheets ||
        (!classic_page && FormOf(key_form).id == FileForm::kPrn)) {
      return refuse("--key-output", classic_page ? "--key-output must end in .pdf, .prn or .txt"
                                                 : "--key-output must end in .pdf or .txt");
    }
    if (IsSameOutput(*make.key_output, make.output)) {
      return refuse("--key-output", "--key-output must name another file than -o");
    }
    if (make.keys_last) return refuse("--keys-last", "--keys-last has no use with --key-output");
    const FileForm key_form_id = FormOf(key_form).id;
    if (make.choices && key_form_id == FileForm::kPrn) {
      return refuse("--key-output", kNoPrinterStreamChoices);
    }
    if (make.key_steps && !typeset && key_form_id != FileForm::kTxt) {
      return refuse("--key-steps",
                    "--key-steps needs a .txt output, or --look typeset with a .pdf output: not "
                    "--key-output " +
                        PrintableName(*make.key_output));
    }
    if (make.large_print && key_form_id != FileForm::kPdf) {
      return refuse("--large-print", kLargePrintNeedsTypeset, kLargePrintNeedsTypesetWords);
    }
    if (asked_typeset && key_form_id != FileForm::kPdf) {
      return refuse("--look", "--look typeset writes PDF files only: the output must end in .pdf");
    }
  }
  // Large print is a look of the typeset PDF.
  if (make.large_print && form_id != FileForm::kPdf) {
    return refuse("--large-print", kLargePrintNeedsTypeset, kLargePrintNeedsTypesetWords);
  }
  if (asked_typeset && form_id != FileForm::kPdf) {
    return refuse("--look", "--look typeset writes PDF files only: the output must end in .pdf");
  }
  if (make.choices && form_id == FileForm::kPrn) {
    return refuse(make.format ? "--format" : "--output", kNoPrinterStreamChoices);
  }
  // Only the classic page has a printer stream.
  if (!classic_page && form_id == FileForm::kPrn) {
    const std::string which = english ? kind_name + " sheets have" : not_classic + " has";
    return refuse(make.format ? "--format" : "--output",
                  which + " no printer stream (.prn): " + no_classic_page);
  }
  if (make.key_steps && make.no_key) {
    return refuse("--key-steps", "--key-steps needs the answer keys: not --no-key");
  }
  // The worked steps are written as text after the pages, or typeset under
  // each answer; the classic PDF has no room for them.
  if (make.key_steps && !make.key_output && !typeset && form_id != FileForm::kTxt) {
    return refuse("--key-steps",
                  "--key-steps needs a .txt output (or --format txt), or --look typeset with a "
                  ".pdf output");
  }

  BatchRequest request;
  request.kind = kind;
  request.options.root_type = root_type;
  request.options.level = make.level;
  request.options.places = max_places > 0 ? *make.places : 0;
  request.options.distinct = make.distinct;
  request.options.choices = ChoicesOf(make, *kind, FormOf(form));
  request.answer_grid_page = make.answer_grid;
  request.count = make.count;
  request.parts = make.no_key     ? BatchParts::kWorksheetOnly
                  : make.key_only ? BatchParts::kKeyOnly
                                  : BatchParts::kWorksheetAndKey;
  request.keys_last = make.keys_last;
  // The language's catalogue, installed with the program.
  std::string why;
  std::optional<Language> language = LoadLanguage(make.language, make.decimal_mark, why);
  if (!language) {
    checked.installation_fault = true;
    return refuse("--language", why);
  }
  request.language = std::move(*language);
  checked.request = std::move(request);
  return checked;
}

int RunMakeCommand(const MakeCommand& make, const Options& options) {
  CheckedMake checked = CheckMakeCommand(make);
  if (!checked.request && checked.installation_fault) {
    std::fprintf(stderr, "vordane make: %s\n", checked.error.c_str());
    return 1;
  }
  if (!checked.request) {
    std::fputs(RefusalText(Command::kMake, checked.error).c_str(), stderr);
    return 2;
  }
  BatchRequest& request = *checked.request;
  if (make.output == "-" && StandardOutputIsTerminal()) {
    std::fputs(RefusalText(Command::kMake, kTerminalOutputRefusal).c_str(), stderr);
    return 2;
  }
  RemoveTemporariesOnStopSignals();
  // An output that goes away or grows past the size the system allows is an
  // error to report, not the end of the program.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);

  // The heading: --heading, --site, or CDE.DAT here as the program reads it.
  // Every face but the classic page keeps every character of it.
  if (make.heading) {
    request.site_heading = TextToCp437(*make.heading);
    request.heading = TextToUtf8(*make.heading);
  } else {
    const std::filesystem::path site = make.site ? *make.site : std::string(kSiteFileName);
    if (!make.site && !std::filesystem::exists(site)) {
      std::fprintf(stderr,
                   "vordane make: no heading: there is no CDE.DAT in this folder; give "
                   "--heading TEXT or --site FILE\n");
      return 1;
    }
    try {
      ProgramState state;
      ReadSiteFile(site, state);
      request.site_heading = state.SiteHeading;
      request.heading = state.SiteHeadingText;
    } catch (const PlatformFailure& failure) {
      std::fprintf(stderr, "vordane make: %s\n", failure.what());
      return 1;
    }
  }

  Random random(options.seed);
  WallClock clock;
  random.ReseedFromClock(clock.SecondsSinceMidnight());
  request.sheet_numbers = BatchSheetNumbers(make.versions, make.sheet, random);
  if (const std::string shortfall = DistinctShortfall(request); !shortfall.empty()) {
    std::fputs(RefusalText(Command::kMake, shortfall).c_str(), stderr);
    return 2;
  }
  const FileWriteOptions file_options = OutputFileOptions(options.time_scale);
  std::string error;
  std::optional<size_t> pages;
  std::optional<size_t> key_pages;
  bool written = false;
  if (make.key_output) {
    // The worksheets to the output, the keys to their own file; a key file
    // that cannot be written takes the worksheets with it.
    BatchRequest worksheets = request;
    worksheets.parts = BatchParts::kWorksheetOnly;
    BatchRequest keys = request;
    keys.parts = BatchParts::kKeyOnly;
    MakeCommand key = make;
    key.output = *make.key_output;
    key.format.reset();
    written = WriteBatch(make, worksheets, file_options, pages, error);
    if (written && !WriteBatch(key, keys, file_options, key_pages, error)) {
      written = false;
      // Only the regular file just written goes, never a device or FIFO.
      struct stat sheets {};
      if (make.output != "-" && lstat(make.output.c_str(), &sheets) == 0 &&
          S_ISREG(sheets.st_mode)) {
        std::remove(make.output.c_str());
      }
    }
  } else {
    written = WriteBatch(make, request, file_options, pages, error);
  }
  if (!written) {
    std::fprintf(stderr, "vordane make: %s\n", error.c_str());
    return 1;
  }
  if (!make.quiet && make.output != "-") {
    std::string summary = MakeSummary(make.output, request.sheet_numbers, pages);
    // Each file with its own pages: "…, 2 pages; the keys in key.pdf, 1 page".
    if (make.key_output && *make.key_output != "-") {
      summary += (request.sheet_numbers.size() == 1 ? "; the key in " : "; the keys in ") +
                 PrintableName(*make.key_output);
      if (key_pages)
        summary += ", " + std::to_string(*key_pages) + (*key_pages == 1 ? " page" : " pages");
    }
    std::fprintf(stderr, "%s\n", summary.c_str());
  }
  return 0;
}

}  // namespace vordane
