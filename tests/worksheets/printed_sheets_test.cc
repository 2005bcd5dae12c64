// The printed streams of many sheets, compared with SHA-256 digests recorded
// in tests/data/printed_sheets.sha256 before the kinds were reorganised: a
// change that alters one byte of any of these sheets fails here, and shows
// the first page that differs (by the page digests kept beside them in
// tests/data/printed_sheets.pages). To record the digests anew (only when a
// change to the printed pages is intended): run the test with
// VORDANE_RECORD_SHEETS set to the fixture's path; the page digests go
// beside it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "services/random.h"
#include "tests/support/recorded_pages.h"
#include "tests/support/sha256.h"
#include "worksheets/batch.h"
#include "worksheets/classic_kinds.h"
#include "worksheets/classic_sheet.h"
#include "worksheets/kinds.h"

namespace vordane {
namespace {

using testing::Sha256Hex;

struct Setting {
  int menu_choice;
  int root_type;
  int level;
  int places;
  int count;
  int sheet;
  BatchParts parts;
  int versions;
  bool keys_last;
};

std::string NameOf(const Setting& s) {
  const char* parts = s.parts == BatchParts::kWorksheetAndKey ? "both"
                      : s.parts == BatchParts::kWorksheetOnly ? "sheet"
                                                              : "key";
  std::ostringstream name;
  name << "kind" << s.menu_choice << "-roots" << s.root_type << "-level" << s.level << "-places"
       << s.places << "-count" << s.count << "-sheet" << s.sheet << "-" << parts << "-v"
       << s.versions << (s.keys_last ? "-keyslast" : "");
  return name.str();
}

// Every kind, root type, level (and places), at counts on both sides of
// the page breaks, for several sheet numbers, with and without the key.
std::vector<Setting> AllSettings() {
  struct KindShape {
    int menu_choice;
    int root_types;
    int max_level;
    int decimal_root_type;  // asks for places (0: none)
  };
  const KindShape kinds[] = {{1, 4, 5, 0}, {2, 4, 5, 0}, {3, 3, 3, 3}};
  const int counts[] = {2, 14, 36, 100};
  const int sheets[] = {1, 537, 1000};
  std::vector<Setting> settings;
  for (const KindShape& kind : kinds) {
    for (int root = 1; root <= kind.root_types; ++root) {
      const std::vector<int> places =
          root == kind.decimal_root_type ? std::vector<int>{1, 2} : std::vector<int>{0};
      for (int level = 1; level <= kind.max_level; ++level) {
        for (const int p : places) {
          for (const int count : counts) {
            for (const int sheet : sheets) {
              settings.push_back({kind.menu_choice, root, level, p, count, sheet,
                                  BatchParts::kWorksheetAndKey, 1, false});
            }
            settings.push_back({kind.menu_choice, root, level, p, count, 42,
                                BatchParts::kWorksheetOnly, 1, false});
            settings.push_back(
                {kind.menu_choice, root, level, p, count, 42, BatchParts::kKeyOnly, 1, false});
          }
          settings.push_back(
              {kind.menu_choice, root, level, p, 12, 900, BatchParts::kWorksheetAndKey, 3, true});
        }
      }
    }
  }
  return settings;
}

std::string PrintedStream(const Setting& s) {
  BatchRequest request;
  request.kind = &KindForMenuChoice(s.menu_choice)->kind();
  request.options = JobOptions{s.root_type, s.level, s.places};
  request.count = s.count;
  request.site_heading = "Hillcrest Middle School";
  request.parts = s.parts;
  request.keys_last = s.keys_last;
  Random random(1);
  request.sheet_numbers = BatchSheetNumbers(s.versions, s.sheet, random);
  return PrintBatch(request, random);
}

std::map<std::string, std::string> RecordedDigests() {
  std::map<std::string, std::string> digests;
  std::ifstream file(VORDANE_SOURCE_DIR "/tests/data/printed_sheets.sha256");
  std::string digest, name;
  while (file >> digest >> name) digests[name] = digest;
  return digests;
}

// The page digests beside the digests file `path`.
std::string PagesPath(std::string path) {
  constexpr std::string_view kEnding = ".sha256";
  if (path.ends_with(kEnding)) path.resize(path.size() - kEnding.size());
  return path + ".pages";
}

TEST(PrintedSheetsTest, EverySheetPrintsTheBytesRecordedForIt) {
  const std::vector<Setting> settings = AllSettings();
  if (const char* record = std::getenv("VORDANE_RECORD_SHEETS")) {
    std::ofstream out(record, std::ios::binary);
    std::ofstream pages(PagesPath(record), std::ios::binary);
    pages << "# The first 16 hex digits of the SHA-256 of each page of each sheet in\n"
             "# printed_sheets.sha256, to show which page differs.\n";
    for (const Setting& s : settings) {
      const std::string stream = PrintedStream(s);
      out << Sha256Hex(stream) << "  " << NameOf(s) << "\n";
      pages << NameOf(s) << " " << testing::PageDigests(stream) << "\n";
    }
    GTEST_SKIP() << "recorded " << settings.size() << " digests into " << record;
  }
  const std::map<std::string, std::string> recorded = RecordedDigests();
  const std::map<std::string, std::string> pages =
      testing::ReadPageDigests(PagesPath(VORDANE_SOURCE_DIR "/tests/data/printed_sheets.sha256"));
  ASSERT_EQ(recorded.size(), settings.size()) << "the recorded digests are missing or incomplete";
  for (const Setting& s : settings) {
    const auto it = recorded.find(NameOf(s));
    ASSERT_NE(it, recorded.end()) << NameOf(s);
    const std::string stream = PrintedStream(s);
    if (Sha256Hex(stream) == it->second) continue;
    const auto page = pages.find(NameOf(s));
    ADD_FAILURE() << NameOf(s) << " prints other bytes than recorded: "
                  << (page == pages.end()
                          ? "no page digests are recorded for it"
                          : testing::FirstDifferingPage(stream, page->second, true));
  }
}

}  // namespace
}  // namespace vordane
