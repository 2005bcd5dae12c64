// The typeset pages of multiple-choice sheets: the choices under each
// problem, the bubble grid at the end of the worksheet or on pages of its
// own, the key's letters and its table of mistakes, all inside the margins.

#include "typeset/choice_pages.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>

#include "services/random.h"
#include "tests/support/fake_measure.h"
#include "typeset/sheet_pages.h"
#include "worksheets/choices.h"
#include "worksheets/kinds.h"
#include "worksheets/sheet.h"

namespace vordane {
namespace {

using testing::FakeMeasure;

// Plans multiple-choice sheets of every kind with PlanSheetDocument and checks the finished pages:
// where each text and shape lies, which structure element it names, and how many bubbles, numbers
// and letters there are. ChoiceSheet builds the model with freshly made problems, and the large
// test plans it as worksheet and as key on both papers. Planning and checking use the same
// FakeMeasure, which the margin checks depend on, since Inside measures each text again. The last
// test lays out one block of choices directly, at three widths.
SheetModel ChoiceSheet(const Kind& kind, int level, int count, int choices, bool grid_page) {
  JobOptions options;
  options.root_type = 1;
  options.level = level;
  // Index 0 goes with the root_type 1 set above, so the two must change together.
  options.places = kind.info().root_types[0].max_places;
  options.choices = choices;
  const std::string number = SheetNumberField(314);
  Random random;
  SheetModel sheet = SheetModelFor(kind, options, count, number, "Hillcrest",
                                   MakeSheetProblems(kind, random, options, count, number));
  sheet.answer_grid_page = grid_page;
  return sheet;
}

// A text is placed by its baseline, and y grows down the page, so its box runs from baseline minus
// ascent to baseline plus descent. With ascent 7 and descent 2, a baseline at 100 covers 93 to
// 102. A box that just touches a margin still counts as inside.
bool Inside(const PlacedText& t, const TextMeasure& measure, const PaperSize& size) {
  const TextMetrics m = measure.Measure(t.role, t.size, t.text);
  return t.x >= kTypesetMarginPoints && t.x + m.width <= size.width - kTypesetMarginPoints &&
         t.baseline - m.ascent >= kTypesetMarginPoints &&
         t.baseline + m.descent <= size.height - kTypesetMarginPoints;
}

bool Inside(const PlacedShape& s, const PaperSize& size) {
  return s.x >= kTypesetMarginPoints && s.x + s.width <= size.width - kTypesetMarginPoints &&
         s.y >= kTypesetMarginPoints && s.y + s.height <= size.height - kTypesetMarginPoints;
}

// True for bold texts such as "12."; the digit test keeps out choice letters such as "A.". The
// size test comes before text[0] is read, and the cast is needed because isdigit is undefined for
// negative char values.
bool IsNumberLabel(const PlacedText& t) {
  return t.role == TextRole::kBold && t.text.size() > 1 && t.text.back() == '.' &&
         std::isdigit(static_cast<unsigned char>(t.text[0]));
}

TEST(ChoicePagesTest, ChoicesGridAndKeyTableStayInsideTheMarginsOfEveryKind) {
  const FakeMeasure measure;
  for (const Kind* kind : AllKinds()) {
    for (const bool grid_page : {false, true}) {
      // 100 problems with 5 choices fix the totals expected below: 500 bubbles and 100 right
      // letters.
      const SheetModel sheet = ChoiceSheet(*kind, kind->info().max_level(), 100, 5, grid_page);
      for (const Paper paper : {Paper::kLetter, Paper::kA4}) {
        const PaperSize size = SizeOf(paper);
        const std::string name = std::string(kind->info().name) + (grid_page ? " grid page" : "") +
                                 (paper == Paper::kA4 ? " A4" : " Letter");
        const PlannedDocument worksheet_document =
            PlanSheetDocument(sheet, SheetDocument::kWorksheet, paper, measure);
        const std::vector<PlannedPage>& worksheet = worksheet_document.pages;
        const PlannedDocument key_document =
            PlanSheetDocument(sheet, SheetDocument::kKey, paper, measure);
        const std::vector<PlannedPage>& key = key_document.pages;
        // Every word of the choices, the grid and the key's table is an
        // element of its document's structure: letters are labels and
        // header or data cells, answers formulas, the table's lines
        // paragraphs.
        for (const PlannedDocument* document : {&worksheet_document, &key_document}) {
          for (const PlannedPage& page : document->pages) {
            for (const PlacedText& t : page.texts) {
              // Negative tags mark decoration and are no index into tags, so they are skipped
              // before the cast to size_t.
              if (t.tag < 0) continue;
              ASSERT_LT(static_cast<size_t>(t.tag), document->tags.size()) << name;
              const TagRole role = document->tags[static_cast<size_t>(t.tag)].role;
              if (t.text.size() == 2 && t.text[1] == '.' && t.text[0] >= 'A' && t.text[0] <= 'E' &&
                  document == &worksheet_document) {
                EXPECT_EQ(role, TagRole::kLbl) << name << " " << t.text;
              }
              // A lone letter A to E under 8 points is taken for a cell of a table; larger ones
              // are left unchecked here.
              if (t.text.size() == 1 && t.text[0] >= 'A' && t.text[0] <= 'E' && t.size < 8) {
                EXPECT_EQ(role, TagRole::kTD)
                    << name << " " << t.text << " tag " << t.tag << " size " << t.size
                    << (document == &key_document ? " key" : " sheet");
              }
            }
          }
          // (The key's figures are drawing.)
          for (const PlannedPage& page : document->pages) {
            // The document is the same for each page of this loop, so the break at the first page
            // skips the whole key.
            if (document == &key_document) break;
            for (const PlacedText& t : page.texts) {
              const bool foot = t.text.starts_with("Page ");
              const bool header = t.text == sheet.title || t.text.starts_with("Sheet ") ||
                                  t.text.starts_with("Answer Key \u00b7 Sheet");
              // (The directions line is the planner's own.)
              if (!foot && !header && t.text != "Name" && t.text != "Date" && t.text != "Period" &&
                  t.text != sheet.directions && t.tag < 0) {
                ADD_FAILURE() << name << ": " << t.text << " is not tagged";
              }
            }
          }
        }
        for (const auto* pages : {&worksheet, &key}) {
          for (const PlannedPage& page : *pages) {
            for (const PlacedText& t : page.texts)
              EXPECT_TRUE(Inside(t, measure, size)) << name << ": " << t.text;
            for (const PlacedShape& s : page.shapes) EXPECT_TRUE(Inside(s, size)) << name;
          }
        }
        // The grid: a bubble for each choice of each problem, after the
        // problems; with grid_page on pages with no problem on them.
        size_t grid_first_page = worksheet.size();
        size_t bubbles = 0;
        std::map<std::string, int> numbers;
        for (size_t p = 0; p < worksheet.size(); ++p) {
          for (const PlacedText& t : worksheet[p].texts) {
            // min keeps the earliest page if the title stands on several. The start value,
            // worksheet.size(), means no title was found, and the assertion after the loop catches
            // it.
            if (t.text == kAnswerGridTitle.msgid) grid_first_page = std::min(grid_first_page, p);
          }
        }
        ASSERT_LT(grid_first_page, worksheet.size()) << name;
        // Without grid_page the grid may begin under the last problems, whose own labels then land
        // in numbers too; that is why numbers is checked only with grid_page.
        for (size_t p = grid_first_page; p < worksheet.size(); ++p) {
          for (const PlacedShape& s : worksheet[p].shapes) {
            bubbles += s.type == PlacedShape::Type::kRing ? 1 : 0;
          }
          for (const PlacedText& t : worksheet[p].texts) {
            if (IsNumberLabel(t)) ++numbers[t.text];
          }
        }
        EXPECT_EQ(bubbles, 500u) << name;
        if (grid_page) {
          // Every number once, on the grid's pages alone.
          EXPECT_EQ(numbers.size(), 100u) << name;
          // A problem printed on these pages would bring its label a second time and raise its
          // count to 2.
          for (const auto& [text, n] : numbers) EXPECT_EQ(n, 1) << name << " " << text;
        }
        // The key: each problem's right letter, and the table of mistakes.
        size_t letters = 0;
        bool table = false;
        for (const PlannedPage& page : key) {
          for (const PlacedText& t : page.texts) {
            letters += t.role == TextRole::kBold && t.text.size() == 2 && t.text[1] == '.' &&
                               t.text[0] >= 'A' && t.text[0] <= 'E'
                           ? 1
                           : 0;
            table = table || t.text == kMistakeTableTitle.msgid;
          }
        }
        EXPECT_EQ(letters, 100u) << name;
        EXPECT_TRUE(table) << name;
      }
    }
  }
}

TEST(ChoicePagesTest, ChoicesStandInColumnsWhenTheyFit) {
  const FakeMeasure measure;
  std::vector<Choice> choices(4);
  for (size_t i = 0; i < choices.size(); ++i) {
    choices[i].answer.form = AnswerForm::kRoot;
    choices[i].answer.values = {Number::Integer(static_cast<int64_t>(i))};
  }
  // Counts the rows by the distinct baselines of the bold texts, which are the choices' letters.
  // The map compares doubles exactly, so letters of one row must share the very same baseline.
  const auto rows = [&](double width) {
    std::map<double, int> baselines;
    for (const PlacedText& t : ChoicesBlock(choices, width, measure).texts) {
      if (t.role == TextRole::kBold) ++baselines[t.baseline];
    }
    return baselines.size();
  };
  EXPECT_EQ(rows(400), 1u);
  EXPECT_EQ(rows(120), 2u);
  EXPECT_EQ(rows(40), 4u);
}

}  // namespace
}  // namespace vordane
