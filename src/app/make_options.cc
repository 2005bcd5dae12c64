// The options of `vordane make`. One place per option: its field in
// MakeCommand (options.h), its lines here (for CLI11 and for the quick
// reading of the usual command lines), its check in make_command.cc.
#include <algorithm>
#include <array>
#include <string_view>

#include "app/command_line_parts.h"
#include "app/make_command.h"
#include "app/number_options.h"
#include "app/output_forms.h"
#include "worksheets/kinds.h"

namespace vordane {
namespace {

constexpr const char* kMakeUsage =
    "vordane make KIND --roots TYPE --level L --count N -o OUT [OPTIONS]";

constexpr const char* kMakeExamples = R"(Examples:
  vordane make linear --roots whole --level 2 --count 20 -o week12.pdf
  vordane make quadratic --roots complex --level 3 --count 24 --versions 5 -o quiz.pdf
  vordane make systems --roots decimal --places 2 --level 1 --count 12 -o practice.prn
  vordane make linear --roots fractional --level 4 --count 30 --sheet 537 --key-only -o key.pdf
  vordane make quadratic --roots integer --level 1 --count 10 --heading "Room 14" -o - --format pdf | lp

The output's ending chooses its form, in any case (.pdf or .PDF), unless
--format names it:)";

constexpr const char* kMakeNotes = R"(.
-o - writes to standard output: the raw printer stream, or the form --format
names. The heading comes from CDE.DAT in the current folder, from --site FILE
or from --heading TEXT. After writing a file, one line on standard error
names it with its sheet numbers and pages (--quiet: none).
A sheet number makes its sheet again: the same settings and --sheet N print
exactly the sheet (and key) that was printed as SHEET # N.)";

std::string FormsText() {
  size_t widest = 0;
  for (const OutputForm& form : MakeOutputForms()) widest = std::max(widest, form.ending.size());
  std::string text;
  for (const OutputForm& form : MakeOutputForms()) {
    text += "\n  " + std::string(form.ending) + std::string(widest - form.ending.size() + 2, ' ') +
            std::string(form.about);
  }
  return text;
}

// The quick reading of make's options (ReadUsualMake): sets the option
// `name` (long) to `value`, as CLI11 would; false when `name` is none of
// make's options with a value or the value is one CLI11 checks and refuses
// or changes.
bool SetOption(MakeCommand& make, std::string_view name, const std::string& value) {
  const auto number = [&value](auto& field) {
    const std::optional<int> read = DecimalIntegerValue(value);
    if (read) field = *read;
    return read.has_value();
  };
  const auto member = [&value](std::string& field, const std::vector<std::string>& names) {
    if (std::find(names.begin(), names.end(), value) == names.end()) return false;
    field = value;
    return true;
  };
  if (name == "--roots") {
    make.roots = value;
  } else if (name == "--level") {
    return number(make.level);
  } else if (name == "--count") {
    return number(make.count);
  } else if (name == "--places") {
    return number(make.places);
  } else if (name == "--sheet") {
    return number(make.sheet);
  } else if (name == "--versions") {
    return number(make.versions);
  } else if (name == "--heading") {
    make.heading = value;
  } else if (name == "--site") {
    make.site = value;
  } else if (name == "--key-output") {
    make.key_output = value;
  } else if (name == "--look") {
    return member(make.look, LookNames());
  } else if (name == "--paper") {
    return member(make.paper, PaperNames());
  } else if (name == "--output") {
    make.output = value;
  } else if (name == "--format") {
    make.format = value;
  } else {
    return false;
  }
  return true;
}

// The field of make's flag `name`, or null when `name` is no flag of make's.
bool* FlagField(MakeCommand& make, std::string_view name) {
  if (name == "--keys-last") return &make.keys_last;
  if (name == "--no-key") return &make.no_key;
  if (name == "--key-only") return &make.key_only;
  if (name == "--distinct") return &make.distinct;
  if (name == "--key-steps") return &make.key_steps;
  if (name == "--quiet") return &make.quiet;
  return nullptr;
}

}  // namespace

