#include "web/sheet_request.h"

#include <charconv>
#include <random>

#include "app/make_command.h"
#include "services/cp437.h"
#include "services/number_text.h"
#include "services/random.h"
#include "web/sheet_files.h"

namespace vordane {
namespace {

// Headings longer than this are refused: a line of the printed page is 80
// columns, and nothing longer can be meant.
constexpr size_t kMaxHeadingBytes = 240;

constexpr std::string_view kParameters[] = {"kind",     "roots",    "level",   "count", "places",
                                            "sheet",    "versions", "heading", "look",  "paper",
                                            "distinct", "steps",    "key"};

// A whole number, or `fallback` when the text is none: the command line's
// range check then refuses it with its own words.
int NumberOr(std::string_view text, int fallback) {
  int value = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return fallback;
  return value;
}

// The parameter a refusal of CheckMakeCommand is about.
std::string ParameterOf(std::string_view message) {
  constexpr std::pair<std::string_view, std::string_view> kMentions[] = {
      {"--roots", "roots"},   {"--level", "level"}, {"--count", "count"},
      {"--places", "places"}, {"--sheet", "sheet"}, {"--versions", "versions"},
      {"KIND", "kind"}};
  for (const auto& [mention, parameter] : kMentions) {
    if (message.find(mention) != std::string_view::npos) return std::string(parameter);
  }
  return "kind";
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

const char* KeyPlacementName(KeyPlacement key) {
  switch (key) {
    case KeyPlacement::kWithSheet:
      return "with";
    case KeyPlacement::kApart:
      return "apart";
    case KeyPlacement::kNone:
      return "none";
  }
  return "with";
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
  const auto refuse = [&](std::string parameter, std::string message) {
    checked.error = ParameterError{std::move(parameter), std::move(message)};
    return checked;
  };
  std::vector<std::string_view> seen;
  for (const auto& [name, value] : parameters) {
    bool known = false;
    for (const std::string_view parameter : kParameters) known = known || name == parameter;
    if (!known) return refuse(name, "unknown parameter " + name);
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
    return refuse(ParameterOf(message), message);
  }

  // The web makes smaller batches than the command line: a bound on the
  // work one request may ask for.
  if (make.versions * make.count > kMostWebProblems) {
    return refuse("versions",
                  "versions times count must be at most " + std::to_string(kMostWebProblems) +
                      " problems here (" + std::to_string(make.versions) + " times " +
                      std::to_string(make.count) + "); vordane make writes more at once");
  }
  if (const auto look = value("look"); look && !look->empty()) {
    if (*look != "classic" && *look != "typeset") {
      return refuse("look", "look must be typeset or classic");
    }
    choices.look = std::string(*look);
  }
  if (const auto paper = value("paper"); paper && !paper->empty()) {
    if (*paper != "letter" && *paper != "a4") return refuse("paper", "paper must be letter or a4");
    choices.paper = std::string(*paper);
  }
  if (const auto distinct = value("distinct")) {
    if (*distinct == "1" || *distinct == "on" || *distinct == "true") {
      choices.distinct = true;
    } else if (!distinct->empty() && *distinct != "0" && *distinct != "off" &&
               *distinct != "false") {
      return refuse("distinct", "distinct must be on or off");
    }
  }
  if (const auto steps = value("steps")) {
    if (*steps == "1" || *steps == "on" || *steps == "true") {
      choices.steps = true;
    } else if (!steps->empty() && *steps != "0" && *steps != "off" && *steps != "false") {
      return refuse("steps", "steps must be on or off");
    }
  }
  // Worked steps are typeset under each answer: the classic page has no
  // room for them, as vordane make says.
  if (choices.steps && choices.look != "typeset") {
    return refuse("steps", "--key-steps needs the typeset look (--look typeset) for a PDF");
  }
  if (const auto key = value("key"); key && !key->empty()) {
    if (*key == "with") {
      choices.key = KeyPlacement::kWithSheet;
    } else if (*key == "apart") {
      choices.key = KeyPlacement::kApart;
    } else if (*key == "none") {
      choices.key = KeyPlacement::kNone;
    } else {
      return refuse("key", "key must be with, apart or none");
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
  query += "&look=" + c.look + "&paper=" + c.paper;
  if (c.distinct) query += "&distinct=on";
  if (c.steps) query += "&steps=on";
  query += std::string("&key=") + KeyPlacementName(c.key);
  return query;
}

}  // namespace vordane
