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
// The key sets each problem beside its answer, packed: a little smaller
// than the worksheet, still well above 10 pt.
constexpr double kKeyMathSize = 12;
constexpr double kKeyAnswerGap = 18;  // between a problem and its answer beside it
constexpr double kKeyUnderGap = 4;    // between a problem and its answer under it
constexpr double kKeyCellGap = 9;     // between one problem of the key and the next below
constexpr int kMostKeyColumns = 4;
// A worked step in the key: its words, then its equations.
constexpr double kStepWordsSize = 9;
constexpr double kStepMathSize = 11;
constexpr double kStepsTop = 7;       // from the answer's descent to the first step
constexpr double kStepGap = 3;        // between one step's lines and the next step
constexpr double kStepWordsGap = 14;  // between the equations and the words beside them

// The key's grade table: its type, and its rows' height.
constexpr double kGradeSize = 10;
constexpr double kGradeRow = 16;

constexpr double kRuleWidth = 0.6;
constexpr double kFieldRuleWidth = 0.5;
// The room for the Name / Date / Period line, or the key's grade table, so
// that the worksheet's and the key's first pages share their grid.
constexpr double kFieldsBlock = 40;
constexpr double kRowGap = 14;     // between one row's work space and the next row (a problem
                                   // and its steps and the next, on a key with steps)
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
  Planner(const SheetModel& sheet, Paper paper, const TextMeasure& measure, bool key_steps,
          const PrintSize& print)
      : sheet_(sheet),
        size_(SizeOf(paper)),
        measure_(measure),
        key_steps_(key_steps),
        print_(print) {
    LayOutCells();
    PlaceRows(sheet_grid_);
    LayOutKey();
    FlowKey();
  }

  // The pages of one document.
  PlannedDocument Plan(SheetDocument document) {
    document_ = document;
    const Language& language = sheet_.language;
    const bool key = document == SheetDocument::kKey;
    const Grid& grid = key ? key_grid_ : sheet_grid_;
    // A multiple-choice worksheet ends with its answer grid, its key with
    // the table of what the wrong letters stand for.
    std::vector<After> after;
    int last_page = grid.page_count - 1;
    if (sheet_.choices > 0) {
      last_page = key ? PlanMistakeTable(grid, after) : PlanAnswerGrid(grid, after);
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
      const MathProblem& problem = sheet_.problems[i];
      const int item = Tag(TagRole::kLI, list);
      const int label_tag = Tag(TagRole::kLbl, item);
      const int body = Tag(TagRole::kLBody, item);
      const std::string label = std::to_string(cell.number) + ".";
      const double label_width = Width(TextRole::kBold, LabelSize(), label);
      const int problem_formula =
          Tag(TagRole::kFormula, body, SpokenText(problem, language), PlainText(problem, language));
      if (key) {
        // The problem, then its answer (a multiple-choice key's leads with
        // its letter), then each step a paragraph: its words, then its
        // equations.
        const std::string letter = problem.choices.empty() ? "" : RightLabel(problem) + ". ";
        std::vector<int> head = {
            problem_formula,
            Tag(TagRole::kFormula, body, letter + SpokenText(problem.answer, language),
                letter + PlainText(problem.answer, language))};
        const KeyCell& key_cell = key_cells_[i];
        for (size_t k = 0; k < key_cell.pieces.size(); ++k) {
          const Spot& spot = key_cell.spots[k];
          PlannedPage& page = pages[static_cast<size_t>(spot.page)];
          MathLayout piece = key_cell.pieces[k].layout;
          if (k == 0) {
            piece.MapTags(head);
            page.texts.push_back(PlacedText{spot.x - 6 - label_width,
                                            spot.top + key_cell.label_baseline, LabelSize(),
                                            TextRole::kBold, label, label_tag});
          } else {
            const Step& step = key_cell.steps[k - 1];
            const int paragraph = Tag(TagRole::kP, body);
            piece.MapTags({step.has_words() ? Tag(TagRole::kSpan, paragraph) : paragraph,
                           Tag(TagRole::kFormula, paragraph, SpokenText(step, language),
                               EquationsText(step, language))});
          }
          page.Add(std::move(piece), spot.x, spot.top);
        }
        continue;
      }
      const Place& place = grid.places[i];
      PlannedPage& page = pages[static_cast<size_t>(place.page)];
      MathLayout math = cell.problem;
      math.SetTag(problem_formula);
      // The label ends a fixed distance before the mathematics, and its
      // baseline is the math's baseline (for a system, the axis line).
      const double math_x = place.x + label_column_;
      const double baseline = place.top + place.ascent;
      page.texts.push_back(PlacedText{math_x - 6 - label_width,
                                      baseline + cell.problem_label_offset, LabelSize(),
                                      TextRole::kBold, label, label_tag});
      page.Add(std::move(math), math_x, baseline);
      if (cell.choices) {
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
        page.Add(std::move(block), math_x, baseline + cell.problem.descent + L(kChoicesGap));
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
  // A problem on the worksheet.
  struct Cell {
    int number = 0;
    MathLayout problem;
    // The answer and the key's drawing under it (a number line, a grid,
    // from its top) at the worksheet's size: the worksheet's rows keep
    // room for them, as they always have.
    MathLayout answer;
    std::optional<MathLayout> figure;
    // The label's baseline from the problem's: a system's label stands on
    // its first equation.
    double problem_label_offset = 0;
    // A multiple-choice problem's choices under it on the worksheet, from
    // their top.
    std::optional<MathLayout> choices;
  };

  // A part of a problem on the key that is never split, laid out from its
  // top (ascent 0, its height as descent): the problem with its answer
  // and figure (tagged 0 and 1), or one worked step (its words tagged 0,
  // its equations 1).
  struct KeyPiece {
    MathLayout layout;
    double gap = 0;  // above it, from the piece before it in its problem
  };
  // Where a piece stands: its page, and the left end of its mathematics
  // and its top.
  struct Spot {
    int page = 0;
    double x = 0;
    double top = 0;
  };
  // A problem on the key: its pieces, kept in one column when they fit
  // one, and where each stands.
  struct KeyCell {
    std::vector<KeyPiece> pieces;
    std::vector<Step> steps;    // the steps pieces 1 on show
    double label_baseline = 0;  // in piece 0, from its top
    std::vector<Spot> spots;
  };

  // The room a cell's choices take under its problem.
  double ChoicesRoom(const Cell& cell) const {
    return cell.choices ? L(kChoicesGap) + cell.choices->height() : 0;
  }
  // The room a cell's figure takes under its answer on the worksheet's
  // grid.
  double FigureBlock(const Cell& cell) const {
    return cell.figure ? L(kFigureGap) + cell.figure->height() : 0;
  }
  // Where a cell stands on the worksheet.
  struct Place {
    int page = 0;
    double x = 0;
    double top = 0;
    double ascent = 0;  // the row's
  };
  // The worksheet's rows, or the key's columns: what follows the problems
  // goes after `end` on the last page.
  struct Grid {
    std::vector<Place> places;
    int columns = 1;
    int page_count = 1;
    double end = 0;  // on the last page, below the last row (a row gap included)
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

  // A type size and a length of the regular print, as printed.
  double S(double size) const { return print_.Type(size); }
  double L(double length) const { return print_.Length(length); }
  double LabelSize() const { return S(kLabelSize); }
  // Between one problem of the key and the next under it.
  double CellGap() const { return L(key_steps_ ? kRowGap : kKeyCellGap); }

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
  // No problem reaches lower than this, nor touches the page number.
  double Bottom() const {
    const double foot = measure_.Measure(TextRole::kText, S(kFootSize), "Hg").ascent;
    return size_.height - std::max(kBottomSpace, kFootBaseline + foot + L(8));
  }

  double Width(TextRole role, double size, const std::string& text) const {
    return measure_.Measure(role, size, text).width;
  }

  double LineHeight(TextRole role, double size) const {
    const TextMetrics m = measure_.Measure(role, size, "Hg");
    return m.ascent + m.descent;
  }

  // `text` as the lines a heading line takes: one line, made smaller where
  // it would not fit between the margins; in large print, broken at
  // spaces (and a word wider than the page within it) into lines that
  // fit, none smaller.
  struct TextLines {
    std::vector<std::string> lines;
    double size = 0;
    double pitch = 0;  // from one baseline to the next
  };
  TextLines LinesOf(TextRole role, double size, const std::string& text) const {
    TextLines result{{text}, size, 0};
    const double width = Width(role, size, text);
    if (!print_.large()) {
      if (width > ContentWidth()) result.size = size * ContentWidth() / width * 0.99;
    } else {
      result.lines = Wrapped(text, ContentWidth(), role, size);
      if (result.lines.empty()) result.lines.push_back("");
    }
    result.pitch = print_.LinePitch(result.size, LineHeight(role, result.size));
    return result;
  }
  double LinesHeight(const TextLines& lines, TextRole role) const {
    return LineHeight(role, lines.size) + static_cast<double>(lines.lines.size() - 1) * lines.pitch;
  }
  double BlockHeight(TextRole role, double size, const std::string& text) const {
    return LinesHeight(LinesOf(role, size, text), role);
  }

  // Lines of text centred on the page from `top`.
  void Centred(PlannedPage& page, TextRole role, double size, const std::string& text, double top,
               int tag) const {
    const TextLines lines = LinesOf(role, size, text);
    double baseline = top + measure_.Measure(role, lines.size, "Hg").ascent;
    for (const std::string& line : lines.lines) {
      const double width = Width(role, lines.size, line);
      const double x = std::max(ContentLeft(), (size_.width - width) / 2);
      page.texts.push_back(PlacedText{x, baseline, lines.size, role, line, tag});
      baseline += lines.pitch;
    }
  }

  std::string Text(Message message) const { return sheet_.language.Text(message); }
  std::string Format(Message message, std::initializer_list<std::string_view> arguments) const {
    return sheet_.language.Format(message, arguments);
  }

  // "Answer Key · " on the key's lines, else nothing.
  std::string KeyPrefix(SheetDocument document) const {
    return document == SheetDocument::kKey ? Text(N_("Answer Key")) + kMiddleDot : std::string();
  }

  std::string SheetLine(SheetDocument document) const {
    return vordane::SheetLine(sheet_, document == SheetDocument::kKey);
  }

  // The room the Name / Date / Period line, or the key's grade table,
  // takes.
  double FieldsBlock() const {
    return std::max(L(kFieldsBlock), 2 * kGradeRow * GradeTableScale() + L(8));
  }
  double GradeTableScale() const { return print_.DrawingScale(kGradeSize); }

  // The first page's header block of `document`.
  double FirstHeaderHeight(SheetDocument document) const {
    return (sheet_.heading.empty()
                ? LineHeight(TextRole::kText, S(kHeadingSize))
                : BlockHeight(TextRole::kText, S(kHeadingSize), sheet_.heading)) +
           L(4) + BlockHeight(TextRole::kBold, S(kTitleSize), sheet_.title) + L(2) +
           BlockHeight(TextRole::kText, S(kLineSize), SheetLine(document)) + L(8) + FieldsBlock() +
           L(6) + kRuleWidth + L(16) + DirectionsHeight();
  }

  // The directions' line under the header's rule (the same room on the
  // key); none for a sheet without them.
  double DirectionsHeight() const {
    return sheet_.directions.empty()
               ? 0
               : BlockHeight(TextRole::kText, S(kLineSize), sheet_.directions) + L(6);
  }

  // The running header: the title at the left, the sheet at the right (in
  // large print under it where both do not fit one line).
  bool RunningOnTwoLines(SheetDocument document) const {
    const std::string right =
        KeyPrefix(document) + Format(N_("Sheet %d"), {std::to_string(sheet_.sheet_number)});
    return Width(TextRole::kText, S(kRunningSize), sheet_.title) + L(18) +
               Width(TextRole::kText, S(kRunningSize), right) >
           ContentWidth();
  }
  double RunningHeaderHeight(SheetDocument document) const {
    const double line = LineHeight(TextRole::kText, S(kRunningSize));
    const double two = RunningOnTwoLines(document) ? print_.LinePitch(S(kRunningSize), line) : 0;
    return line + two + L(4) + L(18);
  }

  void FirstHeader(PlannedPage& page) {
    double y = kTopMargin;
    const double heading_size = S(kHeadingSize);
    if (!sheet_.heading.empty()) {
      Centred(page, TextRole::kText, heading_size, sheet_.heading, y, Tag(TagRole::kP, sect_));
      y += BlockHeight(TextRole::kText, heading_size, sheet_.heading);
    } else {
      y += LineHeight(TextRole::kText, heading_size);
    }
    y += L(4);
    Centred(page, TextRole::kBold, S(kTitleSize), sheet_.title, y, Tag(TagRole::kH1, sect_));
    y += BlockHeight(TextRole::kBold, S(kTitleSize), sheet_.title) + L(2);
    const std::string sheet_line = SheetLine(document_);
    Centred(page, TextRole::kText, S(kLineSize), sheet_line, y, Tag(TagRole::kP, sect_));
    y += BlockHeight(TextRole::kText, S(kLineSize), sheet_line) + L(8);
    if (document_ == SheetDocument::kKey) {
      GradeTable(page, y);
    } else {
      Fields(page, y);
    }
    y += FieldsBlock() + L(6);
    page.rules.push_back(PlacedRule{ContentLeft(), y, ContentWidth(), kRuleWidth});
    if (!sheet_.directions.empty() && document_ == SheetDocument::kWorksheet) {
      const TextLines lines = LinesOf(TextRole::kText, S(kLineSize), sheet_.directions);
      double baseline =
          y + kRuleWidth + L(10) + measure_.Measure(TextRole::kText, lines.size, "Hg").ascent;
      for (const std::string& line : lines.lines) {
        page.texts.push_back(
            PlacedText{ContentLeft(), baseline, lines.size, TextRole::kText, line});
        baseline += lines.pitch;
      }
    }
  }

  // Name, Date and Period, each with a line to write on: one paragraph of
  // their labels, the lines decoration.
  void Fields(PlannedPage& page, double top) {
    const int labels = Tag(TagRole::kP, sect_);
    const double baseline = top + FieldsBlock() - L(10);
    const double size = S(kLineSize);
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
    for (const Field& f : fields) label_widths += Width(TextRole::kText, size, f.label) + 6;
    const double gaps = 18 * 2;
    const double lines = ContentWidth() - label_widths - gaps;
    double x = ContentLeft();
    for (const Field& f : fields) {
      page.texts.push_back(PlacedText{x, baseline, size, TextRole::kText, f.label, labels});
      x += Width(TextRole::kText, size, f.label) + 6;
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
    const double g = GradeTableScale();
    const double size = kGradeSize * g;
    const double first =
        std::max(Width(TextRole::kText, size, head), Width(TextRole::kText, size, counts)) + 12 * g;
    const double cell = 36 * g;
    const double width = first + 4 * cell;
    const double row = kGradeRow * g;
    const double left = (size_.width - width) / 2;
    const double table_top = top + (FieldsBlock() - 2 * row) / 2;
    const TextMetrics m = measure_.Measure(TextRole::kText, size, "0");
    const auto text_at = [&](TextRole role, const std::string& text, double x, double width_here,
                             int r, bool centred, int tag) {
      const double w = Width(role, size, text);
      const double tx = centred ? x + (width_here - w) / 2 : x + 6 * g;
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
    const double size = S(kRunningSize);
    const TextMetrics m = measure_.Measure(TextRole::kText, size, "Hg");
    double baseline = kTopMargin + m.ascent;
    const std::string left = sheet_.title;
    const std::string right =
        KeyPrefix(document_) + Format(N_("Sheet %d"), {std::to_string(sheet_.sheet_number)});
    page.texts.push_back(
        PlacedText{ContentLeft(), baseline, size, TextRole::kText, left, kHeaderArtifact});
    if (RunningOnTwoLines(document_)) baseline += print_.LinePitch(size, m.ascent + m.descent);
    const double right_width = Width(TextRole::kText, size, right);
    page.texts.push_back(PlacedText{ContentLeft() + ContentWidth() - right_width, baseline, size,
                                    TextRole::kText, right, kHeaderArtifact});
    page.rules.push_back(
        PlacedRule{ContentLeft(), baseline + m.descent + L(4), ContentWidth(), kRuleWidth});
  }

  void Foot(PlannedPage& page, int number) const {
    const std::string text =
        Format(N_("Page %1$d of %2$d"), {std::to_string(number), std::to_string(page_count_)});
    const double width = Width(TextRole::kText, S(kFootSize), text);
    page.texts.push_back(PlacedText{(size_.width - width) / 2, size_.height - kFootBaseline,
                                    S(kFootSize), TextRole::kText, text, kFooterArtifact});
  }

  // The label's baseline from a problem's: a system's label stands on its
  // first equation.
  static double LabelOffset(const MathProblem& problem, const MathLayout& layout) {
    double offset = 0;
    if (problem.equations.size() > 1) {
      for (const PlacedText& text : layout.texts) offset = std::min(offset, text.baseline);
    }
    return offset;
  }

  // The answer of `problem` as the key sets it (a multiple-choice key's
  // with its letter) at `size`.
  MathLayout AnswerLayout(const MathProblem& problem, double size) const {
    return LayOut(problem.choices.empty() ? AnswerMath(problem.answer, sheet_.language)
                                          : KeyChoiceMath(problem, sheet_.language),
                  size, measure_, print_);
  }

  void LayOutCells() {
    const double label_width =
        Width(TextRole::kBold, LabelSize(), std::to_string(sheet_.count) + ".");
    label_column_ = label_width + 6;
    double widest = 0;
    for (const MathProblem& problem : sheet_.problems) {
      Cell cell;
      cell.number = problem.number;
      cell.problem = LayOut(ProblemMath(problem, sheet_.language), S(kMathSize), measure_, print_);
      cell.answer = AnswerLayout(problem, S(kMathSize));
      cell.problem_label_offset = LabelOffset(problem, cell.problem);
      widest = std::max({widest, cell.problem.width, cell.answer.width});
      cells_.push_back(std::move(cell));
    }
    // As many columns as the kind allows and the widest item fits.
    columns_ = MostColumns(sheet_);
    while (columns_ > 1 && label_column_ + widest + L(12) > ContentWidth() / columns_) {
      --columns_;
    }
    const double room = ContentWidth() / columns_ - label_column_ - L(12);
    for (size_t i = 0; i < cells_.size(); ++i) {
      cells_[i].figure = KeyFigure(sheet_.problems[i], room, measure_, sheet_.language, print_);
      if (!sheet_.problems[i].choices.empty()) {
        cells_[i].choices = vordane::ChoicesBlock(sheet_.problems[i].choices, room, measure_,
                                                  sheet_.language, print_);
      }
    }
  }

  // The key's pieces and its columns. Each problem heads its cell with
  // its answer beside it (in a column of its own, so that the answers of
  // a column line up), or under it where both do not fit the column; its
  // figure under them; on a key with steps its worked steps under that.
  // The columns are as many as give the fewest lines of cells, none
  // narrower than its widest piece. A problem's steps stand as equations
  // with their words beside them where every line fits the column, else
  // each step's words (wrapped to the column) above its equations. The
  // last step, the answer written just above it, is left out.
  void LayOutKey() {
    const double size = S(kKeyMathSize);
    std::vector<MathLayout> problems;
    std::vector<MathLayout> answers;
    std::vector<std::optional<MathLayout>> figures;
    std::vector<std::vector<Step>> all_steps;
    std::vector<std::vector<MathLayout>> equations;
    std::vector<std::vector<std::string>> all_words;
    double widest_problem = 0;
    double widest_answer = 0;
    double widest_other = 0;  // a figure, a line of steps
    for (const MathProblem& problem : sheet_.problems) {
      problems.push_back(LayOut(ProblemMath(problem, sheet_.language), size, measure_, print_));
      answers.push_back(AnswerLayout(problem, size));
      widest_problem = std::max(widest_problem, problems.back().width);
      widest_answer = std::max(widest_answer, answers.back().width);
      // A figure as wide as it likes: in large print its labels need it.
      figures.push_back(KeyFigure(problem, ContentWidth(), measure_, sheet_.language, print_));
      if (figures.back() && print_.large()) {
        widest_other = std::max(widest_other, figures.back()->width);
      }
      std::vector<Step> steps;
      std::vector<MathLayout> lines;
      std::vector<std::string> words;
      if (key_steps_) {
        steps = SheetSteps(sheet_, problem);
        if (!steps.empty() && !steps.back().has_words()) steps.pop_back();
        for (const Step& step : steps) {
          lines.push_back(
              LayOut(StepEquationsMath(step, sheet_.language), S(kStepMathSize), measure_, print_));
          words.push_back(step.has_words() ? WordsText(step.words, sheet_.language) : "");
          widest_other = std::max(widest_other, lines.back().width);
        }
      }
      all_steps.push_back(std::move(steps));
      equations.push_back(std::move(lines));
      all_words.push_back(std::move(words));
    }
    const double gap = L(kKeyAnswerGap);
    const auto room_for = [&](int columns) {
      return ContentWidth() / columns - label_column_ - L(12);
    };
    // The answers' column within a cell, where every answer fits beside
    // its problem; else each answer beside its problem where it fits.
    const auto answer_column = [&](double room) -> std::optional<double> {
      if (widest_problem + gap + widest_answer <= room) return widest_problem + gap;
      return std::nullopt;
    };
    const auto head_height = [&](size_t i, double room) {
      const std::optional<double> column = answer_column(room);
      const MathLayout& p = problems[i];
      const MathLayout& a = answers[i];
      if (column || p.width + gap + a.width <= room) {
        return std::max(p.ascent, a.ascent) + std::max(p.descent, a.descent);
      }
      return p.height() + L(kKeyUnderGap) + a.height();
    };
    const TextMetrics words = measure_.Measure(TextRole::kText, S(kStepWordsSize), "Hg");
    const double words_pitch = print_.LinePitch(S(kStepWordsSize), words.ascent + words.descent);
    // Where a problem's step words stand beside its equations in `room`.
    const auto words_beside = [&](size_t i, double room) {
      double equations_width = 0;
      double words_width = 0;
      for (size_t s = 0; s < all_steps[i].size(); ++s) {
        equations_width = std::max(equations_width, equations[i][s].width);
        words_width =
            std::max(words_width, Width(TextRole::kText, S(kStepWordsSize), all_words[i][s]));
      }
      return equations_width + L(kStepWordsGap) + words_width <= room;
    };
    const auto step_height = [&](size_t i, size_t s, bool beside, double room) {
      const MathLayout& line = equations[i][s];
      if (beside)
        return std::max(line.ascent, words.ascent) + std::max(line.descent, words.descent);
      const size_t lines =
          Wrapped(all_words[i][s], room, TextRole::kText, S(kStepWordsSize)).size();
      return static_cast<double>(lines) * words_pitch + line.height();
    };
    // The columns: the fewest lines of cells in all; a tie to the fewer.
    key_columns_ = 1;
    double best = 0;
    for (int columns = 1; columns <= kMostKeyColumns; ++columns) {
      const double room = room_for(columns);
      if (columns > 1 && std::max({widest_problem, widest_answer, widest_other}) > room) break;
      double total = 0;
      for (size_t i = 0; i < problems.size(); ++i) {
        total += head_height(i, room) + CellGap();
        if (figures[i]) total += L(kFigureGap) + figures[i]->height();
        const bool beside = words_beside(i, room);
        for (size_t s = 0; s < all_steps[i].size(); ++s) {
          total += L(kStepGap) + step_height(i, s, beside, room);
        }
      }
      const double lines = total / columns;
      if (columns == 1 || lines < best - 1) {
        best = lines;
        key_columns_ = columns;
      }
    }
    const double room = room_for(key_columns_);
    const std::optional<double> column = answer_column(room);
    for (size_t i = 0; i < problems.size(); ++i) {
      const MathProblem& problem = sheet_.problems[i];
      KeyCell cell;
      // The problem (tagged 0) and its answer (1), beside it or under it.
      MathLayout head;
      MathLayout p = problems[i];
      MathLayout a = answers[i];
      p.SetTag(0);
      a.SetTag(1);
      const double label_offset = LabelOffset(problem, p);
      double y = 0;
      if (column || p.width + gap + a.width <= room) {
        const double x = column ? *column : p.width + gap;
        const double ascent = std::max(p.ascent, a.ascent);
        head.width = x + a.width;
        cell.label_baseline = ascent + label_offset;
        y = ascent + std::max(p.descent, a.descent);
        head.Add(std::move(p), 0, ascent);
        head.Add(std::move(a), x, ascent);
      } else {
        head.width = std::max(p.width, a.width);
        cell.label_baseline = p.ascent + label_offset;
        const double under = p.height() + L(kKeyUnderGap);
        head.Add(std::move(p), 0, cell.label_baseline - label_offset);
        y = under + a.height();
        head.Add(std::move(a), 0, under + a.ascent);
      }
      // A figure (a number line, a graph) is drawing: decoration.
      std::optional<MathLayout> figure =
          KeyFigure(problem, room, measure_, sheet_.language, print_);
      if (figure) {
        y += L(kFigureGap);
        head.width = std::max(head.width, figure->width);
        const double height = figure->height();
        head.Add(std::move(*figure), 0, y);
        y += height;
      }
      head.ascent = 0;
      head.descent = y;
      cell.pieces.push_back(KeyPiece{std::move(head), 0});
      // Each step: its words (tagged 0), then its equations (1).
      const std::vector<Step>& steps = all_steps[i];
      const std::vector<std::string>& step_words = all_words[i];
      double equations_width = 0;
      double words_width = 0;
      for (size_t s = 0; s < steps.size(); ++s) {
        equations_width = std::max(equations_width, equations[i][s].width);
        words_width =
            std::max(words_width, Width(TextRole::kText, S(kStepWordsSize), step_words[s]));
      }
      const double words_x = equations_width + L(kStepWordsGap);
      const bool beside = words_beside(i, room);
      for (size_t s = 0; s < steps.size(); ++s) {
        MathLayout block;
        MathLayout line = equations[i][s];
        line.SetTag(1);
        double top = 0;
        if (beside) {
          const double ascent = std::max(line.ascent, words.ascent);
          if (!step_words[s].empty()) {
            block.texts.push_back(
                PlacedText{words_x, ascent, S(kStepWordsSize), TextRole::kText, step_words[s], 0});
            block.width = words_x + words_width;
          }
          block.width = std::max(block.width, line.width);
          top = ascent + std::max(line.descent, words.descent);
          block.Add(std::move(line), 0, ascent);
        } else {
          for (const std::string& text :
               Wrapped(step_words[s], room, TextRole::kText, S(kStepWordsSize))) {
            block.texts.push_back(
                PlacedText{0, top + words.ascent, S(kStepWordsSize), TextRole::kText, text, 0});
            block.width = std::max(block.width, Width(TextRole::kText, S(kStepWordsSize), text));
            top += words_pitch;
          }
          block.width = std::max(block.width, line.width);
          const double ascent = line.ascent;
          const double height = line.height();
          block.Add(std::move(line), 0, top + ascent);
          top += height;
        }
        block.ascent = 0;
        block.descent = top;
        cell.pieces.push_back(KeyPiece{std::move(block), L(s == 0 ? kStepsTop : kStepGap)});
      }
      cell.steps = steps;
      key_cells_.push_back(std::move(cell));
    }
  }

  // `text` broken at spaces into lines no wider than `width`; a word wider
  // than that is broken between its characters.
  std::vector<std::string> Wrapped(const std::string& text, double width, TextRole role,
                                   double size) const {
    std::vector<std::string> lines;
    std::string line;
    size_t start = 0;
    const auto fits = [&](const std::string& candidate) {
      return Width(role, size, candidate) <= width;
    };
    while (start < text.size()) {
      size_t end = text.find(' ', start);
      if (end == std::string::npos) end = text.size();
      std::string word = text.substr(start, end - start);
      start = end + 1;
      if (word.empty()) continue;
      const std::string longer = line.empty() ? word : line + " " + word;
      if (fits(longer)) {
        line = longer;
        continue;
      }
      if (!line.empty()) lines.push_back(line);
      line.clear();
      // A word too wide for a line of its own: as many characters a line
      // as fit (at least one).
      while (!fits(word)) {
        size_t cut = 0;
        size_t next = 0;
        do {
          cut = next;
          next = cut + 1;
          while (next < word.size() && (static_cast<unsigned char>(word[next]) & 0xC0) == 0x80) {
            ++next;
          }
        } while (next < word.size() && fits(word.substr(0, next)));
        if (cut == 0) cut = next;
        lines.push_back(word.substr(0, cut));
        word = word.substr(cut);
      }
      line = word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
  }

  // Places the worksheet's cells in rows of its columns, a row never split
  // across pages: each row its problems and their work space (in regular
  // print with room for the key's answers and figures, as the worksheet
  // always had; large print, whose figures are drawn larger and whose key
  // has its own layout, keeps only its own work space).
  void PlaceRows(Grid& grid) {
    grid.columns = columns_;
    grid.places.assign(cells_.size(), Place{});
    const double column_width = ContentWidth() / grid.columns;
    const double bottom = Bottom();
    int page = 0;
    double y = PageTop(SheetDocument::kWorksheet, 0);
    for (size_t first = 0; first < cells_.size(); first += static_cast<size_t>(grid.columns)) {
      const size_t end = std::min(cells_.size(), first + static_cast<size_t>(grid.columns));
      double ascent = 0;
      double descent = 0;
      double figures = 0;
      for (size_t i = first; i < end; ++i) {
        const Cell& cell = cells_[i];
        ascent = std::max({ascent, cell.problem.ascent, cell.answer.ascent});
        descent =
            std::max({descent, cell.problem.descent + ChoicesRoom(cell), cell.answer.descent});
        if (!print_.large()) figures = std::max(figures, cell.answer.descent + FigureBlock(cell));
      }
      const double height =
          ascent + std::max(descent + L(WorkSpace(sheet_)), figures + L(kStepGap));
      if (y + height > bottom && y > PageTop(SheetDocument::kWorksheet, page) + 1) {
        ++page;
        y = PageTop(SheetDocument::kWorksheet, page);
      }
      for (size_t i = first; i < end; ++i) {
        Place& place = grid.places[i];
        place.page = page;
        place.x = ContentLeft() + static_cast<double>(i - first) * column_width;
        place.top = y;
        place.ascent = ascent;
      }
      y += height + L(kRowGap);
    }
    grid.page_count = page + 1;
    grid.end = y;
  }

  // One piece of the key's flow.
  struct FlowPiece {
    size_t cell = 0;
    size_t piece = 0;
    double height = 0;
    double gap = 0;    // above it in its column, after the piece before it
    double whole = 0;  // for a problem's first piece, the whole problem's height
  };

  // Places the key's pieces from `first` on `page`, down its columns to
  // `limit`, a problem kept in one column when it fits one; returns the
  // first piece that did not fit, and sets `end` below the lowest.
  size_t FillPage(const std::vector<FlowPiece>& flow, size_t first, int page, double limit,
                  bool place, double& end) {
    const double top = PageTop(SheetDocument::kKey, page);
    const double column_width = ContentWidth() / key_columns_;
    int column = 0;
    double y = top;
    end = top;
    for (size_t k = first; k < flow.size(); ++k) {
      const FlowPiece& piece = flow[k];
      const bool starts = piece.piece == 0;
      // A problem that fits a whole column of this page stays in one,
      // whatever `limit` is tried (the last page's columns are evened by
      // lowering it): it needs room for all its pieces.
      const double need = starts && piece.whole <= Bottom() - top ? piece.whole : piece.height;
      const bool empty = y <= top;
      double gap = empty ? 0 : starts ? CellGap() : piece.gap;
      // A piece that fits no column here but fits one of a later page's
      // (the first page's header takes room) waits for that page.
      const bool later = piece.height <= Bottom() - PageTop(SheetDocument::kKey, 1);
      if (y + gap + need > limit && (!empty || later)) {
        if (++column == key_columns_) return k;
        y = top;
        gap = 0;
        if (need > limit - top && later) return k;
      }
      if (place) {
        key_cells_[piece.cell].spots[piece.piece] =
            Spot{page, ContentLeft() + column * column_width + label_column_, y + gap};
      }
      y += gap + piece.height;
      end = std::max(end, y);
    }
    return flow.size();
  }

  // The key's problems flow down its columns, from one column to the
  // next and on to the next page, as newspaper columns; the last page's
  // columns are made as even as they can be.
  void FlowKey() {
    std::vector<FlowPiece> flow;
    for (size_t c = 0; c < key_cells_.size(); ++c) {
      KeyCell& cell = key_cells_[c];
      cell.spots.assign(cell.pieces.size(), Spot{});
      double whole = 0;
      for (size_t k = 0; k < cell.pieces.size(); ++k) {
        whole += (k > 0 ? cell.pieces[k].gap : 0) + cell.pieces[k].layout.height();
      }
      for (size_t k = 0; k < cell.pieces.size(); ++k) {
        flow.push_back(FlowPiece{c, k, cell.pieces[k].layout.height(), cell.pieces[k].gap,
                                 k == 0 ? whole : 0});
      }
    }
    const double bottom = Bottom();
    int page = 0;
    size_t first = 0;
    double end = 0;
    while (true) {
      size_t next = FillPage(flow, first, page, bottom, false, end);
      if (next == first && page > 0) next = first + 1;  // a piece taller than a page
      if (next >= flow.size()) break;
      FillPage(flow, first, page, bottom, true, end);
      first = next;
      ++page;
    }
    // The last page: the lowest bottom that still holds the rest.
    double limit = bottom;
    if (key_columns_ > 1) {
      double low = PageTop(SheetDocument::kKey, page);
      double high = bottom;
      for (int i = 0; i < 30; ++i) {
        const double middle = (low + high) / 2;
        if (FillPage(flow, first, page, middle, false, end) >= flow.size()) {
          high = middle;
        } else {
          low = middle;
        }
      }
      limit = high;
    }
    FillPage(flow, first, page, limit, true, end);
    key_grid_.columns = key_columns_;
    key_grid_.page_count = page + 1;
    key_grid_.end = end + L(kRowGap);  // as the worksheet's rows end
  }

  // The answer grid after the worksheet's last row when it all fits there
  // (and no page of its own is asked for), else from the top of a new
  // page, on as many pages as it takes; the last page it is on.
  int PlanAnswerGrid(const Grid& grid, std::vector<After>& after) const {
    const double bottom = Bottom();
    int page = grid.page_count - 1;
    double top = grid.end + L(kAfterGap) - L(kRowGap);
    const size_t count = sheet_.problems.size();
    const AnswerGridShape here =
        AnswerGridFitting(sheet_, ContentWidth(), bottom - top, measure_, print_);
    const bool fits_here =
        static_cast<size_t>(here.columns) * static_cast<size_t>(here.rows) >= count;
    if (sheet_.answer_grid_page || !fits_here) {
      ++page;
      top = PageTop(document_, page);
    }
    size_t first = 0;
    while (first < count) {
      const AnswerGridShape shape =
          AnswerGridFitting(sheet_, ContentWidth(), bottom - top, measure_, print_);
      const size_t fits = static_cast<size_t>(shape.columns) * static_cast<size_t>(shape.rows);
      const size_t part = std::min(fits, count - first);
      if (part == 0) {
        ++page;
        top = PageTop(document_, page);
        continue;
      }
      after.push_back(
          After{page, top, AnswerGridPart(sheet_, first, part, shape, first == 0, measure_, print_),
                true, first, part});
      first += part;
      if (first < count) {
        ++page;
        top = PageTop(document_, page);
      }
    }
    return page;
  }

  // The key's table of the wrong choices after its last problem, line by
  // line, on to new pages as it takes; the last page it is on.
  int PlanMistakeTable(const Grid& grid, std::vector<After>& after) const {
    const double bottom = Bottom();
    int page = grid.page_count - 1;
    double top = grid.end + L(kAfterGap) - L(kRowGap);
    for (MathLayout& line : MistakeTableLines(sheet_, ContentWidth(), measure_, print_)) {
      if (top + line.height() > bottom) {
        ++page;
        top = PageTop(document_, page);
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

  double PageTop(SheetDocument document, int page) const {
    return kTopMargin + (page == 0 ? FirstHeaderHeight(document) : RunningHeaderHeight(document));
  }

  const SheetModel& sheet_;
  SheetDocument document_ = SheetDocument::kWorksheet;
  // The structure of the document being planned, and its section.
  std::vector<DocumentTag>* tags_ = nullptr;
  int sect_ = kTopTag;
  PaperSize size_;
  const TextMeasure& measure_;
  const bool key_steps_;
  const PrintSize print_;
  std::vector<Cell> cells_;
  std::vector<KeyCell> key_cells_;
  Grid sheet_grid_;
  Grid key_grid_;
  int columns_ = 2;
  int key_columns_ = 1;
  double label_column_ = 0;
  int page_count_ = 1;
};

}  // namespace

PlannedDocument PlanSheetDocument(const SheetModel& sheet, SheetDocument document, Paper paper,
                                  const TextMeasure& measure, bool key_steps,
                                  const PrintSize& print) {
  return Planner(sheet, paper, measure, key_steps && document == SheetDocument::kKey, print)
      .Plan(document);
}

PlannedSheet PlanSheet(const SheetModel& sheet, Paper paper, const TextMeasure& measure,
                       bool key_steps, const PrintSize& print) {
  Planner planner(sheet, paper, measure, key_steps, print);
  PlannedSheet planned;
  planned.worksheet = planner.Plan(SheetDocument::kWorksheet);
  planned.key = planner.Plan(SheetDocument::kKey);
  return planned;
}

}  // namespace vordane
