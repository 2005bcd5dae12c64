#include "typeset/sheet_pages.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "typeset/choice_pages.h"
#include "typeset/figures.h"
#include "typeset/model_math.h"
#include "typeset/steps_math.h"
#include "worksheets/choices.h"
#include "worksheets/math/plain_text.h"
#include "worksheets/math/spoken_text.h"
#include "worksheets/math/steps.h"
#include "worksheets/page_frame.h"
#include "worksheets/sheet.h"
#include "worksheets/sheet_text.h"

namespace vordane {
namespace {

// The page's frame, in points.
constexpr double kSideMargin = 54;    // left and right
constexpr double kTopMargin = 48;     // the top of the first line's text
constexpr double kFootBaseline = 50;  // the page number's baseline above the bottom edge
constexpr double kBottomSpace = 72;   // no problem reaches lower than this above the bottom

// Type sizes.
constexpr double kHeadingSize = 12;
constexpr double kTitleSize = 17;
constexpr double kLineSize = 11;
constexpr double kRunningSize = 9.5;
constexpr double kFootSize = 9.5;
constexpr double kLabelSize = 11;
constexpr double kMathSize = 13;
// A worked step in the key: its words, then its equations.
constexpr double kStepWordsSize = 9;
constexpr double kStepMathSize = 11;
constexpr double kStepsTop = 7;       // from the answer's descent to the first step
constexpr double kStepGap = 3;        // between one step's lines and the next step
constexpr double kStepWordsGap = 14;  // between the equations and the words beside them

constexpr double kRuleWidth = 0.6;
constexpr double kFieldRuleWidth = 0.5;
// The room for the Name / Date / Period line, or the key's grade table, so
// that the worksheet's and the key's first pages share their grid.
constexpr double kFieldsBlock = 40;
constexpr double kRowGap = 14;     // between one row's work space and the next row
constexpr double kFigureGap = 6;   // from an answer's descent to its figure
constexpr double kChoicesGap = 8;  // from a problem's descent to its choices
constexpr double kAfterGap = 22;   // from the last row to the answer grid or the key's table

constexpr const char* kMiddleDot = " \u00b7 ";

// The work space under a problem, in points: at least the classic page's
// blank lines under a row of the kind (12 pt a line).
double WorkSpace(const SheetModel& sheet) {
  if (sheet.kind == "linear") return 48;
  if (sheet.kind == "systems") return 60;
  return 84;
}

int MostColumns(const SheetModel& sheet) { return sheet.kind == "linear" ? 3 : 2; }

class Planner {
 public:
  Planner(const SheetModel& sheet, Paper paper, const TextMeasure& measure, bool key_steps)
      : sheet_(sheet), size_(SizeOf(paper)), measure_(measure), key_steps_(key_steps) {
    LayOutCells();
    PlaceRows(sheet_grid_, false);
    if (key_steps_) {
      LayOutSteps();
      PlaceRows(key_grid_, true);
    }
  }

