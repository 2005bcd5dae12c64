// The option table against everything made from it: the parser and its
// help, the manual page, the bash completion (run in bash) and the web's
// parameters. Each must name every option and every allowed value of the
// table, and nothing else.
#include "app/option_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/docs/option_docs.h"
#include "app/options.h"
#include "tests/support/query_parameters.h"
#include "tests/support/test_files.h"
#include "web/sheet_request.h"
#include "worksheets/kinds.h"

namespace vordane {
namespace {

using testing::ReadWholeFile;
using testing::TempFolder;

// Walks the option table and holds each thing derived from it against the entries. For the parser,
// WithRequired builds the shortest valid command line, SampleValue supplies a value for one more
// option, and the two parsed results must differ. The manual and the completion are written to a
// temporary folder and put through mandoc, man and bash, and the web's parameters go through
// CheckWebSheet and are matched with the form's fields. WriteFile closes its file before it
// returns, so the tools started afterwards read the complete text.
void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The choices can differ between commands, so the command is needed. They stay in table order,
// which lets callers take the first and the last as two different values.
std::vector<std::string> ChoiceNames(const OptionEntry& option, Command command) {
  std::vector<std::string> names;
  for (const OptionChoice& choice : option.choices(command)) names.push_back(choice.name);
  return names;
}

// The command line of `command` with its required options, each with the
// first value it allows (or `sample` for `except`).
std::vector<std::string> WithRequired(Command command, const OptionEntry* except = nullptr,
                                      const std::vector<std::string>& sample = {}) {
  // The program itself has no subcommand word, so its line starts directly with options.
  std::vector<std::string> arguments;
  if (command != Command::kProgram) arguments.emplace_back(CommandInfoOf(command).name);
  for (const OptionEntry& option : OptionTable()) {
    // `except` is recognised by its address, so it must point into the table itself and not at a
    // copy. Leaving it out here keeps a required option from being given twice when `sample`
    // brings it.
    if (!option.Takes(command) || !option.required || &option == except) continue;
    if (!option.Positional()) arguments.emplace_back(option.name);
    if (option.type == ValueType::kChoice) {
      arguments.push_back(ChoiceNames(option, command).front());
    } else if (option.type == ValueType::kWholeNumber) {
      arguments.push_back(std::to_string(option.low));
    } else {
      // The name "base" differs from the "sample" of SampleValue, so a required file option still
      // changes the parsed line when its sample takes over.
      arguments.push_back("base" + std::string(option.ending.empty() ? ".pdf" : option.ending));
    }
  }
  arguments.insert(arguments.end(), sample.begin(), sample.end());
  return arguments;
}

// A value `option` takes that is not its default: its last choice, its
// highest number, or a name.
std::string SampleValue(const OptionEntry& option, Command command) {
  // The value must also differ from the one WithRequired picks, which is the first choice, the
  // lowest number or a "base" name. Otherwise a required option would seem to change nothing.
  switch (option.type) {
    case ValueType::kChoice:
      return ChoiceNames(option, command).back();
    case ValueType::kWholeNumber:
      return std::to_string(option.high);
    case ValueType::kSeed:
      return "7";
    case ValueType::kRealNumber:
      return "0.5";
    default:
      return "sample" + std::string(option.ending.empty() ? ".pdf" : option.ending);
  }
}

CommandLine::Action ActionOf(Command command) {
  // There is no default case, so a compiler that checks switches over enums can point out a new
  // command that has no action here.
  switch (command) {
    case Command::kMake:
      return CommandLine::Action::kMake;
    case Command::kRender:
      return CommandLine::Action::kRender;
    case Command::kTune:
      return CommandLine::Action::kTune;
    case Command::kServe:
      return CommandLine::Action::kServe;
    case Command::kKinds:
      return CommandLine::Action::kKinds;
    case Command::kProgram:
      break;
  }
  return CommandLine::Action::kRunProgram;
}

// Used in failure messages. The quotes keep empty arguments and arguments with spaces visible.
std::string Shown(const std::vector<std::string>& arguments) {
  std::string shown = "vordane";
  for (const std::string& argument : arguments) shown += " '" + argument + "'";
  return shown;
}

TEST(OptionTableTest, EachCommandNamesEachOptionOnceAndItsExclusionsExist) {
  for (const CommandInfo& info : Commands()) {
    // Starts empty for each command, since several commands may take the same option. Long and
    // short names share the set, so a short name cannot repeat another option's name either.
    std::set<std::string_view> names;
    for (const OptionEntry& option : OptionTable()) {
      if (!option.Takes(info.command) || !option.OnCommandLine()) continue;
      EXPECT_TRUE(names.insert(option.name).second) << info.name << " " << option.name;
      if (!option.short_name.empty()) {
        EXPECT_TRUE(names.insert(option.short_name).second) << option.short_name;
      }
      EXPECT_FALSE(option.help.empty()) << option.name;
      // Comparing the two conditions checks both directions: a named option with a value needs a
      // value name, and flags and positional arguments must not have one.
      EXPECT_EQ(option.TakesValue() && !option.Positional(), !option.value_name.empty())
          << option.name;
      if (option.type == ValueType::kChoice) {
        EXPECT_FALSE(option.choices(info.command).empty()) << option.name;
      }
    }
    // A second pass, because an option may exclude one that stands later in the table, and the set
    // of names has to be complete first.
    for (const OptionEntry& option : OptionTable()) {
      if (!option.Takes(info.command)) continue;
      for (const std::string_view excluded : option.excludes) {
        if (!excluded.empty()) {
          EXPECT_TRUE(names.contains(excluded)) << option.name << excluded;
        }
      }
    }
  }
  // Web names are checked once over the whole table, since they do not depend on a command.
  std::set<std::string_view> web_names;
  for (const OptionEntry& option : OptionTable()) {
    if (!option.OnWeb()) continue;
    EXPECT_TRUE(web_names.insert(option.web_name).second) << option.web_name;
    EXPECT_FALSE(option.web_words.empty()) << option.web_name;
  }
}

// Every option of the command line changes what the command line says,
// and the help lists it.
TEST(OptionTableTest, EveryOptionReachesItsCommandAndItsHelp) {
  for (const CommandInfo& info : Commands()) {
    const std::vector<std::string> base = WithRequired(info.command);
    const CommandLine plain = ParseCommandLine(base);
    // The line without extras must be accepted first, or the comparison with `plain` further down
    // would prove nothing.
    ASSERT_EQ(plain.action, ActionOf(info.command)) << Shown(base) << plain.error;
    std::vector<std::string> help_line = base;
    help_line.emplace_back("--help");
    const std::string help = ParseCommandLine(help_line).output;
    for (const OptionEntry& option : OptionTable()) {
      if (!option.Takes(info.command) || !option.OnCommandLine()) continue;
      EXPECT_NE(help.find(option.name), std::string::npos) << info.name << " help: " << option.name;
      // For help and version only their place in the help text is checked, not their effect on the
      // parsed line.
      if (option.type == ValueType::kHelp || option.type == ValueType::kVersion) continue;
      std::vector<std::string> sample;
      if (!option.Positional()) sample.emplace_back(option.name);
      if (option.TakesValue()) sample.push_back(SampleValue(option, info.command));
      const std::vector<std::string> arguments = WithRequired(info.command, &option, sample);
      const CommandLine line = ParseCommandLine(arguments);
      EXPECT_EQ(line.action, ActionOf(info.command)) << Shown(arguments) << line.error;
      // An option that the parser accepts but then drops leaves both lines equal and fails here.
      // For a required choice, `plain` holds the first value and `line` the last.
      EXPECT_FALSE(line == plain) << Shown(arguments) << ": the option changed nothing";
    }
  }
}

// The manual made from the option table: each command's list names its
// options and each choice's values, the whole page names no other option,
// and mandoc finds nothing to say.
TEST(OptionTableTest, TheManualNamesEveryOptionAndValueAndNothingElse) {
  std::string error;
  const std::string page =
      ManPage(ReadWholeFile(std::string(VORDANE_SOURCE_DIR) + "/dist/vordane.1.in"), error);
  ASSERT_EQ(error, "");
  std::set<std::string> known;
  for (const OptionEntry& option : OptionTable()) {
    if (!option.OnCommandLine()) continue;
    known.insert(std::string(option.name));
    if (!option.short_name.empty()) known.insert(std::string(option.short_name));
  }
  // In mdoc the macro Fl prints one dash itself, so a long option is written with one escaped dash
  // after it, and the dashes inside the name are escaped too.
  const std::regex flag(R"(Fl ((?:\\-)?[a-z](?:[a-z]|\\-)*))");
  for (auto it = std::sregex_iterator(page.begin(), page.end(), flag); it != std::sregex_iterator();
       ++it) {
    // For example, the page's "\-key\-steps" gets the macro's dash in front, giving
    // "-\-key\-steps", and with the escapes removed it becomes "--key-steps", as in the table.
    const std::string name = std::regex_replace("-" + (*it)[1].str(), std::regex(R"(\\-)"), "-");
    EXPECT_TRUE(known.contains(name)) << "the manual names " << name;
  }
  // Each command's options list: from its item ".It Cm NAME" (the
  // program's: its section OPTIONS) on.
  for (const CommandInfo& info : Commands()) {
    // The line end in the searched text keeps a command from matching an item whose name only
    // begins with it.
    const size_t start = info.name.empty() ? page.find(".Sh OPTIONS")
                                           : page.find(".It Cm " + std::string(info.name) + "\n");
    ASSERT_NE(start, std::string::npos) << info.name;
    // It ends at the next section or the next command's item.
    size_t end = page.find(".Sh ", start + 1);
    for (const CommandInfo& other : Commands()) {
      if (other.name.empty()) continue;
      const size_t next = page.find(".It Cm " + std::string(other.name) + "\n", start + 1);
      // The nearest of the possible ends wins. If there is none, `end` stays npos and the section
      // runs to the end of the page.
      if (next != std::string::npos) end = std::min(end, next);
    }
    const std::string section = page.substr(start, end - start);
    for (const OptionEntry& option : OptionTable()) {
      if (!option.Takes(info.command) || !option.OnCommandLine() || option.Positional()) continue;
      // The way back from table to manual: "--key-steps" loses the dash that Fl prints and becomes
      // "\-key\-steps" with the rest escaped. The substr(4) below takes the four characters of
      // ".It " off again.
      const std::string head =
          ".It " + std::regex_replace(std::string(option.name).substr(1), std::regex("-"), "\\-");
      EXPECT_NE(section.find("Fl " + head.substr(4)), std::string::npos)
          << info.name << " " << option.name;
      if (option.type != ValueType::kChoice) continue;
      for (const std::string& value : ChoiceNames(option, info.command)) {
        EXPECT_NE(section.find(".It Cm " + value + "\n"), std::string::npos)
            << info.name << " " << option.name << " " << value;
      }
    }
  }
  TempFolder folder;
  const std::string path = folder / "vordane.1";
  WriteFile(path, page);
  // Error output is joined to standard output so that every message lands in `said`. Both a
  // nonzero status and a printed line fail the test.
  FILE* lint = popen(("mandoc -Tlint -W warning " + path + " 2>&1").c_str(), "r");
  ASSERT_NE(lint, nullptr);
  std::string said;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, lint) != nullptr) said += buffer;
  EXPECT_EQ(pclose(lint), 0) << said;
  EXPECT_EQ(said, "");
  // Its header is Vordane's own, under mandoc and man-db's groff alike.
  EXPECT_NE(page.find(".Os Vordane " VORDANE_VERSION "\n"), std::string::npos);
  for (const std::string formatter : {"mandoc -Tutf8 ", "MANWIDTH=80 man -l "}) {
    FILE* shown = popen((formatter + path + " 2>/dev/null").c_str(), "r");
    ASSERT_NE(shown, nullptr);
    std::string header;
    if (fgets(buffer, sizeof buffer, shown) != nullptr) header = buffer;
    // The footer is the last line that is not blank. It starts as the header, so a page of one
    // line is still compared and gives a readable failure.
    std::string footer = header;
    while (fgets(buffer, sizeof buffer, shown) != nullptr) {
      if (buffer[0] != '\n') footer = buffer;
    }
    pclose(shown);
    EXPECT_TRUE(header.starts_with("VORDANE(1)")) << formatter << header;
    EXPECT_EQ(header.find("BSD"), std::string::npos) << formatter << header;
    EXPECT_NE(footer.find("Vordane " VORDANE_VERSION), std::string::npos) << formatter << footer;
  }
}

