/*
 * Lays out the multiple-choice parts of a sheet: a problem's lettered choices, the bubble grid for
 * the answers, and the table naming the mistake behind each wrong letter. Base sizes in points are
 * multiplied by a factor f taken from the print size, so type and gaps grow together. Text is
 * measured first and then placed, with y growing downwards from the top; a finished block or line
 * has ascent 0 and its whole height as descent. For the grid, AnswerGridFitting finds the columns
 * and rows an area holds and AnswerGridPart draws a run of problems in that shape. Both rest on
 * TitleHeight and EntryWidth, which must match what is drawn.
 */
#include "typeset/choice_pages.h"

#include <algorithm>
#include <string>
#include <utility>

#include "typeset/model_math.h"
#include "typeset/print_size.h"
#include "worksheets/choices.h"

namespace vordane {
namespace {

// Sizes, in points.
constexpr double kChoiceSize = 12;      // a choice's answer
constexpr double kChoiceGap = 14;       // at least this between two choices of a line
constexpr double kChoiceLineGap = 5;    // between two lines of choices
constexpr double kGridTitleSize = 13;   // "Answer Grid"
constexpr double kGridWordsSize = 9.5;  // its directions
constexpr double kGridNumberSize = 10;  // a problem's number
constexpr double kBubble = 13;          // a bubble's diameter
// Must stay above kBubble: 19 less 13 leaves 6 points between bubbles, as kGridRowPitch leaves 7
// between rows.
constexpr double kBubblePitch = 19;     // from one bubble to the next
constexpr double kBubbleLine = 0.6;
constexpr double kGridRowPitch = 20;    // from one problem's row to the next
constexpr double kGridColumnGap = 26;   // between two columns of problems
constexpr double kGridNumberGap = 7;    // from a number to its first bubble
constexpr double kLetterSize = 7.5;     // a bubble's letter
constexpr double kGridNameLine = 24;    // the line for the student's name
constexpr double kGridNameRule = 220;   // its length
constexpr double kTableTitleSize = 11;  // the key's table
constexpr double kTableSize = 9.5;
constexpr double kTableGap = 12;  // between two wrong letters of a line

// The space between a choice's letter and its answer, in ems.
constexpr double kLabelSpace = 0.35;

// "A." in bold, then the answer.
MathNode Labelled(const std::string& label, const Answer& answer, const Language& language) {
  return MathNode::Row({MathNode::Text(TextRole::kBold, label + "."), MathNode::Space(kLabelSpace),
                        AnswerMath(answer, language)});
}

// The bubble grid grows with its smallest type, a bubble's letter.
double GridScale(const PrintSize& print) { return print.DrawingScale(kLetterSize); }

double Width(const TextMeasure& measure, TextRole role, double size, const std::string& text) {
  return measure.Measure(role, size, text).width;
}

// A line of text runs laid out from its top.
class LineBuilder {
 public:
  LineBuilder(const TextMeasure& measure, double size, const PrintSize& print)
      : measure_(measure), size_(size) {
    // Measured on a capital and a descender, not on the line's own words, so all lines of one size
    // share the same baseline and height.
    const TextMetrics m = measure_.Measure(TextRole::kText, size_, "Hg");
    ascent_ = m.ascent;
    height_ = print.LinePitch(size, m.ascent + m.descent + 3);
  }
  // Words of the line, tagged 0: the line is one element.
  void Add(TextRole role, const std::string& text, double x) {
    line_.texts.push_back(PlacedText{x, ascent_, size_, role, text, 0});
    // The width is the farthest right edge so far, so runs may be added in any order of x.
    line_.width = std::max(line_.width, x + Width(measure_, role, size_, text));
  }
  // The line laid out, and a fresh one begun.
  MathLayout Take() {
    MathLayout line = std::move(line_);
    line.ascent = 0;
    line.descent = height_;
    // A moved-from layout still holds its old width, so it is replaced by a fresh one; otherwise a
    // short line would inherit the width of the longer one before it. The size and baseline stay
    // for the next line.
    line_ = MathLayout{};
    return line;
  }
  bool empty() const { return line_.texts.empty(); }