  // The pages of one document; the grid is the same for both.
  PlannedDocument Plan(SheetDocument document) {
    document_ = document;
    const Language& language = sheet_.language;
    const bool steps = key_steps_ && document == SheetDocument::kKey;
    const Grid& grid = steps ? key_grid_ : sheet_grid_;
    // A multiple-choice worksheet ends with its answer grid, its key with
    // the table of what the wrong letters stand for.
    std::vector<After> after;
    int last_page = grid.page_count - 1;
    if (sheet_.choices > 0) {
      last_page = document == SheetDocument::kWorksheet ? PlanAnswerGrid(grid, after)
                                                        : PlanMistakeTable(grid, after);
    }
    page_count_ = last_page + 1;
    PlannedDocument planned;
    tags_ = &planned.tags;
    sect_ = Tag(TagRole::kSect, kTopTag);
    std::vector<PlannedPage>& pages = planned.pages;
    pages.resize(static_cast<size_t>(page_count_));
    for (int p = 0; p < page_count_; ++p) {
      PlannedPage& page = pages[static_cast<size_t>(p)];
      if (p == 0) {
        FirstHeader(page);
      } else {
        RunningHeader(page);
      }
      Foot(page, p + 1);
    }
    const int list = Tag(TagRole::kL, sect_);
    for (size_t i = 0; i < cells_.size(); ++i) {
      const Cell& cell = cells_[i];
      const Place& place = grid.places[i];
      PlannedPage& page = pages[static_cast<size_t>(place.page)];
      const bool key = document_ == SheetDocument::kKey;
      const MathProblem& problem = sheet_.problems[i];
      const int item = Tag(TagRole::kLI, list);
      const int label_tag = Tag(TagRole::kLbl, item);
      const int body = Tag(TagRole::kLBody, item);
      // A multiple-choice key's answer leads with its letter.
      const std::string letter = key && !problem.choices.empty() ? RightLabel(problem) + ". " : "";
      const int formula =
          Tag(TagRole::kFormula, body,
              key ? letter + SpokenText(problem.answer, language) : SpokenText(problem, language),
              key ? letter + PlainText(problem.answer, language) : PlainText(problem, language));
      MathLayout math = key ? cell.answer : cell.problem;
      math.SetTag(formula);
      const std::string label = std::to_string(cell.number) + ".";
      const double label_width = Width(TextRole::kBold, kLabelSize, label);
      // The label ends a fixed distance before the mathematics, and its
      // baseline is the math's baseline (for a system, the axis line).
      const double math_x = place.x + label_column_;
      const double baseline = place.top + place.ascent;
      const double label_baseline = baseline + (key ? 0 : cell.problem_label_offset);
      page.texts.push_back(PlacedText{math_x - 6 - label_width, label_baseline, kLabelSize,
                                      TextRole::kBold, label, label_tag});
      page.Add(std::move(math), math_x, baseline);
      if (!key && cell.choices) {
        // The choices, a list in the problem's body: each its letter and
        // its answer (the block's tags 2i and 2i + 1).
        const int choice_list = Tag(TagRole::kL, body);
        std::vector<int> elements;
        for (const Choice& choice : problem.choices) {
          const int choice_item = Tag(TagRole::kLI, choice_list);
          elements.push_back(Tag(TagRole::kLbl, choice_item));
          elements.push_back(Tag(TagRole::kFormula, Tag(TagRole::kLBody, choice_item),
                                 SpokenText(choice.answer), PlainText(choice.answer)));
        }
        MathLayout block = *cell.choices;
        block.MapTags(elements);
        page.Add(std::move(block), math_x, baseline + cell.problem.descent + kChoicesGap);
      }
      // A figure (a number line, a graph) is drawing: decoration.
      if (key && cell.figure) {
        page.Add(*cell.figure, math_x, baseline + cell.answer.descent + kFigureGap);
      }
      if (steps) {
        // Each step a paragraph: its words (the block's tag 2s), then its
        // equations (2s + 1).
        std::vector<int> elements;
        for (const Step& step : cell.step_list) {
          const int paragraph = Tag(TagRole::kP, body);
          elements.push_back(step.has_words() ? Tag(TagRole::kSpan, paragraph) : paragraph);
          elements.push_back(Tag(TagRole::kFormula, paragraph, SpokenText(step, language),
                                 EquationsText(step, language)));
        }
        MathLayout block = cell.steps;
        block.MapTags(elements);
        page.Add(std::move(block), math_x,
                 baseline + cell.answer.descent + FigureBlock(cell) + kStepsTop);
      }
    }
    TagAfter(after);
    for (After& part : after) {
      pages[static_cast<size_t>(part.page)].Add(std::move(part.layout), ContentLeft(), part.top);
    }
    tags_ = nullptr;
    return planned;
  }

 private:
  struct Cell {
    int number = 0;
    MathLayout problem;
    MathLayout answer;
    // The worked steps under the answer, from their top (ascent 0), step
    // s's words tagged 2s and its equations 2s + 1.
    MathLayout steps;
    std::vector<Step> step_list;
    // The label's baseline from the problem's: a system's label stands on
    // its first equation.
    double problem_label_offset = 0;
    // The key's drawing under the answer (a number line, a grid), from
    // its top.
    std::optional<MathLayout> figure;
    // A multiple-choice problem's choices under it on the worksheet, from
    // their top.
    std::optional<MathLayout> choices;
  };

