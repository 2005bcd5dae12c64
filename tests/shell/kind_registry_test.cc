/*
 * Checks the table of equation kinds against written-out values: names, menu choices, root types
 * and level limits. Lookups by name and by menu choice must give the same pointer, since the tests
 * compare addresses and not contents. Choices and root types count from 1, so a position in a list
 * is one less than its number; a root type that is not found gives 0 and a kind that is not found
 * gives null. The last test starts a job with a choice outside the table and expects a failure
 * with nothing printed.
 */
#include "shell/kind_registry.h"

#include <gtest/gtest.h>

#include <string>

#include "services/failure.h"
#include "services/program_state.h"
#include "tests/support/test_machine.h"

namespace vordane {
namespace {

TEST(KindRegistryTest, EveryKindIsFoundByItsNameAndItsMenuChoice) {
  struct Case {
    const char* name;
    int menu_choice;
    const char* roots;
    int max_level;
  };
  const Case cases[] = {
      {"linear", 1, "whole, integer, fractional or decimal", 5},
      {"quadratic", 2, "whole, integer, fractional or complex", 5},
      {"systems", 3, "integer, fractional or decimal", 3},
  };
  // A kind added to the registry without a row here fails at once. ASSERT also stops the test
  // before a shorter registry is indexed past its end.
  ASSERT_EQ(AllKinds().size(), std::size(cases));
  for (const Case& c : cases) {
    const Kind* kind = FindKind(c.name);
    ASSERT_NE(kind, nullptr) << c.name;
    EXPECT_EQ(KindForMenuChoice(c.menu_choice), kind) << c.name;
    EXPECT_EQ(AllKinds()[static_cast<size_t>(c.menu_choice - 1)], kind) << c.name;
    EXPECT_EQ(kind->settings().menu_choice, c.menu_choice) << c.name;
    EXPECT_EQ(RootTypeNames(*kind), c.roots) << c.name;
    EXPECT_EQ(kind->settings().max_level, c.max_level) << c.name;
  }
  // Root types shared by several kinds appear once in the joined list, in the order first met:
  // linear gives whole to decimal, quadratic adds complex and systems adds nothing new.
  EXPECT_EQ(KindNames(), "linear, quadratic or systems");
  EXPECT_EQ(AllRootTypeNames(), "whole, integer, fractional, decimal or complex");
  EXPECT_EQ(LevelRanges(), "1 to 5 (systems 1 to 3)");
}

TEST(KindRegistryTest, EveryKindStandsAtItsMenuChoiceWithANameOfItsOwn) {
  // The menu choice is part of every sheet's key: a kind keeps its place.
  const auto kinds = AllKinds();
  for (size_t i = 0; i < kinds.size(); ++i) {
    const KindSettings& settings = kinds[i]->settings();
    EXPECT_EQ(settings.menu_choice, static_cast<int>(i) + 1) << settings.name;
    EXPECT_EQ(FindKind(settings.name), kinds[i]) << settings.name;
    EXPECT_FALSE(settings.option_bar.empty()) << settings.name;
    // The menu screen shows this text in columns 26 to 54, which is 29 cells.
    EXPECT_EQ(settings.menu_line.size(), 29u) << settings.name;
    EXPECT_GE(settings.max_level, 1) << settings.name;
    for (size_t r = 0; r < settings.root_types.size(); ++r) {
      EXPECT_EQ(FindRootType(*kinds[i], settings.root_types[r].name), static_cast<int>(r) + 1)
          << settings.name << " " << settings.root_types[r].name;
    }
  }
}

TEST(KindRegistryTest, AnUnknownNameOrChoiceNamesNoKind) {
  for (const char* name : {"", "cubic", "Linear", "linear "}) {
    EXPECT_EQ(FindKind(name), nullptr) << name;
  }
  for (const int choice : {-1, 0, 4, 9}) EXPECT_EQ(KindForMenuChoice(choice), nullptr) << choice;
}

TEST(KindRegistryTest, RootTypesAreFoundByNameWithTheirPlaces) {
  const Kind& systems = *FindKind("systems");
  EXPECT_EQ(FindRootType(systems, "integer"), 1);
  EXPECT_EQ(FindRootType(systems, "decimal"), 3);
  EXPECT_EQ(FindRootType(systems, "whole"), 0);
  EXPECT_EQ(RootTypeOf(systems, 3)->max_places, 2);
  EXPECT_EQ(RootTypeOf(systems, 1)->max_places, 0);
  EXPECT_EQ(RootTypeOf(systems, 4), nullptr);
  EXPECT_EQ(RootTypeOf(systems, 0), nullptr);
  const Kind& quadratic = *FindKind("quadratic");
  EXPECT_EQ(FindRootType(quadratic, "complex"), 4);
  EXPECT_EQ(RootTypeOf(quadratic, 4)->words, "Complex Roots");
  // Only decimal systems ask for places.
  for (const Kind* kind : AllKinds()) {
    for (int root = 1; root <= static_cast<int>(kind->settings().root_types.size()); ++root) {
      // Comparing addresses works because FindKind and AllKinds hand out the same object for a
      // kind; root 3 of systems is decimal.
      const bool decimal_systems = kind == &systems && root == 3;
      EXPECT_EQ(RootTypeOf(*kind, root)->max_places, decimal_systems ? 2 : 0);
    }
  }
}

TEST(KindRegistryTest, AJobForAChoiceThatNamesNoKindIsAFailureNotAnotherKind) {
  testing::TestMachine m;
  ProgramState state;
  InitializeProgramState(state);
  try {
    RunWorksheetJob(m.machine, state, 4);
    // FAIL returns from the test, so the printer check after the try block is reached just when
    // the failure was caught.
    FAIL() << "a job ran for the Quit choice";
  } catch (const PlatformFailure& failure) {
    EXPECT_EQ(std::string(failure.message()), kIllegalFunctionCall);
  }
  EXPECT_TRUE(m.printer.jobs.empty());
}

}  // namespace
}  // namespace vordane
