// The options of `vordane make`. One place per option: its field in
// MakeCommand (options.h), its line here, its check in make_command.cc.
#include <algorithm>

#include "app/command_line_parts.h"
#include "app/make_command.h"
#include "app/number_options.h"
#include "app/output_forms.h"
#include "shell/kind_registry.h"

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

}  // namespace

CLI::App* DescribeMake(CLI::App& app, HelpFormatter& help, MakeCommand& make,
                       bool with_options) {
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