  // The room a cell's choices take under its problem.
  static double ChoicesRoom(const Cell& cell) {
    return cell.choices ? kChoicesGap + cell.choices->height() : 0;
  }

  // The room a cell's figure takes under its answer in the key.
  static double FigureBlock(const Cell& cell) {
    return cell.figure ? kFigureGap + cell.figure->height() : 0;
  }
  // Where a cell stands on a grid.
  struct Place {
    int page = 0;
    double x = 0;
    double top = 0;
    double ascent = 0;  // the row's
  };
  // The cells placed in rows: the worksheet's grid, which a plain key
  // shares, or the grid of a key with steps.
  struct Grid {
    std::vector<Place> places;
    int columns = 1;
    int page_count = 1;
    double end = 0;  // on the last page, below the last row
  };
  // Something placed after the problems: the answer grid, a line of the
  // key's table.
  struct After {
    int page = 0;
    double top = 0;
    MathLayout layout;
    // A part of the answer grid: its problems (first, and how many); else
    // a line of the key's table.
    bool grid = false;
    size_t first = 0;
    size_t count = 0;
  };

  // A new element of the document being planned; its index.
  int Tag(TagRole role, int parent, std::string alt = {}, std::string actual_text = {},
          HeaderScope scope = HeaderScope::kNone) {
    DocumentTag tag;
    tag.role = role;
    tag.parent = parent;
    tag.alt = std::move(alt);
    tag.actual_text = std::move(actual_text);
    tag.scope = scope;
    tags_->push_back(std::move(tag));
    return static_cast<int>(tags_->size()) - 1;
  }

  double ContentLeft() const { return kSideMargin; }
  double ContentWidth() const { return size_.width - 2 * kSideMargin; }

  double Width(TextRole role, double size, const std::string& text) const {
    return measure_.Measure(role, size, text).width;
  }

  // A line of text centred on the page, made smaller where it would not
  // fit between the margins; returns the baseline.
  double Centred(PlannedPage& page, TextRole role, double size, const std::string& text, double top,
                 int tag) const {
    TextMetrics m = measure_.Measure(role, size, text);
    const double baseline = top + m.ascent;
    if (m.width > ContentWidth()) {
      size *= ContentWidth() / m.width * 0.99;
      m = measure_.Measure(role, size, text);
    }
    const double x = std::max(ContentLeft(), (size_.width - m.width) / 2);
    page.texts.push_back(PlacedText{x, baseline, size, role, text, tag});
    return baseline;
  }

  double LineHeight(TextRole role, double size) const {
    const TextMetrics m = measure_.Measure(role, size, "Hg");
    return m.ascent + m.descent;
  }

  std::string Text(Message message) const { return sheet_.language.Text(message); }
  std::string Format(Message message, std::initializer_list<std::string_view> arguments) const {
    return sheet_.language.Format(message, arguments);
  }

  // "Answer Key · " on the key's lines, else nothing.
  std::string KeyPrefix() const {
    return document_ == SheetDocument::kKey ? Text(N_("Answer Key")) + kMiddleDot : std::string();
  }

  std::string SheetLine() const {
    return vordane::SheetLine(sheet_, document_ == SheetDocument::kKey);
  }

  // The first page's header block; the same height on the worksheet and
  // on the key.
  double FirstHeaderHeight() const {
    return LineHeight(TextRole::kText, kHeadingSize) + 4 + LineHeight(TextRole::kBold, kTitleSize) +
           2 + LineHeight(TextRole::kText, kLineSize) + 8 + kFieldsBlock + 6 + kRuleWidth + 16 +
           DirectionsHeight();
  }

  // The directions' line under the header's rule (the same room on the
  // key, so that both share their grid); none for a sheet without them.
  double DirectionsHeight() const {
    return sheet_.directions.empty() ? 0 : LineHeight(TextRole::kText, kLineSize) + 6;
  }

  double RunningHeaderHeight() const { return LineHeight(TextRole::kText, kRunningSize) + 4 + 18; }

