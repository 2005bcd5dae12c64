/*
 * Builds the catalogue of worksheet kinds as JSON or plain text, walking AllKinds() afresh on each
 * call. The JSON is put together by hand: small helpers quote strings and write number lists,
 * while KindsJson places the other commas and brackets itself. The looks come from LooksTaking,
 * which make's own check also uses, so the two agree.
 */
#include "app/kinds_command.h"

#include <cstdio>
#include <set>
#include <string_view>
#include <vector>

#include "app/make_command.h"
#include "worksheets/classic_kinds.h"
#include "worksheets/kinds.h"

namespace vordane {
namespace {

std::string JsonText(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string json = "\"";
  for (const char c : text) {
    // Where char is signed, a UTF-8 byte would be negative without this cast and pass the test for
    // control characters below.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\' || c == '<' || c == '>' || c == '&' || byte < 0x20 || byte == 0x7f) {
      json += "\\u00";
      json += kHex[byte >> 4];
      json += kHex[byte & 15];
    } else {
      json += c;
    }
  }
  return json + "\"";
}

// Counts up from 1: a maximum of 2 gives 1 and 2, a maximum of 0 an empty list.
std::vector<int> PlacesOf(const RootType& root) {
  std::vector<int> places;
  for (int p = 1; p <= root.max_places; ++p) places.push_back(p);
  return places;
}

std::string Numbers(const std::vector<int>& numbers) {
  std::string json = "[";
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) json += ",";
    json += std::to_string(numbers[i]);
  }
  return json + "]";
}

}  // namespace

std::string KindsJson() {
  std::string json = "[";
  bool first = true;
  for (const Kind* kind : AllKinds()) {
    const KindInfo& info = kind->info();
    if (!first) json += ",";
    first = false;
    json += "{\"name\":" + JsonText(info.name) + ",\"words\":" + JsonText(info.words.msgid);
    json += ",\"root_types\":[";
    // Merges the places of the kind's root types, sorted and without duplicates: {1} and {1, 2}
    // give 1, 2.
    std::set<int> places;
    for (size_t i = 0; i < info.root_types.size(); ++i) {
      const RootType& root = info.root_types[i];
      if (i > 0) json += ",";
      const std::vector<int> own = PlacesOf(root);
      places.insert(own.begin(), own.end());
      json += "{\"name\":" + JsonText(root.name) + ",\"words\":" + JsonText(root.words.msgid) +
              ",\"places\":" + Numbers(own) + "}";
    }
    json += "],\"levels\":[";
    for (size_t i = 0; i < info.levels.size(); ++i) {
      if (i > 0) json += ",";
      json +=
          "{\"level\":" + std::to_string(i + 1) + ",\"meaning\":" + JsonText(info.levels[i]) + "}";
    }
    json += "],\"looks\":[";
    const std::vector<Look> looks = LooksTaking(*kind);
    for (size_t i = 0; i < looks.size(); ++i)
      json += (i > 0 ? "," : "") + JsonText(LookName(looks[i]));
    json += "],\"places\":" + Numbers(std::vector<int>(places.begin(), places.end()));
    json += ",\"directions\":" + JsonText(info.directions.msgid);
    json += ",\"classic_page\":";
    // A kind with no classic counterpart has no page layout; its key stays, with null as the
    // value.
    if (const ClassicKind* classic = ClassicKindOf(*kind)) {
      const PageLayout& layout = classic->settings().layout;
      json += "{\"problems_per_page\":" + std::to_string(layout.problems_per_page) +
              ",\"answers_per_page\":" + std::to_string(layout.answers_per_page) + "}";
    } else {
      json += "null";
    }
    json += "}";
  }
  return json + "]";
}

std::string KindsText() {
  std::string text;
  for (const Kind* kind : AllKinds()) {
    const KindInfo& info = kind->info();
    if (!text.empty()) text += "\n";
    text += std::string(info.name) + " \u2014 " + std::string(info.words.msgid) + "\n";
    text += "  answer types (--roots):";
    for (const RootType& root : info.root_types) {
      // The address tells the first root type from the rest, so the loop must bind by reference: a
      // copy would never match.
      text += std::string(&root == &info.root_types.front() ? " " : ", ") + std::string(root.name) +
              " (" + std::string(root.words.msgid);
      if (root.max_places > 0) text += ", --places 1 to " + std::to_string(root.max_places);
      text += ")";
    }
    text += "\n  levels (--level):\n";
    for (size_t i = 0; i < info.levels.size(); ++i) {
      text += "    " + std::to_string(i + 1) + "  " + std::string(info.levels[i]) + "\n";
    }
    std::vector<std::string_view> names;
    for (const Look look : LooksTaking(*kind)) names.push_back(LookName(look));
    text += "  looks (--look): " + JoinNames(names, " and ") + "\n";
  }
  return text;
}

int RunKindsCommand(bool json) {
  const std::string out = json ? KindsJson() + "\n" : KindsText();
  std::fputs(out.c_str(), stdout);
  // stdout may be buffered, so a failed write can first show at this flush, which then gives
  // status 1.
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace vordane