 private:
  const TextMeasure& measure_;
  double size_;
  double ascent_ = 0;
  double height_ = 0;
  MathLayout line_;
};

// Words wrapped to `width` after `indent` on every line: for each, the
// line it is on and where it starts.
std::vector<std::pair<std::string, double>> WrappedWords(const std::string& text, double first_x,
                                                         double indent, double width,
                                                         const TextMeasure& measure, TextRole role,
                                                         double size,
                                                         std::vector<size_t>& line_of) {
  std::vector<std::pair<std::string, double>> placed;
  const double space = Width(measure, role, size, " ");
  double x = first_x;
  size_t line = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    start = end + 1;
    // Blanks in a row give empty words; skipping them leaves a single space between the words
    // around them.
    if (word.empty()) continue;
    const double w = Width(measure, role, size, word);
    if (x > indent && x + w > width) {
      ++line;
      x = indent;
    }
    placed.emplace_back(word, x);
    // Runs parallel to the placed words, one entry each. It is appended to without clearing, so
    // the caller must pass an empty vector.
    line_of.push_back(line);
    x += w + space;
  }
  return placed;
}

}  // namespace

// Builds each choice as one item, picks a number of columns from the widest item, then fills the
// rows from left to right with the baselines of a row aligned. No choices give an empty layout.
MathLayout ChoicesBlock(const std::vector<Choice>& choices, double width,
                        const TextMeasure& measure, const Language& language,
                        const PrintSize& print) {
  const double f = print.DrawingScale(kChoiceSize);
  std::vector<MathLayout> items;
  double widest = 0;
  for (size_t i = 0; i < choices.size(); ++i) {
    // The letter, a space, the answer: each tagged for its element.
    MathLayout letter = LayOut(MathNode::Text(TextRole::kBold, ChoiceLabel(i) + "."),
                               (kChoiceSize * f), measure, print);
    // Tags depend on the choice's index alone, not on its row or column: the third choice has 4
    // for its letter and 5 for its answer.
    letter.SetTag(static_cast<int>(2 * i));
    MathLayout answer =
        LayOut(AnswerMath(choices[i].answer, language), (kChoiceSize * f), measure, print);
    answer.SetTag(static_cast<int>(2 * i + 1));
    MathLayout item;
    // The space is in ems of the choice's type, so 0.35 of 12 points is 4.2 points at scale 1.
    const double answer_x = letter.width + kLabelSpace * (kChoiceSize * f);
    item.width = answer_x + answer.width;
    item.Add(std::move(letter), 0, 0);
    item.Add(std::move(answer), answer_x, 0);
    items.push_back(std::move(item));
    // Read through items.back(), as the item itself has just been moved from.
    widest = std::max(widest, items.back().width);
  }
  MathLayout block;
  if (items.empty()) return block;
  // All on one line, else in about half as many columns, else one a line.
  const size_t n = items.size();
  size_t columns = 1;
  // Each choice needs the widest item plus a gap. Five choices 90 points wide at most, in a width
  // of 400 at scale 1, need 104 each: five columns give 80, three give 133.3, so the rows hold 3
  // and 2. A single column is accepted whatever its width, so the loop ends with a choice made.
  for (const size_t tried : {n, (n + 1) / 2, size_t{1}}) {
    if (tried == 1 || widest + (kChoiceGap * f) <= width / static_cast<double>(tried)) {
      columns = tried;
      break;
    }
  }
  // The cap of three gaps keeps short choices from being spread over the whole width: in the
  // example above, 90 + 42 = 132 wins over 133.3. A single column places all its items at x 0 and
  // needs no pitch.
  const double pitch =
      columns == 1 ? 0
                   : std::min(width / static_cast<double>(columns), widest + 3 * (kChoiceGap * f));
  double top = 0;
  for (size_t first = 0; first < n; first += columns) {
    const size_t end = std::min(n, first + columns);
    double ascent = 0;
    double descent = 0;
    // The row's largest ascent must be known before anything is placed, since it sets the baseline
    // that all its items share. A tall fraction thus lowers its neighbours too.
    for (size_t i = first; i < end; ++i) {
      ascent = std::max(ascent, items[i].ascent);
      descent = std::max(descent, items[i].descent);
    }
    for (size_t i = first; i < end; ++i) {
      const double x = static_cast<double>(i - first) * pitch;
      // The item's width is read before the next line moves the item away.
      block.width = std::max(block.width, x + items[i].width);
      block.Add(std::move(items[i]), x, top + ascent);
    }
    // The last row adds no line gap, so the block ends at that row's descent.
    top += end < n ? print.LinePitch(kChoiceSize * f, ascent + descent + kChoiceLineGap * f)
                   : ascent + descent;
  }
  block.ascent = 0;
  block.descent = top;
  return block;
}

