// The generators run on the program's Random with its draws inlined, and on
// any other RandomSource through the virtual Next: two compilations of the
// same draw loops. Fed the same stream, both must make the same draws in the
// same order and print the same bytes, for every kind, root type, level,
// decimal places and --distinct.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "services/line_printer.h"
#include "services/number_text.h"
#include "services/random.h"
#include "services/string_printer.h"
#include "worksheets/classic_kinds.h"
#include "worksheets/classic_sheet.h"
#include "worksheets/kinds.h"
#include "worksheets/page_frame.h"
#include "worksheets/sheet.h"

namespace vordane {
namespace {

// A source that is not a Random: each draw goes through the virtual call to
// a Random it holds, so the generators take their generic path.
class ForwardingSource : public RandomSource {
 public:
  explicit ForwardingSource(uint64_t key) { random_.ReseedFromKey(key); }
  double Next() override {
    ++draws_;
    return random_.Next();
  }
  void ReseedFromClock(double seconds) override { random_.ReseedFromClock(seconds); }
  void ReseedFromKey(uint64_t key) override { random_.ReseedFromKey(key); }
  int draws() const { return draws_; }
  // The Random the draws go to.
  Random& inner() { return random_; }

 private:
  Random random_;
  int draws_ = 0;
};

TEST(RandomSourcePathsTest, RandomIntAndSignGiveTheSameDrawsInlineAndVirtual) {
  for (const int n : {1, 2, 3, 5, 10, 24, 99, 100, 1000, 65536, INT_MAX, 0, -3}) {
    Random concrete;
    concrete.ReseedFromKey(static_cast<uint64_t>(n) + 7);
    Random twin;
    twin.ReseedFromKey(static_cast<uint64_t>(n) + 7);
    RandomSource& virtual_source = twin;
    for (int draw = 0; draw < 5000; ++draw) {
      ASSERT_EQ(RandomInt(concrete, n), RandomInt(virtual_source, n)) << "n=" << n;
      ASSERT_EQ(RandomSign(concrete), RandomSign(virtual_source)) << "n=" << n;
    }
  }
}

TEST(RandomSourcePathsTest, NextIsTheUnitsTimesTwoToTheMinus53) {
  Random units;
  units.ReseedFromKey(11);
  Random reals;
  reals.ReseedFromKey(11);
  for (int draw = 0; draw < 1000; ++draw) {
    const uint64_t u = units.NextUnits();
    ASSERT_LT(u, uint64_t{1} << 53);
    ASSERT_EQ(static_cast<double>(u) * 0x1p-53, reals.Next());
  }
}

std::string PrintedSheetAndKey(const ClassicKind& kind, const JobOptions& options,
                               RandomSource& random) {
  const auto sheet = kind.Generate(random, options, 100, {});
  const SheetHeading heading = HeadingFor(kind, options, " 57 ", "Hillcrest Middle School");
  StringPrinter port;
  LinePrinter printer(port);
  PrintWorksheet(printer, heading, kind.settings().layout, *sheet);
  PrintAnswerKey(printer, heading, kind.settings().layout, *sheet);
  return port.bytes();
}

TEST(RandomSourcePathsTest, EverySettingPrintsTheSameSheetFromEitherPath) {
  int compared = 0;
  for (const ClassicKind* kind : ClassicKinds()) {
    const KindInfo& settings = kind->kind().info();
    for (int root = 1; root <= static_cast<int>(settings.root_types.size()); ++root) {
      const int max_places = settings.root_types[static_cast<size_t>(root - 1)].max_places;
      for (int places = max_places > 0 ? 1 : 0; places <= max_places; ++places) {
        for (int level = 1; level <= settings.max_level(); ++level) {
          for (const bool distinct : {false, true}) {
            for (const uint64_t key : {uint64_t{1}, uint64_t{537}, uint64_t{90210}}) {
              JobOptions options{root, level, places};
              options.distinct = distinct;
              Random concrete;
              concrete.ReseedFromKey(key);
              ForwardingSource forwarding(key);
              const std::string name =
                  std::string(settings.name) + " roots " + std::to_string(root) + " level " +
                  std::to_string(level) + " places " + std::to_string(places) +
                  (distinct ? " distinct" : "") + " key " + std::to_string(key);
              ASSERT_EQ(PrintedSheetAndKey(*kind, options, concrete),
                        PrintedSheetAndKey(*kind, options, forwarding))
                  << name;
              // Both stopped at the same point of the stream.
              ASSERT_EQ(concrete.NextUnits(), forwarding.inner().NextUnits()) << name;
              ASSERT_GT(forwarding.draws(), 0) << name;
              ++compared;
            }
          }
        }
      }
    }
  }
  EXPECT_GT(compared, 0);
}

}  // namespace
}  // namespace vordane
