#ifndef VORDANE_APP_OPTION_TABLE_H_
#define VORDANE_APP_OPTION_TABLE_H_

// Every option of the program and of its subcommands, declared once. The
// command line's parser and help (options.cc), the web's parameters
// (web/sheet_request.cc), the manual page and the bash completion (made at
// build time by vordane-docs, option_docs.cc) are all made from this table.
// HACKING.md says how to add an option.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vordane {

struct CommandLine;

// The program itself (its global options) and its subcommands.
enum class Command : uint8_t { kProgram, kMake, kRender, kTune, kServe, kKinds };

// A set of commands: a bit per Command.
using CommandSet = unsigned;
constexpr CommandSet CommandBit(Command command) { return 1u << static_cast<unsigned>(command); }
inline constexpr CommandSet kEveryCommand = 0x3f;

// Where an option is taken: on the command line, as a parameter of the web
// page and its API, or both.
enum Face : unsigned { kCommandLineFace = 1, kWebFace = 2 };

// What an option's value is.
enum class ValueType : uint8_t {
  kHelp,         // -h, --help
  kVersion,      // --version
  kFlag,         // no value; on the web on or off
  kText,         // any text
  kFile,         // a file name
  kPrinter,      // a printer destination: a folder, a file, lp or lp:QUEUE
  kAddress,      // a network address
  kWholeNumber,  // decimal digits, from `low` to `high`
  kSeed,         // a whole number from 0 to 2^64 - 1
  kRealNumber,   // a decimal number from `low` to `high`
  kChoice,       // one of `choices`, in any case
};

// One value a choice takes: its name, and its words on the web page.
struct OptionChoice {
  std::string name;
  std::string words;
};

struct OptionEntry {
  // "--roots"; a positional argument by its value's name, "KIND".
  std::string_view name = {};
  std::string_view short_name = {};  // "-o", or empty
  std::string_view value_name = {};  // the help's word for the value: "TYPE"; empty for a flag
  ValueType type = ValueType::kText;
  CommandSet commands = 0;
  unsigned faces = kCommandLineFace;
  // The help line. "{allowed}" stands for the allowed values in words.
  std::string_view help = {};
  // kChoice: the values it takes for a command, in the order the help and
  // the refusals list them.
  std::vector<OptionChoice> (*choices)(Command command) = nullptr;
  // kWholeNumber, kRealNumber: the range (and the step from `low`, 2 for
  // even numbers).
  int low = 0;
  int high = 0;
  int step = 1;
  // kText: the most characters it may have (0: no limit).
  int max_characters = 0;
  // kFile: the ending the name must have, in any case (empty: any).
  std::string_view ending = {};
  // The allowed values in words where the range or the choices do not say
  // it all ("1 to 5 (systems 1 to 3)").
  std::string (*allowed_words)() = nullptr;
  std::string_view default_value = {};  // in words, for the manual; empty: none
  bool required = false;
  // Options of the same command that cannot be given with this one.
  std::array<std::string_view, 2> excludes{};
  // On the web: the parameter's name and its words on the page.
  std::string_view web_name = {};
  std::string_view web_words = {};
  // Stores the value (the text given, canonical for a choice or a number;
  // "1" or "" for a flag) where `command` keeps it.
  void (*apply)(CommandLine& line, Command command, std::string_view value) = nullptr;

  bool Takes(Command command) const { return (commands & CommandBit(command)) != 0; }
  bool OnCommandLine() const { return (faces & kCommandLineFace) != 0; }
  bool OnWeb() const { return (faces & kWebFace) != 0; }
  bool Positional() const { return !name.starts_with('-'); }
  bool TakesValue() const {
    return type != ValueType::kHelp && type != ValueType::kVersion && type != ValueType::kFlag;
  }
};

// Every option, in the order the help lists them.
std::span<const OptionEntry> OptionTable();

// The option `name` (its long name, or a positional's name) of `command`.
// Naming an option the table lacks is a fault of the caller: it stops the
// program with a message.
const OptionEntry& OptionOf(Command command, std::string_view name);

// The option of `command` that the web calls `web_name`, or null.
const OptionEntry* WebOption(std::string_view web_name);

// The values `option` takes for `command` in words: "classic or typeset",
// "an even number from 2 to 100", "1 to 5 (systems 1 to 3)".
std::string AllowedWords(const OptionEntry& option, Command command);

// An option as its refusals name it: "--count", "KIND".
std::string_view OptionWord(const OptionEntry& option);

// A value or an option refused: the option it is about, the command line's
// message, and the words the web page shows by the option's field after
// its own words ("Number of problems: an even number from 2 to 100").
struct OptionRefusal {
  const OptionEntry* option = nullptr;
  std::string message;  // "--count must be an even number from 2 to 100"
  std::string words;    // "an even number from 2 to 100"
};

// `text` read as a value of `option` for `command`, every name without
// regard to case: the value as the option's `apply` takes it (a choice's
// own name, a number in plain digits), or nullopt with `refusal` set.
std::optional<std::string> ReadOptionValue(const OptionEntry& option, Command command,
                                           std::string_view text, OptionRefusal& refusal);

// The number of characters of UTF-8 `text` (a byte that is not UTF-8 counts
// as one).
size_t CharacterCount(std::string_view text);

// The option's help line with its allowed values filled in.
std::string HelpText(const OptionEntry& option, Command command);

// A subcommand (or the program itself) as its help and manual show it.
struct CommandInfo {
  Command command;
  std::string_view name;     // "make"; "" for the program
  std::string_view summary;  // its line in the program's help
};

// The program and its subcommands, in the order the help lists them.
std::span<const CommandInfo> Commands();
const CommandInfo& CommandInfoOf(Command command);

// The usage lines of a command (without "Usage: "), made from its options:
// the program's names every command.
std::string UsageOf(Command command);

}  // namespace vordane

#endif  // VORDANE_APP_OPTION_TABLE_H_