// The answer comes from the problem itself and is not looked up among its choices; RightLabel
// supplies the letter.
MathNode KeyChoiceMath(const MathProblem& problem, const Language& language) {
  return Labelled(RightLabel(problem), problem.answer, language);
}

namespace {

// The grid's title and directions, and on a page of its own a line for the
// student's name.
double TitleHeight(const SheetModel& sheet, const TextMeasure& measure, double f) {
  const TextMetrics title = measure.Measure(TextRole::kBold, (kGridTitleSize * f), "Hg");
  const TextMetrics words = measure.Measure(TextRole::kText, (kGridWordsSize * f), "Hg");
  const double name = sheet.answer_grid_page ? (kGridNameLine * f) : 0;
  // AnswerGridPart places the title, directions and name line with these same distances. Change
  // both together, or the first row of bubbles would run into the heading or the rows would
  // outgrow the height.
  return title.ascent + title.descent + 3 * f + words.ascent + words.descent + name + 10 * f;
}

// A problem's entry: its number's column and its bubbles.
double NumberColumn(const SheetModel& sheet, const TextMeasure& measure, double f) {
  // Wide enough for the count of problems, such as "30." for thirty. Problem numbers must not have
  // more digits than the count, or they stick out to the left.
  return Width(measure, TextRole::kBold, (kGridNumberSize * f),
               std::to_string(sheet.problems.size()) + ".");
}

double EntryWidth(const SheetModel& sheet, const TextMeasure& measure, double f) {
  // The last bubble needs its diameter and no pitch: four choices take 3 * 19 + 13 = 70 points at
  // scale 1. Fewer than one choice is counted as one.
  return NumberColumn(sheet, measure, f) + (kGridNumberGap * f) +
         static_cast<double>(std::max(sheet.choices, 1) - 1) * (kBubblePitch * f) + (kBubble * f);
}

}  // namespace

AnswerGridShape AnswerGridFitting(const SheetModel& sheet, double width, double height,
                                  const TextMeasure& measure, const PrintSize& print) {
  const double f = GridScale(print);
  AnswerGridShape shape;
  const double entry = EntryWidth(sheet, measure, f);
  // Columns have one gap fewer than entries, so a gap is added to the width before dividing.
  // Entries of 94 points in a width of 460 give 486 / 120, so 4 columns, which take 454. At least
  // one column is given even when it is too wide.
  shape.columns = std::max(
      1, static_cast<int>((width + (kGridColumnGap * f)) / (entry + (kGridColumnGap * f))));
  // The last row needs a bubble's height and not a full pitch, hence the bubble taken off and the
  // row added. A height of 300 with a heading of 40 gives 247 / 20, so 12, plus 1: 13 rows, 253
  // points high. The heading is allowed for in every case, so the shape also suits a part drawn
  // without one.
  shape.rows =
      std::max(0, static_cast<int>((height - TitleHeight(sheet, measure, f) - (kBubble * f)) /
                                   (kGridRowPitch * f)) +
                      1);
  return shape;
}

