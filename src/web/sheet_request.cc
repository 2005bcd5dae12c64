#include "web/sheet_request.h"

#include <charconv>
#include <map>
#include <random>

#include "app/make_command.h"
#include "app/option_table.h"
#include "services/cp437.h"
#include "services/number_text.h"
#include "services/random.h"

namespace vordane {
namespace {

// Headings longer than this are refused: a line of the printed page is 80
// columns, and nothing longer can be meant.
constexpr size_t kMaxHeadingBytes = 240;

// A whole number, or `fallback` when the text is none: the command line's
// range check then refuses it with its own words.
int NumberOr(std::string_view text, int fallback) {
  int value = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return fallback;
  return value;
}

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
  const auto refuse = [&](std::string parameter, std::string message) {
    checked.error = ParameterError{std::move(parameter), std::move(message)};
    return checked;
  };
  std::vector<std::string_view> seen;
  for (const auto& [name, value] : parameters) {
    if (WebOption(name) == nullptr) return refuse(name, "unknown parameter " + name);
    for (const std::string_view earlier : seen) {
      if (earlier == name) return refuse(name, name + " is given more than once");
    }
    seen.push_back(name);
  }
  const auto value = [&](std::string_view name) -> std::optional<std::string_view> {
    for (const auto& [key, text] : parameters) {
      if (key == name) return std::string_view(text);
    }
    return std::nullopt;
  };

  WebSheetChoices choices;
  MakeCommand& make = choices.make;
  make.kind = std::string(value("kind").value_or(""));
  make.roots = std::string(value("roots").value_or(""));
  make.level = NumberOr(value("level").value_or(""), 0);
  make.count = NumberOr(value("count").value_or(""), 0);
  // An empty places or sheet field means none was chosen.
  if (const auto places = value("places"); places && !places->empty()) {
    make.places = NumberOr(*places, 0);
  }
  if (const auto sheet = value("sheet"); sheet && !sheet->empty()) {
    make.sheet = NumberOr(*sheet, 0);
  }
  if (const auto versions = value("versions"); versions && !versions->empty()) {
    make.versions = NumberOr(*versions, 0);
  }
  make.output = "web.pdf";

  CheckedMake made = CheckMakeCommand(make);
  if (!made.request) {
    std::string message = made.error;
    constexpr std::string_view kPrefix = "vordane make: ";
    if (message.starts_with(kPrefix)) message.erase(0, kPrefix.size());
    return refuse(ParameterOf(made.option), message);
  }

  // The choices and flags the web reads itself, each checked by the
  // option table; an empty field is one not chosen.
  std::map<std::string_view, std::string> read;
  for (const auto& [name, text] : parameters) {
    const OptionEntry& option = *WebOption(name);
    if (text.empty()) continue;
    if (option.type == ValueType::kFlag) {
      if (text == "1" || text == "on" || text == "true") {
        read[option.web_name] = "1";
      } else if (text != "0" && text != "off" && text != "false") {
        return refuse(name, name + " must be on or off");
      }
    } else if (option.type == ValueType::kChoice && option.choice_checked_when_read) {
      bool known = false;
      for (const OptionChoice& choice : option.choices(Command::kMake)) {
        known = known || choice.name == text;
      }
      if (!known) return refuse(name, name + " must be " + AllowedWords(option, Command::kMake));
      read[option.web_name] = text;
    }
  }
  const auto chosen = [&](std::string_view name) -> std::optional<std::string_view> {
    const auto found = read.find(name);
    if (found == read.end()) return std::nullopt;
    return found->second;
  };
  if (const auto look = chosen("look")) choices.look = *LookNamed(*look);
  if (const auto paper = chosen("paper")) choices.paper = *PaperNamed(*paper);
  choices.distinct = chosen("distinct").has_value();
  choices.steps = chosen("steps").has_value();
  // Worked steps are typeset under each answer: the classic page has no
  // room for them, as vordane make says.
  if (choices.steps && choices.look != Look::kTypeset) {
    return refuse("steps", "--key-steps needs the typeset look (--look typeset) for a PDF");
  }
  if (const auto key = chosen("key")) {
    for (const KeyPlacement placement :
         {KeyPlacement::kWithSheet, KeyPlacement::kApart, KeyPlacement::kNone}) {
      if (KeyPlacementName(placement) == *key) choices.key = placement;
    }
  }

  BatchRequest batch = std::move(*made.request);
  if (const auto heading = value("heading")) {
    if (heading->size() > kMaxHeadingBytes) {
      return refuse("heading", "the heading must be at most 240 characters");
    }
    // The heading reaches the printer stream: a control character there
    // would be a printer command.
    if (HasControlCharacter(*heading)) {
      return refuse("heading", "the heading must not hold control characters");
    }
    batch.site_heading = TextToCp437(*heading);
  } else {
    batch.site_heading = std::string(site_heading);
  }
  choices.heading = Cp437ToUtf8(batch.site_heading);
  // A new sheet gets a sheet number drawn as the job draws one; its versions
  // follow it, so that the sheet number names all of them again.
  if (!make.sheet) make.sheet = RandomInt(ThreadRandom(), 1000);
  batch.sheet_numbers = BatchSheetNumbers(make.versions, make.sheet, ThreadRandom());
  // Distinct problems are part of the sheet's settings, as in vordane make;
  // a sheet that cannot give enough of them is refused with make's words.
  batch.options.distinct = choices.distinct;
  if (choices.distinct) {
    if (const std::string shortfall = DistinctShortfall(batch); !shortfall.empty()) {
      return refuse("distinct", shortfall);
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
  if (c.distinct) query += "&distinct=on";
  if (c.steps) query += "&steps=on";
  query += std::string("&key=") + KeyPlacementName(c.key);
  return query;
}

}  // namespace vordane
