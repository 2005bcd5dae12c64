#include "web/sheet_request.h"

#include <random>

#include "app/make_command.h"
#include "app/option_table.h"
#include "services/ascii_case.h"
#include "services/cp437.h"
#include "services/number_text.h"
#include "services/random.h"
#include "web/sheet_files.h"

namespace vordane {
namespace {

// The web's parameter for a refusal of CheckMakeCommand: the one of the
// option it is about.
std::string ParameterOf(std::string_view option) {
  const OptionEntry& entry = OptionOf(Command::kMake, option);
  return std::string(entry.OnWeb() ? entry.web_name : "kind");
}

bool HasControlCharacter(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) return true;
  }
  return false;
}

// A random source for new sheet numbers, one per server thread, seeded from
// the system's entropy.
RandomSource& ThreadRandom() {
  thread_local Random random = [] {
    std::random_device device;
    Random seeded;
    seeded.ReseedFromKey((static_cast<uint64_t>(device()) << 32) ^ device());
    return seeded;
  }();
  return random;
}

}  // namespace

std::span<const LookNeed> LookNeeds() {
  // Worked steps are typeset under each answer: the classic page has no
  // room for them, as vordane make says.
  static constexpr LookNeed kNeeds[] = {
      {.parameter = "steps",
       .look = Look::kTypeset,
       .message = "--key-steps needs the typeset look (--look typeset) for a PDF",
       .words = "only with the typeset look",
       .asked = [](const WebSheetChoices& choices) { return choices.steps; }},
      // Large print is typeset: the classic page prints in the printer's
      // one size, as vordane make says.
      {.parameter = "large",
       .look = Look::kTypeset,
       .message = kLargePrintNeedsTypeset,
       .words = kLargePrintNeedsTypesetWords,
       .asked = [](const WebSheetChoices& choices) { return choices.large_print; }},
      // Multiple choice is typeset: the classic page has no room for
      // choices, as vordane make says.
      {.parameter = "choices",
       .look = Look::kTypeset,
       .message = kChoicesNeedTypeset,
       .words = kChoicesNeedTypesetWords,
       .asked = [](const WebSheetChoices& choices) { return choices.make.choices.has_value(); }},
  };
  return kNeeds;
}

std::span<const std::string_view> ProblemParameters() {
  static constexpr std::string_view kNames[] = {"kind",  "roots",  "level",
                                                "count", "places", "distinct"};
  return kNames;
}

std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
        (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' || c == '~') {
      encoded += c;
    } else {
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 15];
    }
  }
  return encoded;
}

