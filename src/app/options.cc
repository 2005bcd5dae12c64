#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <sstream>

#include "app/command_line_parts.h"
#include "app/number_options.h"
#include "app/serve_command.h"

namespace vordane {

std::string HelpFormatter::UsageOf(const CLI::App* command) const {
  const auto found = usages_.find(command);
  return found == usages_.end() ? command->get_name() : found->second;
}

std::string HelpFormatter::make_usage(const CLI::App* app, std::string) const {
  return "Usage: " + UsageOf(app) + "\n";
}

std::string HelpFormatter::make_option_opts(const CLI::Option* option) const {
  if (option->get_positional() || option->get_type_size() == 0) return {};
  return " " + option->get_type_name();
}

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

namespace {

constexpr const char* kDescription =
    "Vordane 1.0 - printed algebra worksheets with answer keys.\n"
    "Started without a subcommand, it runs the interactive program in this\n"
    "terminal, reading the site file CDE.DAT from the current folder.\n";

constexpr const char* kProgramUsage =
    "vordane [--seed N] [--time-scale F] [--mute] [--printer DEST] [--look LOOK]\n"
    "               [--paper PAPER]\n"
    "       vordane make KIND --roots TYPE --level L --count N -o OUT [OPTIONS]\n"
    "       vordane render FILE -o OUT [--format FORM] [--paper PAPER]\n"
    "       vordane tune K [--wav FILE]\n"
    "       vordane serve [--port N] [--listen ADDR] [--quiet]";

constexpr const char* kVersion = "vordane " VORDANE_VERSION;

constexpr const char* kProgramFooter =
    "Each subcommand has its own help: vordane make --help, vordane render --help,\n"
    "vordane tune --help, vordane serve --help. The manual: man vordane.";

// A time scale is a finite number 0 or more. CLI11's own range check would
// print its whole range, 300 digits of it.
// Larger time scales would overflow the waits.
constexpr int kMaxTimeScale = 1000;

std::string CheckTimeScale(const std::string& text) {
  double value = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value) || value < 0) {
    return "must be a number 0 or more";
  }
  // Larger scales would overflow the waits.
  if (value > kMaxTimeScale) return "must be " + std::to_string(kMaxTimeScale) + " or less";
  return {};
}

}  // namespace

const std::vector<std::string>& LookNames() {
  static const std::vector<std::string> names = {"classic", "typeset"};
  return names;
}

const std::vector<std::string>& PaperNames() {
  static const std::vector<std::string> names = {"letter", "a4"};
  return names;
}

void AddPaperOption(CLI::App& app, std::string& paper) {
  app.add_option("--paper", paper, "The PDF's paper: letter (the default) or a4")
      ->type_name("PAPER")
      ->check(CLI::IsMember(PaperNames()).description(""));
}

void AddLookOptions(CLI::App& app, std::string& look, std::string& paper) {
  app.add_option("--look", look,
                 "How the PDF pages look: classic (the printer's page, the default) or typeset "
                 "(typeset mathematics)")
      ->type_name("LOOK")
      ->check(CLI::IsMember(LookNames()).description(""));
  AddPaperOption(app, paper);
}

