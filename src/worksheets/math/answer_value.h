#ifndef VORDANE_WORKSHEETS_MATH_ANSWER_VALUE_H_
#define VORDANE_WORKSHEETS_MATH_ANSWER_VALUE_H_

#include "worksheets/math/math_model.h"

namespace vordane {

// When two answers are the same answer, as values rather than as text: the
// one rule that keeps a multiple-choice problem from offering the right
// answer twice, or a wrong answer that is right.
//
// - Numbers are the same when their exact values are, or when both are
//   decimals written with the same places and the same digits (a student
//   cannot tell 2.3333 from 2.3333).
// - The solutions of an equation in x are a set: one root, two roots in
//   either order (a double root is one), no solution, every real number;
//   x = re ± im·i is its pair of numbers.
// - A pair and a triple are their values in order; a solution set its
//   intervals (ends and whether each is closed), both made normal first
//   (worksheets/math/interval_sets.h); a slope its number, or undefined.
// - A line is the same line in whatever form it is written (a·x + b·y = c
//   up to a factor).
// - An expression is its value in the canonical form of expressions
//   (worksheets/math/polynomial.h): 2x(x − 3) is 2x² − 6x, √72 is 6√2, so
//   two products of factors are the same when they multiply out alike;
//   "prime" is prime.
bool SameAnswerValue(const Answer& a, const Answer& b);

// Whether `candidate` has the form of `answer`, so that it can stand beside
// it as a choice: both solutions of an equation in x (one root, two, none,
// every number, complex roots), both pairs, both triples, both solution
// sets, both slopes, both lines in the same form, or both expressions.
bool SameAnswerForm(const Answer& answer, const Answer& candidate);

// Whether two numbers are the same number as SameAnswerValue reads them.
bool SameNumber(const Number& a, const Number& b);

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_MATH_ANSWER_VALUE_H_
