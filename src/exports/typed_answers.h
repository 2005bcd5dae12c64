#ifndef VORDANE_EXPORTS_TYPED_ANSWERS_H_
#define VORDANE_EXPORTS_TYPED_ANSWERS_H_

#include <string>
#include <vector>

#include "worksheets/math/expression_tree.h"

namespace vordane {

// The ways a student may type an answer that is an expression, which a
// short-answer question accepts: one documented set, made from the key's
// answer, never a guess per question. Every combination of these:
// - multiplication: not written ("2x(x-3)(x+3)", "3x√(2x)"), written as *
//   before a parenthesis or a root only ("2x*(x-3)*(x+3)", "3x*√(2x)"), or
//   written between every two factors ("2*x*(x-3)*(x+3)", "3*x*√(2*x)");
// - powers: ^ with the exponent ("x^2") or superscript digits ("x²");
// - square roots: √ ("√2", "√(2x)": the radicand in parentheses unless it
//   is one number or one letter) or sqrt() ("sqrt(2)", "sqrt(2x)");
// - a fraction over a product: as it stands ("5√3/3") or its numerator in
//   parentheses ("(5√3)/3");
// - blanks: none, or one on each side of every + and − between terms
//   ("x^2 + 5x + 6");
// - the factors of a product after its number (and its power of x) in any
//   order ("(x+3)(x-3)" for "(x − 3)(x + 3)");
// and the words of an answer that is words as they stand, in `language`
// ("prime", "primo"). A
// minus sign is typed "-"; letters in either case, as the quiz systems
// compare them. Each text once, the key's own form (no blanks, nothing
// written out, ^, √) first.
std::vector<std::string> TypedAnswers(const Node& answer,
                                      const Language& language = Language::English());

}  // namespace vordane

#endif  // VORDANE_EXPORTS_TYPED_ANSWERS_H_