CheckedWebSheet CheckWebSheet(const QueryParameters& parameters, std::string_view site_heading) {
  CheckedWebSheet checked;
  // The message is the command line's; `words` what the page shows by the
  // parameter's field, after the field's own words from the option table.
  const auto refuse = [&](const std::string& parameter, std::string message,
                          const std::string& words) {
    const OptionEntry* option = WebOption(parameter);
    checked.error =
        ParameterError{parameter, std::move(message),
                       option != nullptr ? std::string(option->web_words) + ": " + words : words};
    return checked;
  };
  std::vector<std::string_view> seen;
  for (const auto& [name, text] : parameters) {
    if (WebOption(name) == nullptr) {
      return refuse(name, "unknown parameter " + name, "there is no choice called " + name);
    }
    for (const std::string_view earlier : seen) {
      if (earlier == name) {
        return refuse(name, name + " is given more than once", "given more than once");
      }
    }
    seen.push_back(name);
  }
  const auto value = [&](std::string_view name) -> std::optional<std::string_view> {
    for (const auto& [key, text] : parameters) {
      if (key == name) return std::string_view(text);
    }
    return std::nullopt;
  };

  // Each parameter read as the command line reads its option, in the
  // table's order, into the make command the choices are; an empty field is
  // one not chosen.
  WebSheetChoices choices;
  CommandLine line;
  for (const OptionEntry& option : OptionTable()) {
    if (!option.OnWeb()) continue;
    const std::string name(option.web_name);
    const std::optional<std::string_view> given = value(name);
    if (!given || given->empty()) {
      if (option.required) {
        return refuse(name, std::string(OptionWord(option)) + " is required",
                      AllowedWords(option, Command::kMake));
      }
      continue;
    }
    std::string text(*given);
    if (option.type == ValueType::kFlag) {
      if (text == "1" || EqualIgnoringAsciiCase(text, "on") ||
          EqualIgnoringAsciiCase(text, "true")) {
        text = "1";
      } else if (text == "0" || EqualIgnoringAsciiCase(text, "off") ||
                 EqualIgnoringAsciiCase(text, "false")) {
        text = "";
      } else {
        return refuse(name, name + " must be on or off", "on or off");
      }
    } else {
      OptionRefusal refusal;
      std::optional<std::string> read = ReadOptionValue(option, Command::kMake, text, refusal);
      if (!read) return refuse(name, refusal.message, refusal.words);
      text = std::move(*read);
    }
    // The heading reaches the printer stream: a control character there
    // would be a printer command.
    if (option.type == ValueType::kText && HasControlCharacter(text)) {
      return refuse(name, "the heading must not hold control characters", "no control characters");
    }
    if (option.apply != nullptr) option.apply(line, Command::kMake, text);
    if (name == "key") {
      for (const KeyPlacement placement :
           {KeyPlacement::kWithSheet, KeyPlacement::kApart, KeyPlacement::kNone}) {
        if (KeyPlacementName(placement) == text) choices.key = placement;
      }
    }
  }
  MakeCommand& make = choices.make;
  make = line.make;
  make.output = "web.pdf";
  // The heading and the steps are the web's own business below.
  make.heading.reset();
  make.key_steps = false;
  make.large_print = false;
  CheckedMake made = CheckMakeCommand(make);
  if (!made.request) return refuse(ParameterOf(made.option), made.error, made.words);
  // The web makes smaller batches than the command line: a bound on the
  // work one request may ask for.
  if (make.versions * make.count > kMostWebProblems) {
    const std::string most = std::to_string(kMostWebProblems);
    return refuse("versions",
                  "versions times count must be at most " + most + " problems here (" +
                      std::to_string(make.versions) + " times " + std::to_string(make.count) +
                      "); vordane make writes more at once",
                  "at most " + most + " problems in all, versions times problems");
  }
  choices.look = LookOf(make, *made.request->kind);
  choices.paper = line.make.paper;
  choices.distinct = line.make.distinct;
  choices.steps = line.make.key_steps;
  choices.large_print = line.make.large_print;
  for (const LookNeed& need : LookNeeds()) {
    if (need.asked(choices) && choices.look != need.look) {
      return refuse(std::string(need.parameter), std::string(need.message),
                    std::string(need.words));
    }
  }

  BatchRequest batch = std::move(*made.request);
  // Every face but the classic page keeps every character of the heading.
  batch.site_heading =
      line.make.heading ? TextToCp437(*line.make.heading) : std::string(site_heading);
  if (line.make.heading) batch.heading = TextToUtf8(*line.make.heading);
  choices.heading = HeadingText(batch);
  // A new sheet gets a sheet number drawn as the job draws one; its versions
  // follow it, so that the sheet number names all of them again.
  if (!make.sheet) make.sheet = RandomInt(ThreadRandom(), 1000);
  batch.sheet_numbers = BatchSheetNumbers(make.versions, make.sheet, ThreadRandom());
  // Distinct problems are part of the sheet's settings, as in vordane make;
  // a sheet that cannot give enough of them is refused with make's words.
  batch.options.distinct = choices.distinct;
  if (choices.distinct) {
    if (const std::string shortfall = DistinctShortfall(batch); !shortfall.empty()) {
      return refuse("distinct", shortfall,
                    "this sheet has too few different problems; choose a higher level or fewer "
                    "problems");
    }
  }

  checked.sheet = WebSheet{std::move(choices), std::move(batch)};
  return checked;
}

std::string CanonicalQuery(const WebSheet& sheet) {
  const WebSheetChoices& c = sheet.choices;
  const MakeCommand& make = c.make;
  std::string query = "kind=" + PercentEncode(make.kind) + "&roots=" + PercentEncode(make.roots) +
                      "&level=" + std::to_string(make.level) +
                      "&count=" + std::to_string(make.count);
  if (make.places) query += "&places=" + std::to_string(*make.places);
  query += "&sheet=" + std::to_string(make.sheet.value_or(1));
  if (make.versions != 1) query += "&versions=" + std::to_string(make.versions);
  query += "&heading=" + PercentEncode(c.heading);
  query += "&look=" + std::string(LookName(c.look)) + "&paper=" + std::string(PaperName(c.paper));
  if (make.choices) query += "&choices=" + std::to_string(*make.choices);
  if (make.answer_grid) query += "&grid=on";
  if (make.typed_answers) query += "&typed=on";
  if (c.distinct) query += "&distinct=on";
  if (c.steps) query += "&steps=on";
  if (c.large_print) query += "&large=on";
  query += std::string("&key=") + KeyPlacementName(c.key);
  if (make.language != "en") query += "&language=" + PercentEncode(make.language);
  if (make.decimal_mark) {
    query += "&decimal_mark=" + std::string(DecimalMarkName(*make.decimal_mark));
  }
  return query;
}

}  // namespace vordane