  void FirstHeader(PlannedPage& page) {
    double y = kTopMargin;
    if (!sheet_.heading.empty()) {
      Centred(page, TextRole::kText, kHeadingSize, sheet_.heading, y, Tag(TagRole::kP, sect_));
    }
    y += LineHeight(TextRole::kText, kHeadingSize) + 4;
    Centred(page, TextRole::kBold, kTitleSize, sheet_.title, y, Tag(TagRole::kH1, sect_));
    y += LineHeight(TextRole::kBold, kTitleSize) + 2;
    Centred(page, TextRole::kText, kLineSize, SheetLine(), y, Tag(TagRole::kP, sect_));
    y += LineHeight(TextRole::kText, kLineSize) + 8;
    if (document_ == SheetDocument::kKey) {
      GradeTable(page, y);
    } else {
      Fields(page, y);
    }
    y += kFieldsBlock + 6;
    page.rules.push_back(PlacedRule{ContentLeft(), y, ContentWidth(), kRuleWidth});
    if (!sheet_.directions.empty() && document_ == SheetDocument::kWorksheet) {
      const TextMetrics m = measure_.Measure(TextRole::kText, kLineSize, sheet_.directions);
      page.texts.push_back(PlacedText{ContentLeft(), y + kRuleWidth + 10 + m.ascent, kLineSize,
                                      TextRole::kText, sheet_.directions});
    }
  }

  // Name, Date and Period, each with a line to write on: one paragraph of
  // their labels, the lines decoration.
  void Fields(PlannedPage& page, double top) {
    const int labels = Tag(TagRole::kP, sect_);
    const double baseline = top + kFieldsBlock - 10;
    struct Field {
      const char* label;
      double share;  // of the width left for the lines
    };
    // TRANSLATORS: the fields at the head of a worksheet, each with a line
    // for the student to write on.
    const std::string name = Text(N_("Name"));
    const std::string date = Text(N_("Date"));
    // TRANSLATORS: the class period (the lesson of the day) a student is in.
    const std::string period = Text(N_("Period"));
    const Field fields[] = {{name.c_str(), 0.55}, {date.c_str(), 0.25}, {period.c_str(), 0.20}};
    double label_widths = 0;
    for (const Field& f : fields) label_widths += Width(TextRole::kText, kLineSize, f.label) + 6;
    const double gaps = 18 * 2;
    const double lines = ContentWidth() - label_widths - gaps;
    double x = ContentLeft();
    for (const Field& f : fields) {
      page.texts.push_back(PlacedText{x, baseline, kLineSize, TextRole::kText, f.label, labels});
      x += Width(TextRole::kText, kLineSize, f.label) + 6;
      const double length = lines * f.share;
      page.rules.push_back(PlacedRule{x, baseline + 1.5, length, kFieldRuleWidth});
      x += length + 18;
    }
  }

