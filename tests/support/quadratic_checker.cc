// Reads a printed quadratic job back from its text alone: every equation
// a·x² + b·x + c = 0 of the worksheet and the two answers of each problem on
// the key. Checks in exact arithmetic (rationals, and Gaussian rationals for
// complex roots) that each answer is a root of its equation and that the two
// answers are its two roots with multiplicity, a·(x − r1)(x − r2) being the
// printed polynomial; and that every answer has the form the title promises.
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

// The single byte that stands for ² in the printed lines; ParseEquation builds it into its
// pattern.
constexpr char kSquareByte = '\xFD';

enum class QuadraticRoots { kUnknown, kWhole, kInteger, kFractional, kComplex };

// Only the end of the title decides. The result selects the answer format in Check, and kUnknown
// makes CheckQuadraticJob stop before it reads any line.
QuadraticRoots RootsFromTitle(const std::string& title) {
  const std::pair<const char*, QuadraticRoots> kSuffixes[] = {
      {" - WHOLE ROOTS", QuadraticRoots::kWhole},
      {" - INTEGER ROOTS", QuadraticRoots::kInteger},
      {" - FRACTIONAL ROOTS", QuadraticRoots::kFractional},
      {" - COMPLEX ROOTS", QuadraticRoots::kComplex},
  };
  for (const auto& [suffix, roots] : kSuffixes) {
    if (title.ends_with(suffix)) return roots;
  }
  return QuadraticRoots::kUnknown;
}

bool IsBlank(const std::string& text) { return TrimRight(text).empty(); }

// A problem number "k." at the start of `field`, blanks after it.
std::optional<int> ItemNumber(const std::string& field) {
  static const std::regex kNumber(R"(^([1-9]\d*)\. *$)");
  std::smatch m;
  if (!std::regex_match(field, m, kNumber)) return std::nullopt;
  return std::stoi(m[1]);
}

// Digits with no leading zero (a lone 0 is allowed).
bool WellFormedDigits(const std::string& digits) {
  return !digits.empty() && (digits == "0" || digits[0] != '0');
}

// The left side of a printed equation. As ParseEquation returns it, a is not 0, while b and c may
// be.
struct Polynomial {
  Rational a, b, c;
};

// Parses "-6x² + 5x + 6 = 0": a coefficient 1 of x² or x is written as
// nothing, and never as "1".
std::optional<Polynomial> ParseEquation(const std::string& text) {
  // The groups are sign and digits for a, b and c in turn. Only the first sign may be missing; the
  // other two stand between single blanks.
  static const std::regex kEquation(std::string(R"(^(-?)(\d*)x)") + kSquareByte +
                                    R"( ([+-]) (\d*)x ([+-]) (\d+) = 0$)");
  std::smatch m;
  if (!std::regex_match(text, m, kEquation)) return std::nullopt;
  const std::string a_digits = m[2], b_digits = m[4], c_digits = m[6];
  for (const std::string& digits : {a_digits, b_digits}) {
    if (digits == "1" || (!digits.empty() && !WellFormedDigits(digits))) return std::nullopt;
  }
  if (!WellFormedDigits(c_digits) || a_digits == "0") return std::nullopt;
  Polynomial p;
  // Missing digits mean 1, so -x² + 5x + 6 = 0 gives a = -1, b = 5 and c = 6. The constant has no
  // such short form: its digits are required.
  p.a = Rational(a_digits.empty() ? 1 : std::stoll(a_digits)) * Rational(m[1] == "-" ? -1 : 1);
  p.b = Rational(b_digits.empty() ? 1 : std::stoll(b_digits)) * Rational(m[3] == "-" ? -1 : 1);
  p.c = Rational(std::stoll(c_digits)) * Rational(m[5] == "-" ? -1 : 1);
  return p;
}

// An exact complex number with rational parts.
struct Gaussian {
  Rational re, im;
};
Gaussian operator+(Gaussian x, Gaussian y) { return {x.re + y.re, x.im + y.im}; }
Gaussian operator*(Gaussian x, Gaussian y) {
  return {x.re * y.re - x.im * y.im, x.re * y.im + x.im * y.re};
}
bool IsZero(Gaussian x) { return x.re == Rational(0) && x.im == Rational(0); }

