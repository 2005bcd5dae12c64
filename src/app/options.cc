// The command line, read by CLI11 set up from the option table
// (option_table.h). Only this file sees CLI11.
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <deque>
#include <map>
#include <memory>

#include "app/make_command.h"
#include "app/number_options.h"
#include "app/option_table.h"

namespace vordane {
namespace {

constexpr const char* kDescription =
    "Vordane 1.0 - printed algebra worksheets with answer keys.\n"
    "Started without a subcommand, it runs the interactive program in this\n"
    "terminal, reading the site file CDE.DAT from the current folder.\n";

constexpr const char* kVersion = "vordane " VORDANE_VERSION;

constexpr const char* kProgramFooter =
    "Each subcommand has its own help: vordane make --help, vordane render --help,\n"
    "vordane tune --help, vordane serve --help. The manual: man vordane.";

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

// The forms make writes, by ending, for its help.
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

// The text after a command's options in its help; empty: the program's.
std::string FooterOf(Command command) {
  switch (command) {
    case Command::kProgram:
      return kProgramFooter;
    case Command::kMake:
      return kMakeExamples + FormsText() + kMakeNotes;
    case Command::kRender:
      return "Example:\n  vordane render spool.prn -o spool.pdf";
    case Command::kTune:
      return "Example:\n  vordane tune 1 --wav tune1.wav && soxi -D tune1.wav";
    case Command::kServe:
      break;
  }
  return {};
}

// Help texts as a reader wants them: the command named in full ("vordane
// make"), the usage line of the option table's commands, and an option's
// value named by a word (--level L) without CLI11's type names, REQUIRED and
// Excludes marks, since the descriptions say what is allowed.
class HelpFormatter : public CLI::Formatter {
 public:
  void SetUsage(const CLI::App* command, std::string usage) { usages_[command] = std::move(usage); }
  std::string UsageOf(const CLI::App* command) const {
    const auto found = usages_.find(command);
    return found == usages_.end() ? command->get_name() : found->second;
  }

  std::string make_usage(const CLI::App* app, std::string) const override {
    return "Usage: " + UsageOf(app) + "\n";
  }
  std::string make_option_opts(const CLI::Option* option) const override {
    if (option->get_positional() || option->get_type_size() == 0) return {};
    return " " + option->get_type_name();
  }

 private:
  std::map<const CLI::App*, std::string> usages_;
};

// A check of a whole number from `low` to `high` that says so in words.
CLI::Validator WholeNumberFrom(int low, int high) {
  return CLI::Validator(
      [low, high](std::string& text) -> std::string {
        int value = 0;
        const char* const end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, value);
        if (text.empty() || error != std::errc() || stop != end || value < low || value > high) {
          return "must be " + std::to_string(low) + " to " + std::to_string(high);
        }
        return {};
      },
      "", "");
}

// A finite number from `low` to `high`. CLI11's own range check would print
// its whole range, 300 digits of it.
CLI::Validator RealNumberFrom(int low, int high) {
  return CLI::Validator(
      [low, high](std::string& text) -> std::string {
        double value = 0;
        const char* const end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, value);
        if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value) ||
            value < low) {
          return "must be a number " + std::to_string(low) + " or more";
        }
        if (value > high) return "must be " + std::to_string(high) + " or less";
        return {};
      },
      "", "");
}

std::string HintFor(const std::string& name) { return "Try '" + name + " --help' for more.\n"; }

// What the parser read for one option of one command.
struct Given {
  const OptionEntry* option = nullptr;
  Command command = Command::kProgram;
  CLI::Option* parsed = nullptr;
  std::optional<std::string> text;
  bool flag = false;
};

// Adds the options the table gives `command` to `app`, each reading into
// its own place in `given`.
void AddOptions(CLI::App& app, Command command, std::deque<Given>& given) {
  const size_t first = given.size();
  for (const OptionEntry& option : OptionTable()) {
    if (!option.Takes(command) || !option.OnCommandLine()) continue;
    if (option.type == ValueType::kHelp || option.type == ValueType::kVersion) continue;
    Given& place = given.emplace_back();
    place.option = &option;
    place.command = command;
    std::string names(option.name);
    if (!option.short_name.empty()) names = std::string(option.short_name) + "," + names;
    const std::string help = HelpText(option, command);
    if (option.type == ValueType::kFlag) {
      place.parsed = app.add_flag(names, place.flag, help);
      continue;
    }
    CLI::Option* parsed = app.add_option(names, place.text, help);
    place.parsed = parsed;
    if (option.required) parsed->required();
    if (!option.Positional()) parsed->type_name(std::string(option.value_name));
    switch (option.type) {
      case ValueType::kSeed:
        parsed->transform(DecimalSeed());
        break;
      case ValueType::kRealNumber:
        parsed->check(RealNumberFrom(option.low, option.high));
        break;
      case ValueType::kWholeNumber:
        if (option.number_check == NumberCheck::kDigits) parsed->transform(DecimalInteger());
        if (option.number_check == NumberCheck::kRange) {
          parsed->check(WholeNumberFrom(option.low, option.high));
        }
        if (option.number_check == NumberCheck::kLibrary) {
          parsed->check(CLI::Range(option.low, option.high));
        }
        break;
      case ValueType::kChoice:
        if (option.choice_checked_when_read) {
          std::vector<std::string> names_allowed;
          for (const OptionChoice& choice : option.choices(command)) {
            names_allowed.push_back(choice.name);
          }
          parsed->check(CLI::IsMember(names_allowed).description(""));
        }
        break;
      default:
        break;
    }
  }
  for (size_t i = first; i < given.size(); ++i) {
    for (const std::string_view excluded : given[i].option->excludes) {
      for (size_t j = first; j < given.size(); ++j) {
        if (!excluded.empty() && given[j].option->name == excluded) {
          given[i].parsed->excludes(given[j].parsed);
        }
      }
    }
  }
}

}  // namespace