  // The grade scale: how many correct answers earn each grade, a table
  // whose first row's cells head their columns and whose first column's
  // cells head their rows.
  void GradeTable(PlannedPage& page, double top) {
    const GradeScale grades = GradeScaleFor(sheet_.count);
    // TRANSLATORS: the key's grade scale: a row of grades, under it the
    // correct answers each needs out of the sheet's problems.
    const std::string head = Text(N_("Grade"));
    const std::string counts = Format(N_("Correct (of %d)"), {std::to_string(sheet_.count)});
    // TRANSLATORS: the four grades of the key's grade scale, best first.
    const std::string letters[] = {Text(NC_("grade", "A")), Text(NC_("grade", "B")),
                                   Text(NC_("grade", "C")), Text(NC_("grade", "D"))};
    const int values[] = {grades.a, grades.b, grades.c, grades.d};
    const double size = 10;
    const double first =
        std::max(Width(TextRole::kText, size, head), Width(TextRole::kText, size, counts)) + 12;
    const double cell = 36;
    const double width = first + 4 * cell;
    const double row = 16;
    const double left = (size_.width - width) / 2;
    const double table_top = top + (kFieldsBlock - 2 * row) / 2;
    const TextMetrics m = measure_.Measure(TextRole::kText, size, "0");
    const auto text_at = [&](TextRole role, const std::string& text, double x, double width_here,
                             int r, bool centred, int tag) {
      const double w = Width(role, size, text);
      const double tx = centred ? x + (width_here - w) / 2 : x + 6;
      const double baseline = table_top + r * row + (row + m.ascent - m.descent) / 2;
      page.texts.push_back(PlacedText{tx, baseline, size, role, text, tag});
    };
    const int table = Tag(TagRole::kTable, sect_);
    const int rows[] = {Tag(TagRole::kTR, table), Tag(TagRole::kTR, table)};
    const auto header = [&](int r, HeaderScope scope) {
      return Tag(TagRole::kTH, rows[r], {}, {}, scope);
    };
    text_at(TextRole::kBold, head, left, first, 0, false, header(0, HeaderScope::kRow));
    for (int i = 0; i < 4; ++i) {
      text_at(TextRole::kBold, letters[i], left + first + i * cell, cell, 0, true,
              header(0, HeaderScope::kColumn));
    }
    text_at(TextRole::kText, counts, left, first, 1, false, header(1, HeaderScope::kRow));
    for (int i = 0; i < 4; ++i) {
      text_at(TextRole::kNumber, std::to_string(values[i]), left + first + i * cell, cell, 1, true,
              Tag(TagRole::kTD, rows[1]));
    }
    const double thin = 0.5;
    for (int r = 0; r <= 2; ++r) {
      page.rules.push_back(PlacedRule{left, table_top + r * row - thin / 2, width, thin});
    }
    for (int c = 0; c <= 5; ++c) {
      const double x = c == 0 ? left : left + first + (c - 1) * cell;
      page.rules.push_back(PlacedRule{x - thin / 2, table_top, thin, 2 * row});
    }
  }

  void RunningHeader(PlannedPage& page) const {
    const TextMetrics m = measure_.Measure(TextRole::kText, kRunningSize, "Hg");
    const double baseline = kTopMargin + m.ascent;
    const std::string left = sheet_.title;
    const std::string right =
        KeyPrefix() + Format(N_("Sheet %d"), {std::to_string(sheet_.sheet_number)});
    page.texts.push_back(
        PlacedText{ContentLeft(), baseline, kRunningSize, TextRole::kText, left, kHeaderArtifact});
    const double right_width = Width(TextRole::kText, kRunningSize, right);
    page.texts.push_back(PlacedText{ContentLeft() + ContentWidth() - right_width, baseline,
                                    kRunningSize, TextRole::kText, right, kHeaderArtifact});
    page.rules.push_back(
        PlacedRule{ContentLeft(), baseline + m.descent + 4, ContentWidth(), kRuleWidth});
  }

  void Foot(PlannedPage& page, int number) const {
    const std::string text =
        Format(N_("Page %1$d of %2$d"), {std::to_string(number), std::to_string(page_count_)});
    const double width = Width(TextRole::kText, kFootSize, text);
    page.texts.push_back(PlacedText{(size_.width - width) / 2, size_.height - kFootBaseline,
                                    kFootSize, TextRole::kText, text, kFooterArtifact});
  }

  void LayOutCells() {
    const double label_width =
        Width(TextRole::kBold, kLabelSize, std::to_string(sheet_.count) + ".");
    label_column_ = label_width + 6;
    double widest = 0;
    for (const MathProblem& problem : sheet_.problems) {
      Cell cell;
      cell.number = problem.number;
      cell.problem = LayOut(ProblemMath(problem, sheet_.language), kMathSize, measure_);
      cell.answer = LayOut(problem.choices.empty() ? AnswerMath(problem.answer, sheet_.language)
                                                   : KeyChoiceMath(problem, sheet_.language),
                           kMathSize, measure_);
      if (problem.equations.size() > 1) {
        for (const PlacedText& text : cell.problem.texts) {
          cell.problem_label_offset = std::min(cell.problem_label_offset, text.baseline);
        }
      }
      widest = std::max({widest, cell.problem.width, cell.answer.width});
      cells_.push_back(std::move(cell));
    }
    // As many columns as the kind allows and the widest item fits.
    columns_ = MostColumns(sheet_);
    while (columns_ > 1 && label_column_ + widest + 12 > ContentWidth() / columns_) --columns_;
    const double room = ContentWidth() / columns_ - label_column_ - 12;
    for (size_t i = 0; i < cells_.size(); ++i) {
      cells_[i].figure = KeyFigure(sheet_.problems[i], room, measure_, sheet_.language);
      if (!sheet_.problems[i].choices.empty()) {
        cells_[i].choices =
            vordane::ChoicesBlock(sheet_.problems[i].choices, room, measure_, sheet_.language);
      }
    }
  }