namespace {

void Describe(CLI::App& app, HelpFormatter& help, Options& options) {
  app.description(kDescription);
  app.footer(kProgramFooter);
  help.SetUsage(&app, kProgramUsage);
  app.set_help_flag("-h,--help", "Show this help and exit");
  app.set_version_flag("--version", kVersion, "Show the version and exit");
  app.add_option("--seed", options.seed,
                 "Make the run's random draws follow a sequence fixed by N, so the run can "
                 "be repeated exactly")
      ->type_name("N")
      ->transform(DecimalSeed());
  app.add_option("--time-scale", options.time_scale,
                 "Make every timed wait and tune last F times as long (0: no waiting)")
      ->type_name("F")
      ->check(CLI::Validator([](std::string& text) { return CheckTimeScale(text); }, "", ""));
  app.add_flag("--mute", options.mute, "No beeps and no tunes");
  app.add_option("--printer", options.printer,
                 "Where printed jobs go: a folder for PDF files (FOLDER/ creates it), a file or "
                 "device for the raw printer stream, or lp or lp:QUEUE for a print queue")
      ->type_name("DEST");
  AddLookOptions(app, options.look, options.paper);
}

// The subcommands' Describe functions add only the name and summary
// without `with_options`.
CLI::App* DescribeTune(CLI::App& app, HelpFormatter& help, TuneCommand& tune, bool with_options) {
  CLI::App* command =
      app.add_subcommand("tune", "Play one of the five jingles, or write it as a WAV file");
  if (!with_options) return command;
  help.SetUsage(command, "vordane tune K [--wav FILE]");
  command->add_option("K", tune.tune, "The tune, 1 to 5")->required()->check(WholeNumberFrom(1, 5));
  command
      ->add_option("--wav", tune.wav_path,
                   "Write the tune to this WAV file (16-bit mono, 44.1 kHz) instead of playing it")
      ->type_name("FILE");
  command->footer("Example:\n  vordane tune 1 --wav tune1.wav && soxi -D tune1.wav");
  return command;
}

CLI::App* DescribeRender(CLI::App& app, HelpFormatter& help, RenderCommand& render,
                         bool with_options) {
  CLI::App* command =
      app.add_subcommand("render", "Turn a saved raw printer stream into a PDF or text");
  if (!with_options) return command;
  help.SetUsage(command, "vordane render FILE -o OUT [--format FORM]");
  command->add_option("FILE", render.input_path, "The raw printer stream")->required();
  command
      ->add_option("-o,--output", render.output_path,
                   "The file to write: its ending (.pdf or .txt) chooses the form")
      ->required()
      ->type_name("OUT");
  command->add_option("--format", render.format, "pdf or txt, whatever OUT's ending")
      ->type_name("FORM");
  AddPaperOption(*command, render.paper);
  command->footer("Example:\n  vordane render spool.prn -o spool.pdf");
  return command;
}

std::string HintFor(const std::string& name) { return "Try '" + name + " --help' for more.\n"; }

}  // namespace

std::string MakeUsage() {
  CommandLine unused;
  CLI::App app{"", "vordane"};
  auto help = std::make_shared<HelpFormatter>();
  app.formatter(help);
  const CLI::App* make = DescribeMake(app, *help, unused.make);
  return "Usage: " + help->UsageOf(make) + "\n" + HintFor("vordane make");
}

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine result;
  if (arguments.size() == 1 && arguments[0] == "--version") {
    result.action = CommandLine::Action::kExit;
    result.output = std::string(kVersion) + "\n";
    return result;
  }
  if (std::optional<MakeCommand> make = ReadUsualMake(arguments)) {
    result.action = CommandLine::Action::kMake;
    result.make = std::move(*make);
    return result;
  }
  return ParseCommandLineByCli11(arguments);
}

CommandLine ParseCommandLineByCli11(const std::vector<std::string>& arguments) {
  CommandLine result;
  CLI::App app{"", "vordane"};
  auto help = std::make_shared<HelpFormatter>();
  help->column_width(24);
  app.formatter(help);
  Describe(app, *help, result.options);
  // A subcommand gets its options only when the arguments name it (or ask
  // for help, which may list them): the others can never be chosen, and
  // adding every option of every subcommand is most of a run of
  // `vordane --version`.
  const bool help_asked = std::any_of(arguments.begin(), arguments.end(), [](const std::string& a) {
    return a == "-h" || a == "--help";
  });
  const auto named = [&](const char* name) {
    return help_asked || std::find(arguments.begin(), arguments.end(), name) != arguments.end();
  };
  CLI::App* tune = DescribeTune(app, *help, result.tune, named("tune"));
  CLI::App* render = DescribeRender(app, *help, result.render, named("render"));
  CLI::App* make = DescribeMake(app, *help, result.make, named("make"));
  CLI::App* serve = DescribeServe(app, result.serve, named("serve"));
  help->SetUsage(
      serve, "vordane serve [--port N] [--listen ADDR] [--host NAME] [--quiet] [--read-timeout S]");
  app.require_subcommand(0, 1);

  // The subcommand the arguments name, if any: its help and its usage.
  const auto chosen = [&]() -> CLI::App* {
    const std::vector<CLI::App*> parsed = app.get_subcommands();
    return parsed.empty() ? &app : parsed.back();
  };
  const auto full_name = [&](const CLI::App* command) {
    return command == &app ? std::string("vordane") : "vordane " + command->get_name();
  };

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
  if (tune->parsed()) result.action = CommandLine::Action::kTune;
  if (render->parsed()) result.action = CommandLine::Action::kRender;
  if (make->parsed()) result.action = CommandLine::Action::kMake;
  if (serve->parsed()) result.action = CommandLine::Action::kServe;
  return result;
}

}  // namespace vordane