// The arithmetic is exact, so a root gives precisely 0 and no tolerance is needed. For x² - 2x + 5
// at 1 + 2i: (-3 + 4i) + (-2 - 4i) + 5 = 0.
Gaussian Evaluate(const Polynomial& p, Gaussian x) {
  return Gaussian{p.a, 0} * x * x + Gaussian{p.b, 0} * x + Gaussian{p.c, 0};
}

std::string ToString(Gaussian x) {
  // The sign of im becomes the operator between the parts, and Abs drops it from the number so
  // that it is not written twice.
  if (x.im == Rational(0)) return x.re.ToString();
  return x.re.ToString() + (x.im < Rational(0) ? " - " : " + ") + Abs(x.im).ToString() + "i";
}

// The two printed answers of one problem, as they stand from their column.
struct PrintedAnswers {
  std::string first, second;
  // Whether the answers stood in the key's left column; ReadFraction needs it because a positive
  // fraction is spaced differently in the two columns.
  bool left = true;
};

// Gathers equations and answers by problem number, then compares them. ReadWorksheet and ReadKey
// must both run before Finish, which does the matching. Faults are appended to the result and
// reading goes on, so one run can report several; the result is held by reference and must outlive
// the checker.
class QuadraticChecker {
 public:
  QuadraticChecker(PrintedJobCheck& result, QuadraticRoots roots)
      : result_(result), roots_(roots) {}

  // Reads the lines before `end`. Everything above the first line of equals signs is skipped, and
  // so is a column without a problem number.
  void ReadWorksheet(const std::vector<std::string>& lines, size_t end) {
    bool past_heading = false;
    for (size_t i = 0; i < end; ++i) {
      const std::string& line = lines[i];
      if (line.starts_with("=====")) past_heading = true;
      if (!past_heading) continue;
      // Each tuple holds the column of the number, the column of the equation and the first column
      // past the item: the left item's equation is in 7 to 39, the right one's in 46 to 80.
      for (auto [number_column, text_column, end_column] :
           {std::tuple{1, 7, 40}, std::tuple{40, 46, 81}}) {
        const auto k = ItemNumber(Columns(line, number_column, text_column - 1));
        if (!k) continue;
        const std::string text = TrimRight(Columns(line, text_column, end_column - 1));
        const auto equation = ParseEquation(text);
        if (!equation) {
          Fault(*k, "unreadable equation \"" + text + "\"");
        } else if (!equations_.emplace(*k, *equation).second) {
          Fault(*k, "printed twice");
        }
      }
    }
  }

  // An answer row takes two lines: the problem numbers with the first answers, then the second
  // answers in the same text columns with the number columns blank.
  void ReadKey(const std::vector<std::string>& lines, size_t start) {
    bool past_heading = false;
    for (size_t i = start; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      if (line.starts_with("=====")) {
        past_heading = true;
        continue;
      }
      if (!past_heading) continue;
      const auto left = ItemNumber(Columns(line, 1, 9));
      const auto right = ItemNumber(Columns(line, 40, 47));
      if (!left && !right) continue;
      // When the row is the last line, an empty text stands in. It passes the blank test below,
      // and the missing second answer is then reported when Check tries to parse it.
      const std::string second = i + 1 < lines.size() ? lines[i + 1] : std::string();
      // Text in a number column means that this line is no second line. It is not consumed, so the
      // loop reads it next as a possible row of its own.
      if (!IsBlank(Columns(second, 1, 9)) || !IsBlank(Columns(second, 40, 47))) {
        Fault(left.value_or(right.value_or(0)), "an answer row without its second line");
        continue;
      }
      // The answers keep their trailing blanks, because the patterns of ReadNumberItem and
      // ReadFraction ask for a blank after a plain number.
      if (left) AddAnswers(*left, {Columns(line, 10, 39), Columns(second, 10, 39), true});
      if (right) AddAnswers(*right, {Columns(line, 48, 80), Columns(second, 48, 80), false});
      // Steps over the second line, which has been used with this row.
      ++i;
    }
  }