  // The worked steps of each problem, laid out for the key with steps,
  // and that key's columns: as many as the widest answer and the widest
  // line of equations allow. The last step, the answer written just above
  // it, is left out. A problem's steps stand as equations with their words
  // beside them where every line fits the column, else each step's words
  // (wrapped to the column) above its equations.
  void LayOutSteps() {
    std::vector<std::vector<Step>> all_steps;
    // Each step's words, as the sheet's language writes them.
    std::vector<std::vector<std::string>> all_words;
    std::vector<std::vector<MathLayout>> equations;
    double widest = 0;
    for (size_t i = 0; i < cells_.size(); ++i) {
      std::vector<Step> steps = SheetSteps(sheet_, sheet_.problems[i]);
      if (!steps.empty() && !steps.back().has_words()) steps.pop_back();
      std::vector<MathLayout> lines;
      std::vector<std::string> words;
      for (const Step& step : steps) {
        lines.push_back(LayOut(StepEquationsMath(step, sheet_.language), kStepMathSize, measure_));
        words.push_back(step.has_words() ? WordsText(step.words, sheet_.language) : "");
        widest = std::max(widest, lines.back().width);
      }
      widest = std::max(widest, cells_[i].answer.width);
      if (cells_[i].figure) widest = std::max(widest, cells_[i].figure->width);
      all_steps.push_back(std::move(steps));
      all_words.push_back(std::move(words));
      equations.push_back(std::move(lines));
    }
    key_columns_ = MostColumns(sheet_);
    while (key_columns_ > 1 && label_column_ + widest + 12 > ContentWidth() / key_columns_) {
      --key_columns_;
    }
    const double room = ContentWidth() / key_columns_ - label_column_ - 12;
    const TextMetrics words = measure_.Measure(TextRole::kText, kStepWordsSize, "Hg");
    for (size_t i = 0; i < cells_.size(); ++i) {
      const std::vector<Step>& steps = all_steps[i];
      const std::vector<std::string>& step_words = all_words[i];
      double equations_width = 0;
      double words_width = 0;
      for (size_t s = 0; s < steps.size(); ++s) {
        equations_width = std::max(equations_width, equations[i][s].width);
        words_width = std::max(words_width, Width(TextRole::kText, kStepWordsSize, step_words[s]));
      }
      const double words_x = equations_width + kStepWordsGap;
      const bool beside = words_x + words_width <= room;
      MathLayout& block = cells_[i].steps;
      cells_[i].step_list = steps;
      double y = 0;
      for (size_t s = 0; s < steps.size(); ++s) {
        if (s > 0) y += kStepGap;
        MathLayout& line = equations[i][s];
        const int words_tag = static_cast<int>(2 * s);
        line.SetTag(words_tag + 1);
        if (beside) {
          const double ascent = std::max(line.ascent, words.ascent);
          const double height = ascent + std::max(line.descent, words.descent);
          if (!step_words[s].empty()) {
            block.texts.push_back(PlacedText{words_x, y + ascent, kStepWordsSize, TextRole::kText,
                                             step_words[s], words_tag});
            block.width = words_x + words_width;
          }
          block.width = std::max(block.width, line.width);
          block.Add(std::move(line), 0, y + ascent);
          y += height;
          continue;
        }
        for (const std::string& text : Wrapped(step_words[s], room)) {
          block.texts.push_back(
              PlacedText{0, y + words.ascent, kStepWordsSize, TextRole::kText, text, words_tag});
          block.width = std::max(block.width, Width(TextRole::kText, kStepWordsSize, text));
          y += words.ascent + words.descent;
        }
        block.width = std::max(block.width, line.width);
        const double ascent = line.ascent;
        const double height = line.height();
        block.Add(std::move(line), 0, y + ascent);
        y += height;
      }
      block.ascent = 0;
      block.descent = y;
    }
  }

