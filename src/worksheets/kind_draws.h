#ifndef VORDANE_WORKSHEETS_KIND_DRAWS_H_
#define VORDANE_WORKSHEETS_KIND_DRAWS_H_

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "services/random_source.h"
#include "worksheets/math/expression_tree.h"
#include "worksheets/math/math_model.h"
#include "worksheets/math/number.h"
#include "worksheets/math/steps.h"

namespace vordane {

// Draws and step builders shared by the kinds of linear problems
// (multi-step equations, inequalities, absolute values, three-unknown
// systems, lines). Every draw goes through the sheet's RandomSource, in a
// fixed order.

// A whole number from `low` to `high`.
int64_t DrawBetween(RandomSource& random, int64_t low, int64_t high);
// A whole number from 1 to `magnitude`, then its sign.
int64_t DrawSigned(RandomSource& random, int64_t magnitude);
// True with probability 1 / n.
bool OneIn(RandomSource& random, int n);

// What the answers of a sheet are: whole numbers (positive), integers (not
// 0), fractions that are not whole, or fractions written as decimals.
enum class ValueType { kWhole, kInteger, kFractional, kDecimal };

// A value of `type`: at most `range` in size, a fraction's denominator 2
// to `max_denominator` (in lowest terms).
Rational DrawValue(RandomSource& random, ValueType type, int64_t range, int64_t max_denominator);

// The least common multiple of the denominators.
int64_t CommonDenominator(std::initializer_list<Rational> values);

// How the value is written in an answer: exactly, or as a decimal of four
// places for kDecimal.
Number Shown(const Rational& value, ValueType type);

// "3", "−2/3": a number as the words of a step name it, exactly.
Node StepNumber(const Rational& value);

// The words of a step: its message and the numbers or formulas its
// directives stand for ("divide both sides by %s", {StepNumber(a)}).
Node StepWords(Message message, std::vector<Node> arguments = {});

// Step builders.
TreeEquation Relate(Node left, Relation relation, Node right);
Step EquationsStep(Node words, std::vector<TreeEquation> equations,
                   StepRole role = StepRole::kEquivalent, Join join = Join::kOr);
Step StatementStep(Node words, Node statement, StepRole role = StepRole::kEquivalent);

// The relation read the other way round (< becomes >, ≤ becomes ≥).
Relation Flipped(Relation relation);

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_KIND_DRAWS_H_
