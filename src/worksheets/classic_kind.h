#ifndef VORDANE_WORKSHEETS_CLASSIC_KIND_H_
#define VORDANE_WORKSHEETS_CLASSIC_KIND_H_

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/line_printer.h"
#include "services/machine.h"
#include "worksheets/kind.h"
#include "worksheets/math/math_model.h"

namespace vordane {

// The classic program's own settings and screens for the kinds it offers
// in its main menu: the menu line, the option bar, the prompts, the pauses
// and the printed page. The mathematics of each kind is its Kind
// (worksheets/kind.h); a classic kind adds the screens and the printer's
// lines around it.

// How the classic program shows one root type of a kind.
struct ClassicRootType {
  std::string_view banner;  // the line shown on row 1 when chosen
  std::string_view suffix;  // the RootSuffix, e.g. " - WHOLE ROOTS"
};

// How the root-type key is read: by waiting for one key, or by polling.
enum class RootKeyReading { kWaitForKey, kPoll };

// The spacing and capacities of a kind's printed pages.
struct PageLayout {
  int blank_lines_after_heading;      // under the worksheet's first heading block
  int blank_lines_after_problem_row;  // under the lines of a worksheet row
  int problems_per_page;
  int blank_lines_before_key_title;
  bool level_on_key_sheet_line;
  int blank_lines_after_key_rule;
  int blank_lines_after_answer_row;  // under the lines of an answer row
  int answers_per_page;
};

// What a kind of equations sets for its worksheet job in the classic
// program. Its name, answer types and levels are its Kind's.
struct KindSettings {
  int menu_choice;                          // 1 linear, 2 quadratic, 3 systems
  std::string_view title;                   // "LINEAR EQUATIONS"
  std::vector<ClassicRootType> root_types;  // root type k is root_types[k - 1]
  int menu_key;                             // the key that returns to the main menu
  RootKeyReading root_key_reading;
  std::string_view level_prompt;
  float worksheet_pause_factor;  // pause after the worksheet: n × factor
  float key_pause_divisor;       // pause after the answer key: n / divisor
  PageLayout layout;
  std::string_view menu_line;       // its line in the main menu: " 1.     Linear Equations     "
  std::string_view menu_bar_words;  // its words in the menu's kinds bar: "       LINEAR"
  std::string_view option_bar;      // the root-type choices on the option bar (row 1)
};

// Which half of a printed row an item stands in: the left one holds the odd
// problem k, the right one k + 1.
enum class RowColumn { kLeft, kRight };

// The problems of one worksheet as a kind made them. Rows are numbered by
// their left problem k = 1, 3, 5, …; a row holds problems k and k + 1.
class ProblemSheet {
 public:
  virtual ~ProblemSheet() = default;

  virtual int size() const = 0;
  // Writes the worksheet row of problems k and k + 1, every line ended.
  virtual void PrintProblemRow(LinePrinter& printer, int k) const = 0;
  // Writes the answer row of problems k and k + 1, every line ended.
  virtual void PrintAnswerRow(LinePrinter& printer, int k) const = 0;
  // The problems and their answers as mathematics, problem k at index
  // k − 1, made from the same drawn values as the printed rows.
  virtual std::vector<MathProblem> Problems() const = 0;
};

// A kind of equations as the classic program offers it: its mathematics,
// its settings, its sample, its generator and its printed lines. The job
// flow and the page frame are written once and take a classic kind.
class ClassicKind {
 public:
  virtual ~ClassicKind() = default;

  // The kind's mathematics: its name, answer types, levels and problems.
  virtual const Kind& kind() const = 0;
  virtual const KindSettings& settings() const = 0;

  // Draws row 4 under the level prompt, once the level is chosen.
  virtual void DrawLevelRule(Console& console, const JobOptions& options) const;

  // Asks the kind's extra option, if the root type has one, and stores it
  // in `options` (the decimal places of decimal systems).
  virtual void AskExtraOption(Machine& machine, JobOptions& options) const;

  // Draws the sample problem (fresh draws from machine.random) and shows it
  // in the grey panel with its answer.
  virtual void ShowSample(Machine& machine, const JobOptions& options) const = 0;

  // Makes the `count` problems of a worksheet, calling `progress` after each:
  // the very problems kind().Generate draws from the same `random`.
  virtual std::unique_ptr<ProblemSheet> Generate(RandomSource& random, const JobOptions& options,
                                                 int count, const ProgressFn& progress) const = 0;
};

// Reads one key as the level inputs of the job do: blanks the three-column
// cell at `row`, `column` − 1 in YellowOnRed, echoes the key at `column`,
// and beeps at a value outside `first` … `last`, until one is inside.
int ReadDigitChoice(Machine& machine, int row, int column, int first, int last);

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_CLASSIC_KIND_H_
