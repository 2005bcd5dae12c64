#include "web/sheet_request.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/query_parameters.h"
#include "web/sheet_json.h"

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
  const Case cases[] = {
      {"", "kind", "KIND is required",
       "Kind of equations: linear, quadratic, systems, multistep, inequality, absolute, systems3, "
       "line, factoring, product or radical"},
      {"kind=cubic&roots=whole&level=1&count=2", "kind",
       "KIND must be linear, quadratic, systems, multistep, inequality, absolute, systems3, line, "
       "factoring, product or radical",
       "Kind of equations: linear, quadratic, systems, multistep, inequality, absolute, systems3, "
       "line, factoring, product or radical"},
      {"kind=linear&roots=complex&level=1&count=2", "roots",
       "linear worksheets have --roots whole, integer, fractional or decimal",
       "Roots: whole, integer, fractional or decimal for linear worksheets"},
      {"kind=systems&roots=whole&level=1&count=2", "roots",
       "systems worksheets have --roots integer, fractional or decimal",
       "Roots: integer, fractional or decimal for systems worksheets"},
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
      {"kind=linear&roots=whole&level=1&count=2&key=later", "key",
       "key must be with, apart or none", "Answer key: with, apart or none"},
      {"kind=linear&roots=whole&level=1&count=2&heading=a\x1b"
       "P",
       "heading", "the heading must not hold control characters", "Heading: no control characters"},
      {"kind=linear&roots=whole&level=1&count=2&colour=red", "colour", "unknown parameter colour",
       "there is no choice called colour"},
      {"kind=linear&kind=quadratic&roots=whole&level=1&count=2", "kind",
       "kind is given more than once", "Kind of equations: given more than once"},
  };
  for (const Case& c : cases) {
    const CheckedWebSheet checked = CheckWebSheet(Parse(c.query), "");
    EXPECT_FALSE(checked.sheet) << c.query;
    EXPECT_EQ(checked.error.parameter, c.parameter) << c.query;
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

// One limit for the web and make, in characters: 200 of "é" are taken (400
// bytes), 201 are not.
TEST(WebSheetRequestTest, AHeadingHasTheCommandLinesLimitInCharacters) {
  std::string heading;
  for (int i = 0; i < 200; ++i) heading += "\xc3\xa9";
  const std::string query = "kind=linear&roots=whole&level=1&count=2&heading=";
  EXPECT_TRUE(CheckWebSheet(Parse(query + heading), "").sheet);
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
  EXPECT_NE(query.find("&sheet=" + std::to_string(*drawn.sheet->choices.make.sheet)),
            std::string::npos)
      << query;
  EXPECT_NE(query.find("heading=Room%252014"), std::string::npos) << query;
}

TEST(WebSheetRequestTest, JsonStringsEscapeEverythingAPageCouldMisread) {
  EXPECT_EQ(PageJsonString("a\"b\\c"), "\"a\\u0022b\\u005cc\"");
  EXPECT_EQ(PageJsonString("</script>&\n"), "\"\\u003c/script\\u003e\\u0026\\u000a\"");
  EXPECT_EQ(PageJsonString("x² − 1"), "\"x² − 1\"");
}

}  // namespace
}  // namespace vordane
