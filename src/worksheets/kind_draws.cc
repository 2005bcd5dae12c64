/*
 * Turns a sheet's random source into bounded integers and reduced fractions, and packs nodes and
 * relations into worked steps. DrawValue builds on DrawBetween and DrawSigned, which count on
 * RandomInt starting at 1. No state is kept here, so adding or reordering draws shifts what later
 * ones receive from the source.
 */
#include "worksheets/kind_draws.h"

#include <cstdlib>
#include <numeric>

#include "services/number_text.h"
#include "worksheets/math/plain_text.h"

namespace vordane {

int64_t DrawBetween(RandomSource& random, int64_t low, int64_t high) {
  return low - 1 + RandomInt(random, static_cast<int>(high - low + 1));
}

// 0 cannot come out, so a caller may divide by the result: magnitude 4 gives −4 to −1 or 1 to 4.
int64_t DrawSigned(RandomSource& random, int64_t magnitude) {
  const int64_t value = RandomInt(random, static_cast<int>(magnitude));
  return RandomInt(random, 2) == 1 ? -value : value;
}

bool OneIn(RandomSource& random, int n) { return RandomInt(random, n) == 1; }

Rational DrawValue(RandomSource& random, ValueType type, int64_t range, int64_t max_denominator) {
  switch (type) {
    case ValueType::kWhole:
      return Rational::Of(DrawBetween(random, 1, range));
    case ValueType::kInteger:
      return Rational::Of(DrawSigned(random, range));
    case ValueType::kFractional:
    case ValueType::kDecimal:
      break;
  }
  // A denominator, then a numerator that is not a multiple of it and keeps
  // the value within the range; drawn again until it is in lowest terms
  // (every denominator has numerators prime to it: 1 is one).
  const int64_t denominator = DrawBetween(random, 2, max_denominator);
  // Only the numerator is drawn again; the denominator stays. With range 5 and denominator 4 it
  // lies within ±20: 6/4 is rejected for the common factor 2, 20/4 for being whole, and 7/4 is
  // kept.
  for (;;) {
    const int64_t numerator = DrawSigned(random, range * denominator);
    if (std::gcd(std::llabs(numerator), denominator) == 1) {
      return Rational::Of(numerator, denominator);
    }
  }
}

// Starting at 1 makes an empty list give 1; 1/4 and 5/6 give 12.
int64_t CommonDenominator(std::initializer_list<Rational> values) {
  int64_t multiple = 1;
  for (const Rational& value : values) multiple = std::lcm(multiple, value.denominator);
  return multiple;
}

Number Shown(const Rational& value, ValueType type) {
  return type == ValueType::kDecimal ? Number::Decimal(value, 4) : Number::Exact(value);
}

Node StepNumber(const Rational& value) { return NumberNode(Number::Exact(value)); }

Node StepWords(Message message, std::vector<Node> arguments) {
  return WordsNode(message, std::move(arguments));
}

TreeEquation Relate(Node left, Relation relation, Node right) {
  return TreeEquation{std::move(left), std::move(right), relation, {}};
}

Step EquationsStep(Node words, std::vector<TreeEquation> equations, StepRole role, Join join) {
  return Step{std::move(words), std::move(equations), join, role, {}};
}

Step StatementStep(Node words, Node statement, StepRole role) {
  return Step{std::move(words), {}, Join::kOr, role, std::move(statement)};
}

// Dividing both sides by a negative number calls for this: −2x < 6 becomes x > −3. Equality has no
// direction and comes back unchanged.
Relation Flipped(Relation relation) {
  switch (relation) {
    case Relation::kLess:
      return Relation::kGreater;
    case Relation::kLessOrEqual:
      return Relation::kGreaterOrEqual;
    case Relation::kGreater:
      return Relation::kLess;
    case Relation::kGreaterOrEqual:
      return Relation::kLessOrEqual;
    default:
      return relation;
  }
}

}  // namespace vordane
