#ifndef VORDANE_WORKSHEETS_MATH_MATHML_H_
#define VORDANE_WORKSHEETS_MATH_MATHML_H_

#include <string>
#include <string_view>

#include "worksheets/math/expression_tree.h"
#include "worksheets/math/math_model.h"

namespace vordane {

// The problem model as MathML Core, for a browser to typeset natively. It
// follows the rules of the plain text (a coefficient of 1 and terms of 0 left
// out, minus as U+2212, decimals with their places, ≈ for an approximate
// decimal answer), with fractions as <mfrac>, x² as <msup>, the two equations
// of a system as rows of a table behind a stretched left brace, and ± for
// complex roots. Words are those of the language given (English by
// default), numbers have its decimal mark and digit groups. Every text is
// escaped.

// `text` with &, <, >, " and ' as character references, safe in XML and
// HTML text and attribute values; ' becomes `apostrophe` (the quiz files
// write XML's &apos;).
std::string EscapeMarkup(std::string_view text, std::string_view apostrophe = "&#39;");

// The inner markup (no <math> element) of a number, a side, an equation.
std::string MathMLInner(const Number& number, const Language& language = Language::English());
std::string MathMLInner(const Expression& expression,
                        const Language& language = Language::English());
std::string MathMLInner(const Equation& equation, const Language& language = Language::English());
// An expression tree: fractions as <mfrac>, roots as <msqrt>, parentheses,
// bars and interval ends as <mo> fences, words as <mtext>, a system's
// statements as rows of a table behind a left brace.
std::string MathMLInner(const Node& node, const Language& language = Language::English());
// The relation as an <mo> element ("<mo>&lt;</mo>").
std::string MathMLRelation(Relation relation);

// A whole <math> element: the problem's equation or system, or the answer.
// `label` (may be empty) becomes the element's alttext and aria-label, what
// a screen reader says for it: the spoken form, or the plain text.
std::string MathML(const MathProblem& problem, std::string_view label = {},
                   const Language& language = Language::English());
std::string MathML(const Answer& answer, std::string_view label = {},
                   const Language& language = Language::English());

// A whole <math> element of one equation, and of an answer (the forms the
// data exports write).
std::string MathMl(const Equation& equation, const Language& language = Language::English());
std::string MathMl(const Node& node, const Language& language = Language::English());
std::string MathMl(const Answer& answer, const Language& language = Language::English());

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_MATH_MATHML_H_
