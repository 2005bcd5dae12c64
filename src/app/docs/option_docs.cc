#include "app/docs/option_docs.h"

#include <vector>

#include "app/option_table.h"
#include "worksheets/kinds.h"

namespace vordane {
namespace {

// Text for an mdoc text line: backslashes escaped, and a line that would
// start with a control character made plain.
std::string Roff(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else {
      out += c;
    }
  }
  if (out.starts_with('.') || out.starts_with('\'')) out.insert(0, "\\&");
  return out;
}

// An option's name as an mdoc macro argument: "Fl \-roots".
std::string FlagMacro(std::string_view name) {
  std::string out = "Fl ";
  for (size_t i = 1; i < name.size(); ++i) {
    out += name[i] == '-' ? "\\-" : std::string(1, name[i]);
  }
  return out;
}

bool Documented(const OptionEntry& option, Command command) {
  return option.Takes(command) && option.OnCommandLine();
}

// "Fl \-roots Ar TYPE", "Fl o , Fl \-output Ar OUT", "Ar KIND"; in a
// synopsis an option with a short name by that name alone ("Fl o Ar OUT").
std::string OptionHead(const OptionEntry& option, bool synopsis = false) {
  if (option.Positional()) return "Ar " + std::string(option.name);
  std::string head;
  if (!option.short_name.empty()) head = FlagMacro(option.short_name);
  if (!synopsis || head.empty()) head += (head.empty() ? "" : " , ") + FlagMacro(option.name);
  if (option.TakesValue()) head += " Ar " + std::string(option.value_name);
  return head;
}

Command CommandNamed(std::string_view name, bool& found) {
  found = true;
  for (const CommandInfo& info : Commands()) {
    if (info.name == name || (name == "program" && info.command == Command::kProgram)) {
      return info.command;
    }
  }
  found = false;
  return Command::kProgram;
}

// The items of one command's options list.
std::string OptionItems(Command command) {
  std::string items;
  for (const OptionEntry& option : OptionTable()) {
    if (!Documented(option, command) || option.Positional()) continue;
    items += ".It " + OptionHead(option) + "\n";
    std::string help = HelpText(option, command);
    if (option.type == ValueType::kHelp && command == Command::kProgram) {
      help += "; after a subcommand, that subcommand's help";
    }
    items += Roff(help) + ".\n";
    if (option.type == ValueType::kChoice) {
      std::string widest;
      for (const OptionChoice& choice : option.choices(command)) {
        if (choice.name.size() > widest.size()) widest = choice.name;
      }
      items += ".Bl -tag -width " + widest + " -compact\n";
      for (const OptionChoice& choice : option.choices(command)) {
        items += ".It Cm " + choice.name + "\n" + Roff(choice.words) + "\n";
      }
      items += ".El\n";
    }
    if (!option.default_value.empty()) {
      items += "The default is " + Roff(option.default_value) + ".\n";
    }
  }
  return items;
}

// One command's synopsis: its required values and options, then the
// others in brackets (make's as "options", being many).
std::string Synopsis(const CommandInfo& info) {
  std::string text = ".Nm\n";
  if (!info.name.empty()) text += ".Cm " + std::string(info.name) + "\n";
  for (const OptionEntry& option : OptionTable()) {
    if (Documented(option, info.command) && option.required) {
      text += "." + OptionHead(option, true) + "\n";
    }
  }
  if (info.command == Command::kMake) return text + ".Op Ar options\n";
  for (const OptionEntry& option : OptionTable()) {
    if (!Documented(option, info.command) || option.required || option.type == ValueType::kHelp ||
        option.type == ValueType::kVersion) {
      continue;
    }
    text += ".Op " + OptionHead(option, true) + "\n";
  }
  return text;
}

std::string RootsByKind() {
  std::string text;
  for (const Kind* kind : AllKinds()) {
    if (!text.empty()) text += "; ";
    text += std::string(kind->info().name) + ": ";
    bool first = true;
    for (const RootType& root : kind->info().root_types) {
      text += (first ? "" : ", ") + std::string(root.name);
      first = false;
    }
  }
  return text;
}

// What one place of the template stands for.
std::string Fill(std::string_view place, std::string& error) {
  if (place == "SYNOPSIS") {
    std::string text;
    for (const CommandInfo& info : Commands()) text += Synopsis(info);
    return text + ".Nm\n.Fl \\-help | \\-version\n";
  }
  if (place == "ROOTS BY KIND") return RootsByKind();
  if (place == "VERSION") return VORDANE_VERSION;
  const size_t space = place.find(' ');
  const std::string_view word = place.substr(0, space);
  const std::string_view rest = space == place.npos ? "" : place.substr(space + 1);
  if (word == "OPTIONS") {
    bool found = false;
    const Command command = CommandNamed(rest, found);
    if (found) return OptionItems(command);
  }
  if (word == "ALLOWED") {
    const size_t second = rest.find(' ');
    bool found = false;
    const Command command = CommandNamed(rest.substr(0, second), found);
    if (found && second != rest.npos) {
      const std::string_view name = rest.substr(second + 1);
      for (const OptionEntry& option : OptionTable()) {
        if (option.name == name && option.Takes(command)) return AllowedWords(option, command);
      }
    }
  }
  error = "the manual's template names an unknown place {{" + std::string(place) + "}}";
  return {};
}

// The words compgen offers after `option` of `command`, or the bash code
// that completes it (files).
std::string ValueCompletion(const OptionEntry& option, Command command) {
  std::vector<std::string> words;
  switch (option.type) {
    case ValueType::kChoice:
      for (const OptionChoice& choice : option.choices(command)) words.push_back(choice.name);
      break;
    case ValueType::kWholeNumber:
      // A short range is offered value by value; a long one is typed.
      if ((option.high - option.low) / option.step < 10) {
        for (int value = option.low; value <= option.high; value += option.step) {
          words.push_back(std::to_string(value));
        }
      }
      break;
    case ValueType::kFile:
      return "_filedir";
    case ValueType::kPrinter:
      return "COMPREPLY=($(compgen -W 'lp' -- \"$cur\")); _filedir";
    default:
      break;
  }
  if (words.empty()) return ":";
  std::string list;
  for (const std::string& w : words) list += (list.empty() ? "" : " ") + w;
  return "COMPREPLY=($(compgen -W '" + list + "' -- \"$cur\"))";
}

// The completion of one command's words: its options' values after them,
// its options, and its positional values.
std::string CommandCompletion(Command command, std::string_view indent) {
  const std::string in(indent);
  std::string text = in + "case \"$prev\" in\n";
  std::string names;
  const OptionEntry* positional = nullptr;
  for (const OptionEntry& option : OptionTable()) {
    if (!Documented(option, command)) continue;
    if (option.Positional()) {
      positional = &option;
      continue;
    }
    const std::string both = option.short_name.empty() ? std::string(option.name)
                                                       : std::string(option.short_name) + " | " +
                                                             std::string(option.name);
    if (!option.short_name.empty())
      names += (names.empty() ? "" : " ") + std::string(option.short_name);
    names += (names.empty() ? "" : " ") + std::string(option.name);
    if (!option.TakesValue()) continue;
    text += in + "  " + both + ") " + ValueCompletion(option, command) + "; return ;;\n";
  }
  text += in + "esac\n";
  if (command == Command::kProgram) {
    std::string subcommands;
    for (const CommandInfo& info : Commands()) {
      if (!info.name.empty())
        subcommands += (subcommands.empty() ? "" : " ") + std::string(info.name);
    }
    text += in + "if [[ $cur == -* ]]; then\n" + in + "  COMPREPLY=($(compgen -W '" + names +
            "' -- \"$cur\"))\n" + in + "else\n" + in + "  COMPREPLY=($(compgen -W '" + subcommands +
            "' -- \"$cur\"))\n" + in + "fi\n";
    return text;
  }
  text += in + "if [[ $cur == -* ]]; then\n" + in + "  COMPREPLY=($(compgen -W '" + names +
          "' -- \"$cur\"))\n";
  if (positional != nullptr) {
    text += in + "else\n" + in + "  " + ValueCompletion(*positional, command) + "\n";
  }
  return text + in + "fi\n";
}

}  // namespace

