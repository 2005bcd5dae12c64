// Reads a printed systems job back from its text alone: both equations of
// every problem from the worksheet, x and y from the answer key, and checks
// in exact rational arithmetic that every (x, y) solves both printed
// equations, that no system is parallel or dependent, and that values and
// their written forms are those the title and the level promise.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <numeric>
#include <optional>
#include <regex>
#include <sstream>
#include <tuple>

#include "tests/support/kind_checkers.h"
#include "tests/support/printed_stream.h"
#include "tests/support/rational.h"

namespace vordane::testing {
namespace {

// kUnknown is the state before the heading has been read. ReadHeading leaves it there only for a
// title it does not list, and Run stops then, so the reading and checking methods after it see one
// of the other three.
enum RootType { kUnknown = 0, kInteger = 1, kFractional = 2, kDecimal = 3 };

// True for an empty string as well, since there is then no character other than a blank to find.
bool AllBlank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// The line a·x + b·y = c, with the printed signs folded into a and b. The constant is rational
// because decimal sheets print hundredths: 6.04 is held as 604/100, with no rounding.
struct Equation {
  int64_t a = 0, b = 0;
  Rational c;
};

struct Answer {
  Rational value;
};

// The four parts come from different lines of the job, so each is optional: an empty one has not
// been read, and Finish reports it.
struct Problem {
  std::optional<Equation> first, second;
  std::optional<Answer> x, y;
};

// Works in two stages: the reading methods parse the text into problems_ by number, and Finish
// judges the values once both halves are in. Faults are collected instead of thrown, so one run
// reports as many as it can. An object is for one Run, as problems_ is not cleared.
class SystemsChecker {
 public:
  // Only references to the lines and the result are kept, so both must outlive the checker. Lines
  // before key_start belong to the worksheet, the rest to the key.
  SystemsChecker(const std::vector<std::string>& lines, size_t key_start, PrintedJobCheck& result)
      : lines_(lines), key_start_(key_start), result_(result) {}

  // The heading comes first because its root type decides which patterns the equations and answers
  // are matched against, and its level sets the bounds in Finish.
  void Run() {
    if (!ReadHeading()) return;
    for (size_t i = 0; i < key_start_; ++i) {
      if (!IsNumberLine(lines_[i])) continue;
      // A problem takes two lines, and the second must still belong to the worksheet: without this
      // test the first line of the key would be read as an equation.
      if (i + 1 >= key_start_) {
        Fault(0, "a problem line without its second equation");
        break;
      }
      ReadProblemLines(lines_[i], lines_[i + 1]);
      // Steps over the second line of the pair, which ReadProblemLines has already read.
      ++i;
    }
    for (size_t i = key_start_; i < lines_.size(); ++i) {
      if (!IsNumberLine(lines_[i])) continue;
      if (i + 1 >= lines_.size()) {
        Fault(0, "an answer line without its y line");
        break;
      }
      ReadAnswerLines(lines_[i], lines_[i + 1]);
      ++i;
    }
    Finish();
  }

 private:
  // A k of 0 stands for a line from which no problem number could be read.
  void Fault(int k, const std::string& what) {
    std::ostringstream out;
    out << "problem " << k << ": " << what;
    result_.faults.push_back(out.str());
  }