  void Finish() {
    result_.problems = static_cast<int>(equations_.size());
    // The map runs in rising order of number, so a gap shows as a mismatch, and so does each
    // number after it: 1, 2, 4, 5 reports both 4 and 5.
    int expected = 1;
    for (const auto& [k, equation] : equations_) {
      if (k != expected++) Fault(k, "problems are not numbered 1 to n in turn");
      // The order is x², x, y and constant of the left side, then the same four of the right. A
      // quadratic has no y term, and its right side is 0.
      result_.printed_equations[k] = {{equation.a, equation.b, 0, equation.c, 0, 0, 0, 0}};
    }
    for (const auto& [k, answers] : answers_) {
      const auto it = equations_.find(k);
      if (it == equations_.end()) {
        Fault(k, "an answer without a problem");
        continue;
      }
      ++result_.answers_checked;
      Check(k, it->second, answers);
    }
    // The loop above visits answers only, so a problem that has none shows up just in this count.
    // The fault goes under number 0, as it belongs to no single problem.
    if (answers_.size() != equations_.size()) {
      Fault(0, "the key has " + std::to_string(answers_.size()) + " answers for " +
                   std::to_string(equations_.size()) + " problems");
    }
  }

 private:
  void Fault(int k, const std::string& what) {
    std::ostringstream out;
    out << "problem " << k << ": " << what;
    result_.faults.push_back(out.str());
  }

  void AddAnswers(int k, PrintedAnswers answers) {
    if (!answers_.emplace(k, std::move(answers)).second) Fault(k, "answered twice");
  }

  // A whole or integer root: "x =", a blank or "-", the digits, a blank.
  std::optional<Rational> ReadNumberItem(int k, const std::string& text) {
    static const std::regex kItem(R"(^x =([ -])(\d+) +$)");
    std::smatch m;
    if (!std::regex_match(text, m, kItem) || !WellFormedDigits(m[2])) {
      Fault(k, "answer \"" + text + "\" is not x = and a number item");
      return std::nullopt;
    }
    const Rational root(std::stoll(m[2]) * (m[1] == "-" ? -1 : 1));
    // Covers 0 and negative roots alike. The root is returned all the same, so that Check can
    // still test it against the equation.
    if (roots_ == QuadraticRoots::kWhole && root < Rational(1)) {
      Fault(k, "a whole root below 1: \"" + text + "\"");
    }
    if (roots_ == QuadraticRoots::kInteger && root == Rational(0)) {
      Fault(k, "an integer root of 0");
    }
    return root;
  }

  // A fractional root: "x = ", the sign (a blank in the left column, nothing
  // in the right one, for a positive root), the reduced fraction, or the
  // numerator and a blank when the denominator is 1.
  std::optional<Rational> ReadFraction(int k, const std::string& text, bool left) {
    static const std::regex kFraction(R"(^x = (-?)( ?)(\d+)(/(\d+)| ) *$)");
    std::smatch m;
    if (!std::regex_match(text, m, kFraction) || !WellFormedDigits(m[3])) {
      Fault(k, "answer \"" + text + "\" is not a fraction");
      return std::nullopt;
    }
    const bool negative = m[1] == "-";
    const bool blank = m[2] == " ";
    // A minus sign must touch the digits. A positive fraction has one extra blank in the left
    // column and none in the right: "x =  3/2" on the left, "x = 3/2" on the right.
    if (negative ? blank : blank != left) Fault(k, "the sign of \"" + text + "\"");
    const int64_t numerator = std::stoll(m[3]);
    int64_t denominator = 1;
    if (m[5].matched) {
      if (!WellFormedDigits(m[5])) Fault(k, "the denominator of \"" + text + "\"");
      denominator = std::stoll(m[5]);
      if (denominator <= 1) Fault(k, "a denominator of 0 or 1 in \"" + text + "\"");
      // The test for a positive denominator keeps a 0, already reported, from being called
      // unreduced as well. 6/4 fails here, its gcd being 2.
      if (denominator > 0 && std::gcd(numerator, denominator) != 1) {
        Fault(k, "\"" + text + "\" is not in lowest terms");
      }
    }
    if (numerator == 0) Fault(k, "a fractional root of 0");
    // No Rational can be made from a denominator of 0, so the later checks go without this root.
    if (denominator == 0) return std::nullopt;
    return Rational(negative ? -numerator : numerator, denominator);
  }