std::string ManPage(std::string_view page_template, std::string& error) {
  std::string page;
  size_t at = 0;
  while (at < page_template.size()) {
    const size_t open = page_template.find("{{", at);
    if (open == page_template.npos) {
      page += page_template.substr(at);
      break;
    }
    const size_t close = page_template.find("}}", open + 2);
    if (close == page_template.npos) {
      error = "the manual's template has an unclosed {{";
      return {};
    }
    page += page_template.substr(at, open - at);
    std::string filled = Fill(page_template.substr(open + 2, close - open - 2), error);
    if (!error.empty()) return {};
    at = close + 2;
    // A list's items end in a line end of their own.
    if (filled.ends_with('\n') && at < page_template.size() && page_template[at] == '\n') ++at;
    page += filled;
  }
  return page;
}

std::string BashCompletion() {
  std::string script =
      "# bash completion for vordane, made from its option table: do not edit.\n"
      "_vordane() {\n"
      "  local cur prev words cword\n"
      "  _init_completion || return\n"
      "\n"
      "  local command=\"\" word\n"
      "  for word in \"${words[@]:1:cword-1}\"; do\n"
      "    case \"$word\" in\n";
  std::string names;
  for (const CommandInfo& info : Commands()) {
    if (!info.name.empty()) names += (names.empty() ? "" : " | ") + std::string(info.name);
  }
  script += "      " + names + ") command=$word; break ;;\n    esac\n  done\n\n";
  script += "  case \"$command\" in\n";
  for (const CommandInfo& info : Commands()) {
    if (info.name.empty()) continue;
    script += "    " + std::string(info.name) + ")\n" + CommandCompletion(info.command, "      ") +
              "      ;;\n";
  }
  script += "    *)\n" + CommandCompletion(Command::kProgram, "      ") + "      ;;\n";
  script += "  esac\n} &&\n  complete -F _vordane vordane\n";
  return script;
}

}  // namespace vordane
