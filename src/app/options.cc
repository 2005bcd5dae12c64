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
#include "worksheets/kinds.h"

namespace vordane {
namespace {

constexpr const char* kDescription =
    "Vordane 1.0 - printed algebra worksheets with answer keys.\n"
    "Started without a subcommand, it runs the interactive program in this\n"
    "terminal, reading the site file CDE.DAT from the current folder.\n";

// The two parts are joined at compile time, so VORDANE_VERSION must be defined as a string
// literal.
constexpr const char* kVersion = "vordane " VORDANE_VERSION;

constexpr const char* kProgramFooter =
    "Each subcommand has its own help: vordane make --help, vordane render --help,\n"
    "vordane tune --help, vordane serve --help, vordane kinds --help.\n"
    "The manual: man vordane.";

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
    case Command::kKinds:
      return "Example:\n  vordane kinds --json | jq -r '.[].name'";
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
  // The command `app` is, for its usage line.
  void SetCommand(const CLI::App* app, Command command) { commands_[app] = command; }

  std::string make_usage(const CLI::App* app, std::string) const override {
    const auto found = commands_.find(app);
    return "Usage: " + (found == commands_.end() ? app->get_name() : UsageOf(found->second)) + "\n";
  }
  std::string make_option_opts(const CLI::Option* option) const override {
    if (option->get_positional() || option->get_type_size() == 0) return {};
    return " " + option->get_type_name();
  }

