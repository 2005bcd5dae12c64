// What a reprinted sheet number relies on: the random source's sequence for
// a seed and the exact pages of one known sheet. A change to either would
// silently alter every sheet printed before it.
#include <gtest/gtest.h>

#include <string>

#include "services/random.h"
#include "tests/support/run_command.h"
#include "worksheets/batch.h"
#include "worksheets/classic_kinds.h"
#include "worksheets/classic_sheet.h"
#include "worksheets/kinds.h"

namespace vordane {
namespace {

TEST(PinnedSheetTest, TheRandomSourceGivesItsRecordedFirstOutputs) {
  struct Case {
    const char* name;
    Random random;
    void (*reseed)(Random&);
    double first[4];
  };
  Case cases[] = {
      {"run seed 2024, first clock reseed",
       Random(2024),
       [](Random& r) { r.ReseedFromClock(0); },
       {0.66710404629023179, 0.52692023810281241, 0.51997527334933369, 0.71028984761467073}},
      {"key MixKey(1, 2)",
       Random(),
       [](Random& r) { r.ReseedFromKey(MixKey(1, 2)); },
       {0.7945765377877374, 0.29550675182995767, 0.54345876584904207, 0.09347912816919679}},
  };
  for (Case& c : cases) {
    c.reseed(c.random);
    for (const double expected : c.first) EXPECT_EQ(c.random.Next(), expected) << c.name;
  }
  // Without a run seed, the clock's reading decides.
  Random clock;
  clock.ReseedFromClock(43200.5);
  EXPECT_EQ(clock.Next(), 0.90201362449398648);
  EXPECT_EQ(clock.Next(), 0.32252157401284232);
}

TEST(PinnedSheetTest, AKnownSheetPrintsItsRecordedPages) {
  BatchRequest request;
  request.kind = &KindForMenuChoice(2)->kind();
  request.options = JobOptions{3, 3, 0};  // fractional roots, level 3
  request.count = 14;
  request.site_heading = "Hillcrest Middle School";
  Random random(1);
  request.sheet_numbers = BatchSheetNumbers(1, 537, random);
  EXPECT_EQ(PrintBatch(request, random),
            testing::ReadWholeFile(VORDANE_SOURCE_DIR
                                   "/tests/data/quadratic_fractional_level3_count14_sheet537.prn"));
}

}  // namespace
}  // namespace vordane
