#include "app/options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace vordane {
namespace {

constexpr const char* kDescription =
    "Vordane 1.0 - printed algebra worksheets with answer keys.\n"
    "Started without options, it runs the interactive program in this terminal,\n"
    "reading the site file CDE.DAT from the current folder.";

// A time scale is a finite number 0 or more. CLI11's own range check would
// print its whole range, 300 digits of it.
std::string CheckTimeScale(const std::string& text) {
  double value = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value) || value < 0) {
    return "must be a number 0 or more";
  }
  return {};
}

void Describe(CLI::App& app, Options& options) {
  app.description(kDescription);
  app.set_version_flag("--version", "vordane " VORDANE_VERSION);
  app.add_option("--seed", options.seed,
                 "Make the run's random draws follow a sequence fixed by N, so the run can be "
                 "repeated exactly")
      ->type_name("N");
  app.add_option("--time-scale", options.time_scale,
                 "Make every timed wait and tune last F times as long (0: no waiting)")
      ->type_name("F")
      ->check(CLI::Validator([](std::string& text) { return CheckTimeScale(text); }, "", ""));
  app.add_flag("--mute", options.mute, "No beeps and no tunes");
  app.add_option("--printer", options.printer,
                 "Where printed jobs go: a folder (PDF files), a file or device (the raw printer "
                 "stream), or lp / lp:QUEUE (the system print queue)")
      ->type_name("DEST");
}

CLI::App* DescribeTune(CLI::App& app, TuneCommand& tune) {
  CLI::App* command = app.add_subcommand("tune", "Write one of the five jingles as a WAV file");
  command->add_option("K", tune.tune, "The tune, 1 to 5")->required()->check(CLI::Range(1, 5));
  command->add_option("--wav", tune.wav_path, "The WAV file to write")
      ->required()
      ->type_name("FILE");
  return command;
}

CLI::App* DescribeRender(CLI::App& app, RenderCommand& render) {
  CLI::App* command = app.add_subcommand("render", "Turn a saved raw printer stream into a PDF");
  command->add_option("FILE", render.input_path, "The raw printer stream")->required();
  command->add_option("-o,--output", render.output_path, "The PDF file to write")
      ->required()
      ->type_name("OUT.pdf");
  return command;
}

constexpr const char* kMakeExamples = R"(
Examples:
  vordane make linear --roots whole --level 2 --count 20 -o week12.pdf
  vordane make quadratic --roots complex --level 3 --count 24 --versions 5 -o quiz.pdf
  vordane make systems --roots decimal --places 2 --level 1 --count 12 -o practice.prn
  vordane make linear --roots fractional --level 4 --count 30 --sheet 537 --key-only -o key.pdf
  vordane make quadratic --roots integer --level 1 --count 10 --heading "Room 14" -o - | lp

The output's ending chooses its form: .pdf (PDF pages), .prn (the raw printer
stream), .txt (the pages as text, separated by form feeds); -o - writes the
raw stream to standard output. The heading comes from CDE.DAT in the current
folder, from --site FILE or from --heading TEXT.
A sheet number makes its sheet again: the same settings and --sheet N print
exactly the sheet (and key) that was printed as SHEET # N.)";

CLI::App* DescribeMake(CLI::App& app, MakeCommand& make) {
  CLI::App* command =
      app.add_subcommand("make", "Make worksheets and answer keys without the interactive screens");
  command->footer(kMakeExamples);
  command->add_option("KIND", make.kind, "linear, quadratic or systems")->required();
  command
      ->add_option("--roots", make.roots,
                   "whole, integer, fractional, decimal or complex, as the kind offers")
      ->required()
      ->type_name("TYPE");
  command->add_option("--level", make.level, "The level of difficulty (1-5; systems 1-3)")
      ->required()
      ->type_name("L");
  command->add_option("--count", make.count, "The number of problems: even, 2 to 100")
      ->required()
      ->type_name("N");
  command->add_option("--places", make.places, "Decimal places of decimal systems: 1 or 2")
      ->type_name("P");
  command->add_option("--sheet", make.sheet, "Make the sheet with this sheet number (1-1000)")
      ->type_name("NNNN");
  command
      ->add_option("--versions", make.versions,
                   "Make V different sheets, each with its own sheet number (1-100)")
      ->type_name("V");
  command->add_flag("--keys-last", make.keys_last,
                    "Print all worksheets first, then all answer keys");
  CLI::Option* heading =
      command->add_option("--heading", make.heading, "The heading printed on every worksheet")
          ->type_name("TEXT");
  CLI::Option* site =
      command->add_option("--site", make.site, "Take the heading from this site file")
          ->type_name("FILE");
  heading->excludes(site);
  CLI::Option* no_key = command->add_flag("--no-key", make.no_key, "Print the worksheets only");
  CLI::Option* key_only =
      command->add_flag("--key-only", make.key_only, "Print the answer keys only");
  no_key->excludes(key_only);
  command->add_option("-o,--output", make.output, "The file to write, or - for standard output")
      ->required()
      ->type_name("OUT");
  return command;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine result;
  CLI::App app{"", "vordane"};
  Describe(app, result.options);
  CLI::App* tune = DescribeTune(app, result.tune);
  CLI::App* render = DescribeRender(app, result.render);
  CLI::App* make = DescribeMake(app, result.make);
  CLI::App* serve = DescribeServe(app, result.serve);
  app.require_subcommand(0, 1);

  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    result.action = CommandLine::Action::kExit;
    result.output = app.help();
    for (CLI::App* command : app.get_subcommands()) result.output = command->help();
    return result;
  } catch (const CLI::CallForVersion&) {
    result.action = CommandLine::Action::kExit;
    result.output = app.version() + "\n";
    return result;
  } catch (const CLI::ParseError& error) {
    result.action = CommandLine::Action::kExit;
    result.status = 2;
    result.error = "vordane: " + std::string(error.what()) + "\n" +
                   "Usage: vordane [--seed N] [--time-scale F] [--mute] [--printer DEST]\n"
                   "Try 'vordane --help' for more.\n";
    return result;
  }
  if (tune->parsed()) result.action = CommandLine::Action::kTune;
  if (render->parsed()) result.action = CommandLine::Action::kRender;
  if (make->parsed()) result.action = CommandLine::Action::kMake;
  if (serve->parsed()) result.action = CommandLine::Action::kServe;
  return result;
}

}  // namespace vordane
