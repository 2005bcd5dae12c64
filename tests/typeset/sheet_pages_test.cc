/*
 * Plans the worksheets and keys of the classic kinds and checks the plans: marks inside the
 * margins, the key's packing, the header's texts and the tree of structure tags. ModelFor turns a
 * Setting into a SheetModel, PlanSheetDocument plans it, and the tests read the pages back,
 * finding problems by their printed labels through Labels or by their tags through ItemFormulas
 * and BoxOf. kSettings is shared by the tests, one of which picks a row by index. Measuring again
 * with the planner's own FakeMeasure makes the boxes comparable.
 */
#include "typeset/sheet_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "services/random.h"
#include "tests/support/fake_measure.h"
#include "worksheets/classic_kinds.h"
#include "worksheets/classic_sheet.h"
#include "worksheets/kinds.h"
#include "worksheets/math/plain_text.h"
#include "worksheets/math/spoken_text.h"
#include "worksheets/math/steps.h"
#include "worksheets/sheet.h"

namespace vordane {
namespace {

using testing::FakeMeasure;

// The rows of kSettings fill these fields by position, so their order is part of the table. The
// row with count 2 is also the one that gets the overlong heading, and row 10, counted from 0,
// serves the header test; add new rows at the end.
struct Setting {
  int menu_choice;
  int root_type;
  int level;
  int places;
  int count;
};

// Every kind and root type, at the largest count.
const Setting kSettings[] = {
    {1, 1, 1, 0, 100}, {1, 2, 3, 0, 100}, {1, 3, 5, 0, 100}, {1, 4, 4, 0, 100},
    {2, 1, 1, 0, 100}, {2, 2, 3, 0, 100}, {2, 3, 5, 0, 100}, {2, 4, 4, 0, 100},
    {3, 1, 1, 0, 100}, {3, 2, 2, 0, 100}, {3, 3, 3, 1, 100}, {3, 3, 3, 2, 2},
};

SheetModel ModelFor(const Setting& s) {
  const ClassicKind& kind = *KindForMenuChoice(s.menu_choice);
  // A fixed seed, with a new Random for each call, gives the same problems for a setting in each
  // test and each run.
  Random random(uint64_t{1});
  const JobOptions options{s.root_type, s.level, s.places};
  const std::string number = SheetNumberField(314);
  const auto sheet = MakeSheet(kind, random, options, s.count, number);
  return SheetModelFor(kind, options, s.count, number, "Hillcrest Middle School", *sheet);
}

std::string Describe(const SheetModel& m, Paper paper) {
  return m.kind + " " + m.root_type + " level " + std::to_string(m.level) + " count " +
         std::to_string(m.count) + (paper == Paper::kA4 ? " A4" : " Letter");
}

// The position of each problem's label "k." on its page.
struct Label {
  size_t page;
  double x, baseline;
};
// The result is indexed by problem number, so it has one slot more than count and slot 0 stays
// unused. A problem whose label is not found keeps page 99, and if a number turns up twice, the
// later one wins.
std::vector<Label> Labels(const std::vector<PlannedPage>& pages, int count) {
  std::vector<Label> labels(static_cast<size_t>(count) + 1, Label{99, 0, 0});
  for (size_t p = 0; p < pages.size(); ++p) {
    for (const PlacedText& t : pages[p].texts) {
      if (t.role != TextRole::kBold || t.text.empty() || t.text.back() != '.') continue;
      // stoi reads the digits and stops at the period, so "12." gives 12. It throws on a text that
      // starts with no number, so bold texts ending in a period have to be numbers.
      const int k = std::stoi(t.text);
      if (k >= 1 && k <= count) labels[static_cast<size_t>(k)] = Label{p, t.x, t.baseline};
    }
  }
  return labels;
}

TEST(SheetPagesTest, EveryMarkStaysInsideTheMarginsAndEveryPageIsNumbered) {
  const FakeMeasure measure;
  for (const Setting& s : kSettings) {
    SheetModel model = ModelFor(s);
    // A heading longer than the page is wide is made to fit.
    if (s.count == 2) model.heading = std::string(120, 'W');
    for (Paper paper : {Paper::kLetter, Paper::kA4}) {
      const PaperSize size = SizeOf(paper);
      // The worksheet, its key, and its key with the worked steps.
      const std::pair<SheetDocument, bool> documents[] = {{SheetDocument::kWorksheet, false},
                                                          {SheetDocument::kKey, false},
                                                          {SheetDocument::kKey, true}};
      for (const auto& [document, key_steps] : documents) {
        const std::vector<PlannedPage> pages =
            PlanSheetDocument(model, document, paper, measure, key_steps).pages;
        const std::string name = Describe(model, paper) + (key_steps ? " with steps" : "");
        ASSERT_FALSE(pages.empty()) << name;
        for (size_t p = 0; p < pages.size(); ++p) {
          const PlannedPage& page = pages[p];
          const std::string foot =
              "Page " + std::to_string(p + 1) + " of " + std::to_string(pages.size());
          EXPECT_TRUE(std::any_of(page.texts.begin(), page.texts.end(),
                                  [&](const PlacedText& t) { return t.text == foot; }))
              << name << ": " << foot;
          for (const PlacedText& t : page.texts) {
            const TextMetrics m = measure.Measure(t.role, t.size, t.text);
            EXPECT_GE(t.x, kTypesetMarginPoints) << name << ": " << t.text;
            EXPECT_LE(t.x + m.width, size.width - kTypesetMarginPoints) << name << ": " << t.text;
            EXPECT_GE(t.baseline - m.ascent, kTypesetMarginPoints) << name << ": " << t.text;
            EXPECT_LE(t.baseline + m.descent, size.height - kTypesetMarginPoints)
                << name << ": " << t.text;
          }
          for (const PlacedRule& r : page.rules) {
            EXPECT_GE(r.x, kTypesetMarginPoints) << name;
            EXPECT_LE(r.x + r.width, size.width - kTypesetMarginPoints) << name;
            EXPECT_GE(r.y, kTypesetMarginPoints) << name;
            EXPECT_LE(r.y + r.height, size.height - kTypesetMarginPoints) << name;
          }
        }
      }
    }
  }
}

// The box the marks of one element cover on a page.
struct Box {
  // The start values are inside out, so the first mark sets all four edges by min and max, and a
  // box that got none is still empty, with x1 below x0.
  size_t page = 99;
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  bool empty() const { return x1 < x0; }
};
// Joins the boxes of the texts that carry exactly this tag; rules and shapes do not count, so a
// fraction's bar is left out. With texts on several pages, page would be the last of them.
Box BoxOf(const std::vector<PlannedPage>& pages, int tag, const FakeMeasure& measure) {
  Box box;
  for (size_t p = 0; p < pages.size(); ++p) {
    for (const PlacedText& t : pages[p].texts) {
      if (t.tag != tag) continue;
      const TextMetrics m = measure.Measure(t.role, t.size, t.text);
      box.page = p;
      box.x0 = std::min(box.x0, t.x);
      box.x1 = std::max(box.x1, t.x + m.width);
      box.y0 = std::min(box.y0, t.baseline - m.ascent);
      box.y1 = std::max(box.y1, t.baseline + m.descent);
    }
  }
  return box;
}

// Each item's problem formula and answer formula, in the problems' order.
std::vector<std::pair<int, int>> ItemFormulas(const std::vector<DocumentTag>& tags) {
  // Walks the item bodies in tag order and takes the formulas directly under each; -1 stands for
  // one that is missing. On a key the first is the problem and the second its answer.
  std::vector<std::pair<int, int>> items;
  for (size_t i = 0; i < tags.size(); ++i) {
    if (tags[i].role != TagRole::kLBody) continue;
    std::vector<int> formulas;
    for (size_t j = i + 1; j < tags.size(); ++j) {
      if (tags[j].parent == static_cast<int>(i) && tags[j].role == TagRole::kFormula) {
        formulas.push_back(static_cast<int>(j));
      }
    }
    items.emplace_back(formulas.size() > 0 ? formulas[0] : -1,
                       formulas.size() > 1 ? formulas[1] : -1);
  }
  return items;
}

// The key packs each problem with its answer beside it or under it, no
// work space between them, in columns read down one after another: never
// more pages than the worksheet's, each answer on its problem's page and
// column, the items in the problems' order down each column.
TEST(SheetPagesTest, TheKeySetsEachProblemWithItsAnswerDownItsColumns) {
  const FakeMeasure measure;
  for (const Setting& s : kSettings) {
    const SheetModel model = ModelFor(s);
    for (Paper paper : {Paper::kLetter, Paper::kA4}) {
      const auto sheet = PlanSheetDocument(model, SheetDocument::kWorksheet, paper, measure).pages;
      const PlannedDocument key = PlanSheetDocument(model, SheetDocument::kKey, paper, measure);
      const std::string name = Describe(model, paper);
      EXPECT_LE(key.pages.size(), sheet.size()) << name;
      const std::vector<Label> labels = Labels(key.pages, model.count);
      const std::vector<std::pair<int, int>> items = ItemFormulas(key.tags);
      ASSERT_EQ(items.size(), model.problems.size()) << name;
      Box before;
      for (int k = 1; k <= model.count; ++k) {
        const std::string where = name + ": " + std::to_string(k);
        const Label& label = labels[static_cast<size_t>(k)];
        ASSERT_LT(label.page, key.pages.size()) << where << " has no label";
        const Box problem = BoxOf(key.pages, items[static_cast<size_t>(k - 1)].first, measure);
        const Box answer = BoxOf(key.pages, items[static_cast<size_t>(k - 1)].second, measure);
        // An empty box has its edges inside out, and the comparisons below would mean nothing, so
        // the test stops here.
        ASSERT_FALSE(problem.empty() || answer.empty()) << where;
        EXPECT_EQ(problem.page, label.page) << where;
        EXPECT_EQ(answer.page, label.page) << where;
        EXPECT_GT(problem.x0, label.x) << where;
        // Beside means right of the problem with some height in common; under means below it, with
        // 0.01 allowed for rounding, and starting left of its right edge. For a problem at x 60 to
        // 120 and y 100 to 112, an answer at x 130 and y 101 to 111 is beside, one at x 60 and y
        // 112 to 122 is under.
        const bool beside =
            answer.x0 >= problem.x1 && answer.y0 < problem.y1 && answer.y1 > problem.y0;
        const bool under = answer.y0 >= problem.y1 - 0.01 && answer.x0 < problem.x1;
        EXPECT_TRUE(beside || under) << where;
        // Down the column, packed: the next item starts just under this
        // one; else a column to the right, or a later page.
        if (k > 1) {
          // A column's problems start at one x; its labels end there.
          const bool down = problem.page == before.page && std::abs(problem.x0 - before.x0) < 0.01;
          if (down) {
            // Measured from the lower end of the previous item to the higher top of this one. If
            // the previous ends at 130 and this one's problem and answer start at 142 and 139, the
            // gap is 9, which is at least 0 and under 24.
            const double gap = std::min(problem.y0, answer.y0) - std::max(before.y1, 0.0);
            EXPECT_GE(gap, 0) << where;
            EXPECT_LT(gap, 24) << where << ": work space on the key";
          } else {
            EXPECT_TRUE(problem.page > before.page ||
                        (problem.page == before.page && problem.x0 > before.x0))
                << where;
          }
        }
        before = problem;
        // Only the bottom is widened to take in the answer; x0 has to stay the problem's own, as
        // the next round compares it to tell whether the column goes on.
        before.y1 = std::max(problem.y1, answer.y1);
      }
    }
  }
}

TEST(SheetPagesTest, TheHeaderNamesTheSheetAndTheKeyCarriesItsGradeScale) {
  const FakeMeasure measure;
  SheetModel model = ModelFor(kSettings[10]);  // decimal systems, 1 place
  // Set on the model by hand, since ModelFor does not ask for it; it adds "distinct" to the header
  // line checked below.
  model.distinct = true;
  // Plans the document anew on each call and copies the texts out, as the pages end with the call.
  // at() throws if the page does not exist instead of reading past the end.
  const auto texts_of = [&](SheetDocument document, size_t page) {
    const std::vector<PlannedPage> pages =
        PlanSheetDocument(model, document, Paper::kLetter, measure).pages;
    std::vector<std::string> texts;
    for (const PlacedText& t : pages.at(page).texts) texts.push_back(t.text);
    return texts;
  };
  // Matches whole texts, so the long line that starts with "Sheet 314" and goes on with the level
  // does not pass for the short "Sheet 314" expected on the second page.
  const auto has = [](const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  };
  const auto first = texts_of(SheetDocument::kWorksheet, 0);
  EXPECT_TRUE(has(first, "Hillcrest Middle School"));
  EXPECT_TRUE(has(first, "Systems of Equations \u2014 Decimal Roots"));
  EXPECT_TRUE(has(first, "Sheet 314 \u00b7 Level 3 \u00b7 1 decimal place \u00b7 distinct"));
  for (const char* field : {"Name", "Date", "Period"}) EXPECT_TRUE(has(first, field)) << field;
  const auto later = texts_of(SheetDocument::kWorksheet, 1);
  EXPECT_TRUE(has(later, "Systems of Equations \u2014 Decimal Roots"));
  EXPECT_TRUE(has(later, "Sheet 314"));
  EXPECT_FALSE(has(later, "Name"));
  const auto key = texts_of(SheetDocument::kKey, 0);
  EXPECT_TRUE(has(key,
                  "Answer Key \u00b7 Sheet 314 \u00b7 Level 3 \u00b7 1 decimal place \u00b7 "
                  "distinct"));
  // 100 problems: A 90, B 80, C 70, D 60.
  for (const char* cell :
       {"Grade", "Correct (of 100)", "A", "B", "C", "D", "90", "80", "70", "60"}) {
    EXPECT_TRUE(has(key, cell)) << cell;
  }
}

// Every document's structure: each mark names an element of it or a kind of
// decoration, each element holds marks or elements and comes after its
// parent, the items hold their problem's number as label and a formula that
// says the problem and reads as its plain text (on the key, then one of its
// answer), a key with steps has one more formula in each item for each step
// it shows, and the
// running headers and page numbers are decoration.
TEST(SheetPagesTest, EveryMarkBelongsToTheDocumentsStructure) {
  const FakeMeasure measure;
  for (const Setting& s : kSettings) {
    const SheetModel model = ModelFor(s);
    const std::pair<SheetDocument, bool> documents[] = {{SheetDocument::kWorksheet, false},
                                                        {SheetDocument::kKey, false},
                                                        {SheetDocument::kKey, true}};
    for (const auto& [document, key_steps] : documents) {
      const PlannedDocument planned =
          PlanSheetDocument(model, document, Paper::kLetter, measure, key_steps);
      const std::vector<DocumentTag>& tags = planned.tags;
      const std::string name = Describe(model, Paper::kLetter) +
                               (document == SheetDocument::kKey ? " key" : " worksheet") +
                               (key_steps ? " with steps" : "");
      ASSERT_FALSE(tags.empty()) << name;
      EXPECT_EQ(tags[0].role, TagRole::kSect) << name;
      std::vector<int> marks(tags.size()), children(tags.size());
      std::vector<std::string> texts(tags.size());
      for (size_t i = 0; i < tags.size(); ++i) {
        if (tags[i].parent == kTopTag) continue;
        ASSERT_GE(tags[i].parent, 0) << name;
        // A parent before its child rules out cycles, so the climb through parents further down
        // comes to an end.
        ASSERT_LT(static_cast<size_t>(tags[i].parent), i) << name;
        ++children[static_cast<size_t>(tags[i].parent)];
      }
      const auto count = [&](int tag) {
        // Tags from kFooterArtifact up to -1 are decoration and pass without being counted.
        // ASSERT_TRUE leaves only the lambda, which keeps a tag out of range from indexing marks.
        ASSERT_TRUE(tag >= kFooterArtifact && tag < static_cast<int>(tags.size())) << name;
        if (tag >= 0) ++marks[static_cast<size_t>(tag)];
      };
      for (const PlannedPage& page : planned.pages) {
        for (const PlacedText& t : page.texts) {
          count(t.tag);
          if (t.tag >= 0) texts[static_cast<size_t>(t.tag)] += t.text;
          if (t.text.rfind("Page ", 0) == 0) {
            EXPECT_EQ(t.tag, kFooterArtifact) << name;
          }
        }
        for (const PlacedRule& r : page.rules) count(r.tag);
        for (const PlacedShape& sh : page.shapes) count(sh.tag);
      }
      for (size_t i = 0; i < tags.size(); ++i) {
        EXPECT_TRUE(marks[i] > 0 || children[i] > 0)
            << name << ": empty " << TagRoleName(tags[i].role);
      }
      // The items in the problems' order.
      size_t problem = 0;
      for (size_t i = 0; i < tags.size(); ++i) {
        if (tags[i].role != TagRole::kLI) continue;
        ASSERT_LT(problem, model.problems.size()) << name;
        const MathProblem& p = model.problems[problem++];
        const bool key = document == SheetDocument::kKey;
        std::vector<size_t> formulas;
        size_t label = 0;
        for (size_t j = i + 1; j < tags.size(); ++j) {
          size_t up = j;
          // Climbs from j until the parent is item i or the top; at the top, j lies outside the
          // item. With an item at 5, its body at 7 and a formula at 8 under 7, the climb goes from
          // 8 to 7 and stops, because 7 hangs from 5.
          while (tags[up].parent != kTopTag && static_cast<size_t>(tags[up].parent) != i) {
            up = static_cast<size_t>(tags[up].parent);
          }
          if (tags[up].parent == kTopTag) continue;
          if (tags[j].role == TagRole::kLbl) label = j;
          if (tags[j].role == TagRole::kFormula) formulas.push_back(j);
        }
        // 0 can mean no label, because tag 0 is the section and j starts above it.
        ASSERT_NE(label, 0u) << name;
        EXPECT_EQ(texts[label], std::to_string(p.number) + ".") << name;
        ASSERT_FALSE(formulas.empty()) << name;
        // The problem; on the key then its answer, then its steps.
        EXPECT_EQ(tags[formulas[0]].actual_text, PlainText(p)) << name;
        EXPECT_EQ(tags[formulas[0]].alt, SpokenText(p)) << name;
        const size_t heads = key ? 2 : 1;
        std::vector<Step> steps = WorkedSteps(p);
        // A last step without words gets no formula of its own. If WorkedSteps gives 4 steps and
        // the last has none, 3 are left, and a key with steps must hold 2 + 3 = 5 formulas.
        if (!steps.empty() && !steps.back().has_words()) steps.pop_back();
        ASSERT_EQ(formulas.size(), heads + (key_steps ? steps.size() : 0))
            << name << " " << p.number;
        if (key) {
          EXPECT_EQ(tags[formulas[1]].actual_text, PlainText(p.answer)) << name;
          EXPECT_EQ(tags[formulas[1]].alt, SpokenText(p.answer)) << name;
        }
        // Formula k belongs to step k - heads, so on a key formula 2 is the first step; without
        // steps the loop has nothing to do.
        for (size_t k = heads; k < formulas.size(); ++k) {
          EXPECT_EQ(tags[formulas[k]].actual_text, EquationsText(steps[k - heads])) << name;
          EXPECT_EQ(tags[formulas[k]].alt, SpokenText(steps[k - heads])) << name;
        }
      }
      // The loop only shows that there are not too many items; this shows that none is missing.
      EXPECT_EQ(problem, model.problems.size()) << name;
    }
  }
}

}  // namespace
}  // namespace vordane
