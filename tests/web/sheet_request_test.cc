/*
 * Checks the way from a web query to a worksheet. Parse splits the query, CheckWebSheet turns it
 * into a sheet or into an error that names one parameter, and from a good sheet come the canonical
 * query, the JSON of the preview and the problems themselves. Some tests go round this path,
 * reading a canonical query again or making a sheet with one more parameter, and compare the
 * results. The rest check texts put into the page: the words beside choices that need one look,
 * the list of parameters that change the problems, and JSON strings.
 */
#include "web/sheet_request.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "app/option_table.h"
#include "tests/support/query_parameters.h"
#include "web/page_form.h"
#include "web/sheet_files.h"
#include "web/sheet_json.h"
#include "worksheets/batch.h"
#include "worksheets/math/ascii.h"

namespace vordane {
namespace {

QueryParameters Parse(std::string_view query) { return testing::SplitQuery(query); }

// Each refusal names its parameter, says it as the command line does, and
// in words by the parameter's field on the page.
TEST(WebSheetRequestTest, RefusalsNameTheParameterInTheCommandLinesWordsAndThePages) {
  struct Case {
    const char* query;
    const char* parameter;
    const char* message;
    const char* words;
  };
  // Where several parameters are missing, one is reported: the empty query names kind. A limit can
  // depend on another choice, so level 4 of systems is refused in words for systems, while level 6
  // of linear gets the general range. A value that is no number and one with far too many digits
  // are refused like one out of range.
  const Case cases[] = {
      {"", "kind", "KIND is required",
       "Kind of problems: linear, quadratic, systems, multistep, inequality, absolute, systems3, "
       "line, factoring, product or radical"},
      {"kind=cubic&roots=whole&level=1&count=2", "kind",
       "KIND must be linear, quadratic, systems, multistep, inequality, absolute, systems3, line, "
       "factoring, product or radical",
       "Kind of problems: linear, quadratic, systems, multistep, inequality, absolute, systems3, "
       "line, factoring, product or radical"},
      {"kind=linear&roots=complex&level=1&count=2", "roots",
       "linear worksheets have --roots whole, integer, fractional or decimal",
       "Answer type: whole, integer, fractional or decimal for linear worksheets"},
      {"kind=systems&roots=whole&level=1&count=2", "roots",
       "systems worksheets have --roots integer, fractional or decimal",
       "Answer type: integer, fractional or decimal for systems worksheets"},
      {"kind=linear&roots=whole&level=6&count=2", "level",
       "--level must be 1 to 5 (systems 1 to 3, systems3 1 to 3)",
       "Level: 1 to 5 (systems 1 to 3, systems3 1 to 3)"},
      {"kind=systems&roots=integer&level=4&count=2", "level",
       "--level must be 1 to 3 for systems worksheets", "Level: 1 to 3 for systems worksheets"},
      {"kind=linear&roots=whole&level=two&count=2", "level",
       "--level must be 1 to 5 (systems 1 to 3, systems3 1 to 3)",
       "Level: 1 to 5 (systems 1 to 3, systems3 1 to 3)"},
      {"kind=linear&roots=whole&level=99999999999999999999&count=2", "level",
       "--level must be 1 to 5 (systems 1 to 3, systems3 1 to 3)",
       "Level: 1 to 5 (systems 1 to 3, systems3 1 to 3)"},
      {"kind=linear&roots=whole&level=1&count=3", "count",
       "--count must be an even number from 2 to 100",
       "Number of problems: an even number from 2 to 100"},
      {"kind=linear&roots=whole&level=1&count=102", "count",
       "--count must be an even number from 2 to 100",
       "Number of problems: an even number from 2 to 100"},
      {"kind=linear&roots=whole&level=1", "count", "--count is required",
       "Number of problems: an even number from 2 to 100"},
      {"kind=systems&roots=decimal&level=1&count=2", "places",
       "decimal systems need --places 1 or 2", "Decimal places: 1 or 2 for decimal systems"},
      {"kind=systems&roots=decimal&level=1&count=2&places=3", "places", "--places must be 1 or 2",
       "Decimal places: 1 or 2"},
      {"kind=linear&roots=whole&level=1&count=2&places=1", "places",
       "--places is only for decimal systems", "Decimal places: only for decimal systems"},
      {"kind=linear&roots=whole&level=1&count=2&sheet=1001", "sheet", "--sheet must be 1 to 1000",
       "Sheet number: 1 to 1000"},
      {"kind=linear&roots=whole&level=1&count=2&sheet=x", "sheet", "--sheet must be 1 to 1000",
       "Sheet number: 1 to 1000"},
      {"kind=linear&roots=whole&level=1&count=2&versions=0", "versions",
       "--versions must be 1 to 999", "Versions: 1 to 999"},
      {"kind=linear&roots=whole&level=1&count=2&look=fancy", "look",
       "--look must be classic or typeset", "Look: classic or typeset"},
      {"kind=linear&roots=whole&level=1&count=2&paper=legal", "paper",
       "--paper must be letter or a4", "Paper: letter or a4"},
      {"kind=linear&roots=whole&level=1&count=2&distinct=maybe", "distinct",
       "distinct must be on or off", "Every problem of a sheet differs: on or off"},
      {"kind=linear&roots=whole&level=1&count=2&steps=maybe", "steps", "steps must be on or off",
       "Worked steps in the key: on or off"},
      {"kind=linear&roots=whole&level=1&count=2&steps=on", "steps",
       "--key-steps needs the typeset look (--look typeset) for a PDF",
       "Worked steps in the key: only with the typeset look"},
      {"kind=quadratic&roots=whole&level=1&count=100&distinct=on&sheet=329", "distinct",
       "--distinct: quadratic whole roots at level 1 gave only 55 different problems on sheet "
       "329, not 100; choose a higher --level or a lower --count",
       "Every problem of a sheet differs: this sheet has too few different problems; choose a "
       "higher level or fewer problems"},
      {"kind=linear&roots=whole&level=1&count=2&choices=6", "choices", "--choices must be 3 to 5",
       "Multiple choice: 3 to 5"},
      {"kind=linear&roots=whole&level=1&count=2&choices=4&look=classic", "choices",
       "--choices needs the typeset look: the classic page has no room for choices",
       "Multiple choice: only with the typeset look"},
      {"kind=linear&roots=whole&level=1&count=2&grid=on", "grid",
       "--answer-grid needs --choices: only a multiple-choice worksheet has a bubble grid",
       "Bubble grid on a page of its own: --answer-grid needs --choices: only a multiple-choice "
       "worksheet has a bubble grid"},
      {"kind=linear&roots=whole&level=1&count=2&key=later", "key",
       "key must be with, apart or none", "Answer key: with, apart or none"},
      {"kind=linear&roots=whole&level=1&count=2&heading=a\x1b"
       "P",
       "heading", "the heading must not hold control characters", "Heading: no control characters"},
      {"kind=linear&roots=whole&level=1&count=2&colour=red", "colour", "unknown parameter colour",
       "there is no choice called colour"},
      {"kind=linear&kind=quadratic&roots=whole&level=1&count=2", "kind",
       "kind is given more than once", "Kind of problems: given more than once"},
  };
  for (const Case& c : cases) {
    // The second argument is the heading of the site, empty here; a later test finds it again as
    // site_heading.
    const CheckedWebSheet checked = CheckWebSheet(Parse(c.query), "");
    EXPECT_FALSE(checked.sheet) << c.query;
    EXPECT_EQ(checked.error.parameter, c.parameter) << c.query;
    // For distinct the message holds a count taken from the problems themselves, 55 different ones
    // on sheet 329 against the 100 asked for. A change in how quadratic problems are made can
    // therefore break this comparison.
    EXPECT_EQ(checked.error.message, c.message) << c.query;
    EXPECT_EQ(checked.error.words, c.words) << c.query;
  }
}

// The page's choices take any case, as the command line's do.
TEST(WebSheetRequestTest, ValuesAreReadWithoutRegardToCase) {
  const CheckedWebSheet checked = CheckWebSheet(
      Parse("kind=Linear&roots=WHOLE&level=1&count=2&look=Typeset&paper=A4&key=Apart&distinct=ON"),
      "");
  ASSERT_TRUE(checked.sheet) << checked.error.message;
  EXPECT_EQ(checked.sheet->choices.make.kind, "linear");
  EXPECT_EQ(checked.sheet->choices.look, Look::kTypeset);
  EXPECT_EQ(checked.sheet->choices.paper, Paper::kA4);
  EXPECT_EQ(checked.sheet->choices.key, KeyPlacement::kApart);
  EXPECT_TRUE(checked.sheet->choices.distinct);
}

// Multiple choice from the page: the typeset look, the choices and the
// grid's page in the sheet, the query and the preview.
TEST(WebSheetRequestTest, MultipleChoiceReachesTheSheetTheQueryAndThePreview) {
  const CheckedWebSheet checked = CheckWebSheet(
      Parse("kind=absolute&roots=integer&level=4&count=6&choices=5&grid=on&sheet=12"), "H");
  ASSERT_TRUE(checked.sheet) << checked.error.message;
  const WebSheet& sheet = *checked.sheet;
  // The query names no look: asking for choices brings the typeset look with it. A classic look
  // given beside choices is refused instead, as the table of refusals shows.
  EXPECT_EQ(sheet.choices.look, Look::kTypeset);
  EXPECT_EQ(sheet.batch.options.choices, 5);
  EXPECT_TRUE(sheet.batch.answer_grid_page);
  const std::string query = CanonicalQuery(sheet);
  EXPECT_NE(query.find("&choices=5&grid=on"), std::string::npos) << query;
  // Reading the canonical query again shows that it is a query CheckWebSheet takes; a parameter
  // lost on the way would give a refusal or another value.
  const CheckedWebSheet again = CheckWebSheet(Parse(query), "H");
  ASSERT_TRUE(again.sheet) << again.error.message;
  EXPECT_EQ(again.sheet->batch.options.choices, 5);
  const std::string json = SheetJson(sheet);
  EXPECT_NE(json.find("\"choices\":5,\"grid\":true"), std::string::npos) << json;
  // Six problems of five lettered choices each, one right.
  size_t labels = 0;
  // Each search starts one past the last hit, or the same label would be found again without end.
  for (size_t at = json.find("\"label\":"); at != std::string::npos;
       at = json.find("\"label\":", at + 1)) {
    ++labels;
  }
  EXPECT_EQ(labels, 30u);
  size_t rights = 0;
  for (size_t at = json.find("\"right\":true"); at != std::string::npos;
       at = json.find("\"right\":true", at + 1)) {
    ++rights;
  }
  EXPECT_EQ(rights, 6u);
}

// One limit for the web and make, in characters: 200 of "é" are taken (400
// bytes), 201 are not.
TEST(WebSheetRequestTest, AHeadingHasTheCommandLinesLimitInCharacters) {
  std::string heading;
  for (int i = 0; i < 200; ++i) heading += "\xc3\xa9";
  const std::string query = "kind=linear&roots=whole&level=1&count=2&heading=";
  EXPECT_TRUE(CheckWebSheet(Parse(query + heading), "").sheet);
  // The 400 bytes above were taken, so the limit does not count bytes. One more ASCII letter, the
  // 201st character, is what goes over it.
  const CheckedWebSheet refused = CheckWebSheet(Parse(query + heading + "a"), "");
  EXPECT_EQ(refused.error.parameter, "heading");
  EXPECT_EQ(refused.error.words, "Heading: at most 200 characters");
}

TEST(WebSheetRequestTest, GoodQueriesSettleSheetNumbersAndHeading) {
  const CheckedWebSheet checked = CheckWebSheet(
      Parse(
          "kind=systems&roots=decimal&places=2&level=3&count=100&sheet=1000&versions=3&key=apart"),
      "Hillcrest");
  ASSERT_TRUE(checked.sheet) << checked.error.message;
  const WebSheet& sheet = *checked.sheet;
  // The three versions start at sheet 1000 and go on from 1 again, giving 1000, 1 and 2. A number
  // field is four characters wide, a space and three more, so 1 is padded with two spaces and 1000
  // keeps its first three digits.
  EXPECT_EQ(sheet.batch.sheet_numbers, (std::vector<std::string>{" 100", " 1  ", " 2  "}));
  EXPECT_EQ(sheet.batch.site_heading, "Hillcrest");
  EXPECT_EQ(sheet.batch.options.places, 2);
  EXPECT_EQ(sheet.choices.key, KeyPlacement::kApart);

  // A new sheet draws its number; the canonical query names it again.
  const CheckedWebSheet drawn =
      CheckWebSheet(Parse("kind=quadratic&roots=complex&level=2&count=10&heading=Room%2014"), "");
  ASSERT_TRUE(drawn.sheet);
  ASSERT_TRUE(drawn.sheet->choices.make.sheet);
  const std::string query = CanonicalQuery(*drawn.sheet);
  // The query asked for no sheet number, so this one was drawn. It has to stand in the canonical
  // query, because reading a query without it would draw a number anew.
  EXPECT_NE(query.find("&sheet=" + std::to_string(*drawn.sheet->choices.make.sheet)),
            std::string::npos)
      << query;
  // Parse leaves %20 as it stands, so the heading holds a real percent sign, and the canonical
  // query must write that sign as %25: Room%2014 becomes Room%252014.
  EXPECT_NE(query.find("heading=Room%252014"), std::string::npos) << query;
}

// The problems and answers of a sheet in their machine form, one a line:
// the same in every language and with either decimal mark.
std::string ProblemsOf(const std::string& query) {
  const CheckedWebSheet checked = CheckWebSheet(Parse(query), "Hillcrest");
  // A refusal comes back as text, so in a comparison it shows as a difference and the failure
  // message says why.
  if (!checked.sheet) return "refused: " + checked.error.message;
  std::string texts;
  // Index 0 is the first sheet of the batch, so a query for more versions can still be compared
  // with one for a single sheet.
  for (const MathProblem& problem : BatchSheetModel(checked.sheet->batch, 0).problems) {
    for (const std::string& equation : AsciiEquations(problem)) texts += equation + "; ";
    texts += Ascii(problem.answer) + "\n";
  }
  return texts;
}

// The page keeps a sheet number while only the parameters outside
// ProblemParameters change: each of their values leaves every problem and
// answer as it is.
TEST(WebSheetRequestTest, OnlyTheProblemParametersChangeTheProblemsOfASheetNumber) {
  const std::span<const std::string_view> problem_parameters = ProblemParameters();
  // Both queries fix the sheet number: without it one would be drawn, and two calls could give
  // different problems. The second query brings in decimal places and another count.
  for (const char* base : {"kind=linear&roots=fractional&level=3&count=20&sheet=314",
                           "kind=systems&roots=decimal&places=1&level=2&count=8&sheet=314"}) {
    const std::string problems = ProblemsOf(base);
    // Without these two checks, a base query that is refused or gives no equations could match
    // results that are just as empty, and the test would pass without comparing any problems.
    ASSERT_EQ(problems.find("refused"), std::string::npos) << problems;
    ASSERT_NE(problems.find(" = "), std::string::npos) << problems;
    for (const OptionEntry& option : OptionTable()) {
      // The sheet number is not among the problem parameters, yet it picks which problems are
      // made, so it is left out here by name.
      if (!option.OnWeb() || option.web_name == "sheet") continue;
      const std::string name(option.web_name);
      const bool makes_problems = std::find(problem_parameters.begin(), problem_parameters.end(),
                                            option.web_name) != problem_parameters.end();
      if (makes_problems) continue;
      std::vector<std::string> values;
      if (option.type == ValueType::kChoice) {
        for (const OptionChoice& choice : option.choices(Command::kMake)) {
          values.emplace_back(choice.name);
        }
      }
      // The 20 that bounds versions is the larger count of the two base queries, so the bound fits
      // both. Just the two ends of a range are tried.
      if (option.type == ValueType::kWholeNumber) {
        // The most versions one request may ask for is bounded by its count.
        const int high =
            name == "versions" ? std::min(option.high, kMostWebProblems / 20) : option.high;
        values = {std::to_string(option.low), std::to_string(high)};
      }
      if (option.type == ValueType::kFlag) values = {"on", "off"};
      if (option.type == ValueType::kText) values = {"Room 14"};
      // Typed answers are for the expression kinds: not these sheets'.
      if (name == "typed") values = {"off"};
      // An option of a type that none of the branches above handles has no values, and the loop
      // below would pass it over in silence.
      ASSERT_FALSE(values.empty()) << name;
      for (const std::string& value : values) {
        // The steps are for the typeset look, the bubble grid for multiple
        // choice.
        const std::string query = std::string(base) + "&" + name + "=" + value +
                                  (name == "steps" || name == "large" ? "&look=typeset" : "") +
                                  (name == "grid" ? "&choices=4" : "");
        // A refused query gives a text that starts with refused and so fails here. An option that
        // comes to need another parameter must therefore have it added to the query above, as grid
        // has choices=4.
        EXPECT_EQ(ProblemsOf(query), problems) << query;
      }
    }
  }
}

// A choice one look alone makes: refused with the other look in the words
// the page shows beside it, which the page is filled with.
TEST(WebSheetRequestTest, ChoicesOfOneLookAreRefusedWithTheWordsBesideThem) {
  // An empty list would let the loop pass without checking anything.
  ASSERT_FALSE(LookNeeds().empty());
  for (const LookNeed& need : LookNeeds()) {
    const std::string name(need.parameter);
    const std::string other = need.look == Look::kTypeset ? "classic" : "typeset";
    // A value the option takes: on for a flag, its least for a number.
    const OptionEntry& option = *WebOption(name);
    const std::string value =
        option.type == ValueType::kWholeNumber ? std::to_string(option.low) : "on";
    const CheckedWebSheet refused = CheckWebSheet(
        Parse("kind=linear&roots=whole&level=1&count=2&" + name + "=" + value + "&look=" + other),
        "");
    EXPECT_EQ(refused.error.parameter, name);
    // The refusal is the option's label on the page, a colon and the need. For steps that is:
    // Worked steps in the key: only with the typeset look.
    EXPECT_EQ(refused.error.words,
              std::string(WebOption(name)->web_words) + ": " + std::string(need.words));
    // The same query with the look it needs is taken, which shows that the look alone caused the
    // refusal.
    EXPECT_TRUE(CheckWebSheet(Parse("kind=linear&roots=whole&level=1&count=2&" + name + "=" +
                                    value + "&look=" + std::string(LookName(need.look))),
                              "")
                    .sheet);
    // FillLookNeeds changes the page in place. The marker gives way to a hint that has the
    // parameter in its id and the needed look in a data attribute, and the label before it stays.
    std::string page = "<label>x</label>{{LOOK_NEED " + name + "}}";
    FillLookNeeds(page);
    EXPECT_EQ(page, "<label>x</label><span class=\"hint why\" id=\"why-" + name +
                        "\" data-needs-look=\"" + std::string(LookName(need.look)) + "\">(" +
                        std::string(need.words) + ")</span>");
  }
  std::string page = "<form data-problem-choices=\"{{PROBLEM_CHOICES}}\">";
  FillProblemChoices(page);
  // The names are joined by single spaces, in this order, inside the attribute's own quotes, which
  // the page already holds.
  EXPECT_EQ(page, "<form data-problem-choices=\"kind roots level count places distinct\">");
}

TEST(WebSheetRequestTest, JsonStringsEscapeEverythingAPageCouldMisread) {
  // A quote and a backslash take the numeric form, not a backslash in front, so the result holds
  // no quote but the two around it.
  EXPECT_EQ(PageJsonString("a\"b\\c"), "\"a\\u0022b\\u005cc\"");
  // With the angle brackets written as numbers, a closing script tag in the text does not end a
  // script element that the JSON stands in.
  EXPECT_EQ(PageJsonString("</script>&\n"), "\"\\u003c/script\\u003e\\u0026\\u000a\"");
  EXPECT_EQ(PageJsonString("x² − 1"), "\"x² − 1\"");
}

}  // namespace
}  // namespace vordane
