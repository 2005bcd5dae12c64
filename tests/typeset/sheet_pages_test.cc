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
std::vector<Label> Labels(const std::vector<PlannedPage>& pages, int count) {
  std::vector<Label> labels(static_cast<size_t>(count) + 1, Label{99, 0, 0});
  for (size_t p = 0; p < pages.size(); ++p) {
    for (const PlacedText& t : pages[p].texts) {
      if (t.role != TextRole::kBold || t.text.empty() || t.text.back() != '.') continue;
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

TEST(SheetPagesTest, TheKeyPutsEachAnswerWhereItsProblemStands) {
  const FakeMeasure measure;
  for (const Setting& s : kSettings) {
    const SheetModel model = ModelFor(s);
    for (Paper paper : {Paper::kLetter, Paper::kA4}) {
      const auto sheet = PlanSheetDocument(model, SheetDocument::kWorksheet, paper, measure).pages;
      const auto key = PlanSheetDocument(model, SheetDocument::kKey, paper, measure).pages;
      const std::string name = Describe(model, paper);
      EXPECT_EQ(sheet.size(), key.size()) << name;
      const std::vector<Label> problems = Labels(sheet, model.count);
      const std::vector<Label> answers = Labels(key, model.count);
      for (int k = 1; k <= model.count; ++k) {
        const Label& p = problems[static_cast<size_t>(k)];
        const Label& a = answers[static_cast<size_t>(k)];
        ASSERT_LT(p.page, sheet.size()) << name << ": problem " << k << " has no label";
        EXPECT_EQ(p.page, a.page) << name << ": " << k;
        EXPECT_DOUBLE_EQ(p.x, a.x) << name << ": " << k;
        // Problems follow each other in reading order.
        if (k > 1) {
          const Label& before = problems[static_cast<size_t>(k - 1)];
          EXPECT_TRUE(p.page > before.page || p.baseline >= before.baseline - 12) << name << k;
        }
      }
    }
  }
}

TEST(SheetPagesTest, TheHeaderNamesTheSheetAndTheKeyCarriesItsGradeScale) {
  const FakeMeasure measure;
  SheetModel model = ModelFor(kSettings[10]);  // decimal systems, 1 place
  model.distinct = true;
  const auto texts_of = [&](SheetDocument document, size_t page) {
    const std::vector<PlannedPage> pages =
        PlanSheetDocument(model, document, Paper::kLetter, measure).pages;
    std::vector<std::string> texts;
    for (const PlacedText& t : pages.at(page).texts) texts.push_back(t.text);
    return texts;
  };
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
// says the problem (or answer) and reads as its plain text, a key with
// steps has one more formula in each item for each step it shows, and the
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
        ASSERT_LT(static_cast<size_t>(tags[i].parent), i) << name;
        ++children[static_cast<size_t>(tags[i].parent)];
      }
      const auto count = [&](int tag) {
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
          while (tags[up].parent != kTopTag && static_cast<size_t>(tags[up].parent) != i) {
            up = static_cast<size_t>(tags[up].parent);
          }
          if (tags[up].parent == kTopTag) continue;
          if (tags[j].role == TagRole::kLbl) label = j;
          if (tags[j].role == TagRole::kFormula) formulas.push_back(j);
        }
        ASSERT_NE(label, 0u) << name;
        EXPECT_EQ(texts[label], std::to_string(p.number) + ".") << name;
        ASSERT_FALSE(formulas.empty()) << name;
        const DocumentTag& formula = tags[formulas[0]];
        EXPECT_EQ(formula.actual_text, key ? PlainText(p.answer) : PlainText(p)) << name;
        EXPECT_EQ(formula.alt, key ? SpokenText(p.answer) : SpokenText(p)) << name;
        std::vector<Step> steps = WorkedSteps(p);
        if (!steps.empty() && !steps.back().has_words()) steps.pop_back();
        ASSERT_EQ(formulas.size(), 1 + (key_steps ? steps.size() : 0)) << name << " " << p.number;
        for (size_t k = 1; k < formulas.size(); ++k) {
          EXPECT_EQ(tags[formulas[k]].actual_text, EquationsText(steps[k - 1])) << name;
          EXPECT_EQ(tags[formulas[k]].alt, SpokenText(steps[k - 1])) << name;
        }
      }
      EXPECT_EQ(problem, model.problems.size()) << name;
    }
  }
}

}  // namespace
}  // namespace vordane