// Draws up to `count` problems from index `first` of sheet.problems, stopping at the end of the
// list. The caller keeps `count` within the shape's columns times rows, since the height is not
// checked here.
MathLayout AnswerGridPart(const SheetModel& sheet, size_t first, size_t count,
                          const AnswerGridShape& shape, bool title, const TextMeasure& measure,
                          const PrintSize& print) {
  const double f = GridScale(print);
  MathLayout grid;
  double top = 0;
  const Language& language = sheet.language;
  if (title) {
    const std::string heading = language.Text(kAnswerGridTitle);
    const std::string directions = language.Text(kAnswerGridDirections);
    const TextMetrics t = measure.Measure(TextRole::kBold, (kGridTitleSize * f), "Hg");
    const TextMetrics w = measure.Measure(TextRole::kText, (kGridWordsSize * f), "Hg");
    // The heading's texts take tags 0, 1 and 2, while the rows begin at kAnswerGridHeadTags, which
    // must therefore stay above them.
    grid.texts.push_back(
        PlacedText{0, t.ascent, (kGridTitleSize * f), TextRole::kBold, heading, 0});
    grid.texts.push_back(PlacedText{0, t.ascent + t.descent + 3 * f + w.ascent,
                                    (kGridWordsSize * f), TextRole::kText, directions, 1});
    grid.width = std::max(Width(measure, TextRole::kBold, (kGridTitleSize * f), heading),
                          Width(measure, TextRole::kText, (kGridWordsSize * f), directions));
    // The name's baseline lies 6 points above the bottom of the 24-point line that TitleHeight
    // adds, so the rule 1.5 points below it stays within that line.
    if (sheet.answer_grid_page) {
      // A grid handed out apart carries the student's name.
      const double baseline =
          t.ascent + t.descent + 3 * f + w.ascent + w.descent + (kGridNameLine * f) - 6 * f;
      const std::string name = language.Text(kNameWord);
      grid.texts.push_back(
          PlacedText{0, baseline, (kGridWordsSize + 1) * f, TextRole::kText, name, 2});
      const double x = Width(measure, TextRole::kText, (kGridWordsSize + 1) * f, name) + 6 * f;
      grid.rules.push_back(PlacedRule{x, baseline + 1.5 * f, (kGridNameRule * f), 0.5 * f});
      grid.width = std::max(grid.width, x + (kGridNameRule * f));
    }
    top = TitleHeight(sheet, measure, f);
  }
  const int columns = std::max(1, shape.columns);
  // Worked out from `count`, not taken from shape.rows, so a part that is not full spreads over
  // its columns: ten problems in four columns give 3 rows, filled 3, 3, 3 and 1. The minimum of 1
  // keeps the divisions by `rows` and the `rows - 1` below valid when `count` is 0.
  const size_t rows = std::max<size_t>(
      1, (count + static_cast<size_t>(columns) - 1) / static_cast<size_t>(columns));
  const double number_column = NumberColumn(sheet, measure, f);
  const double entry = EntryWidth(sheet, measure, f);
  const TextMetrics number = measure.Measure(TextRole::kBold, (kGridNumberSize * f), "0");
  const TextMetrics letter = measure.Measure(TextRole::kText, (kLetterSize * f), "A");
  for (size_t j = 0; j < count && first + j < sheet.problems.size(); ++j) {
    const MathProblem& problem = sheet.problems[first + j];
    // Problems run down a column before the next one starts: with 3 rows, j = 7 goes to column 2,
    // row 1, both counted from 0.
    const double x = static_cast<double>(j / rows) * (entry + (kGridColumnGap * f));
    const double y = top + static_cast<double>(j % rows) * (kGridRowPitch * f);
    const double middle = y + (kBubble * f) / 2;
    const std::string label = std::to_string(problem.number) + ".";
    const int row_tag = static_cast<int>(AnswerGridRowTag(sheet, first + j));
    // Set flush right, so that the dots line up. Half of ascent less descent below the middle
    // centres the type on the bubbles: 9 and 2 put the baseline 3.5 down, with 5.5 points of type
    // on either side.
    grid.texts.push_back(PlacedText{
        x + number_column - Width(measure, TextRole::kBold, (kGridNumberSize * f), label),
        middle + (number.ascent - number.descent) / 2, (kGridNumberSize * f), TextRole::kBold,
        label, row_tag});
    // The entry's width and tags allow for sheet.choices. A problem with more choices than that
    // would run into the next column and reuse the next problem's tags.
    for (size_t i = 0; i < problem.choices.size(); ++i) {
      const double left =
          x + number_column + (kGridNumberGap * f) + static_cast<double>(i) * (kBubblePitch * f);
      PlacedShape bubble;
      bubble.type = PlacedShape::Type::kRing;
      bubble.x = left;
      bubble.y = y;
      bubble.width = (kBubble * f);
      bubble.height = (kBubble * f);
      bubble.line = (kBubbleLine * f);
      grid.shapes.push_back(bubble);
      const std::string name = ChoiceLabel(i);
      const double w = Width(measure, TextRole::kText, (kLetterSize * f), name);
      grid.texts.push_back(
          PlacedText{left + ((kBubble * f) - w) / 2, middle + (letter.ascent - letter.descent) / 2,
                     (kLetterSize * f), TextRole::kText, name, row_tag + 1 + static_cast<int>(i)});
    }
    grid.width = std::max(grid.width, x + entry);
  }
  grid.ascent = 0;
  // The reverse of the sum in AnswerGridFitting: full pitches for all rows but the last, then one
  // bubble.
  grid.descent = top + static_cast<double>(rows - 1) * (kGridRowPitch * f) + (kBubble * f);
  return grid;
}

