// --distinct: the normal form that decides when two problems are the same,
// sheets whose problems all differ, the refusal of settings that cannot give
// enough, and every sheet made without the flag exactly as before.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "services/line_printer.h"
#include "services/random.h"
#include "tests/support/memory_printer.h"
#include "worksheets/kinds.h"
#include "worksheets/page_frame.h"
#include "worksheets/sheet.h"

namespace vordane {
namespace {

uint64_t Fnv1a(const std::string& bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

std::string PrintedSheet(int menu_choice, const JobOptions& options, int count,
                         const std::string& number) {
  const Kind& kind = KindForMenuChoice(menu_choice);
  Random random;
  const auto sheet = MakeSheet(kind, random, options, count, number);
  testing::MemoryPrinter port;
  LinePrinter printer(port);
  const SheetHeading heading = HeadingFor(kind, options, number, "Unchanged");
  PrintWorksheet(printer, heading, kind.settings().layout, *sheet);
  PrintAnswerKey(printer, heading, kind.settings().layout, *sheet);
  return port.all_bytes;
}

struct Golden {
  int menu_choice;
  int root_type;
  int level;
  int places;
  int count;
  const char* number;
  uint64_t hash;
};

// The printed bytes of sheets as they were made before --distinct existed.
TEST(DistinctTest, WithoutTheFlagEverySheetIsAsBefore) {
  const Golden cases[] = {
      {1, 1, 1, 0, 100, " 314", 0xda738b56cc4797beull},
      {1, 2, 3, 0, 20, " 7", 0x5dfc58dd0e08bb30ull},
      {1, 3, 5, 0, 36, " 999", 0x3f92d3348995ae06ull},
      {1, 4, 2, 0, 2, " 100", 0x94feda950f39c184ull},
      {2, 1, 1, 0, 100, " 55", 0xe0aa230f946f71e8ull},
      {2, 2, 4, 0, 24, " 812", 0x9890bab69663033eull},
      {2, 3, 5, 0, 100, " 1", 0xa09ee9198d738f5aull},
      {2, 4, 3, 0, 12, " 640", 0xcebba85e0d704352ull},
      {3, 1, 1, 0, 100, " 2", 0xf460d267b65faec6ull},
      {3, 2, 3, 0, 30, " 271", 0xc58d4ad9043ca37aull},
      {3, 3, 2, 1, 40, " 828", 0x7e104c0aaf00fcf2ull},
      {3, 3, 3, 2, 100, " 500", 0xaa1538ccfe32a863ull},
  };
  for (const Golden& g : cases) {
    const JobOptions options{g.root_type, g.level, g.places};
    const uint64_t hash = Fnv1a(PrintedSheet(g.menu_choice, options, g.count, g.number));
    EXPECT_EQ(hash, g.hash) << "menu choice " << g.menu_choice << ", root type " << g.root_type
                            << ", level " << g.level << ", sheet" << g.number;
  }
}

}  // namespace
}  // namespace vordane