  // Returns false only when the root type or the level is unknown, as nothing later can be judged
  // without them. A key whose heading disagrees with the worksheet's is a fault, but reading goes
  // on.
  bool ReadHeading() {
    const std::string& title = result_.title;
    if (title == "SYSTEMS OF EQUATIONS - INTEGER ROOTS") root_type_ = kInteger;
    if (title == "SYSTEMS OF EQUATIONS - FRACTIONAL ROOTS") root_type_ = kFractional;
    if (title == "SYSTEMS OF EQUATIONS - DECIMAL ROOTS") root_type_ = kDecimal;
    if (root_type_ == kUnknown) {
      result_.faults.push_back("unknown root type in \"" + title + "\"");
      return false;
    }
    // Captures the four characters of the sheet number and the level, so that the worksheet's line
    // and the key's can be compared part by part. Only 1 to 3 match, so the stoi below cannot
    // fail.
    static const std::regex kSheetLine(R"(^SHEET # (.{4}) - LEVEL: ([1-3])$)");
    std::smatch sheet, key_sheet;
    if (lines_.size() < key_start_ + 3 || !std::regex_match(lines_[6], sheet, kSheetLine) ||
        !std::regex_match(lines_[key_start_ + 2], key_sheet, kSheetLine)) {
      result_.faults.push_back("no sheet line with the level on the worksheet or the key");
      return false;
    }
    if (sheet[1] != key_sheet[1] || sheet[2] != key_sheet[2]) {
      result_.faults.push_back("the key's sheet line differs from the worksheet's");
    }
    // The key repeats the title with its first words exchanged: "SYSTEMS OF EQUATIONS - DECIMAL
    // ROOTS" calls for "ANSWER KEY - DECIMAL ROOTS". Blanks on both sides are dropped first, so
    // the centring is not checked.
    const std::string key_title = TrimRight(lines_[key_start_]);
    if (key_title.substr(key_title.find_first_not_of(' ')) !=
        "ANSWER KEY" + title.substr(std::string("SYSTEMS OF EQUATIONS").size())) {
      result_.faults.push_back("the key's title does not match: " + key_title);
    }
    level_ = std::stoi(sheet[2]);
    return true;
  }

  // A line whose item starts with a problem number at column 2.
  static bool IsNumberLine(const std::string& line) {
    // Exactly one blank may precede the number: " 7." matches, "  7." and " 07." do not.
    static const std::regex kNumber(R"(^ [1-9]\d*\.)");
    return std::regex_search(line, kNumber);
  }

  // The problem number written from `column`, followed by "." and blanks up
  // to `text_column`.
  std::optional<int> NumberAt(const std::string& line, int column, int text_column) {
    // The whole field up to the text must be number, point and blanks, so a stray character in the
    // gap gives nullopt, just as a missing number does.
    static const std::regex kNumber(R"(^([1-9]\d*)\. *$)");
    std::smatch m;
    const std::string field = Columns(line, column, text_column - 1);
    if (!std::regex_match(field, m, kNumber)) return std::nullopt;
    return std::stoi(m[1]);
  }

  // Two problems stand side by side: the left one's equations in columns 9 to 41, the right one's
  // from column 48 on, the second equation of each below its first.
  void ReadProblemLines(const std::string& first, const std::string& second) {
    const std::optional<int> left = NumberAt(first, 2, 9);
    const std::optional<int> right = NumberAt(first, 42, 48);
    // The left number must be odd and the right one its successor, as in 3 and 4. A line with a
    // single problem is a fault too, and neither of its equations is stored.
    if (!left || !right || *left % 2 != 1 || *right != *left + 1) {
      Fault(left.value_or(0), "problem numbers not k and k + 1 at columns 2 and 42: " + first);
      return;
    }
    if (!AllBlank(Columns(second, 1, 8)) || !AllBlank(Columns(second, 42, 47))) {
      Fault(*left, "the second equations are not alone on their line: " + second);
    }
    StoreEquation(*left, Columns(first, 9, 41), true);
    StoreEquation(*left, Columns(second, 9, 41), false);
    StoreEquation(*right, Columns(first, 48), true);
    StoreEquation(*right, Columns(second, 48), false);
  }

  // An unreadable equation returns before problems_[k] can create an entry. A problem of which
  // nothing could be parsed therefore has no entry, and Finish notices it as a gap before the next
  // number. A second print of the same equation is a fault and replaces the first.
  void StoreEquation(int k, const std::string& field, bool first) {
    std::optional<Equation> equation = ParseEquation(k, TrimRight(field));
    if (!equation) return;
    std::optional<Equation>& slot = first ? problems_[k].first : problems_[k].second;
    if (slot) Fault(k, "printed twice");
    slot = equation;
  }