  // `text` broken at spaces into lines no wider than `width` (a word
  // wider than that has a line of its own).
  std::vector<std::string> Wrapped(const std::string& text, double width) const {
    std::vector<std::string> lines;
    std::string line;
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find(' ', start);
      if (end == std::string::npos) end = text.size();
      const std::string word = text.substr(start, end - start);
      start = end + 1;
      if (word.empty()) continue;
      const std::string longer = line.empty() ? word : line + " " + word;
      if (!line.empty() && Width(TextRole::kText, kStepWordsSize, longer) > width) {
        lines.push_back(line);
        line = word;
      } else {
        line = longer;
      }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
  }

  // Places the cells in rows of the grid's columns, a row never split
  // across pages: on the worksheet's grid each row is its problems (or
  // answers) and their work space; on the key with steps, its answers and
  // their steps.
  void PlaceRows(Grid& grid, bool with_steps) {
    grid.columns = with_steps ? key_columns_ : columns_;
    grid.places.assign(cells_.size(), Place{});
    const double column_width = ContentWidth() / grid.columns;
    const double bottom = size_.height - kBottomSpace;
    int page = 0;
    double y = kTopMargin + FirstHeaderHeight();
    for (size_t first = 0; first < cells_.size(); first += static_cast<size_t>(grid.columns)) {
      const size_t end = std::min(cells_.size(), first + static_cast<size_t>(grid.columns));
      double ascent = 0;
      double descent = 0;
      double figures = 0;
      for (size_t i = first; i < end; ++i) {
        const Cell& cell = cells_[i];
        if (with_steps) {
          ascent = std::max(ascent, cell.answer.ascent);
          descent = std::max(
              descent, cell.answer.descent + FigureBlock(cell) + kStepsTop + cell.steps.height());
        } else {
          ascent = std::max({ascent, cell.problem.ascent, cell.answer.ascent});
          descent =
              std::max({descent, cell.problem.descent + ChoicesRoom(cell), cell.answer.descent});
          // The key's figure fits the row too, with its work space.
          figures = std::max(figures, cell.answer.descent + FigureBlock(cell));
        }
      }
      const double height =
          ascent + std::max(descent + (with_steps ? 0 : WorkSpace(sheet_)), figures + kStepGap);
      if (y + height > bottom && y > PageTop(page) + 1) {
        ++page;
        y = PageTop(page);
      }
      for (size_t i = first; i < end; ++i) {
        Place& place = grid.places[i];
        place.page = page;
        place.x = ContentLeft() + static_cast<double>(i - first) * column_width;
        place.top = y;
        place.ascent = ascent;
      }
      y += height + kRowGap;
    }
    grid.page_count = page + 1;
    grid.end = y;
  }

  // The answer grid after the worksheet's last row when it all fits there
  // (and no page of its own is asked for), else from the top of a new
  // page, on as many pages as it takes; the last page it is on.
  int PlanAnswerGrid(const Grid& grid, std::vector<After>& after) const {
    const double bottom = size_.height - kBottomSpace;
    int page = grid.page_count - 1;
    double top = grid.end + kAfterGap - kRowGap;
    const size_t count = sheet_.problems.size();
    const AnswerGridShape here = AnswerGridFitting(sheet_, ContentWidth(), bottom - top, measure_);
    const bool fits_here =
        static_cast<size_t>(here.columns) * static_cast<size_t>(here.rows) >= count;
    if (sheet_.answer_grid_page || !fits_here) {
      ++page;
      top = PageTop(page);
    }
    size_t first = 0;
    while (first < count) {
      const AnswerGridShape shape =
          AnswerGridFitting(sheet_, ContentWidth(), bottom - top, measure_);
      const size_t fits = static_cast<size_t>(shape.columns) * static_cast<size_t>(shape.rows);
      const size_t part = std::min(fits, count - first);
      if (part == 0) {
        ++page;
        top = PageTop(page);
        continue;
      }
      after.push_back(After{page, top,
                            AnswerGridPart(sheet_, first, part, shape, first == 0, measure_), true,
                            first, part});
      first += part;
      if (first < count) {
        ++page;
        top = PageTop(page);
      }
    }
    return page;
  }