// The completion, run in bash with bash-completion's own helpers, offers
// after each option exactly the values the table allows it.
TEST(OptionTableTest, TheCompletionOffersEveryAllowedValueAndNothingElse) {
  TempFolder folder;
  const std::string completion = folder / "vordane";
  WriteFile(completion, BashCompletion());
  // The stub for _filedir comes after bash-completion is loaded, so it replaces the real helper
  // and the answers do not depend on the files in the folder. `offered` sets what bash would set
  // with the cursor on the last word: for vordane make --roots '' that is COMP_CWORD 3 and
  // COMP_POINT 21. An empty reply prints a blank line, which grep removes, and "--" closes each
  // answer.
  std::string script =
      "source /usr/share/bash-completion/bash_completion || exit 3\n"
      "source " +
      completion +
      "\n"
      "_filedir() { COMPREPLY+=('<files>'); }\n"
      "offered() { COMP_WORDS=(\"$@\"); COMP_CWORD=$(( $# - 1 )); COMP_LINE=\"$*\";\n"
      "  COMP_POINT=${#COMP_LINE}; COMPREPLY=(); _vordane\n"
      "  printf '%s\\n' \"${COMPREPLY[@]}\" | grep -v '^$'; echo '--'; }\n";
  struct Asked {
    std::string what;
    std::vector<std::string> expected;
  };
  // Entry i belongs to the i-th call of `offered` in the script, so each call added to the script
  // needs its entry added here in the same order.
  std::vector<Asked> asked;
  for (const CommandInfo& info : Commands()) {
    std::string prefix = "offered vordane ";
    if (!info.name.empty()) prefix += std::string(info.name) + " ";
    std::vector<std::string> options;
    for (const OptionEntry& option : OptionTable()) {
      if (!option.Takes(info.command) || !option.OnCommandLine()) continue;
      std::vector<std::string> expected;
      switch (option.type) {
        case ValueType::kChoice:
          expected = ChoiceNames(option, info.command);
          break;
        case ValueType::kWholeNumber:
          // Only short ranges are offered. With step 1, a range from 1 to 10 gives 9 and lists all
          // ten values, while 1 to 11 gives 10 and expects nothing.
          if ((option.high - option.low) / option.step < 10) {
            for (int v = option.low; v <= option.high; v += option.step) {
              expected.push_back(std::to_string(v));
            }
          }
          break;
        case ValueType::kFile:
          expected = {"<files>"};
          break;
        case ValueType::kPrinter:
          expected = {"lp", "<files>"};
          break;
        default:
          break;
      }
      // A positional argument has no name to type, so it is asked for right after the command and
      // stays out of the list of options.
      if (option.Positional()) {
        script += prefix + "''\n";
        asked.push_back({std::string(info.name) + " " + std::string(option.name), expected});
        continue;
      }
      if (!option.short_name.empty()) options.emplace_back(option.short_name);
      options.emplace_back(option.name);
      if (!option.TakesValue()) continue;
      script += prefix + std::string(option.name) + " ''\n";
      asked.push_back({std::string(info.name) + " " + std::string(option.name), expected});
    }
    // A lone dash asks for the command's option names, short and long together.
    script += prefix + "-\n";
    std::sort(options.begin(), options.end());
    asked.push_back({std::string(info.name) + " options", options});
  }
  const std::string script_path = folder / "ask.sh";
  WriteFile(script_path, script);
  FILE* bash = popen(("bash " + script_path).c_str(), "r");
  ASSERT_NE(bash, nullptr);
  // Starts with one empty answer, and each "--" opens the next, so after the last question one
  // empty answer is left over. That is why the sizes below differ by one.
  std::vector<std::vector<std::string>> answers(1);
  char buffer[512];
  while (fgets(buffer, sizeof buffer, bash) != nullptr) {
    std::string line(buffer);
    if (line.ends_with('\n')) line.pop_back();
    if (line == "--") {
      answers.emplace_back();
    } else {
      answers.back().push_back(line);
    }
  }
  // A missing bash-completion ends the script with status 3 and stops the test here, before the
  // answers are compared.
  ASSERT_EQ(pclose(bash), 0);
  ASSERT_EQ(answers.size(), asked.size() + 1);
  for (size_t i = 0; i < asked.size(); ++i) {
    std::vector<std::string> got = answers[i];
    // Only the list of option names is compared without regard to order. Values must be offered in
    // the order of the table.
    if (asked[i].what.ends_with(" options")) std::sort(got.begin(), got.end());
    EXPECT_EQ(got, asked[i].expected) << asked[i].what;
  }
}