 private:
  std::map<const CLI::App*, Command> commands_;
};

// `name` is the full command: "vordane make" gives "Try 'vordane make --help' for more."
std::string HintFor(const std::string& name) { return "Try '" + name + " --help' for more.\n"; }

// What the parser read for one option of one command.
struct GivenOption {
  const OptionEntry* option = nullptr;
  Command command = Command::kProgram;
  CLI::Option* parsed = nullptr;
  std::optional<std::string> text;
  bool flag = false;
};

// Adds the options the table gives `command` to `app`, each reading into
// its own place in `given`. CLI11 only splits the arguments: every check
// (unknown and repeated options, values, exclusions, required options) is
// made afterwards from the table, in the program's own words.
// The help's words are added only when `with_help`: a run that shows no help
// needs none of them.
void AddOptions(CLI::App& app, Command command, std::deque<GivenOption>& given, bool with_help) {
  app.allow_extras();
  for (const OptionEntry& option : OptionTable()) {
    if (!option.Takes(command) || !option.OnCommandLine()) continue;
    if (option.type == ValueType::kHelp || option.type == ValueType::kVersion) continue;
    GivenOption& place = given.emplace_back();
    place.option = &option;
    place.command = command;
    std::string names(option.name);
    if (!option.short_name.empty()) names = std::string(option.short_name) + "," + names;
    const std::string help = with_help ? HelpText(option, command) : std::string();
    if (option.type == ValueType::kFlag) {
      place.parsed = app.add_flag(names, place.flag, help);
      continue;
    }
    place.parsed = app.add_option(names, place.text, help)
                       ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    if (!option.Positional()) place.parsed->type_name(std::string(option.value_name));
  }
}

// The edit distance of two words (insertions, deletions, substitutions
// and swaps of neighbours), for "did you mean".
size_t Distance(std::string_view a, std::string_view b) {
  std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      d[i][j] = std::min(
          {d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

// The nearest of `names` to `word` when it is near enough to be meant
// (at most two edits, and fewer than half the word's letters), else empty.
std::string Nearest(std::string_view word, const std::vector<std::string>& names) {
  std::string best;
  size_t best_distance = 3;
  for (const std::string& name : names) {
    const size_t distance = Distance(word, name);
    if (distance < best_distance && 2 * distance < name.size()) {
      best = name;
      best_distance = distance;
    }
  }
  return best;
}

// The names of `command`'s options on the command line.
std::vector<std::string> OptionNames(Command command) {
  std::vector<std::string> names;
  for (const OptionEntry& option : OptionTable()) {
    if (!option.Takes(command) || !option.OnCommandLine() || option.Positional()) continue;
    names.emplace_back(option.name);
    if (!option.short_name.empty()) names.emplace_back(option.short_name);
  }
  return names;
}

// The first refusal of a parsed command line, in the order a reader
// fixes them: an unknown option or argument, an option given twice, a
// value the option does not take, options that exclude each other, a
// required option missing. Empty when there is none. `refused_command` is
// the command whose usage follows the refusal.
std::string FirstRefusal(const CLI::App& app, const CLI::App* chosen, Command command,
                         std::deque<GivenOption>& given, Command& refused_command) {
  refused_command = command;
  const std::string_view name = CommandInfoOf(command).name;
  // What neither the program nor the command took, in the order given:
  // the first is an unknown option, or a word no command or value wants.
  std::vector<std::string> extras = app.remaining();
  if (chosen != &app) {
    const std::vector<std::string> more = chosen->remaining();
    extras.insert(extras.end(), more.begin(), more.end());
  }
  extras.erase(std::remove(extras.begin(), extras.end(), "--"), extras.end());
  if (!extras.empty() && extras.front().starts_with('-') && extras.front() != "-") {
    const std::string option = extras.front().substr(0, extras.front().find('='));
    if (command != Command::kProgram) {
      for (const std::string& global : OptionNames(Command::kProgram)) {
        if (global == option) {
          return option + " is an option of vordane itself: give it before " + std::string(name);
        }
      }
    }
    const std::string nearest = Nearest(option, OptionNames(command));
    return "unknown option " + option + (nearest.empty() ? "" : "; did you mean " + nearest + "?");
  }
  if (!extras.empty()) {
    const std::string& argument = extras.front();
    std::vector<std::string> commands;
    for (const CommandInfo& info : Commands()) {
      if (!info.name.empty()) commands.emplace_back(info.name);
    }
    if (command == Command::kProgram) {
      const std::string nearest = Nearest(argument, commands);
      return "unknown command " + argument +
             (nearest.empty()
                  ? "; the commands are " +
                        JoinNames(std::vector<std::string_view>(commands.begin(), commands.end()),
                                  " and ")
                  : "; did you mean " + nearest + "?");
    }
    if (std::find(commands.begin(), commands.end(), argument) != commands.end()) {
      return "one command at a time: " + std::string(name) + " or " + argument;
    }
    for (const GivenOption& place : given) {
      if (place.command == command && place.option->Positional() && place.text) {
        return std::string(OptionWord(*place.option)) + " given twice: " + *place.text + " and " +
               argument;
      }
    }
    return "unexpected argument " + argument;
  }
  for (GivenOption& place : given) {
    refused_command = place.command;
    if (place.parsed->count() > 1 && place.option->TakesValue()) {
      return std::string(OptionWord(*place.option)) + " given twice";
    }
    if (!place.text) continue;
    OptionRefusal refusal;
    std::optional<std::string> value =
        ReadOptionValue(*place.option, place.command, *place.text, refusal);
    if (!value) return refusal.message;
    place.text = std::move(value);
  }
  refused_command = command;
  const auto is_given = [&](std::string_view option_name) {
    for (const GivenOption& place : given) {
      if (place.command == command && place.option->name == option_name) {
        return place.parsed->count() > 0;
      }
    }
    return false;
  };
  for (const GivenOption& place : given) {
    if (place.command != command || !is_given(place.option->name)) continue;
    for (const std::string_view excluded : place.option->excludes) {
      if (!excluded.empty() && is_given(excluded)) {
        return std::string(place.option->name) + " and " + std::string(excluded) +
               " cannot both be given";
      }
    }
  }
  for (const GivenOption& place : given) {
    if (place.command == command && place.option->required && place.parsed->count() == 0) {
      return std::string(OptionWord(*place.option)) + " is required";
    }
  }
  return {};
}

// The refusal of an argument list that ends in an option without its
// value, or a flag given a value it cannot take.
std::string ValueMissing(const std::vector<std::string>& arguments, Command command) {
  const std::string last = arguments.empty() ? "" : arguments.back();
  const std::string option = last.substr(0, last.find('='));
  for (const Command owner : {command, Command::kProgram}) {
    for (const OptionEntry& entry : OptionTable()) {
      if (!entry.Takes(owner) || !entry.OnCommandLine() || entry.Positional()) continue;
      if (entry.name != option && entry.short_name != option) continue;
      if (!entry.TakesValue()) return std::string(entry.name) + " takes no value";
      const std::string allowed = AllowedWords(entry, owner);
      return std::string(entry.name) + " needs a value" +
             (allowed.empty() ? " (" + std::string(entry.value_name) + ")" : ": " + allowed);
    }
  }
  return "an option needs a value";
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

// The refusal's line, the command's usage and the hint to its help.
std::string RefusalText(Command command, const std::string& reason) {
  const std::string name = command == Command::kProgram
                               ? "vordane"
                               : "vordane " + std::string(CommandInfoOf(command).name);
  return name + ": " + reason + "\n" + UsageLines(command);
}

std::string UsageLines(Command command) {
  const std::string name = command == Command::kProgram
                               ? "vordane"
                               : "vordane " + std::string(CommandInfoOf(command).name);
  return "Usage: " + UsageOf(command) + "\n" + HintFor(name);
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
  help->SetCommand(&app, Command::kProgram);
  app.set_help_flag("-h,--help", std::string(OptionOf(Command::kProgram, "--help").help));
  app.set_version_flag("--version", kVersion,
                       std::string(OptionOf(Command::kProgram, "--version").help));
  // A subcommand gets its options only when the arguments name it (or ask
  // for help, which may list them): the others can never be chosen, and
  // adding every option of every subcommand is most of a run.
  const bool help_asked = std::any_of(arguments.begin(), arguments.end(), [](const std::string& a) {
    return a == "-h" || a == "--help";
  });
  std::deque<GivenOption> given;
  AddOptions(app, Command::kProgram, given, help_asked);

  std::vector<std::pair<Command, CLI::App*>> subcommands;
  for (const CommandInfo& info : Commands()) {
    if (info.command == Command::kProgram) continue;
    CLI::App* command = app.add_subcommand(std::string(info.name), std::string(info.summary));
    help->SetCommand(command, info.command);
    subcommands.emplace_back(info.command, command);
    const bool named =
        help_asked || std::find(arguments.begin(), arguments.end(), info.name) != arguments.end();
    if (!named) continue;
    if (help_asked && !FooterOf(info.command).empty()) command->footer(FooterOf(info.command));
    AddOptions(*command, info.command, given, help_asked);
  }
  app.require_subcommand(0, 1);

  // The subcommand the arguments name, if any.
  const auto chosen = [&]() -> std::pair<Command, CLI::App*> {
    for (const auto& [which, command] : subcommands) {
      if (command->parsed()) return {which, command};
    }
    return {Command::kProgram, &app};
  };
  const auto refuse = [&](Command command, const std::string& reason) {
    result.action = CommandLine::Action::kExit;
    result.status = 2;
    result.error = RefusalText(command, reason);
    return result;
  };

  // CLI11 takes the arguments last first.
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    result.action = CommandLine::Action::kExit;
    CLI::App* command = chosen().second;
    result.output = command == &app ? app.help() : command->help("vordane");
    return result;
  } catch (const CLI::CallForVersion&) {
    result.action = CommandLine::Action::kExit;
    result.output = app.version() + "\n";
    return result;
  } catch (const CLI::ArgumentMismatch&) {
    return refuse(chosen().first, ValueMissing(arguments, chosen().first));
  } catch (const CLI::ConversionError&) {
    return refuse(chosen().first, ValueMissing(arguments, chosen().first));
  } catch (const CLI::ParseError& error) {
    return refuse(chosen().first, error.what());
  }
  const auto [command, parsed] = chosen();
  Command refused_command = command;
  const std::string refusal = FirstRefusal(app, parsed, command, given, refused_command);
  if (!refusal.empty()) return refuse(refused_command, refusal);
  switch (command) {
    case Command::kMake:
      result.action = CommandLine::Action::kMake;
      break;
    case Command::kRender:
      result.action = CommandLine::Action::kRender;
      break;
    case Command::kTune:
      result.action = CommandLine::Action::kTune;
      break;
    case Command::kServe:
      result.action = CommandLine::Action::kServe;
      break;
    case Command::kKinds:
      result.action = CommandLine::Action::kKinds;
      break;
    case Command::kProgram:
      break;
  }
  for (const GivenOption& place : given) {
    if (place.option->apply == nullptr) continue;
    if (place.option->type == ValueType::kFlag) {
      if (place.parsed->count() > 0) {
        place.option->apply(result, place.command, place.flag ? "1" : "");
      }
    } else if (place.text) {
      place.option->apply(result, place.command, *place.text);
    }
  }
  return result;
}

}  // namespace vordane
