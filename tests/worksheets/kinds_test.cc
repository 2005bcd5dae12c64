/*
 * Checks the registry of worksheet kinds against values written out by hand: names, menu choices,
 * sheet keys, root types and level ranges. Lookups are tried in both directions, so that a name, a
 * menu choice and a classic kind all lead to the same object. One test makes sheets twice from the
 * same key, through the classic page and through the model, and compares their problems. The last
 * one runs a whole job for a choice that names no kind and expects a failure and an empty printer.
 */
#include "worksheets/kinds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "services/failure.h"
#include "services/program_state.h"
#include "services/random.h"
#include "tests/support/test_machine.h"
#include "worksheets/classic_kinds.h"
#include "worksheets/classic_sheet.h"
#include "worksheets/sheet.h"

namespace vordane {
namespace {

TEST(KindRegistryTest, EveryKindIsFoundByItsNameAndItsMenuChoice) {
  struct Case {
    const char* name;
    int menu_choice;  // 0: not in the classic program's menu
    const char* roots;
    int max_level;
  };
  // The rows stand in registry order: the classic kinds come first, so that a row's menu choice is
  // also its place, and KindNames() below spells the same order.
  const Case cases[] = {
      {"linear", 1, "whole, integer, fractional or decimal", 5},
      {"quadratic", 2, "whole, integer, fractional or complex", 5},
      {"systems", 3, "integer, fractional or decimal", 3},
      // The kinds the classic program does not offer (menu choice 0).
      {"multistep", 0, "whole, integer, fractional or decimal", 5},
      {"inequality", 0, "whole, integer or fractional", 5},
      {"absolute", 0, "whole, integer or fractional", 5},
      {"systems3", 0, "whole, integer or fractional", 3},
      {"line", 0, "integer or fractional", 5},
      {"factoring", 0, "whole, integer or leading", 5},
      {"product", 0, "whole, integer or fractional", 5},
      {"radical", 0, "whole, integer or fractional", 5},
  };
  // A kind added to the registry without a row here fails at this line, before the loop could pass
  // over it unseen.
  ASSERT_EQ(AllKinds().size(), std::size(cases));
  std::set<int> sheet_keys;
  for (const Case& c : cases) {
    const Kind* kind = FindKind(c.name);
    ASSERT_NE(kind, nullptr) << c.name;
    // insert() gives second == false for a key already in the set, so two kinds sharing a sheet
    // key fail at the later one.
    EXPECT_TRUE(sheet_keys.insert(kind->info().sheet_key).second) << c.name;
    EXPECT_EQ(RootTypeNames(*kind), c.roots) << c.name;
    EXPECT_EQ(kind->info().max_level(), c.max_level) << c.name;
    // A kind outside the classic menu must have no classic counterpart. The loop goes on to the
    // next row here because KindForMenuChoice(0) is null, and the lines below dereference its
    // result.
    if (c.menu_choice == 0) {
      EXPECT_EQ(ClassicKindOf(*kind), nullptr) << c.name;
      continue;
    }
    EXPECT_EQ(&KindForMenuChoice(c.menu_choice)->kind(), kind) << c.name;
    EXPECT_EQ(ClassicKindOf(*kind), KindForMenuChoice(c.menu_choice)) << c.name;
    // Menu choices count from 1 and AllKinds() from 0: systems, choice 3, stands at index 2.
    EXPECT_EQ(AllKinds()[static_cast<size_t>(c.menu_choice - 1)], kind) << c.name;
    EXPECT_EQ(KindForMenuChoice(c.menu_choice)->settings().menu_choice, c.menu_choice) << c.name;
    EXPECT_EQ(RootTypeNames(*kind), c.roots) << c.name;
    EXPECT_EQ(kind->info().max_level(), c.max_level) << c.name;
    if (c.menu_choice == 0) {
      EXPECT_EQ(ClassicKindOf(*kind), nullptr) << c.name;
      continue;
    }
    EXPECT_EQ(&KindForMenuChoice(c.menu_choice)->kind(), kind) << c.name;
    EXPECT_EQ(ClassicKindOf(*kind), KindForMenuChoice(c.menu_choice)) << c.name;
    EXPECT_EQ(KindForMenuChoice(c.menu_choice)->settings().menu_choice, c.menu_choice) << c.name;
  }
  EXPECT_EQ(KindNames(),
            "linear, quadratic, systems, multistep, inequality, absolute, systems3, line, "
            "factoring, product or radical");
  // Each root type is named once, where it first appears in registry order: four come from linear,
  // then complex from quadratic and leading from factoring.
  EXPECT_EQ(AllRootTypeNames(), "whole, integer, fractional, decimal, complex or leading");
  // The range most kinds share comes first, and the kinds that differ follow in brackets with
  // their own.
  EXPECT_EQ(LevelRanges(), "1 to 5 (systems 1 to 3, systems3 1 to 3)");
}

TEST(KindRegistryTest, EveryClassicKindStandsAtItsMenuChoiceAndKeepsItsSheetKey) {
  // The menu choice is part of every classic sheet's key: a kind keeps its
  // place, and its sheet key stays the menu choice.
  const auto kinds = ClassicKinds();
  ASSERT_EQ(kinds.size(), 3u);
  for (size_t i = 0; i < kinds.size(); ++i) {
    const KindSettings& settings = kinds[i]->settings();
    const KindInfo& info = kinds[i]->kind().info();
    EXPECT_EQ(settings.menu_choice, static_cast<int>(i) + 1) << info.name;
    // Moving a kind in the menu without its sheet key, or the other way round, breaks this
    // equality.
    EXPECT_EQ(info.sheet_key, settings.menu_choice) << info.name;
    EXPECT_EQ(FindKind(info.name), &kinds[i]->kind()) << info.name;
    EXPECT_FALSE(settings.option_bar.empty()) << info.name;
    EXPECT_EQ(settings.menu_line.size(), 29u) << info.name;
    // Both lists are indexed by the same root number less one, so a shorter settings list would
    // leave a root type without its suffix on the printed page.
    EXPECT_EQ(settings.root_types.size(), info.root_types.size()) << info.name;
  }
}

TEST(KindRegistryTest, EveryKindHasANameAndASheetKeyOfItsOwnAndSaysWhatItsLevelsMean) {
  const auto kinds = AllKinds();
  for (size_t i = 0; i < kinds.size(); ++i) {
    const KindInfo& info = kinds[i]->info();
    EXPECT_EQ(FindKind(info.name), kinds[i]) << info.name;
    EXPECT_GE(info.max_level(), 1) << info.name;
    for (const std::string_view meaning : info.levels) EXPECT_FALSE(meaning.empty()) << info.name;
    // Comparing only with the kinds before it takes each pair once and never sets a kind against
    // itself.
    for (size_t j = 0; j < i; ++j) {
      EXPECT_NE(kinds[j]->info().sheet_key, info.sheet_key) << info.name;
      EXPECT_NE(kinds[j]->info().name, info.name);
    }
    for (size_t r = 0; r < info.root_types.size(); ++r) {
      // Root type numbers count from 1 in list order; 0 is kept for a name the kind does not have.
      EXPECT_EQ(FindRootType(*kinds[i], info.root_types[r].name), static_cast<int>(r) + 1)
          << info.name << " " << info.root_types[r].name;
    }
  }
}

// The classic page and every other face make a sheet from the same key:
// the classic sheet's problems are its kind's, for every setting.
TEST(KindRegistryTest, TheClassicPageAndTheModelMakeTheSameProblems) {
  for (const ClassicKind* classic : ClassicKinds()) {
    const KindInfo& info = classic->kind().info();
    for (int root = 1; root <= static_cast<int>(info.root_types.size()); ++root) {
      const int max_places = info.root_types[static_cast<size_t>(root - 1)].max_places;
      // A root type without places runs once with places 0. One with places starts at 1, so
      // decimal systems run with 1 and 2 and never with 0.
      for (int places = max_places > 0 ? 1 : 0; places <= max_places; ++places) {
        for (int level = 1; level <= info.max_level(); ++level) {
          for (const bool distinct : {false, true}) {
            JobOptions options{root, level, places, distinct};
            for (const char* number : {" 1", " 537", " 100"}) {
              Random random;
              const auto printed = MakeSheet(*classic, random, options, 24, number);
              // The second generator starts from another seed on purpose. The problems can agree
              // only if the sheet's key settles them and the state the generator came with does
              // not matter.
              Random other(99);
              EXPECT_EQ(MakeSheetProblems(classic->kind(), other, options, 24, number),
                        printed->Problems())
                  << info.name << " root " << root << " level " << level << " sheet " << number;
            }
          }
        }
      }
    }
  }
}

TEST(KindRegistryTest, AnUnknownNameOrChoiceNamesNoKind) {
  // Names match exactly: a capital letter or a trailing space is enough to find nothing, and so is
  // the empty name.
  for (const char* name : {"", "cubic", "Linear", "linear "}) {
    EXPECT_EQ(FindKind(name), nullptr) << name;
  }
  // These are the values on both sides of the choices 1 to 3, with 4, the Quit choice, among them.
  for (const int choice : {-1, 0, 4, 9}) EXPECT_EQ(KindForMenuChoice(choice), nullptr) << choice;
}

TEST(KindRegistryTest, RootTypesAreFoundByNameWithTheirPlaces) {
  const Kind& systems = *FindKind("systems");
  // Root numbers belong to their kind. Integer is 1 here because systems have no whole roots,
  // while in linear and quadratic it comes second, after whole.
  EXPECT_EQ(FindRootType(systems, "integer"), 1);
  EXPECT_EQ(FindRootType(systems, "decimal"), 3);
  EXPECT_EQ(FindRootType(systems, "whole"), 0);
  EXPECT_EQ(RootTypeOf(systems, 3)->max_places, 2);
  EXPECT_EQ(RootTypeOf(systems, 1)->max_places, 0);
  // One past the last root type and 0 both give null, so a caller can test a number from outside
  // before it uses the entry.
  EXPECT_EQ(RootTypeOf(systems, 4), nullptr);
  EXPECT_EQ(RootTypeOf(systems, 0), nullptr);
  const Kind& quadratic = *FindKind("quadratic");
  EXPECT_EQ(FindRootType(quadratic, "complex"), 4);
  EXPECT_STREQ(RootTypeOf(quadratic, 4)->words.msgid, "Complex Roots");
  // Only decimal systems ask for places.
  for (const Kind* kind : AllKinds()) {
    for (int root = 1; root <= static_cast<int>(kind->info().root_types.size()); ++root) {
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
    // Reached only when the job returns without throwing; the test passes only by way of the catch
    // below.
    FAIL() << "a job ran for the Quit choice";
  } catch (const PlatformFailure& failure) {
    EXPECT_EQ(std::string(failure.message()), kIllegalFunctionCall);
  }
  // The failure has to come before anything is sent: a job that printed part of a page and then
  // threw would leave an entry here.
  EXPECT_TRUE(m.printer.jobs.empty());
}

}  // namespace
}  // namespace vordane