  // A complex root: "x = ", the real part after a blank or "-", " + " or
  // " - ", |im| (nothing for 1) and "i".
  std::optional<Gaussian> ReadComplex(int k, const std::string& text, char sign) {
    static const std::regex kComplex(R"(^x = ([ -])(\d+) ([+-]) (\d*)i *$)");
    std::smatch m;
    // `sign` is the one this position must have: Check asks for + in the first answer and - in the
    // second.
    if (!std::regex_match(text, m, kComplex) || !WellFormedDigits(m[2]) || m[3].str()[0] != sign) {
      Fault(k, "answer \"" + text + "\" is not x = re " + sign + " im i");
      return std::nullopt;
    }
    const std::string im_digits = m[4];
    // An imaginary part of 1 is written as a bare i, and 0 would make the root real. Either is a
    // fault of form, yet the value is still passed on.
    if (im_digits == "1" || im_digits == "0" ||
        (!im_digits.empty() && !WellFormedDigits(im_digits))) {
      Fault(k, "the imaginary part of \"" + text + "\"");
    }
    const Rational re(std::stoll(m[2]) * (m[1] == "-" ? -1 : 1));
    const Rational im(im_digits.empty() ? 1 : std::stoll(im_digits));
    if (re == Rational(0)) Fault(k, "a real part of 0");
    return Gaussian{re, sign == '+' ? im : -im};
  }

  // Parses both answers in the form the root type asks for, tests each in the equation, then tests
  // them as a pair. An answer that could not be parsed stays empty; its fault is already noted,
  // and the tests that need it are skipped.
  void Check(int k, const Polynomial& p, const PrintedAnswers& answers) {
    std::optional<Gaussian> r1, r2;
    switch (roots_) {
      case QuadraticRoots::kWhole:
      case QuadraticRoots::kInteger: {
        const auto x1 = ReadNumberItem(k, answers.first);
        const auto x2 = ReadNumberItem(k, answers.second);
        if (x1) r1 = Gaussian{*x1, 0};
        if (x2) r2 = Gaussian{*x2, 0};
        break;
      }
      case QuadraticRoots::kFractional: {
        const auto x1 = ReadFraction(k, answers.first, answers.left);
        const auto x2 = ReadFraction(k, answers.second, answers.left);
        // Only the first fractional root has to be positive; the second may have either sign.
        if (x1 && !(Rational(0) < *x1)) Fault(k, "the first fractional root is not positive");
        if (x1) r1 = Gaussian{*x1, 0};
        if (x2) r2 = Gaussian{*x2, 0};
        break;
      }
      case QuadraticRoots::kComplex: {
        r1 = ReadComplex(k, answers.first, '+');
        r2 = ReadComplex(k, answers.second, '-');
        // ReadComplex has fixed the two signs, so this catches real parts or sizes of the
        // imaginary parts that differ.
        if (r1 && r2 && !(r1->re == r2->re && r1->im == -r2->im)) {
          Fault(k, "the answers are not a conjugate pair");
        }
        break;
      }
      case QuadraticRoots::kUnknown:
        return;
    }
    for (const auto& root : {r1, r2}) {
      if (root && !IsZero(Evaluate(p, *root))) {
        Fault(k, ToString(*root) + " is not a root of the printed equation");
      }
    }
    // a·(x − r1)(x − r2) = a·x² − a(r1 + r2)·x + a·r1·r2, with multiplicity.
    if (r1 && r2) {
      // Testing each root alone would accept the same root twice. For x² - 5x + 6 with answers 2
      // and 2, both evaluate to 0, but the sum 4 calls for b = -4, not -5.
      const Gaussian sum = *r1 + *r2;
      const Gaussian product = *r1 * *r2;
      // The printed coefficients are real, so the imaginary parts must cancel: 1 + 2i and 1 - 2i
      // have sum 2 and product 5, which gives x² - 2x + 5.
      const bool same = sum.im == Rational(0) && product.im == Rational(0) &&
                        p.b == -(p.a * sum.re) && p.c == p.a * product.re;
      if (!same) Fault(k, "the two answers are not the equation's two roots");
    }
  }

  PrintedJobCheck& result_;
  QuadraticRoots roots_;
  // Keyed by problem number; Finish relies on the map's rising order to check the numbering.
  std::map<int, Polynomial> equations_;
  std::map<int, PrintedAnswers> answers_;
};

}  // namespace

void CheckQuadraticJob(const std::vector<std::string>& lines, size_t key_start,
                       PrintedJobCheck& result) {
  // The title must already be in the result when this is called. Lines before `key_start` are read
  // as the worksheet, the rest as the key.
  const QuadraticRoots roots = RootsFromTitle(result.title);
  if (roots == QuadraticRoots::kUnknown) {
    result.faults.push_back("unknown root type: " + result.title);
    return;
  }
  QuadraticChecker checker(result, roots);
  checker.ReadWorksheet(lines, key_start);
  checker.ReadKey(lines, key_start);
  checker.Finish();
}

}  // namespace vordane::testing