// The web takes exactly the table's web parameters, each with every value
// the table allows, and the page's form has a field for each of them.
TEST(OptionTableTest, TheWebTakesEveryParameterAndValueOfTheTable) {
  const std::string base = "kind=linear&roots=whole&level=1&count=2";
  // The base query with `name` set to `value` (added when base lacks it).
  const auto with = [&](const std::string& name, const std::string& value) {
    const std::regex given("(^|&)" + name + "=[^&]*");
    const std::string replaced = std::regex_replace(base, given, "$1" + name + "=" + value);
    // An unchanged string has two causes: the name is missing from base, or it already has this
    // value. The search tells them apart: look=typeset is appended, while count=2 returns base as
    // it is and not with a second count.
    return replaced == base && !std::regex_search(base, given) ? base + "&" + name + "=" + value
                                                               : replaced;
  };
  // Gives an empty string for an accepted query. A refusal is never empty, because it holds at
  // least the colon.
  const auto accepted = [](const std::string& query) {
    const CheckedWebSheet checked = CheckWebSheet(testing::SplitQuery(query), "H");
    return checked.sheet ? std::string() : checked.error.parameter + ": " + checked.error.message;
  };
  std::set<std::string> form_fields;
  const std::string page =
      ReadWholeFile(std::string(VORDANE_SOURCE_DIR) + "/src/web/assets/index.html");
  // Tags that span several lines match too, since [^>] includes line breaks. Fields that share a
  // name count once in the set.
  const std::regex field(R"re(<(?:input|select)[^>]* name="([a-z_]+)")re");
  for (auto it = std::sregex_iterator(page.begin(), page.end(), field);
       it != std::sregex_iterator(); ++it) {
    form_fields.insert((*it)[1].str());
  }
  std::set<std::string> web_names;
  for (const OptionEntry& option : OptionTable()) {
    if (!option.OnWeb()) continue;
    const std::string name(option.web_name);
    web_names.insert(name);
    std::vector<std::string> values;
    if (option.type == ValueType::kChoice) values = ChoiceNames(option, Command::kMake);
    if (option.type == ValueType::kWholeNumber) {
      // Both ends of the range have to be accepted. An option whose type has no branch among these
      // gets no values and is only matched against the form.
      values = {std::to_string(option.low), std::to_string(option.high)};
    }
    if (option.type == ValueType::kFlag) values = {"on", "off"};
    if (option.type == ValueType::kText) values = {"Room 14"};
    for (const std::string& value : values) {
      std::string query;
      if (name == "kind" || name == "roots") {
        // A kind with a root type of its own, each value in turn.
        for (const Kind* kind : AllKinds()) {
          for (const RootType& root : kind->info().root_types) {
            // Changing one of the two names in base could ask for a root type its kind does not
            // have, so the pair is taken from a kind that lists it. Root types with decimal places
            // also get places=1.
            if ((name == "kind" ? kind->info().name : root.name) != value) continue;
            query = "kind=" + std::string(kind->info().name) + "&roots=" + std::string(root.name) +
                    "&level=1&count=2" + (root.max_places > 0 ? "&places=1" : "");
          }
        }
      } else if (name == "places") {
        // From here on, a parameter that needs a certain setting is sent along with it, such as
        // grid with choices=4; the plain base query would not do for these.
        query = "kind=systems&roots=decimal&level=1&count=2&places=" + value;
      } else if (name == "steps" || name == "large") {
        query = base + "&look=typeset&" + name + "=" + value;
      } else if (name == "grid") {
        query = base + "&choices=4&grid=" + value;
      } else if (name == "typed") {
        query = "kind=factoring&roots=integer&level=1&count=2&typed=" + value;
      } else {
        query = with(name, value);
      }
      EXPECT_EQ(accepted(query), "") << query;
    }
    if (option.type == ValueType::kChoice) {
      // An unknown choice must be refused, which shows that the values accepted above were really
      // checked.
      EXPECT_NE(accepted(with(name, "bogus")), "") << name;
    }
  }
  // Equality works both ways: a form field without a table entry fails just as a web parameter
  // without a field does.
  EXPECT_EQ(form_fields, web_names);
  EXPECT_NE(accepted(base + "&bogus=1"), "");
}

}  // namespace
}  // namespace vordane