  // " 3x - 2y    = 4" (integer and fractional roots) or " 3x - 2y =   6.04"
  // (decimal roots), from the sign text of the x coefficient on.
  std::optional<Equation> ParseEquation(int k, const std::string& text) {
    // Whole constants follow "= " directly, except zero, which needs one more blank before it. The
    // decimal pattern takes whatever follows "= " and leaves its form to ParseTemplateConstant.
    static const std::regex kWhole(R"(^([ -])(\d*)x ([+-]) (\d*)y    = ( 0|-?[1-9]\d*)$)");
    static const std::regex kDecimalLine(R"(^([ -])(\d*)x ([+-]) (\d*)y = (.*)$)");
    std::smatch m;
    if (!std::regex_match(text, m, root_type_ == kDecimal ? kDecimalLine : kWhole)) {
      Fault(k, "unreadable equation \"" + text + "\"");
      return std::nullopt;
    }
    Equation e;
    // Handles both coefficients alike, writing through pointers into e. In " x - 2y" the x has no
    // digits and a blank sign, so a = 1; the y has "2" and a minus, so b = -2. A written 1 or a
    // leading 0 is a fault, but the value is still used.
    for (auto [digits, sign, target] : {std::tuple{m[2].str(), m[1].str() == "-", &e.a},
                                        std::tuple{m[4].str(), m[3].str() == "-", &e.b}}) {
      if (digits == "1" || digits.starts_with("0")) {
        Fault(k, "coefficient written as \"" + digits + "\" in \"" + text + "\"");
      }
      *target = digits.empty() ? 1 : std::stoll(digits);
      if (sign) *target = -*target;
    }
    if (root_type_ == kDecimal) {
      std::optional<Rational> c = ParseTemplateConstant(m[5].str());
      if (!c) {
        Fault(k, "constant \"" + m[5].str() + "\" is not \"###.##\" text");
        return std::nullopt;
      }
      e.c = *c;
    } else {
      // stoll skips leading blanks, so the " 0" form reads as 0.
      e.c = Rational(std::stoll(m[5].str()));
    }
    return e;
  }

  // A value through "###.##": six characters, right-aligned, two decimals,
  // a 0 before the point below 1; a value whose sign and integer digits need
  // more than three positions is written in full, with no mark and no blank
  // before it, and the field grows.
  static std::optional<Rational> ParseTemplateConstant(const std::string& field) {
    static const std::regex kNumber(R"(^ *(-?)(\d+)\.(\d\d)$)");
    std::smatch m;
    if (!std::regex_match(field, m, kNumber)) return std::nullopt;
    if (m[2].str().size() > 1 && m[2].str().starts_with("0")) return std::nullopt;
    const size_t width = m[1].length() + m[2].length();
    // "  6.04" has one integer digit, widened to 3, so it must be 3 + 3 = 6 long; "1234.50" needs
    // four positions and must be 7 long.
    if (field.size() != std::max<size_t>(width, 3) + 3) return std::nullopt;
    // The sign is applied to the total of hundredths, not to the integer part: "-0.50" gives
    // -50/100, whereas -0 as an integer would lose the minus.
    const int64_t hundredths = std::stoll(m[2]) * 100 + std::stoll(m[3]);
    return Rational(m[1] == "-" ? -hundredths : hundredths, 100);
  }

  // Mirrors ReadProblemLines for the key, except that the left answers start at column 11 and the
  // two lines hold x above y.
  void ReadAnswerLines(const std::string& x_line, const std::string& y_line) {
    const std::optional<int> left = NumberAt(x_line, 2, 11);
    const std::optional<int> right = NumberAt(x_line, 42, 48);
    if (!left || !right || *left % 2 != 1 || *right != *left + 1) {
      Fault(left.value_or(0), "answer numbers not k and k + 1 at columns 2 and 42: " + x_line);
      return;
    }
    if (!AllBlank(Columns(y_line, 1, 10)) || !AllBlank(Columns(y_line, 42, 47))) {
      Fault(*left, "the y answers are not alone on their line: " + y_line);
    }
    StoreAnswer(*left, Columns(x_line, 11, 41), "x", false);
    StoreAnswer(*left, Columns(y_line, 11, 41), "y", false);
    StoreAnswer(*right, Columns(x_line, 48), "x", true);
    StoreAnswer(*right, Columns(y_line, 48), "y", true);
  }