  // The key's table of the wrong choices after its last row, line by line,
  // on to new pages as it takes; the last page it is on.
  int PlanMistakeTable(const Grid& grid, std::vector<After>& after) const {
    const double bottom = size_.height - kBottomSpace;
    int page = grid.page_count - 1;
    double top = grid.end + kAfterGap - kRowGap;
    for (MathLayout& line : MistakeTableLines(sheet_, ContentWidth(), measure_)) {
      if (top + line.height() > bottom) {
        ++page;
        top = PageTop(page);
      }
      const double height = line.height();
      after.push_back(After{page, top, std::move(line), false, 0, 0});
      top += height;
    }
    return page;
  }

  // The structure of what follows the problems, in reading order: the
  // grid's title, directions and name line as paragraphs, then a table of
  // a row per problem, its number heading its row and a cell per letter
  // (the circles are drawing); each line of the key's table a paragraph.
  // The parts' own tags (AnswerGridTags, the lines' 0) become elements.
  void TagAfter(std::vector<After>& after) {
    int table = kTopTag;
    for (After& part : after) {
      if (!part.grid) {
        part.layout.MapTags({Tag(TagRole::kP, sect_)});
        continue;
      }
      std::vector<int> elements(AnswerGridTagCount(sheet_, part.first + part.count), kTopTag);
      if (part.first == 0) {
        // The title, the directions and (on a page of its own) the name.
        const size_t heads =
            sheet_.answer_grid_page ? kAnswerGridHeadTags : kAnswerGridHeadTags - 1;
        for (size_t i = 0; i < heads; ++i) elements[i] = Tag(TagRole::kP, sect_);
        table = Tag(TagRole::kTable, sect_);
      }
      for (size_t k = part.first; k < part.first + part.count; ++k) {
        const int row = Tag(TagRole::kTR, table);
        const size_t at = AnswerGridRowTag(sheet_, k);
        elements[at] = Tag(TagRole::kTH, row, {}, {}, HeaderScope::kRow);
        for (size_t i = 0; i < sheet_.problems[k].choices.size(); ++i) {
          elements[at + 1 + i] = Tag(TagRole::kTD, row);
        }
      }
      part.layout.MapTags(elements);
    }
  }

  double PageTop(int page) const {
    return kTopMargin + (page == 0 ? FirstHeaderHeight() : RunningHeaderHeight());
  }

  const SheetModel& sheet_;
  SheetDocument document_ = SheetDocument::kWorksheet;
  // The structure of the document being planned, and its section.
  std::vector<DocumentTag>* tags_ = nullptr;
  int sect_ = kTopTag;
  PaperSize size_;
  const TextMeasure& measure_;
  const bool key_steps_;
  std::vector<Cell> cells_;
  Grid sheet_grid_;
  Grid key_grid_;
  int columns_ = 2;
  int key_columns_ = 1;
  double label_column_ = 0;
  int page_count_ = 1;
};

}  // namespace

PlannedDocument PlanSheetDocument(const SheetModel& sheet, SheetDocument document, Paper paper,
                                  const TextMeasure& measure, bool key_steps) {
  return Planner(sheet, paper, measure, key_steps && document == SheetDocument::kKey)
      .Plan(document);
}

PlannedSheet PlanSheet(const SheetModel& sheet, Paper paper, const TextMeasure& measure,
                       bool key_steps) {
  Planner planner(sheet, paper, measure, key_steps);
  PlannedSheet planned;
  planned.worksheet = planner.Plan(SheetDocument::kWorksheet);
  planned.key = planner.Plan(SheetDocument::kKey);
  return planned;
}

}  // namespace vordane
