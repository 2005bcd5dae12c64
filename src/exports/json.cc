/*
 * Builds the JSON document by joining strings, with no tree of values in between. The writer's
 * Begin opens the top object and its list of sheets, each Sheet call adds one sheet object, and
 * End closes both. Inside a sheet the helpers nest: the free Sheet calls Problem, which calls
 * GivenJson, StepsJson, Value and ChoicesJson, with Member joining names to values. Text must pass
 * through JsonString, and commas are placed by hand, so an optional member has to bring its own.
 */
#include "exports/json.h"

#include "exports/csv.h"
#include "exports/text_escapes.h"
#include "worksheets/choices.h"
#include "worksheets/kinds.h"
#include "worksheets/math/ascii.h"
#include "worksheets/math/latex.h"
#include "worksheets/math/mathml.h"
#include "worksheets/math/plain_text.h"

namespace vordane {
namespace {

// The name is quoted and escaped here but the value goes in as it stands, so it must be JSON
// already. Member("places", "2") gives "places": 2, a number; a text value has to come wrapped in
// JsonString.
std::string Member(const std::string& name, const std::string& value) {
  return JsonString(name) + ": " + value;
}

// These names go into the file, so a program that reads it may depend on their spelling. The
// switch has no default, which lets a compiler warn when a new role lacks a name; a value outside
// the enumeration gives an empty string.
std::string StepRoleName(StepRole role) {
  switch (role) {
    case StepRole::kEquivalent:
      return "equivalent";
    case StepRole::kFactorisation:
      return "factorisation";
    case StepRole::kImplied:
      return "implied";
    case StepRole::kArithmetic:
      return "arithmetic";
    case StepRole::kSlope:
      return "slope";
    case StepRole::kRounded:
      return "rounded";
    case StepRole::kIdentity:
      return "identity";
  }
  return {};
}

// One number in both its exact and its printed form. For 3/4 set as a fraction, exact is "3/4",
// numerator 3, denominator 4 and places null; places holds a count just for a number set as a
// decimal.
std::string Value(const Number& number, const Language& language) {
  std::string json = "{";
  json += Member("exact", JsonString(ExactText(number.value))) + ", ";
  json += Member("numerator", std::to_string(number.value.numerator)) + ", ";
  json += Member("denominator", std::to_string(number.value.denominator)) + ", ";
  json += Member("shown", JsonString(PlainText(number, language))) + ", ";
  json += Member("places", number.is_decimal() ? std::to_string(number.places) : "null") + ", ";
  json += Member("approximate", number.approximate ? "true" : "false");
  return json + "}";
}

std::string ExactString(const Rational& value) { return JsonString(ExactText(value)); }

// The coefficients are strings such as "-3/4" rather than JSON numbers, so a reader loses nothing
// to floating point.
std::string LineJson(const Line& line) {
  return "{" + Member("ascii", JsonString(Ascii(LineNode(line)))) + ", " +
         Member("a", ExactString(line.a)) + ", " + Member("b", ExactString(line.b)) + ", " +
         Member("c", ExactString(line.c)) + "}";
}

// What the problem states as data, each value exact: its points, its
// slope, the line it is parallel or perpendicular to.
std::string GivenJson(const Given& given) {
  // The list of points is written even when it is empty, which lets the later members start with a
  // comma without a check.
  std::string json = "{" + JsonString("points") + ": [";
  for (size_t i = 0; i < given.points.size(); ++i) {
    if (i > 0) json += ", ";
    json += "{" + Member("x", ExactString(given.points[i].x)) + ", " +
            Member("y", ExactString(given.points[i].y)) + "}";
  }
  json += "]";
  if (given.slope) json += ", " + Member("slope", ExactString(*given.slope));
  if (given.line) {
    // Perpendicular is the one relation tested for; with a line set, another relation is written
    // as parallel_to.
    const char* name =
        given.relation == Given::Relation::kPerpendicular ? "perpendicular_to" : "parallel_to";
    json += ", " + Member(name, LineJson(*given.line));
  }
  return json + "}";
}

// The worked steps: each one's words, and its statement as text and in
// the machine form (an "or" of alternatives, an "and" of a pair).
std::string StepsJson(const std::vector<Step>& steps, const Language& language) {
  std::string json = "[";
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    Node statement = step.statement;
    // Equations, when the step has them, replace its own statement. One equation stands by itself;
    // two, say x = 2 and x = 3, become a single list node joined by step.join, so that text and
    // ascii are made from the same tree.
    if (!step.equations.empty()) {
      std::vector<Node> parts;
      for (const TreeEquation& e : step.equations) parts.push_back(StatementNode(e));
      statement = parts.size() == 1 ? parts[0] : ListNode(std::move(parts), step.join);
    }
    if (i > 0) json += ",";
    json += "\n           {" + Member("words", JsonString(WordsText(step.words, language))) + ", " +
            Member("role", JsonString(StepRoleName(step.role))) + ", " +
            Member("text", JsonString(PlainText(statement, language))) + ", " +
            Member("ascii", JsonString(Ascii(statement))) + "}";
  }
  return json + "]";
}

// A multiple-choice problem's choices in order: each one's label, its
// answer in every form, whether it is the right one, and the mistake a
// wrong one stands for.
std::string ChoicesJson(const MathProblem& problem, const Language& language) {
  std::string json = "[";
  for (size_t i = 0; i < problem.choices.size(); ++i) {
    const Choice& choice = problem.choices[i];
    if (i > 0) json += ",";
    json += "\n           {" + Member("label", JsonString(ChoiceLabel(i))) + ", ";
    json += Member("text", JsonString(PlainText(choice.answer, language))) + ", ";
    json += Member("latex", JsonString(Latex(choice.answer, language))) + ",\n            ";
    json += Member("mathml", JsonString(MathMl(choice.answer, language))) + ",\n            ";
    json += Member("ascii", JsonString(Ascii(choice.answer))) + ", ";
    json += Member("right", choice.right() ? "true" : "false") + ", ";
    // A choice without a mistake still gets the member, as a bare null rather than a string.
    std::string mistake = "null";
    if (choice.mistake) {
      mistake = "{" + Member("name", JsonString(language.Text(choice.mistake->name))) + ", " +
                Member("description", JsonString(language.Text(choice.mistake->description))) + "}";
    }
    json += Member("mistake", mistake) + "}";
  }
  return json + "]";
}

std::string Problem(const Kind* kind, const MathProblem& problem, const Language& language) {
  std::string json = "        {";
  json += Member("number", std::to_string(problem.number)) + ",\n";
  json += "         " + Member("text", JsonString(PlainText(problem, language))) + ",\n";
  json += "         " + Member("latex", JsonString(Latex(problem, language))) + ",\n";
  json += "         " + JsonString("equations") + ": [";
  // AsciiEquations sets how many entries the list gets, and the same index picks the equation or
  // statement, so its entries must match those in number and order.
  const std::vector<std::string> ascii = AsciiEquations(problem);
  for (size_t i = 0; i < ascii.size(); ++i) {
    if (i > 0) json += ",";
    if (problem.equations.empty()) {
      // One statement, or each of a system's.
      const Node& statement = problem.statement;
      // A system of two statements gives entries from children[0] and children[1]. A list joined
      // in another way counts as one statement and is written whole.
      const Node& one = statement.kind == NodeKind::kList && statement.join == Join::kSystem
                            ? statement.children[i]
                            : statement;
      json += "\n           {" + Member("text", JsonString(PlainText(one, language))) + ", " +
              Member("latex", JsonString(Latex(one, language))) + ", " +
              Member("mathml", JsonString(MathMl(one, language))) + ", " +
              Member("ascii", JsonString(ascii[i])) + "}";
      continue;
    }
    const Equation& equation = problem.equations[i];
    json += "\n           {" + Member("text", JsonString(PlainText(equation, language))) + ", " +
            Member("latex", JsonString(Latex(equation, language))) + ", " +
            Member("mathml", JsonString(MathMl(equation, language))) + ", " +
            Member("ascii", JsonString(ascii[i])) + "}";
  }
  json += "],\n";
  if (!problem.given.empty()) {
    json += "         " + Member("given", GivenJson(problem.given)) + ",\n";
  }
  // The kind works out the steps, so without one the member is left out.
  if (kind != nullptr) {
    json += "         " + Member("steps", StepsJson(kind->Steps(problem), language)) + ",\n";
  }
  const Answer& answer = problem.answer;
  json += "         " + JsonString("answer") + ": {";
  json += Member("form", JsonString(AnswerFormName(answer.form))) + ", ";
  json += Member("text", JsonString(PlainText(answer, language))) + ", ";
  json += Member("latex", JsonString(Latex(answer, language))) + ",\n           ";
  json += Member("ascii", JsonString(Ascii(answer))) + ",\n           ";
  json += Member("mathml", JsonString(MathMl(answer, language))) + ",\n           ";
  json += JsonString("values") + ": [";
  for (size_t i = 0; i < answer.values.size(); ++i) {
    if (i > 0) json += ", ";
    json += Value(answer.values[i], language);
  }
  json += "]}";
  // This member follows the answer, which is written without a trailing comma, so it brings the
  // comma in front; given and steps come before the answer and end with theirs.
  if (!problem.choices.empty())
    json += ",\n         " + Member("choices", ChoicesJson(problem, language));
  return json + "}";
}

std::string Sheet(const SheetModel& sheet) {
  std::string json = "    {";
  json += Member("kind", JsonString(sheet.kind)) + ",\n     ";
  json += Member("root_type", JsonString(sheet.root_type)) + ",\n     ";
  json += Member("title", JsonString(sheet.title)) + ",\n     ";
  json += Member("language", JsonString(sheet.language.code())) + ",\n     ";
  json += Member("level", std::to_string(sheet.level)) + ",\n     ";
  json += Member("places", std::to_string(sheet.places)) + ",\n     ";
  json += Member("count", std::to_string(sheet.count)) + ",\n     ";
  json += Member("sheet_number", std::to_string(sheet.sheet_number)) + ",\n     ";
  json += Member("heading", JsonString(sheet.heading)) + ",\n     ";
  if (!sheet.directions.empty()) {
    json += Member("directions", JsonString(sheet.directions)) + ",\n     ";
  }
  if (sheet.choices > 0) json += Member("choices", std::to_string(sheet.choices)) + ",\n     ";
  json += JsonString("problems") + ": [\n";
  const Kind* kind = FindKind(sheet.kind);
  for (size_t i = 0; i < sheet.problems.size(); ++i) {
    if (i > 0) json += ",\n";
    json += Problem(kind, sheet.problems[i], sheet.language);
  }
  return json + "]}";
}

class JsonWriter : public ExportWriter {
 public:
  std::string Begin(const std::vector<SheetModel>&) override {
    std::string json = "{" + Member("format", JsonString("vordane-sheets")) + ",\n ";
    json += Member("version", "1") + ",\n ";
    return json + JsonString("sheets") + ": [\n";
  }
  std::string Sheet(const SheetModel& sheet) override {
    // first_ puts the comma between sheets: none before the first, one before each later sheet. A
    // writer therefore serves one file and takes its sheets in order. The call is qualified
    // because the member function Sheet hides the free one here.
    return (first_ ? (first_ = false, "") : ",\n") + vordane::Sheet(sheet);
  }
  std::string End() override { return "]}\n"; }

 private:
  bool first_ = true;
};

}  // namespace

std::unique_ptr<ExportWriter> StartJson() { return std::make_unique<JsonWriter>(); }

std::string SheetsJson(const std::vector<SheetModel>& sheets) {
  return WholeExport(JsonWriter(), sheets);
}

}  // namespace vordane
