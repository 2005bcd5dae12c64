// Reads a printed linear job back from its text alone: every equation
// ax + b = c of the worksheet and its answer on the key, checked in exact
// rational arithmetic, in the form the title promises.
#include <cmath>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <tuple>

#include "tests/support/kind_checkers.h"
#include "tests/support/printed_stream.h"
#include "tests/support/rational.h"

namespace vordane::testing {
namespace {

// The item of a row that starts at `number_column`: its problem number and
// its text from `text_column` up to (not including) `end_column`.
struct Item {
  int number = 0;
  std::string text;
};

// The number must begin exactly at `number_column`, since the pattern is anchored there; a row
// with anything else in that column gives nullopt. Columns() takes its last column as included,
// hence the - 1 on both ends.
std::optional<Item> ReadItem(const std::string& line, int number_column, int text_column,
                             int end_column) {
  static const std::regex kNumber(R"(^(\d+)\.)");
  std::smatch match;
  const std::string from_number = Columns(line, number_column, text_column - 1);
  if (!std::regex_search(from_number, match, kNumber)) return std::nullopt;
  Item item;
  item.number = std::stoi(match[1]);
  item.text = Trim(Columns(line, text_column, end_column - 1));
  return item;
}

// Holds the caller's result by reference, so the result must outlive the checker.
class Checker {
 public:
  explicit Checker(PrintedJobCheck& result) : result_(result) {}

  void Fault(int k, const std::string& what) {
    std::ostringstream out;
    out << "problem " << k << ": " << what;
    result_.faults.push_back(out.str());
  }

 protected:
  PrintedJobCheck& result_;
};

// ---- Linear equations ax + b = c -----------------------------------------

struct LinearEquation {
  int64_t a, b, c;
};

// Splits signs from digits and puts them back together: "-3x + 4 = -5" gives {-3, 4, -5} and "x -
// 7 = 2" gives {1, -7, 2}. A coefficient printed as 1, or with a leading 0, is refused, so a is
// never 0 here and Check can divide by it.
std::optional<LinearEquation> ParseLinear(const std::string& text) {
  static const std::regex kEquation(R"(^(-?)(\d*)x ([+-]) (\d+) = (-?)(\d+)$)");
  std::smatch m;
  if (!std::regex_match(text, m, kEquation)) return std::nullopt;
  if (m[2].str() == "1" || m[2].str().starts_with("0")) return std::nullopt;
  LinearEquation e;
  e.a = m[2].str().empty() ? 1 : std::stoll(m[2]);
  if (m[1] == "-") e.a = -e.a;
  e.b = std::stoll(m[4]) * (m[3] == "-" ? -1 : 1);
  e.c = std::stoll(m[6]) * (m[5] == "-" ? -1 : 1);
  return e;
}

class LinearChecker : public Checker {
 public:
  LinearChecker(PrintedJobCheck& result, int root_type) : Checker(result), root_type_(root_type) {}

  // A row holds up to two items, one from column 2 and one from column 42. An equation that can't
  // be read is not stored, so its answer on the key is later reported as having no problem. A
  // number printed twice keeps its first equation.
  void ReadProblemLine(const std::string& line) {
    for (auto [number_column, text_column, end] : {std::tuple{2, 9, 42}, std::tuple{42, 48, 81}}) {
      if (auto item = ReadItem(line, number_column, text_column, end)) {
        auto equation = ParseLinear(item->text);
        if (!equation) {
          Fault(item->number, "unreadable equation \"" + item->text + "\"");
          continue;
        }
        if (!equations_.emplace(item->number, *equation).second) {
          Fault(item->number, "printed twice");
        }
      }
    }
  }

  void ReadAnswerLine(const std::string& line) {
    // Fractional answers start one column further left than the other root types on the left side
    // of the page.
    const int left_text = root_type_ == 3 ? 10 : 11;
    for (auto [number_column, text_column, end] :
         {std::tuple{2, left_text, 42}, std::tuple{42, 48, 81}}) {
      if (auto item = ReadItem(line, number_column, text_column, end)) {
        // Keeps the raw columns rather than item->text, because Check looks at the blanks around
        // the value.
        answers_.emplace(item->number, Columns(line, text_column, end - 1));
      }
    }
  }

  // Call once, after all lines are read: it pairs answers with equations by number, and the counts
  // come from the finished maps.
  void Finish() {
    result_.problems = static_cast<int>(equations_.size());
    for (const auto& [k, e] : equations_) {
      result_.printed_equations[k] = {{0, e.a, 0, e.b, 0, 0, 0, e.c}};
    }
    for (const auto& [k, answer] : answers_) {
      auto it = equations_.find(k);
      if (it == equations_.end()) {
        Fault(k, "an answer without a problem");
        continue;
      }
      ++result_.answers_checked;
      // Odd numbers are taken to stand in the left column, which matters for the sign mark of
      // fractions.
      Check(k, it->second, answer, k % 2 == 1);
    }
    if (answers_.size() != equations_.size()) {
      // Number 0 marks a fault of the whole sheet rather than of one problem.
      Fault(0, "the key has " + std::to_string(answers_.size()) + " answers for " +
                   std::to_string(equations_.size()) + " problems");
    }
  }