  // An answer for a number with no equations still creates an entry, which Finish then reports as
  // missing an equation.
  void StoreAnswer(int k, const std::string& field, const std::string& name, bool ends_line) {
    std::optional<Answer> answer = ParseAnswer(k, field, name, ends_line);
    if (!answer) return;
    std::optional<Answer>& slot = name == "x" ? problems_[k].x : problems_[k].y;
    if (slot) Fault(k, "answered twice");
    slot = answer;
  }

  std::optional<Answer> ParseAnswer(int k, const std::string& field, const std::string& name,
                                    bool ends_line) {
    // A left answer is padded up to the next column, so its own trailing blank cannot be told from
    // the padding: all blanks are cut and the one a printed number needs is put back. A right
    // answer ends the line and is matched as it stands, so extra blanks after it are noticed.
    const std::string text =
        ends_line ? field : TrimRight(field) + (root_type_ == kFractional ? "" : " ");
    const std::string prefix = name + " = ";
    if (!text.starts_with(prefix)) {
      Fault(k, "answer \"" + field + "\" does not start with \"" + prefix + "\"");
      return std::nullopt;
    }
    const std::string value = text.substr(prefix.size());
    if (root_type_ == kFractional) return ParseFraction(k, value);
    // A printed number: its sign blank or minus, the plain form without a 0
    // before the point or trailing zeros, and one blank after it.
    static const std::regex kPrinted(R"(^([ -])(0|[1-9]\d*|[1-9]\d*\.\d*[1-9]|\.\d*[1-9]) $)");
    std::smatch m;
    // " .5 " and "-2.5 " match, " 0.5 " and " 2.50 " do not. The pattern alone would let "-0 "
    // through, so that is refused here.
    if (!std::regex_match(value, m, kPrinted) || (m[2] == "0" && m[1] == "-")) {
      Fault(k, "answer \"" + value + "\" is not a printed number");
      return std::nullopt;
    }
    std::optional<Rational> number =
        Rational::FromDecimal(m[1].str() == "-" ? "-" + m[2].str() : m[2].str());
    if (!number) {
      Fault(k, "answer \"" + value + "\" is not a number");
      return std::nullopt;
    }
    return Answer{*number};
  }

  // "-3/4", "3/5", "2": a sign only when negative, lowest terms, no
  // denominator of 1.
  std::optional<Answer> ParseFraction(int k, const std::string& value) {
    // A numerator of 0 does not match, so a zero solution is reported as no fraction.
    static const std::regex kFraction(R"(^(-?)([1-9]\d*)(/([1-9]\d*))?$)");
    std::smatch m;
    if (!std::regex_match(value, m, kFraction)) {
      Fault(k, "answer \"" + value + "\" is not a fraction");
      return std::nullopt;
    }
    const int64_t numerator = std::stoll(m[2]);
    const int64_t denominator = m[4].matched ? std::stoll(m[4]) : 1;
    if (m[4].matched && denominator == 1) Fault(k, "a denominator of 1 in \"" + value + "\"");
    // 6/4 has the common divisor 2 and is a fault, yet its value is returned, so that the
    // equations can still be checked with it. A whole number has denominator 1 and passes.
    if (std::gcd(numerator, denominator) != 1) Fault(k, "\"" + value + "\" is not reduced");
    return Answer{Rational(m[1] == "-" ? -numerator : numerator, denominator)};
  }

