// The one table of options. An option is one entry here and its use (see
// HACKING.md, "Adding an option"). Nothing but the table and its look-ups
// lives in this file: a test build adds a throwaway entry by compiling it
// again with VORDANE_THROWAWAY_OPTION defined.
#include "app/option_table.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "app/make_command.h"
#include "app/number_options.h"
#include "app/options.h"
#include "app/render_command.h"
#include "services/ascii_case.h"
#include "services/language.h"
#include "services/sheet_languages.h"
#include "worksheets/choices.h"
#include "worksheets/kinds.h"

namespace vordane {
namespace {

// Describes each option once as data and answers the questions other code asks of it: which
// options a command takes, whether a typed value is acceptable, and what the help, the refusal and
// the usage line say. ReadOptionValue checks raw text against an entry's type and limits and
// returns it in a settled spelling, and the entry's apply function then stores such text in a
// CommandLine. Wording comes from the same limits through AllowedWords, so a changed range or
// choice shows up in refusals and in help that uses {allowed}. The table is built on the first
// call of OptionTable and never changes afterwards, which is what lets the look-ups hand out
// references and pointers into it.
constexpr CommandSet kProgramOnly = CommandBit(Command::kProgram);
constexpr CommandSet kMakeOnly = CommandBit(Command::kMake);
constexpr CommandSet kRenderOnly = CommandBit(Command::kRender);
constexpr CommandSet kTuneOnly = CommandBit(Command::kTune);
constexpr CommandSet kServeOnly = CommandBit(Command::kServe);
constexpr CommandSet kKindsOnly = CommandBit(Command::kKinds);
constexpr unsigned kBothFaces = kCommandLineFace | kWebFace;

// Each choice pairs the name that is typed and matched with a label for people. The unnamed
// Command parameter is there because the table stores one function type for all choice lists, and
// FormChoices does need it.
std::vector<OptionChoice> KindChoices(Command) {
  std::vector<OptionChoice> choices;
  for (const Kind* kind : AllKinds()) {
    choices.push_back({std::string(kind->info().name), std::string(kind->info().words.msgid)});
  }
  return choices;
}

// Every root type some kind offers, each once, in order of first appearance.
std::vector<OptionChoice> RootChoices(Command) {
  // This is the union over all kinds, so a root type that passes here may still be one the chosen
  // kind does not offer. Accepting the value of --roots therefore does not prove that it fits
  // KIND.
  std::vector<OptionChoice> choices;
  for (const Kind* kind : AllKinds()) {
    for (const RootType& root : kind->info().root_types) {
      bool known = false;
      // A linear search keeps the order of first appearance, which a sorted set would lose. When
      // two kinds share a root type's name, the words of the first kind are the ones kept.
      for (const OptionChoice& choice : choices) known = known || choice.name == root.name;
      if (!known) choices.push_back({std::string(root.name), std::string(root.words.msgid)});
    }
  }
  return choices;
}

// The order here is the order in which AllowedWords lists the names. The entry's default_value
// repeats one of these names as plain text, so a renamed look has to be changed there too.
std::vector<OptionChoice> LookChoices(Command) {
  return {{std::string(LookName(Look::kClassic)), "Classic printer"},
          {std::string(LookName(Look::kTypeset)), "Typeset"}};
}

// English and the languages of po/*.po, each by its own name.
std::vector<OptionChoice> LanguageChoices(Command) {
  std::vector<OptionChoice> choices;
  for (const SheetLanguage& language : SheetLanguages()) {
    choices.push_back({std::string(language.code), std::string(language.name)});
  }
  return choices;
}

// The entry has no default_value, because without the option the mark follows the sheet's language
// rather than one fixed choice.
std::vector<OptionChoice> DecimalMarkChoices(Command) {
  return {{std::string(DecimalMarkName(DecimalMark::kPoint)), "Point (2.5)"},
          {std::string(DecimalMarkName(DecimalMark::kComma)), "Comma (2,5)"}};
}

std::vector<OptionChoice> PaperChoices(Command) {
  return {{std::string(PaperName(Paper::kLetter)), "US Letter"},
          {std::string(PaperName(Paper::kA4)), "A4"}};
}

std::vector<OptionChoice> FormChoices(Command command) {
  std::vector<OptionChoice> choices;
  // Both --format entries, render's and make's, share this function, and the command alone decides
  // which list they get. Any command other than render gets make's forms, so another command with
  // forms of its own needs a case here.
  const auto forms = command == Command::kRender ? RenderOutputForms() : MakeOutputForms();
  for (const OutputForm& form : forms) {
    choices.push_back({std::string(form.name), std::string(form.about)});
  }
  return choices;
}

// Only the web's "key" entry uses these. Its default_value "with" is written out separately and
// must stay equal to one of the names given here.
std::vector<OptionChoice> KeyChoices(Command) {
  return {{KeyPlacementName(KeyPlacement::kWithSheet), "With the sheet"},
          {KeyPlacementName(KeyPlacement::kApart), "Apart"},
          {KeyPlacementName(KeyPlacement::kNone), "No key"}};
}

#ifdef VORDANE_THROWAWAY_OPTION
std::vector<OptionChoice> ThrowawayChoices(Command) {
  return {{"alpha", "Alpha"}, {"beta", "Beta"}};
}
#endif

// The most decimal places any root type asks for.
int MostPlaces() {
  // The result becomes the upper limit of --places when the table is built. It is the largest
  // limit of any root type, so a value within it can still be more than the chosen root type
  // takes. It stays 0 if no root type has decimal places.
  int most = 0;
  for (const Kind* kind : AllKinds()) {
    for (const RootType& root : kind->info().root_types) {
      most = std::max(most, root.max_places);
    }
  }
  return most;
}

// The kinds whose quiz files are multiple choice by default: "factoring,
// product and radical".
std::string QuizChoiceKinds() {
  std::vector<std::string_view> names;
  for (const Kind* kind : AllKinds()) {
    // A quiz_choices of 0 means that the kind's quiz files are not multiple choice by default. The
    // views in names point at the kinds' own names, and JoinNames turns them into one string.
    if (kind->info().quiz_choices > 0) names.push_back(kind->info().name);
  }
  return JoinNames(names, " and ");
}

// The help of --choices says which kinds' quiz files are multiple choice
// by default; empty when there are none.
std::string QuizChoicesHelp() {
  int choices = 0;
  // The help sentence has room for one number, so the largest is taken. It describes every named
  // kind exactly only as long as all kinds with quiz choices use the same number.
  for (const Kind* kind : AllKinds()) choices = std::max(choices, kind->info().quiz_choices);
  if (choices == 0) return {};
  // The text starts with a semicolon because HelpText appends it directly to the entry's help,
  // with no separator of its own.
  return "; the quiz files of " + QuizChoiceKinds() + " sheets are multiple choice with " +
         std::to_string(choices) + " choices unless N (or --typed-answers) is given";
}

// Text that ReadOptionValue has accepted for a whole number always parses, so the 0 is reached
// only by text that did not pass through it, such as "0x10" or an empty value.
int Whole(std::string_view text) { return DecimalIntegerValue(text).value_or(0); }

std::string Text(std::string_view text) { return std::string(text); }

// Any text at all means on, even "0" or "false". Only an empty value turns the flag off.
bool Flag(std::string_view value) { return !value.empty(); }

// The table: the order of each command's options is the order of its help.
std::vector<OptionEntry> MakeTable() {
  // A name may appear more than once, as --output, --format and --quiet do, provided the entries
  // share no command, since OptionOf takes the first entry that matches both name and command. The
  // fields of an entry must follow their order of declaration in OptionEntry, as designated
  // initializers require in C++.
  std::vector<OptionEntry> table = {
      // The program's own options.
      {.name = "--help",
       .short_name = "-h",
       .type = ValueType::kHelp,
       .commands = kEveryCommand,
       .help = "Show this help and exit"},
      {.name = "--version",
       .type = ValueType::kVersion,
       .commands = kProgramOnly,
       .help = "Show the version and exit"},
      {.name = "--seed",
       .value_name = "N",
       .type = ValueType::kSeed,
       .commands = kProgramOnly,
       .help = "Make the run's random draws follow a sequence fixed by N, so the run can be "
               "repeated exactly",
       .apply =
           [](CommandLine& line, Command, std::string_view value) {
             // from_chars leaves the variable alone when it fails, so seed starts at 0 to have a
             // defined value. The value read by ReadOptionValue is plain digits that fit 64 bits
             // and parses completely.
             uint64_t seed = 0;
             std::from_chars(value.data(), value.data() + value.size(), seed);
             line.options.seed = seed;
           }},
      {.name = "--time-scale",
       .value_name = "F",
       .type = ValueType::kRealNumber,
       .commands = kProgramOnly,
       .help = "Make every timed wait and tune last F times as long (0: no waiting)",
       .low = 0,
       .high = 1000,
       .default_value = "1",
       .apply =
           [](CommandLine& line, Command, std::string_view value) {
             // Starts at 1, the normal speed, so that text that cannot be parsed leaves the waits
             // as they are instead of removing them, as 0 would.
             double scale = 1;
             std::from_chars(value.data(), value.data() + value.size(), scale);
             line.options.time_scale = scale;
           }},
      {.name = "--mute",
       .type = ValueType::kFlag,
       .commands = kProgramOnly,
       .help = "No beeps and no tunes",
       .apply = [](CommandLine& line, Command,
                   std::string_view value) { line.options.mute = Flag(value); }},
      {.name = "--printer",
       .value_name = "DEST",
       .type = ValueType::kPrinter,
       .commands = kProgramOnly,
       .help = "Where printed jobs go: a folder for PDF files (FOLDER/ creates it), a file or "
               "device for the raw printer stream, or lp or lp:QUEUE for a print queue",
       .apply = [](CommandLine& line, Command,
                   std::string_view value) { line.options.printer = Text(value); }},

      // make's.
      {.name = "KIND",
       .type = ValueType::kChoice,
       .commands = kMakeOnly,
       .faces = kBothFaces,
       .help = "{allowed}",
       .choices = KindChoices,
       .required = true,
       .web_name = "kind",
       .web_words = "Kind of problems",
       .apply = [](CommandLine& line, Command,
                   std::string_view value) { line.make.kind = Text(value); }},
      {.name = "--roots",
       .value_name = "TYPE",
       .type = ValueType::kChoice,
       .commands = kMakeOnly,
       .faces = kBothFaces,
       .help = "{allowed}, as the kind offers",
       .choices = RootChoices,
       .required = true,
       .web_name = "roots",
       .web_words = "Answer type",
       .apply = [](CommandLine& line, Command,
                   std::string_view value) { line.make.roots = Text(value); }},
      {.name = "--level",
       .value_name = "L",
       .type = ValueType::kWholeNumber,
       .commands = kMakeOnly,
       .faces = kBothFaces,
       .help = "The level of difficulty, {allowed}",
       .low = 1,
       .high = 5,
       .allowed_words = LevelRanges,
       .required = true,
       .web_name = "level",
       .web_words = "Level",
       .apply = [](CommandLine& line, Command,
                   std::string_view value) { line.make.level = Whole(value); }},
      {.name = "--count",
       .value_name = "N",
       .type = ValueType::kWholeNumber,
       .commands = kMakeOnly,
       .faces = kBothFaces,
       .help = "The number of problems, an even number 2 to 100",
       .low = 2,
       .high = 100,
       .step = 2,
       .required = true,
       .web_name = "count",
       .web_words = "Number of problems",
       .apply = [](CommandLine& line, Command,
                   std::string_view value) { line.make.count = Whole(value); }},
      {.name = "--places",
       .value_name = "P",
       .type = ValueType::kWholeNumber,
       .commands = kMakeOnly,
       .faces = kBothFaces,
       .help = "Decimal places of decimal systems, 1 or 2",
       .low = 1,
       .high = MostPlaces(),
       .web_name = "places",
       .web_words = "Decimal places",
       .apply = [](CommandLine& line, Command,
                   std::string_view value) { line.make.places = Whole(value); }},
      {.name = "--sheet",
       .value_name = "NNNN",
       .type = ValueType::kWholeNumber,
       .commands = kMakeOnly,
       .faces = kBothFaces,
       .help = "Make the sheet with this sheet number, 1 to 1000",
       .low = 1,
       .high = 1000,
       .web_name = "sheet",
       .web_words = "Sheet number",
       .apply = [](CommandLine& line, Command,
                   std::string_view value) { line.make.sheet = Whole(value); }},
      {.name = "--versions",
       .value_name = "V",
       .type = ValueType::kWholeNumber,
       .commands = kMakeOnly,
       .faces = kBothFaces,
       .help = "Make V different sheets (1 to 999), each with its own sheet number",
       .low = 1,
       .high = 999,
       .default_value = "1",
       .web_name = "versions",
       .web_words = "Versions",
       .apply = [](CommandLine& line, Command,
                   std::string_view value) { line.make.versions = Whole(value); }},
      {.name = "--keys-last",
       .type = ValueType::kFlag,
       .commands = kMakeOnly,
       .help = "Print all worksheets first, then all answer keys",
       .apply = [](CommandLine& line, Command,
                   std::string_view value) { line.make.keys_last = Flag(value); }},
      {.name = "--heading",
       .value_name = "TEXT",
       .type = ValueType::kText,
       .commands = kMakeOnly,
       .faces = kBothFaces,
       .help = "The heading printed on every worksheet, {allowed}",
       .max_characters = 200,
       .excludes = {"--site"},
       .web_name = "heading",
       .web_words = "Heading",
       .apply = [](CommandLine& line, Command,
                   std::string_view value) { line.make.heading = Text(value); }},
      {.name = "--site",
       .value_name = "FILE",
       .type = ValueType::kFile,
       .commands = kMakeOnly,
       .help = "Take the heading from this site file instead",
       .apply = [](CommandLine& line, Command,
                   std::string_view value) { line.make.site = Text(value); }},
      {.name = "--no-key",
       .type = ValueType::kFlag,
       .commands = kMakeOnly,
       .help = "Print the worksheets only",
       .excludes = {"--key-only"},
       .apply = [](CommandLine& line, Command,
                   std::string_view value) { line.make.no_key = Flag(value); }},
      {.name = "--key-only",
       .type = ValueType::kFlag,
       .commands = kMakeOnly,
       .help = "Print the answer keys only",
       .apply = [](CommandLine& line, Command,
                   std::string_view value) { line.make.key_only = Flag(value); }},
      {.name = "--key-output",
       .value_name = "KEY",
       .type = ValueType::kFile,
       .commands = kMakeOnly,
       .help = "Write the answer keys to KEY and the worksheets to the output",
       .excludes = {"--no-key", "--key-only"},
       .apply = [](CommandLine& line, Command,
                   std::string_view value) { line.make.key_output = Text(value); }},

      // render's output and form (before --paper in its help).
      {.name = "FILE",
       .type = ValueType::kFile,
       .commands = kRenderOnly,
       .help = "The raw printer stream",
       .required = true,
       .apply = [](CommandLine& line, Command,
                   std::string_view value) { line.render.input_path = Text(value); }},
      {.name = "--output",
       .short_name = "-o",
       .value_name = "OUT",
       .type = ValueType::kFile,
       .commands = kRenderOnly,
       .help = "The file to write: its ending (.pdf or .txt) chooses the form",
       .required = true,
       .apply = [](CommandLine& line, Command,
                   std::string_view value) { line.render.output_path = Text(value); }},
      {.name = "--format",
       .value_name = "FORM",
       .type = ValueType::kChoice,
       .commands = kRenderOnly,
       .help = "{allowed}, whatever OUT's ending",
       .choices = FormChoices,
       .apply = [](CommandLine& line, Command,
                   std::string_view value) { line.render.format = Text(value); }},

      // The look and paper of the PDFs: the program's, make's and render's.
      {.name = "--look",
       .value_name = "LOOK",
       .type = ValueType::kChoice,
       .commands = kProgramOnly | kMakeOnly,
       .faces = kBothFaces,
       .help = "How the PDF pages look: classic (the printer's page, the default) or typeset "
               "(typeset mathematics)",
       .choices = LookChoices,
       .default_value = "classic",
       .web_name = "look",
       .web_words = "Look",
       .apply =
           [](CommandLine& line, Command command, std::string_view value) {
             // One entry serves two commands, and the command decides which field is set: make
             // keeps its own look apart from the program's. The fallback to classic matches the
             // entry's default_value.
             const Look look = LookNamed(value).value_or(Look::kClassic);
             if (command == Command::kMake) {
               line.make.look = look;
             } else {
               line.options.look = look;
             }
           }},
      {.name = "--paper",
       .value_name = "PAPER",
       .type = ValueType::kChoice,
       .commands = kProgramOnly | kMakeOnly | kRenderOnly,
       .faces = kBothFaces,
       .help = "The PDF's paper: letter (the default) or a4",
       .choices = PaperChoices,
       .default_value = "letter",
       .web_name = "paper",
       .web_words = "Paper",
       .apply =
           [](CommandLine& line, Command command, std::string_view value) {
             // As with --look, the command picks the destination, here one of three. The
             // conditional below yields the field itself rather than a copy, so the assignment
             // writes into it, which works only while all three fields have the same type.
             const Paper paper = PaperNamed(value).value_or(Paper::kLetter);
             (command == Command::kMake     ? line.make.paper
              : command == Command::kRender ? line.render.paper
                                            : line.options.paper) = paper;
           }},

      // make's again.
      {.name = "--distinct",
       .type = ValueType::kFlag,
       .commands = kMakeOnly,
       .faces = kBothFaces,
       .help = "Every problem of a sheet differs from the others (part of the sheet's settings: "
               "give it again to make the same sheet)",
       .web_name = "distinct",
       .web_words = "Every problem of a sheet differs",
       .apply = [](CommandLine& line, Command,
                   std::string_view value) { line.make.distinct = Flag(value); }},
      {.name = "--key-steps",
       .type = ValueType::kFlag,
       .commands = kMakeOnly,
       .faces = kBothFaces,
       .help = "Give the worked solution of every problem: after the answer keys (text output), "
               "or under each answer (--look typeset)",
       .excludes = {"--no-key"},
       .web_name = "steps",
       .web_words = "Worked steps in the key",
       .apply = [](CommandLine& line, Command,
                   std::string_view value) { line.make.key_steps = Flag(value); }},
      {.name = "--large-print",
       .type = ValueType::kFlag,
       .commands = kMakeOnly,
       .faces = kBothFaces,
       .help = "Typeset every sheet and key in large print, for students with low vision: every "
               "type at least 18 pt, lines 1.5 apart, more room to work, fewer problems a page "
               "(--look typeset only)",
       .web_name = "large",
       .web_words = "Large print",
       .apply = [](CommandLine& line, Command,
                   std::string_view value) { line.make.large_print = Flag(value); }},
      {.name = "--choices",
       .value_name = "N",
       .type = ValueType::kWholeNumber,
       .commands = kMakeOnly,
       .faces = kBothFaces,
       .help = "Make every problem multiple choice: N choices ({allowed}) labelled A, B, C…, one "
               "right and the others the answers of mistakes students make (part of the sheet's "
               "settings; the problems stay those of the same sheet without it)",
       .more_help = QuizChoicesHelp,
       .low = kFewestChoices,
       .high = kMostChoices,
       .web_name = "choices",
       .web_words = "Multiple choice",
       .apply = [](CommandLine& line, Command,
                   std::string_view value) { line.make.choices = Whole(value); }},
      {.name = "--typed-answers",
       .type = ValueType::kFlag,
       .commands = kMakeOnly,
       .faces = kBothFaces,
       .help = "The quiz files of {allowed} sheets ask for each answer typed (short-answer "
               "questions) rather than as multiple choice",
       .allowed_words = QuizChoiceKinds,
       .excludes = {"--choices"},
       .web_name = "typed",
       .web_words = "Quiz answers typed, not chosen (expressions)",
       .apply = [](CommandLine& line, Command,
                   std::string_view value) { line.make.typed_answers = Flag(value); }},
      {.name = "--answer-grid",
       .type = ValueType::kFlag,
       .commands = kMakeOnly,
       .faces = kBothFaces,
       .help = "Print a multiple-choice worksheet's bubble grid on a page of its own (else at the "
               "end of the sheet)",
       .web_name = "grid",
       .web_words = "Bubble grid on a page of its own",
       .apply = [](CommandLine& line, Command,
                   std::string_view value) { line.make.answer_grid = Flag(value); }},
      {.name = "--language",
       .value_name = "LANG",
       .type = ValueType::kChoice,
       .commands = kMakeOnly,
       .faces = kBothFaces,
       .help = "The language of the sheets' words, {allowed}: typeset sheets and keys, text, quiz "
               "and data files (the classic page is English)",
       .choices = LanguageChoices,
       .default_value = "en",
       .web_name = "language",
       .web_words = "Language of the sheet",
       .apply = [](CommandLine& line, Command,
                   std::string_view value) { line.make.language = Text(value); }},
      {.name = "--decimal-mark",
       .value_name = "MARK",
       .type = ValueType::kChoice,
       .commands = kMakeOnly,
       .faces = kBothFaces,
       .help = "The decimal mark of the sheets' numbers, {allowed} (default: the language's own)",
       .choices = DecimalMarkChoices,
       .web_name = "decimal_mark",
       .web_words = "Decimal mark",
       .apply = [](CommandLine& line, Command,
                   std::string_view value) { line.make.decimal_mark = DecimalMarkNamed(value); }},
      {.name = "--output",
       .short_name = "-o",
       .value_name = "OUT",
       .type = ValueType::kFile,
       .commands = kMakeOnly,
       .help = "The file to write, or - for standard output",
       .required = true,
       .apply = [](CommandLine& line, Command,
                   std::string_view value) { line.make.output = Text(value); }},
      {.name = "--format",
       .value_name = "FORM",
       .type = ValueType::kChoice,
       .commands = kMakeOnly,
       .help = "{allowed}, whatever OUT's ending",
       .choices = FormChoices,
       .apply = [](CommandLine& line, Command,
                   std::string_view value) { line.make.format = Text(value); }},
      {.name = "--quiet",
       .type = ValueType::kFlag,
       .commands = kMakeOnly,
       .help = "No summary line on standard error",
       .apply = [](CommandLine& line, Command,
                   std::string_view value) { line.make.quiet = Flag(value); }},
      // Where the web puts the answer key; the command line says it with
      // --no-key and --key-output.
      {.name = "key",
       .type = ValueType::kChoice,
       .commands = kMakeOnly,
       .faces = kWebFace,
       .choices = KeyChoices,
       .default_value = "with",
       .web_name = "key",
       .web_words = "Answer key"},

      // tune's.
      {.name = "K",
       .type = ValueType::kWholeNumber,
       .commands = kTuneOnly,
       .help = "The tune, 1 to 5",
       .low = 1,
       .high = 5,
       .required = true,
       .apply = [](CommandLine& line, Command,
                   std::string_view value) { line.tune.tune = Whole(value); }},
      {.name = "--wav",
       .value_name = "FILE",
       .type = ValueType::kFile,
       .commands = kTuneOnly,
       .help = "Write the tune to this WAV file (16-bit mono, 44.1 kHz) instead of playing it",
       .ending = ".wav",
       .apply = [](CommandLine& line, Command,
                   std::string_view value) { line.tune.wav_path = Text(value); }},

      // serve's.
      {.name = "--port",
       .value_name = "N",
       .type = ValueType::kWholeNumber,
       .commands = kServeOnly,
       .help = "The port to serve on (0: a free one)",
       .low = 0,
       .high = 65535,
       .default_value = "8437",
       .apply =
           [](CommandLine& line, Command, std::string_view value) {
             // Read as the parser's own range check read it.
             line.serve.port =
                 static_cast<int>(std::strtoll(std::string(value).c_str(), nullptr, 0));
           }},
      {.name = "--listen",
       .value_name = "ADDR",
       .type = ValueType::kAddress,
       .commands = kServeOnly,
       .help = "The address to serve on, e.g. 0.0.0.0 for a school network (default 127.0.0.1: "
               "this machine only)",
       .default_value = "127.0.0.1",
       .apply = [](CommandLine& line, Command,
                   std::string_view value) { line.serve.listen = Text(value); }},
      {.name = "--quiet",
       .type = ValueType::kFlag,
       .commands = kServeOnly,
       .help = "No access log on standard error",
       .apply = [](CommandLine& line, Command,
                   std::string_view value) { line.serve.quiet = Flag(value); }},
      {.name = "--read-timeout",
       .value_name = "S",
       .type = ValueType::kWholeNumber,
       .commands = kServeOnly,
       .help = "Seconds a client has from connecting to the end of its request, 1 to 3600 "
               "(default 5)",
       .low = 1,
       .high = 3600,
       .default_value = "5",
       .apply = [](CommandLine& line, Command,
                   std::string_view value) { line.serve.read_timeout = Whole(value); }},
      {.name = "--host",
       .value_name = "NAMES",
       .type = ValueType::kText,
       .commands = kServeOnly,
       .help = "The names the clients use for this machine, separated by commas (e.g. "
               "teacher-pc.local with --listen 0.0.0.0), besides the address it serves on and "
               "localhost: a request for any other name is refused",
       .apply =
           [](CommandLine& line, Command, std::string_view value) {
             // Clearing first makes a later value replace the earlier list instead of adding to
             // it.
             line.serve.hosts.clear();
             while (!value.empty()) {
               const size_t comma = value.find(',');
               // Without a comma, find gives npos and substr takes all that is left, so the last
               // name needs no case of its own. "a.local,,b.local" gives a.local and b.local,
               // because the empty piece between the commas is skipped.
               const std::string_view name = value.substr(0, comma);
               if (!name.empty()) line.serve.hosts.emplace_back(name);
               // This must come before the prefix is removed: npos + 1 wraps around to 0, so
               // nothing would be removed and the loop would never end.
               if (comma == std::string_view::npos) break;
               value.remove_prefix(comma + 1);
             }
           }},

      // kinds'.
      {.name = "--json",
       .type = ValueType::kFlag,
       .commands = kKindsOnly,
       .help = "The same as JSON, as GET /api/kinds gives it, for scripts",
       .apply = [](CommandLine& line, Command,
                   std::string_view value) { line.kinds.json = Flag(value); }},
  };
#ifdef VORDANE_THROWAWAY_OPTION
  // A test build's option that nothing uses: it shows that one entry
  // reaches the parser, the help, the web and the manual.
  table.push_back({.name = "--throwaway",
                   .value_name = "WORD",
                   .type = ValueType::kChoice,
                   .commands = kMakeOnly,
                   .faces = kBothFaces,
                   .help = "A test's option: {allowed}",
                   .choices = ThrowawayChoices,
                   .web_name = "throwaway",
                   .web_words = "Throwaway choice"});
#endif
  // Entries point to functions for most of their changing words, but the limit from MostPlaces is
  // already worked out at this point and stays fixed for the whole run.
  return table;
}

}  // namespace

// The local static is built once, on the first call, and C++ makes that safe when several threads
// arrive together. The vector is const, so spans, references and pointers into it stay valid until
// the program's statics are destroyed. Building it goes through AllKinds, so the kinds must be
// usable by the time of the first call.
std::span<const OptionEntry> OptionTable() {
  static const std::vector<OptionEntry> table = MakeTable();
  return table;
}

// For names the program itself writes, not for names a user types: a missing entry is a
// programming mistake and ends the process. The command is part of the key, since "--output" alone
// would match both render's entry and make's.
const OptionEntry& OptionOf(Command command, std::string_view name) {
  for (const OptionEntry& option : OptionTable()) {
    if (option.name == name && option.Takes(command)) return option;
  }
  // A string_view need not end in a null character, so the length is passed along with the
  // pointer.
  std::fprintf(stderr, "vordane: the option table has no %.*s\n", static_cast<int>(name.size()),
               name.data());
  std::abort();
}

// Looks an option up by its name on the web, which can differ from the one on the command line:
// "steps" finds --key-steps. An unknown name is ordinary input here and gives nullptr, unlike in
// OptionOf. The command plays no part, so web names must be unique across the whole table.
const OptionEntry* WebOption(std::string_view web_name) {
  for (const OptionEntry& option : OptionTable()) {
    if (option.OnWeb() && option.web_name == web_name) return &option;
  }
  return nullptr;
}

// Counts the code points of UTF-8 text by counting the bytes that start one. "2√3" is five bytes,
// of which two continue the root sign, so it counts as 3. The text is not checked for being valid
// UTF-8.
size_t CharacterCount(std::string_view text) {
  size_t characters = 0;
  // Continuation bytes (10xxxxxx) belong to the character before them.
  for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return characters;
}

std::string_view OptionWord(const OptionEntry& option) { return option.name; }

// Checks one value and returns the text to hand to the entry's apply function; it stores nothing
// in a CommandLine itself. On failure it returns nullopt and fills in refusal, which is left
// untouched on success. Rules between options, such as excludes and required, are not looked at
// here.
std::optional<std::string> ReadOptionValue(const OptionEntry& option, Command command,
                                           std::string_view text, OptionRefusal& refusal) {
  const auto refuse = [&](std::string words) -> std::optional<std::string> {
    refusal.option = &option;
    // The message has to be built before words is moved from on the next line. With --count the
    // two become "--count must be an even number from 2 to 100" and the part after "must be". The
    // option pointer refers to the caller's entry, so that entry must outlive the refusal.
    refusal.message = std::string(OptionWord(option)) + " must be " + words;
    refusal.words = std::move(words);
    return std::nullopt;
  };
  switch (option.type) {
    case ValueType::kChoice:
      for (const OptionChoice& choice : option.choices(command)) {
        // Returns the table's spelling and not the user's, so "TYPESET" becomes "typeset" and code
        // further on can compare names exactly.
        if (EqualIgnoringAsciiCase(text, choice.name)) return choice.name;
      }
      return refuse(AllowedWords(option, command));
    case ValueType::kWholeNumber: {
      const std::optional<int> value = DecimalIntegerValue(text);
      // The order of the tests matters: value is read only once it is known to exist, and the
      // range test ensures that the difference is not negative. Steps count from low, so for
      // --count (low 2, step 2) 8 passes, as 6 % 2 is 0, and 7 is refused, as 5 % 2 is 1. A step
      // of 0 would divide by zero, so an entry's step must be at least 1.
      if (!value || *value < option.low || *value > option.high ||
          (*value - option.low) % option.step != 0) {
        return refuse(AllowedWords(option, command));
      }
      // Written afresh from the number, so leading zeros disappear: "010" for --count is returned
      // as "10".
      return std::to_string(*value);
    }
    case ValueType::kSeed: {
      // The seed has a case of its own because it spans all of uint64_t, far more than the int of
      // a whole number. Only digits pass, so signs and spaces are refused.
      bool digits = !text.empty();
      for (const char c : text) digits = digits && c >= '0' && c <= '9';
      uint64_t seed = 0;
      const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
      // 18446744073709551615 is the largest seed accepted; one more makes from_chars report an
      // out-of-range error. Comparing stop with the end makes sure that the whole text was read
      // and not just its beginning.
      if (!digits || error != std::errc() || stop != text.data() + text.size()) {
        return refuse(AllowedWords(option, command));
      }
      return std::to_string(seed);
    }
    case ValueType::kRealNumber: {
      double value = 0;
      const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
      // from_chars also reads "nan" and "inf". A NaN compares false with both limits and would
      // slip past them, hence the isfinite test. Exponents are allowed, so "1e3" is 1000 and just
      // within --time-scale's limit, while "0x10" stops at the x and is refused.
      if (text.empty() || error != std::errc() || stop != text.data() + text.size() ||
          !std::isfinite(value) || value < option.low || value > option.high) {
        return refuse(AllowedWords(option, command));
      }
      // The text goes back as it was typed, not reprinted from the double, so no digits are lost
      // before apply parses it again.
      return std::string(text);
    }
    case ValueType::kFile:
      // Only the name is examined, never the file system. With the ending ".wav", "tune.WAV"
      // passes; an entry without an ending takes any text.
      if (!option.ending.empty() && !EndsWithIgnoringAsciiCase(text, option.ending)) {
        return refuse(AllowedWords(option, command));
      }
      return std::string(text);
    case ValueType::kText:
      // The limit counts characters and not bytes, so a heading in accented letters gets the same
      // 200 as one in plain ones. A max_characters of 0 means no limit.
      if (option.max_characters > 0 &&
          CharacterCount(text) > static_cast<size_t>(option.max_characters)) {
        return refuse(AllowedWords(option, command));
      }
      return std::string(text);
    // Types without a case above, among them kPrinter, kAddress and kFlag, are passed on
    // unchecked, so whatever uses the value has to deal with a bad one. An empty flag value stays
    // empty, which Flag reads as off.
    default:
      return std::string(text);
  }
}

// Words what an option accepts, both for refusals and for {allowed} in the help. The order of the
// tests is a priority: an entry's own allowed_words wins over anything worked out from its type.
// That is how --level gets the words of LevelRanges although it also has the limits 1 and 5.
std::string AllowedWords(const OptionEntry& option, Command command) {
  if (option.allowed_words != nullptr) return option.allowed_words();
  if (option.choices != nullptr) {
    // The list needs a name of its own because names holds views into its strings, and they must
    // live until JoinNames has copied them.
    const std::vector<OptionChoice> choices = option.choices(command);
    std::vector<std::string_view> names;
    for (const OptionChoice& choice : choices) names.push_back(choice.name);
    return JoinNames(names);
  }
  if (option.type == ValueType::kWholeNumber) {
    const std::string range = std::to_string(option.low) + " to " + std::to_string(option.high);
    // The wording is true only if low is even, as steps count from low. An entry with step 2 and
    // an odd low would need allowed_words of its own, as would any step above 2, which gets the
    // plain range below.
    if (option.step == 2) return "an even number from " + range;
    // Two neighbouring values read better as a pair: limits 1 and 2 give "1 or 2", while 1 and 3
    // give "1 to 3".
    if (option.high == option.low + 1) {
      return std::to_string(option.low) + " or " + std::to_string(option.high);
    }
    return range;
  }
  if (option.type == ValueType::kRealNumber) {
    return "a number from " + std::to_string(option.low) + " to " + std::to_string(option.high);
  }
  if (option.type == ValueType::kSeed) {
    return "a whole number from 0 to " + std::to_string(std::numeric_limits<uint64_t>::max());
  }
  if (option.type == ValueType::kFile && !option.ending.empty()) {
    return "a file name ending in " + std::string(option.ending);
  }
  if (option.type == ValueType::kText && option.max_characters > 0) {
    return "at most " + std::to_string(option.max_characters) + " characters";
  }
  // Nothing limits the value. ReadOptionValue does not refuse such values, so the empty text does
  // not end up in a refusal, but an {allowed} in such an entry's help would simply vanish.
  return {};
}

std::string HelpText(const OptionEntry& option, Command command) {
  std::string text(option.help);
  // Added before the placeholder is looked for, so an {allowed} in the extra text would be filled
  // in too if the help itself had none.
  if (option.more_help != nullptr) text += option.more_help();
  constexpr std::string_view kAllowed = "{allowed}";
  // Only the first {allowed} is replaced; a second one would be shown to the user as it stands.
  // For --heading the result ends in "at most 200 characters".
  if (const size_t at = text.find(kAllowed); at != std::string::npos) {
    text.replace(at, kAllowed.size(), AllowedWords(option, command));
  }
  return text;
}

// The program's own row must stay first, because CommandInfoOf falls back to it, and its name must
// stay empty, because UsageOf uses that to tell it from the real commands. The array is static, so
// the span stays valid after the return.
std::span<const CommandInfo> Commands() {
  static constexpr CommandInfo kCommands[] = {
      {Command::kProgram, "", ""},
      {Command::kMake, "make", "Make worksheets and answer keys as files, without the screens"},
      {Command::kRender, "render", "Turn a saved raw printer stream into a PDF or text"},
      {Command::kTune, "tune", "Play one of the five jingles, or write it as a WAV file"},
      {Command::kServe, "serve",
       "Serve the worksheet web page on this machine (http://127.0.0.1:8437/)"},
      {Command::kKinds, "kinds",
       "List every kind of problems with its answer types, levels and looks"},
  };
  return kCommands;
}

namespace {

// One command's usage line: its required values and options, then the
// others in brackets ("[OPTIONS]" for a command with many), wrapped to 80
// columns after "Usage: ".
std::string UsageLine(Command command) {
  std::string line = "vordane";
  if (command != Command::kProgram) line += " " + std::string(CommandInfoOf(command).name);
  std::vector<std::string> words;
  std::vector<std::string> optional;
  for (const OptionEntry& option : OptionTable()) {
    // Help and version are left out of the usage line, and so are entries that exist only on the
    // web, such as "key".
    if (!option.Takes(command) || !option.OnCommandLine() || option.type == ValueType::kHelp ||
        option.type == ValueType::kVersion) {
      continue;
    }
    // A positional value shows its own name, and an option its short name if it has one, so
    // render's output appears as "-o OUT". The option and its value form one word here, which
    // keeps the wrapping below from separating them.
    std::string word(option.Positional()         ? option.name
                     : option.short_name.empty() ? option.name
                                                 : option.short_name);
    if (option.TakesValue() && !option.Positional()) word += " " + std::string(option.value_name);
    (option.required ? words : optional).push_back(word);
  }
  constexpr size_t kMostListed = 6;
  // Required words are listed whatever their number; only the optional ones collapse. The
  // program's own line has exactly six (--seed, --time-scale, --mute, --printer, --look and
  // --paper), so one more would turn them all into "[OPTIONS]".
  if (optional.size() > kMostListed) {
    words.emplace_back("[OPTIONS]");
  } else {
    for (const std::string& word : optional) words.push_back("[" + word + "]");
  }
  constexpr size_t kIndent = 7;  // "Usage: "
  // Continuation lines start under the first word after the command. For "vordane make", 12
  // characters long, that is 7 + 12 + 1 = 20 spaces.
  const size_t continued = kIndent + line.size() + 1;
  size_t column = kIndent + line.size();
  for (const std::string& word : words) {
    // The 1 is the space before the word. On the program's line the column is 68 after "[--printer
    // DEST]"; "[--look LOOK]" would bring it to 68 + 1 + 13 = 82, so it moves to a new line after
    // 15 spaces and the column becomes 28.
    if (column + 1 + word.size() > 80) {
      line += "\n" + std::string(continued, ' ') + word;
      column = continued + word.size();
    } else {
      line += " " + word;
      column += 1 + word.size();
    }
  }
  return line;
}

}  // namespace

// The result does not include "Usage: " itself, though the wrapping in UsageLine already leaves
// room for it, so whoever prints the text has to put those seven characters in front.
std::string UsageOf(Command command) {
  std::string usage = UsageLine(command);
  // The program's usage shows every command's.
  if (command == Command::kProgram) {
    for (const CommandInfo& info : Commands()) {
      // The seven spaces stand under "Usage: " and must match kIndent in UsageLine, or the
      // commands' lines would be out of line and wrap at the wrong width. Skipping the empty name
      // keeps the program's line from appearing twice.
      if (!info.name.empty()) usage += "\n       " + UsageLine(info.command);
    }
  }
  return usage;
}

const CommandInfo& CommandInfoOf(Command command) {
  for (const CommandInfo& info : Commands()) {
    if (info.command == command) return info;
  }
  // A command without a row gets the program's, with its empty name and description, instead of an
  // error. A new Command therefore needs its row in Commands, or its usage line would lack its
  // name.
  return Commands().front();
}

}  // namespace vordane