// Each problem takes one tag for its number and one for each choice. With four choices, the
// problem at index 2 starts 10 after the heading's tags and its letters take the next four. The
// index counts through the whole sheet, so parts drawn separately never share a row's tags.
size_t AnswerGridRowTag(const SheetModel& sheet, size_t problem) {
  return kAnswerGridHeadTags + problem * (static_cast<size_t>(std::max(sheet.choices, 0)) + 1);
}

// The first tag past the last problem equals the number of tags used, the heading's included,
// because tags count from 0.
size_t AnswerGridTagCount(const SheetModel& sheet, size_t problems) {
  return AnswerGridRowTag(sheet, problems);
}

// Returns separate lines, each laid out from its own top: the table's title, one or more lines for
// each problem, a gap, the legend's title and the legend. A problem without wrong choices still
// gets a line with its number.
std::vector<MathLayout> MistakeTableLines(const SheetModel& sheet, double width,
                                          const TextMeasure& measure, const PrintSize& print) {
  const double f = print.DrawingScale(kTableSize);
  const Language& language = sheet.language;
  std::vector<MathLayout> lines;
  LineBuilder title(measure, (kTableTitleSize * f), print);
  title.Add(TextRole::kBold, language.Text(kMistakeTableTitle), 0);
  MathLayout title_line = title.Take();
  title_line.descent += 4 * f;
  lines.push_back(std::move(title_line));
  const double number_column = Width(measure, TextRole::kBold, (kTableSize * f),
                                     std::to_string(sheet.problems.size()) + ".") +
                               6 * f;
  const double space = Width(measure, TextRole::kText, (kTableSize * f), " ");
  // A wrong letter with its mistake's name.
  const auto entry_width = [&](size_t i, const Choice& choice) {
    // Reads through choice.mistake, so it may be called only for a choice that has one; both
    // callers test that first.
    return Width(measure, TextRole::kBold, (kTableSize * f), ChoiceLabel(i)) + space +
           Width(measure, TextRole::kText, (kTableSize * f), language.Text(choice.mistake->name));
  };
  // In even columns when the widest line of them fits, else each line
  // running on (and wrapping).
  double widest = 0;
  size_t most = 0;
  for (const MathProblem& problem : sheet.problems) {
    size_t wrong = 0;
    for (size_t i = 0; i < problem.choices.size(); ++i) {
      if (!problem.choices[i].mistake) continue;
      widest = std::max(widest, entry_width(i, problem.choices[i]));
      ++wrong;
    }
    most = std::max(most, wrong);
  }
  const double pitch = widest + (kTableGap * f);
  // The last entry needs no gap after it. With a number column of 25, three entries and a widest
  // one of 120, this gives 25 + 3 * 132 - 12 = 409, which fits a width of 450 but not 400.
  const bool columns = number_column + static_cast<double>(most) * pitch - (kTableGap * f) <= width;
  LineBuilder line(measure, (kTableSize * f), print);
  for (const MathProblem& problem : sheet.problems) {
    const std::string number = std::to_string(problem.number) + ".";
    line.Add(TextRole::kBold, number,
             number_column - 6 * f - Width(measure, TextRole::kBold, (kTableSize * f), number));
    double x = number_column;
    for (size_t i = 0; i < problem.choices.size(); ++i) {
      const Choice& choice = problem.choices[i];
      if (!choice.mistake) continue;
      const std::string letter = ChoiceLabel(i);
      const double w = entry_width(i, choice);
      // An entry at the start of the line stays there even when too wide, so no line is left with
      // a number alone. Lines that run on start under the first entry and repeat no number.
      if (x > number_column && x + w > width) {
        lines.push_back(line.Take());
        x = number_column;
      }
      line.Add(TextRole::kBold, letter, x);
      line.Add(TextRole::kText, language.Text(choice.mistake->name),
               x + Width(measure, TextRole::kBold, (kTableSize * f), letter) + space);
      // Steps once for each wrong choice, not for each letter, so the right answer leaves no empty
      // column: when B is right, C stands second.
      x += columns ? pitch : w + (kTableGap * f);
    }
    lines.push_back(line.Take());
  }
  // What each mistake is: its name in bold, then its description.
  MathLayout gap;
  // An empty layout with nothing but a descent, which takes up height in the list like any other
  // line.
  gap.descent = 8 * f;
  lines.push_back(std::move(gap));
  LineBuilder legend(measure, (kTableTitleSize * f), print);
  legend.Add(TextRole::kBold, language.Text(kMistakeLegendTitle), 0);
  MathLayout legend_title = legend.Take();
  legend_title.descent += 4 * f;
  lines.push_back(std::move(legend_title));
  const double indent = 12 * f;
  for (const Mistake& mistake : SheetMistakes(sheet)) {
    const std::string name = language.Format(kMistakeNamed, {language.Text(mistake.name)});
    line.Add(TextRole::kBold, name, 0);
    std::vector<size_t> line_of;
    const auto words =
        WrappedWords(language.Text(mistake.description),
                     Width(measure, TextRole::kBold, (kTableSize * f), name) + space, indent, width,
                     measure, TextRole::kText, (kTableSize * f), line_of);
    size_t current = 0;
    for (size_t w = 0; w < words.size(); ++w) {
      // The line number rises by at most one from word to word, so one Take for each change is
      // enough. When even the first word does not fit beside the name, the name is left on a line
      // of its own.
      if (line_of[w] != current) {
        lines.push_back(line.Take());
        current = line_of[w];
      }
      line.Add(TextRole::kText, words[w].first, words[w].second);
    }
    // Ends the entry's last line, which holds at least the name when the description has no words.
    // It also leaves the builder empty for the next mistake.
    lines.push_back(line.Take());
  }
  return lines;
}

}  // namespace vordane