const char* KeyPlacementName(KeyPlacement key) {
  switch (key) {
    case KeyPlacement::kWithSheet:
      return "with";
    case KeyPlacement::kApart:
      return "apart";
    case KeyPlacement::kNone:
      return "none";
  }
  return "with";
}

std::string MakeUsage() {
  return "Usage: " + std::string(CommandInfoOf(Command::kMake).usage) + "\n" +
         HintFor("vordane make");
}

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine result;
  // `--version` alone needs no parser.
  if (arguments.size() == 1 && arguments[0] == "--version") {
    result.action = CommandLine::Action::kExit;
    result.output = std::string(kVersion) + "\n";
    return result;
  }
  CLI::App app{"", "vordane"};
  auto help = std::make_shared<HelpFormatter>();
  help->column_width(24);
  app.formatter(help);
  app.description(kDescription);
  app.footer(kProgramFooter);
  help->SetUsage(&app, std::string(CommandInfoOf(Command::kProgram).usage));
  app.set_help_flag("-h,--help", std::string(OptionOf(Command::kProgram, "--help").help));
  app.set_version_flag("--version", kVersion,
                       std::string(OptionOf(Command::kProgram, "--version").help));
  std::deque<Given> given;
  AddOptions(app, Command::kProgram, given);

  // A subcommand gets its options only when the arguments name it (or ask
  // for help, which may list them): the others can never be chosen, and
  // adding every option of every subcommand is most of a run.
  const bool help_asked = std::any_of(arguments.begin(), arguments.end(), [](const std::string& a) {
    return a == "-h" || a == "--help";
  });
  std::vector<std::pair<Command, CLI::App*>> subcommands;
  for (const CommandInfo& info : Commands()) {
    if (info.command == Command::kProgram) continue;
    CLI::App* command = app.add_subcommand(std::string(info.name), std::string(info.summary));
    help->SetUsage(command, std::string(info.usage));
    subcommands.emplace_back(info.command, command);
    const bool named =
        help_asked || std::find(arguments.begin(), arguments.end(), info.name) != arguments.end();
    if (!named) continue;
    if (const std::string footer = FooterOf(info.command); !footer.empty()) {
      command->footer(footer);
    }
    AddOptions(*command, info.command, given);
  }
  app.require_subcommand(0, 1);

  // The subcommand the arguments name, if any: its help and its usage.
  const auto chosen = [&]() -> CLI::App* {
    const std::vector<CLI::App*> parsed = app.get_subcommands();
    return parsed.empty() ? &app : parsed.back();
  };
  const auto full_name = [&](const CLI::App* command) {
    return command == &app ? std::string("vordane") : "vordane " + command->get_name();
  };

  // CLI11 takes the arguments last first.
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    result.action = CommandLine::Action::kExit;
    CLI::App* command = chosen();
    result.output = command == &app ? app.help() : command->help("vordane");
    return result;
  } catch (const CLI::CallForVersion&) {
    result.action = CommandLine::Action::kExit;
    result.output = app.version() + "\n";
    return result;
  } catch (const CLI::ParseError& error) {
    result.action = CommandLine::Action::kExit;
    result.status = 2;
    const CLI::App* command = chosen();
    const std::string name = full_name(command);
    result.error = name + ": " + std::string(error.what()) + "\n" +
                   "Usage: " + help->UsageOf(command) + "\n" + HintFor(name);
    return result;
  }
  for (const auto& [which, command] : subcommands) {
    if (!command->parsed()) continue;
    result.action = which == Command::kMake     ? CommandLine::Action::kMake
                    : which == Command::kRender ? CommandLine::Action::kRender
                    : which == Command::kTune   ? CommandLine::Action::kTune
                                                : CommandLine::Action::kServe;
  }
  for (const Given& place : given) {
    if (place.option->apply == nullptr) continue;
    if (place.option->type == ValueType::kFlag) {
      if (place.parsed->count() > 0)
        place.option->apply(result, place.command, place.flag ? "1" : "");
    } else if (place.text) {
      place.option->apply(result, place.command, *place.text);
    }
  }
  return result;
}

}  // namespace vordane