// A usual command line: `make`, then KIND and the options in any order,
// each option once, written `--name VALUE`, `--name=VALUE` (VALUE not
// empty) or `-o VALUE`, each flag bare; the required ones all there, no
// two that exclude each other, and every value one CLI11 would take as it
// is. CLI11 reads such a line to the same MakeCommand (the tests hold the
// two together); it reads every other line itself, so that each refusal is
// its own.
std::optional<MakeCommand> ReadUsualMake(const std::vector<std::string>& arguments) {
  if (arguments.empty() || arguments[0] != "make") return std::nullopt;
  MakeCommand make;
  bool kind_given = false;
  std::vector<std::string_view> given;  // the options and flags so far, by their long names
  const auto has = [&given](std::string_view name) {
    return std::find(given.begin(), given.end(), name) != given.end();
  };
  for (size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (!argument.starts_with('-')) {
      // KIND. A subcommand's name or "++" could mean more to CLI11.
      constexpr std::array<std::string_view, 6> kSpecial = {"make", "render", "serve",
                                                            "tune", "kinds",  "++"};
      if (kind_given || argument.empty() ||
          std::find(kSpecial.begin(), kSpecial.end(), argument) != kSpecial.end()) {
        return std::nullopt;
      }
      make.kind = argument;
      kind_given = true;
      continue;
    }
    std::string_view name = argument;
    std::string value;
    bool with_value = true;
    if (const size_t equals = name.find('='); name.starts_with("--") && equals != name.npos) {
      value = argument.substr(equals + 1);
      name = name.substr(0, equals);
      // An empty VALUE would make CLI11 take the next argument instead.
      if (value.empty()) return std::nullopt;
    } else if (FlagField(make, name) != nullptr) {
      with_value = false;
    } else {
      // CLI11 takes the next argument as the value, whatever it looks like.
      if (i + 1 == arguments.size() || arguments[i + 1].empty()) return std::nullopt;
      value = arguments[++i];
    }
    if (name == "-o") name = "--output";
    if (has(name)) return std::nullopt;
    given.push_back(name);
    if (bool* flag = FlagField(make, name)) {
      if (with_value) return std::nullopt;  // --flag=VALUE
      *flag = true;
    } else if (!SetOption(make, name, value)) {
      return std::nullopt;
    }
  }
  const bool all_required =
      kind_given && has("--roots") && has("--level") && has("--count") && has("--output");
  const bool excluded = (has("--heading") && has("--site")) ||
                        (has("--no-key") && has("--key-only")) ||
                        (has("--key-output") && (has("--no-key") || has("--key-only"))) ||
                        (has("--key-steps") && has("--no-key"));
  if (!all_required || excluded) return std::nullopt;
  return make;
}

CLI::App* DescribeMake(CLI::App& app, HelpFormatter& help, MakeCommand& make, bool with_options) {
  CLI::App* command =
      app.add_subcommand("make", "Make worksheets and answer keys as files, without the screens");
  if (!with_options) return command;
  help.SetUsage(command, kMakeUsage);
  command->footer(kMakeExamples + FormsText() + kMakeNotes);
  command->add_option("KIND", make.kind, KindNames())->required();
  command->add_option("--roots", make.roots, AllRootTypeNames() + ", as the kind offers")
      ->required()
      ->type_name("TYPE");
  command->add_option("--level", make.level, "The level of difficulty, " + LevelRanges())
      ->required()
      ->type_name("L")
      ->transform(DecimalInteger());
  command->add_option("--count", make.count, "The number of problems, an even number 2 to 100")
      ->required()
      ->type_name("N")
      ->transform(DecimalInteger());
  command->add_option("--places", make.places, "Decimal places of decimal systems, 1 or 2")
      ->type_name("P")
      ->transform(DecimalInteger());
  command->add_option("--sheet", make.sheet, "Make the sheet with this sheet number, 1 to 1000")
      ->type_name("NNNN")
      ->transform(DecimalInteger());
  command
      ->add_option("--versions", make.versions,
                   "Make V different sheets (1 to 999), each with its own sheet number")
      ->type_name("V")
      ->transform(DecimalInteger());
  command->add_flag("--keys-last", make.keys_last,
                    "Print all worksheets first, then all answer keys");
  CLI::Option* heading =
      command->add_option("--heading", make.heading, "The heading printed on every worksheet")
          ->type_name("TEXT");
  CLI::Option* site =
      command->add_option("--site", make.site, "Take the heading from this site file instead")
          ->type_name("FILE");
  heading->excludes(site);
  CLI::Option* no_key = command->add_flag("--no-key", make.no_key, "Print the worksheets only");
  CLI::Option* key_only =
      command->add_flag("--key-only", make.key_only, "Print the answer keys only");
  no_key->excludes(key_only);
  CLI::Option* key_output =
      command
          ->add_option("--key-output", make.key_output,
                       "Write the answer keys to KEY and the worksheets to the output")
          ->type_name("KEY");
  key_output->excludes(no_key)->excludes(key_only);
  AddLookOptions(*command, make.look, make.paper);
  command->add_flag("--distinct", make.distinct,
                    "Every problem of a sheet differs from the others (part of the sheet's "
                    "settings: give it again to make the same sheet)");
  command
      ->add_flag("--key-steps", make.key_steps,
                 "Give the worked solution of every problem: after the answer keys (text "
                 "output), or under each answer (--look typeset)")
      ->excludes(no_key);
  command->add_option("-o,--output", make.output, "The file to write, or - for standard output")
      ->required()
      ->type_name("OUT");
  command
      ->add_option("--format", make.format,
                   ListOutputForms(MakeOutputForms(), false) + ", whatever OUT's ending")
      ->type_name("FORM");
  command->add_flag("--quiet", make.quiet, "No summary line on standard error");
  return command;
}

}  // namespace vordane