  // At level 3 the value range is 30, the half range 15 and the constant bound 300. Coefficients
  // may reach 30, or 15 · 30 = 450 for fractional roots.
  void Finish() {
    const int64_t value_range = 10 * level_;
    const int64_t half_range = value_range / 2;
    const int64_t constant_bound = 10 * value_range;
    const int64_t coefficient_bound =
        root_type_ == kFractional ? half_range * value_range : value_range;
    // The map yields the numbers in ascending order. After 1, 2, 4 the 4 is reported once, and the
    // count goes on from 5.
    int expected_number = 1;
    for (const auto& [k, p] : problems_) {
      if (k != expected_number) Fault(k, "problem numbers are not 1, 2, 3, ...");
      expected_number = k + 1;
      if (!p.first || !p.second) {
        Fault(k, "an equation is missing");
        continue;
      }
      ++result_.problems;
      // Recorded before the answers are looked at, so a problem without an answer still hands over
      // its equations.
      for (const Equation* e : {&*p.first, &*p.second}) {
        result_.printed_equations[k].push_back({0, e->a, e->b, 0, 0, 0, 0, e->c});
      }
      if (!p.x || !p.y) {
        Fault(k, "no answer on the key");
        continue;
      }
      ++result_.answers_checked;
      const Rational x = p.x->value, y = p.y->value;
      for (const Equation* e : {&*p.first, &*p.second}) {
        // The comparison is exact, so there is no tolerance: (2, 1) solves 3x - 2y = 4 because 6 -
        // 2 is 4.
        if (!(Rational(e->a) * x + Rational(e->b) * y == e->c)) {
          Fault(k, "(" + x.ToString() + ", " + y.ToString() + ") does not solve " +
                       std::to_string(e->a) + "x + " + std::to_string(e->b) +
                       "y = " + e->c.ToString());
        }
        if (std::abs(e->a) > coefficient_bound || std::abs(e->b) > coefficient_bound) {
          Fault(k, "a coefficient beyond the level's range");
        }
        // This bound is exclusive, unlike the coefficients': at level 1 a constant of 99.99 passes
        // and 100 does not.
        if (!(Abs(e->c) < Rational(constant_bound))) Fault(k, "a constant beyond the bound");
      }
      // A pair can solve both equations without being the only solution: 2x + 3y and 4x + 6y give
      // 2 · 6 - 3 · 4 = 0.
      if (p.first->a * p.second->b - p.first->b * p.second->a == 0) {
        Fault(k, "the determinant is 0");
      }
      CheckSolutionForm(k, p, value_range, half_range);
    }
  }

  // Dereferences both answers and both equations, so it may be called only once Finish has found
  // all four present.
  void CheckSolutionForm(int k, const Problem& p, int64_t value_range, int64_t half_range) {
    for (const Rational& v : {p.x->value, p.y->value}) {
      switch (root_type_) {
        case kInteger:
          if (!v.is_integer() || v.numerator() == 0)
            Fault(k, "not a non-zero integer: " + v.ToString());
          if (std::abs(v.numerator()) > value_range) Fault(k, "a solution beyond the range");
          break;
        case kFractional:
          if (std::abs(v.numerator()) > half_range || v.denominator() > half_range) {
            Fault(k, "fraction parts beyond the half range: " + v.ToString());
          }
          break;
        case kDecimal:
          // A value has at most two places when its denominator divides 100: 1/4 is .25 and
          // passes, while 1/8 leaves a remainder of 4.
          if (100 % v.denominator() != 0) Fault(k, "more than two places: " + v.ToString());
          if (Rational(value_range) < Abs(v)) Fault(k, "a solution beyond the range");
          break;
        default:
          break;
      }
    }
    if (root_type_ == kFractional) {
      // Each coefficient of x is a multiple of x's denominator, of y of y's,
      // so that every constant is whole.
      for (const Equation* e : {&*p.first, &*p.second}) {
        if (e->a % p.x->value.denominator() != 0 || e->b % p.y->value.denominator() != 0) {
          Fault(k, "a coefficient that is not a multiple of its solution's denominator");
        }
      }
    }
  }

  const std::vector<std::string>& lines_;
  size_t key_start_;
  PrintedJobCheck& result_;
  RootType root_type_ = kUnknown;
  // From 1 to 3 once ReadHeading has succeeded; the bounds in Finish grow with it.
  int level_ = 0;
  std::map<int, Problem> problems_;
};

}  // namespace

// The title must already be in result.title, since ReadHeading takes the root type from there.
// Faults, counts and the equations read are added to result.
void CheckSystemsJob(const std::vector<std::string>& lines, size_t key_start,
                     PrintedJobCheck& result) {
  SystemsChecker(lines, key_start, result).Run();
}

}  // namespace vordane::testing