 private:
  void Check(int k, const LinearEquation& e, std::string answer, bool left) {
    if (e.a == 0 || e.b == 0 || e.c == 0) Fault(k, "a zero coefficient");
    // From ax + b = c, x = (c - b) / a: 2x + 3 = 7 gives 4/2, so 2.
    const Rational root = Rational(e.c - e.b, e.a);
    const std::string trimmed = Trim(answer);
    if (!trimmed.starts_with("x = ")) {
      Fault(k, "answer \"" + answer + "\" is not x = ...");
      return;
    }
    const std::string value = Trim(trimmed.substr(4));
    switch (root_type_) {
      case 1:
      case 2: {
        auto printed = Rational::FromDecimal(value);
        if (!printed || !printed->is_integer() || !(*printed == root)) {
          Fault(k, "answer " + value + " but the root is " + root.ToString());
        }
        if (root_type_ == 1 && (root <= Rational(0))) Fault(k, "a whole root below 1");
        if (root_type_ == 1 && (e.a < 0 || e.c < 0)) Fault(k, "a negative a or c");
        if (!answer.ends_with(" ")) Fault(k, "no trailing blank");
        break;
      }
      case 3: {
        static const std::regex kFraction(R"(^(-?)(\d+)(/(\d+))?$)");
        std::smatch m;
        const std::string body = answer.substr(4);
        // In the left column a root that is not negative has a blank where a minus would stand; in
        // the right column the value follows "x = " directly.
        const std::string expected_lead = left && root.numerator() >= 0 ? " " : "";
        if (!std::regex_match(value, m, kFraction)) {
          Fault(k, "answer \"" + value + "\" is not a fraction");
          break;
        }
        int64_t p = std::stoll(m[2]);
        int64_t q = m[4].matched ? std::stoll(m[4]) : 1;
        if (m[4].matched && q == 1) Fault(k, "a denominator of 1 was printed");
        const Rational printed(m[1] == "-" ? -p : p, q);
        // Rational reduces, so a changed denominator shows a fraction not in lowest terms: 6/4
        // becomes 3/2, and 2 is not 4.
        if (!(printed == root) || Rational(p, q).denominator() != q) {
          Fault(k, "answer " + value + " but the root is " + root.ToString());
        }
        if (root.numerator() == 0 && m[1] == "-") Fault(k, "a zero with a minus sign");
        if (body.substr(0, expected_lead.size()) != expected_lead ||
            (expected_lead.empty() && body.starts_with(" "))) {
          Fault(k, "sign mark of \"" + answer + "\"");
        }
        break;
      }
      case 4: {
        if (e.a < 0) Fault(k, "a negative a in a decimal problem");
        auto printed = Rational::FromDecimal(value);
        if (!printed) {
          Fault(k, "answer \"" + value + "\" is not a decimal");
          break;
        }
        // Seven significant digits: within half a unit of the seventh digit,
        // plus the single-precision rounding of the root before it.
        const double exact = root.ToDouble();
        const double magnitude = std::abs(exact);
        // The place value of the seventh digit: for 12.3456789 the floor of log10 is 1, so the
        // unit is 10^-5 and half of it 0.000005. Zero has no logarithm and gets a unit of 0, which
        // leaves the 1e-12 below as its whole tolerance.
        const double unit =
            magnitude == 0 ? 0 : std::pow(10.0, std::floor(std::log10(magnitude)) - 6);
        if (std::abs(printed->ToDouble() - exact) > unit * 0.5 + magnitude * 1.2e-7 + 1e-12) {
          Fault(k, "answer " + value + " but the root is " + std::to_string(exact));
        }
        break;
      }
    }
  }

  // 1 whole, 2 integer, 3 fractional, 4 decimal, as numbered by RootTypeFromSuffix.
  int root_type_;
  // Both maps are ordered by problem number, so Finish reports its faults in that order.
  std::map<int, LinearEquation> equations_;
  std::map<int, std::string> answers_;
};

// Returns the position of the first matching suffix counted from 1, or 0 if none matches. The
// order of the caller's list therefore fixes the meaning of the cases in LinearChecker::Check.
int RootTypeFromSuffix(const std::string& title, const std::vector<std::string>& suffixes) {
  for (size_t i = 0; i < suffixes.size(); ++i) {
    if (title.ends_with(suffixes[i])) return static_cast<int>(i) + 1;
  }
  return 0;
}

}  // namespace

void CheckLinearJob(const std::vector<std::string>& lines, size_t key_start,
                    PrintedJobCheck& result) {
  // Has to be known before the key is read, since the column of the answers depends on it.
  const int root_type = RootTypeFromSuffix(
      result.title,
      {" - WHOLE ROOTS", " - INTEGER ROOTS", " - FRACTIONAL ROOTS", " - DECIMAL ROOTS"});
  LinearChecker checker(result, root_type);
  for (size_t i = 0; i < key_start; ++i) checker.ReadProblemLine(lines[i]);
  for (size_t i = key_start; i < lines.size(); ++i) checker.ReadAnswerLine(lines[i]);
  checker.Finish();
}

}  // namespace vordane::testing
