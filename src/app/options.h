#ifndef VORDANE_APP_OPTIONS_H_
#define VORDANE_APP_OPTIONS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/serve_options.h"
#include "services/language.h"
#include "typeset/look.h"
#include "typeset/paper.h"

namespace vordane {

// The command line's options for the interactive program. With none of them
// the program is exactly the classic one.
struct Options {
  // --seed N: the run's random draws follow a sequence fixed by N.
  std::optional<uint64_t> seed;
  // --time-scale F: every timed wait and every tune lasts F times as long.
  double time_scale = 1.0;
  // --mute: no beeps and no tunes.
  bool mute = false;
  // --printer DEST: where printed jobs go (see the README).
  std::optional<std::string> printer;
  // --look typeset|classic and --paper letter|a4: how the PDFs the jobs
  // write look, and their paper.
  Look look = Look::kClassic;
  Paper paper = Paper::kLetter;

  bool operator==(const Options&) const = default;
};

// `vordane tune K [--wav FILE]`: tune K (1-5) on the speaker, or as a WAV
// file.
struct TuneCommand {
  int tune = 1;
  std::string wav_path;  // empty: play it on the speaker

  bool operator==(const TuneCommand&) const = default;
};

// `vordane render FILE -o OUT`: a saved raw printer stream as a PDF or text.
struct RenderCommand {
  std::string input_path;
  std::string output_path;
  std::optional<std::string> format;  // --format; else the ending says
  Paper paper = Paper::kLetter;

  bool operator==(const RenderCommand&) const = default;
};

// `vordane make KIND ...`: worksheets without the interactive screens.
struct MakeCommand {
  std::string kind;   // linear, quadratic or systems
  std::string roots;  // whole, integer, fractional, decimal or complex
  int level = 0;
  int count = 0;
  std::optional<int> places;
  std::optional<int> sheet;
  int versions = 1;
  bool keys_last = false;
  std::optional<std::string> heading;
  std::optional<std::string> site;
  bool no_key = false;
  bool key_only = false;
  // --distinct: every problem of a sheet differs from the others.
  bool distinct = false;
  // --key-steps: the worked solutions (after the pages of a .txt output, or
  // under each answer of a typeset key).
  bool key_steps = false;
  bool large_print = false;  // the typeset sheets in large print
  // --choices N: every problem multiple choice with N choices (3 to 5).
  std::optional<int> choices;
  // --answer-grid: the bubble grid of a multiple-choice worksheet on a page
  // of its own.
  bool answer_grid = false;
  // --typed-answers: the quiz files of the kinds whose quizzes are multiple
  // choice by default ask for each answer typed instead.
  bool typed_answers = false;
  std::string output;
  std::optional<std::string> format;  // --format; else the ending says
  bool quiet = false;                 // no summary line on standard error
  // --look; none: the kind's own (classic for the kinds the classic page
  // prints, typeset for the others).
  std::optional<Look> look;
  Paper paper = Paper::kLetter;
  // --key-output KEY: the answer keys go there, the worksheets to `output`.
  std::optional<std::string> key_output;
  // --language LANG: the language of the sheets' words ("en", or one of
  // po/*.po); --decimal-mark: the mark of their numbers in place of the
  // language's own.
  std::string language = "en";
  std::optional<DecimalMark> decimal_mark;

  bool operator==(const MakeCommand&) const = default;
};

// Where the answer key goes: printed after the worksheet, as a file of its
// own, or not at all (the web's choice; the command line says it with
// --no-key and --key-output).
enum class KeyPlacement { kWithSheet, kApart, kNone };

// "with", "apart" or "none", as the web names it.
const char* KeyPlacementName(KeyPlacement key);

// `vordane kinds [--json]`: the kinds, their answer types, levels and
// looks.
struct KindsCommand {
  bool json = false;
  bool operator==(const KindsCommand&) const = default;
};

// What the command line asks for.
struct CommandLine {
  enum class Action {
    kRunProgram,  // the interactive program with `options`
    kTune,        // `tune`
    kRender,      // `render`
    kMake,        // `make`
    kServe,       // `serve`
    kKinds,       // `kinds`
    kExit,        // print `output` (stdout) / `error` (stderr), exit `status`
  };
  Action action = Action::kRunProgram;
  Options options;
  TuneCommand tune;
  RenderCommand render;
  MakeCommand make;
  ServeCommand serve;
  KindsCommand kinds;
  int status = 0;
  std::string output;
  std::string error;

  bool operator==(const CommandLine&) const = default;
};

// Parses the arguments (without the program name) by the option table
// (option_table.h). Never exits, never prints.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

enum class Command : uint8_t;

// The usage line of `command` and the hint to its help, which end each of
// its refusals.
std::string UsageLines(Command command);

// A refusal of `command` as it is printed: "vordane make: REASON", then
// its usage lines.
std::string RefusalText(Command command, const std::string& reason);

}  // namespace vordane

#endif  // VORDANE_APP_OPTIONS_H_
