// `vordane make --look typeset`, `--paper` and `--key-output`: the real
// binary's PDFs read back with poppler.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/make_command.h"
#include "outputs/write_sheets.h"
#include "platform/pdf/typeset_pdf.h"
#include "services/random.h"
#include "tests/support/classic_grid_text.h"
#include "tests/support/parallel_map.h"
#include "tests/support/pdf_words.h"
#include "tests/support/run_command.h"
#include "worksheets/math/plain_text.h"
#include "worksheets/math/steps.h"
#include "worksheets/sheet.h"

namespace vordane {
namespace {

namespace fs = std::filesystem;
using testing::RunCommand;

// MakeArgs passes this with --heading and ModelOf sets it as the model's site heading, so the
// command's sheet and the expected model agree. Two tests look it up in the argument list to put
// another heading in its place, so it has to stay an argument of its own.
constexpr const char* kHeading = "Hillcrest Middle School";

using Word = testing::PdfWord;
using Page = testing::PdfPage;
using testing::JoinedWords;
using testing::KeyItem;
using testing::KeyItems;

std::vector<Page> ReadPages(const fs::path& pdf) { return testing::ReadPdfPages(pdf.string()); }

// ModelOf reads args by position: the kind first, then option and value in pairs. An option
// without a value would shift every pair after it.
struct Setting {
  std::vector<std::string> args;  // kind and its choices
};

// Tests pick rows by index and rely on what they hold: row 6, for one, is the quadratic sheet
// whose key must say "Correct (of 30)" and "Level 5". A new row therefore belongs at the end.
const Setting kSettings[] = {
    {{"linear", "--roots", "whole", "--level", "1", "--count", "30"}},
    {{"linear", "--roots", "integer", "--level", "3", "--count", "20"}},
    {{"linear", "--roots", "fractional", "--level", "5", "--count", "40"}},
    {{"linear", "--roots", "decimal", "--level", "4", "--count", "24"}},
    {{"quadratic", "--roots", "whole", "--level", "2", "--count", "20"}},
    {{"quadratic", "--roots", "integer", "--level", "4", "--count", "16"}},
    {{"quadratic", "--roots", "fractional", "--level", "5", "--count", "30"}},
    {{"quadratic", "--roots", "complex", "--level", "3", "--count", "18"}},
    {{"systems", "--roots", "integer", "--level", "1", "--count", "20"}},
    {{"systems", "--roots", "fractional", "--level", "3", "--count", "14"}},
    {{"systems", "--roots", "decimal", "--places", "1", "--level", "2", "--count", "12"}},
    {{"systems", "--roots", "decimal", "--places", "2", "--level", "3", "--count", "22"}},
};

// Every argument is followed by a blank, the last one too, so callers can append a paper or a look
// directly: "linear --roots whole --level 1 --count 30 letter".
std::string Name(const Setting& s) {
  std::string name;
  for (const std::string& a : s.args) name += a + " ";
  return name;
}

// The sheet number is fixed at 314, the number ModelOf uses as well; that is what lets a test
// compare the binary's output with a model made in this process. The test's own options come last.
std::vector<std::string> MakeArgs(const Setting& s, std::vector<std::string> more) {
  std::vector<std::string> all{VORDANE_BINARY, "make"};
  all.insert(all.end(), s.args.begin(), s.args.end());
  all.insert(all.end(), {"--sheet", "314", "--heading", kHeading});
  all.insert(all.end(), more.begin(), more.end());
  return all;
}

// The sheet the command makes, as its model, made in this process.
SheetModel ModelOf(const Setting& s) {
  MakeCommand make;
  make.kind = s.args[0];
  // Steps over option and value together, starting after the kind; the test on i + 1 keeps the
  // value's index within the vector.
  for (size_t i = 1; i + 1 < s.args.size(); i += 2) {
    const std::string& option = s.args[i];
    // The value of --roots is a word such as "whole", on which std::stoi would throw, so it is not
    // converted; the other options used in kSettings take whole numbers.
    const int value = option == "--roots" ? 0 : std::stoi(s.args[i + 1]);
    if (option == "--roots") make.roots = s.args[i + 1];
    if (option == "--level") make.level = value;
    if (option == "--count") make.count = value;
    if (option == "--places") make.places = value;
  }
  make.output = "x.pdf";
  CheckedMake checked = CheckMakeCommand(make);
  EXPECT_TRUE(checked.request) << checked.error;
  BatchRequest request = *checked.request;
  request.site_heading = kHeading;
  // One sheet number gives a batch of one sheet, which is why the model is taken with at(0) below.
  request.sheet_numbers = {SheetNumberField(314)};
  // The command is not told this seed, so a comparison with its output rests on the sheet number
  // and the settings, which both sides share.
  Random random(uint64_t{1});
  return BatchSheetModels(request, random).at(0);
}

// The words of problem k's cell: right of its label "k." up to the next
// label of its row, from a little above the label to the row's foot.
std::vector<Word> CellWords(const std::vector<Page>& pages, int k, size_t* page_index) {
  // regex_match needs the whole word to fit, so "12." counts as a label while "3.5" or a formula
  // that contains "12." does not.
  static const std::regex kLabel("[0-9]+\\.");
  const std::string label = std::to_string(k) + ".";
  // The first word that equals the label ends the search. When no page has it, the result is empty
  // and page_index is one past the last page, so the caller's comparison fails with a readable
  // message.
  for (size_t p = 0; p < pages.size(); ++p) {
    const Page& page = pages[p];
    for (const Word& w : page.words) {
      if (w.text != label) continue;
      // The last problem of a row has no label to its right, so its cell runs to the page's edge.
      double right = page.width;
      for (const Word& other : page.words) {
        // Labels whose middles differ by less than 30 points count as one row, and the nearest one
        // to the right closes the cell: with labels at x 200 and 380 to the right, the cell ends
        // at 200.
        if (std::regex_match(other.text, kLabel) && other.x0 > w.x1 &&
            std::abs(other.middle() - w.middle()) < 30) {
          right = std::min(right, other.x0);
        }
      }
      std::vector<Word> cell;
      for (const Word& other : page.words) {
        // Comparing addresses leaves out the label itself and nothing else, since both loops refer
        // to elements of the same vector. A word that starts at the next label or beyond belongs
        // to another cell.
        if (&other == &w || other.x0 < w.x1 || other.x0 >= right) continue;
        // Heights grow down the page. A label with its middle at 300 takes words with middles from
        // 278 to 326, which leaves room for the parts of a formula that stand above or below its
        // line.
        if (other.middle() < w.middle() - 22 || other.middle() > w.middle() + 26) continue;
        cell.push_back(other);
      }
      *page_index = p;
      return cell;
    }
  }
  *page_index = pages.size();
  return {};
}

std::string Joined(const std::vector<Word>& words) { return JoinedWords(words); }

class TypesetMakeTest : public ::testing::Test {
 protected:
  fs::path Path(const std::string& name) const { return fs::path(folder_.path()) / name; }
  // gtest builds a new fixture for each test, so tests can use the same file names, such as
  // "sheet.pdf", without meeting each other's files.
  testing::TempFolder folder_;
};

// A document the test made with the binary and read back with poppler.
struct Made {
  std::string name;  // the settings, for the messages
  // The page lists below are filled only after a status of 0, so this is checked before them.
  testing::CommandResult made;
  std::vector<Page> pages;
  std::vector<Page> key_pages;  // when the key went to a file of its own
};

// The binary runs in parallel first and the results are checked afterwards in one loop. The
// parallel function returns a value, and gtest's ASSERT macros can only be used in functions that
// return void, so it just records what happened.
TEST_F(TypesetMakeTest, EveryProblemAndEveryAnswerIsInItsCellOnLetterAndA4) {
  constexpr std::array<const char*, 2> kPapers = {"letter", "a4"};
  const size_t settings = std::size(kSettings);
  const std::vector<Made> made = testing::ParallelMap(settings * kPapers.size(), [&](size_t i) {
    // The index counts through the settings first and then the papers: of the 24 runs, number 13
    // is setting 13 % 12 = 1 on paper 13 / 12 = 1, "a4". The checking loop takes the setting from
    // the index in the same way.
    const Setting& s = kSettings[i % settings];
    const char* paper = kPapers[i / settings];
    Made m{Name(s) + paper, {}, {}, {}};
    // The run's index is in both file names because the runs share one folder at the same time.
    const fs::path sheet = Path("sheet" + std::to_string(i) + ".pdf");
    const fs::path key = Path("key" + std::to_string(i) + ".pdf");
    m.made = RunCommand(MakeArgs(s, {"--look", "typeset", "--paper", paper, "-o", sheet.string(),
                                     "--key-output", key.string()}));
    if (m.made.status == 0) {
      m.pages = ReadPages(sheet);
      m.key_pages = ReadPages(key);
    }
    return m;
  });
  for (size_t i = 0; i < made.size(); ++i) {
    const Made& m = made[i];
    ASSERT_EQ(m.made.status, 0) << m.name << ": " << m.made.output;
    ASSERT_FALSE(m.pages.empty()) << m.name;
    // The key, packed without work space, never takes more paper.
    EXPECT_LE(m.key_pages.size(), m.pages.size()) << m.name;
    const SheetModel model = ModelOf(kSettings[i % settings]);
    // One item is expected for each problem; the size is asserted before the loop because the
    // items are indexed by problem number, which starts at 1.
    const std::vector<KeyItem> items = KeyItems(m.key_pages);
    ASSERT_EQ(items.size(), model.problems.size()) << m.name;
    for (const MathProblem& problem : model.problems) {
      size_t on_sheet = 0;
      const std::vector<Word> asked = CellWords(m.pages, problem.number, &on_sheet);
      // A formula's text is its linear text, whatever its drawing.
      EXPECT_EQ(Joined(asked), PlainText(problem)) << m.name << ": problem " << problem.number;
      // The key's items in the problems' order down its columns, each the
      // problem with its answer beside it or under it, and nothing else.
      const KeyItem& item = items[static_cast<size_t>(problem.number - 1)];
      ASSERT_EQ(item.number, problem.number) << m.name << ": the key's order";
      // A typeset formula reads back as one word, blanks included, so an item holds exactly two:
      // the problem and its answer. A third would be something that does not belong in the key.
      EXPECT_EQ(item.words.size(), 2u) << m.name << ": " << Joined(item.words);
      // An empty string means the answer is well placed; any other result is printed by the failed
      // comparison.
      EXPECT_EQ(testing::AnswerPlaced(item, PlainText(problem), PlainText(problem.answer)), "")
          << m.name;
    }
  }
}

// The margins are in PDF points, 72 to the inch: half an inch for the typeset look, a quarter for
// the classic one. Each setting is made in both looks on both papers, 48 runs in all.
TEST_F(TypesetMakeTest, NoWordComesNearerToAnEdgeThanTheLooksMargin) {
  struct Look {
    const char* look;
    double margin;
  };
  constexpr std::array<Look, 2> kLooks = {Look{"typeset", 36}, Look{"classic", 18}};
  constexpr std::array<const char*, 2> kPapers = {"letter", "a4"};
  const size_t settings = std::size(kSettings);
  // Settings change fastest, then papers, then looks. Run 40 is 40 / 24 = 1, classic; 40 / 12 % 2
  // = 1, A4; and setting 40 % 12 = 4. Both the making and the checking go through these two
  // lambdas, so they cannot disagree about a run.
  const auto look_of = [&](size_t i) { return kLooks[i / (settings * kPapers.size())]; };
  const auto paper_of = [&](size_t i) {
    return std::string(kPapers[i / settings % kPapers.size()]);
  };
  const std::vector<Made> made =
      testing::ParallelMap(settings * kPapers.size() * kLooks.size(), [&](size_t i) {
        const Setting& s = kSettings[i % settings];
        Made m{Name(s) + look_of(i).look + " " + paper_of(i), {}, {}, {}};
        const fs::path pdf = Path("sheet" + std::to_string(i) + ".pdf");
        m.made = RunCommand(
            MakeArgs(s, {"--look", look_of(i).look, "--paper", paper_of(i), "-o", pdf.string()}));
        if (m.made.status == 0) m.pages = ReadPages(pdf);
        return m;
      });
  for (size_t i = 0; i < made.size(); ++i) {
    const Made& m = made[i];
    ASSERT_EQ(m.made.status, 0) << m.name << ": " << m.made.output;
    ASSERT_FALSE(m.pages.empty()) << m.name;
    const double margin = look_of(i).margin;
    // A4 is 210 by 297 mm and Letter 8.5 by 11 inches, both in points; the tolerance of 0.01 below
    // covers the rounding of the A4 figures.
    const double width = paper_of(i) == "a4" ? 595.28 : 612;
    const double height = paper_of(i) == "a4" ? 841.89 : 792;
    for (size_t p = 0; p < m.pages.size(); ++p) {
      EXPECT_NEAR(m.pages[p].width, width, 0.01) << m.name;
      EXPECT_NEAR(m.pages[p].height, height, 0.01) << m.name;
      for (const Word& w : m.pages[p].words) {
        // All four sides of the word's box count, not just its origin. On typeset Letter a word
        // must lie between 36 and 576 across and between 36 and 756 down.
        const bool inside =
            w.x0 >= margin && w.y0 >= margin && w.x1 <= width - margin && w.y1 <= height - margin;
        EXPECT_TRUE(inside) << m.name << ", page " << p + 1 << ": \"" << w.text << "\" at " << w.x0
                            << "," << w.y0 << " - " << w.x1 << "," << w.y1;
      }
    }
  }
}

TEST_F(TypesetMakeTest, PagesAreNumberedWithinEachDocumentAndTheInformationIsSet) {
  const Setting& s = kSettings[6];  // quadratic fractional, 30 problems
  const fs::path pdf = Path("both.pdf");
  const testing::CommandResult made =
      RunCommand(MakeArgs(s, {"--look", "typeset", "-o", pdf.string()}));
  ASSERT_EQ(made.status, 0);
  const std::vector<Page> pages = ReadPages(pdf);
  // The summary counts the typeset pages as it counts the classic ones.
  EXPECT_EQ(made.output, "wrote " + pdf.string() + ": 1 sheet (#314), " +
                             std::to_string(pages.size()) + " pages\n");
  // The worksheet's pages, then the key's: the first that says so.
  std::vector<std::string> texts;
  // pdftotext is run with the same first and last page, so texts[p] holds the words of page p + 1
  // alone and can be matched against that page's own foot.
  for (size_t p = 0; p < pages.size(); ++p) {
    const std::string number = std::to_string(p + 1);
    texts.push_back(
        RunCommand({"pdftotext", "-f", number, "-l", number, pdf.string(), "-"}).output);
  }
  // The index of the first page that says "Answer Key" is also the number of worksheet pages
  // before it. If no page says so, n equals pages.size() and the assertion after the next one
  // stops the test.
  const size_t n = static_cast<size_t>(
      std::find_if(texts.begin(), texts.end(),
                   [](const std::string& t) { return t.find("Answer Key") != std::string::npos; }) -
      texts.begin());
  // With two worksheet pages or more, the numbering is seen to go past 1 before it starts again in
  // the key.
  ASSERT_GE(n, 2u);
  ASSERT_LT(n, pages.size());
  for (size_t p = 0; p < pages.size(); ++p) {
    const std::string number = std::to_string(p + 1);
    const bool key = p >= n;
    // Numbers start again at the key. With five pages and n = 3, the page at p = 3 must read "Page
    // 1 of 2": 3 - 3 + 1 of 5 - 3.
    const size_t first = key ? n : 0;
    const size_t count = key ? pages.size() - n : n;
    const std::string foot =
        "Page " + std::to_string(p - first + 1) + " of " + std::to_string(count);
    const std::string& text = texts[p];
    EXPECT_NE(text.find(foot), std::string::npos) << "page " << number << ": " << foot;
    // Compares two truths, so it checks both ways: each key page says "Answer Key" and no
    // worksheet page does. The checks of "Name" and "Correct (of 30)" below work alike.
    EXPECT_EQ(text.find("Answer Key") != std::string::npos, key) << "page " << number;
    // The title, sheet number and heading are required on the first page of each document; later
    // pages are held only to their foot and the key's words.
    if (p == first) {
      EXPECT_NE(text.find("Quadratic Equations \u2014 Fractional Roots"), std::string::npos);
      EXPECT_NE(text.find("Sheet 314 \u00b7 Level 5"), std::string::npos) << text;
      EXPECT_NE(text.find(kHeading), std::string::npos);
      EXPECT_EQ(text.find("Name") != std::string::npos, !key);
      EXPECT_EQ(text.find("Correct (of 30)") != std::string::npos, key);
    }
  }
  // The runs of blanks in the expected strings are pdfinfo's own column padding and have to match
  // exactly.
  const auto info = RunCommand({"pdfinfo", pdf.string()});
  EXPECT_NE(info.output.find("Title:           Quadratic Equations \u2014 Fractional Roots \u2014 "
                             "Sheet 314"),
            std::string::npos)
      << info.output;
  EXPECT_NE(info.output.find("Author:          Hillcrest Middle School"), std::string::npos);
  EXPECT_NE(info.output.find("Subject:         Worksheet and answer key: 30 problems, level 5"),
            std::string::npos)
      << info.output;
}

TEST_F(TypesetMakeTest, TheFacesAreEmbeddedAsSubsetsWithTheirTextMapping) {
  const fs::path pdf = Path("sheet.pdf");
  ASSERT_EQ(RunCommand(MakeArgs(kSettings[9], {"--look", "typeset", "-o", pdf.string()})).status,
            0);
  const auto fonts = RunCommand({"pdffonts", pdf.string()});
  ASSERT_EQ(fonts.status, 0) << fonts.output;
  // A subset font's name in a PDF starts with six capitals and a plus sign, as in
  // "ABCDEF+TeXGyreTermes-Bold", so a face that was embedded whole would not match.
  for (const char* face : {"TeXGyreTermes-Regular", "TeXGyreTermes-Italic", "TeXGyreTermes-Bold",
                           "TeXGyreTermesMath-Regular"}) {
    EXPECT_TRUE(std::regex_search(fonts.output, std::regex(std::string("[A-Z]{6}\\+") + face)))
        << face << "\n"
        << fonts.output;
  }
  // Every font line: embedded, subset, with its Unicode map.
  std::istringstream lines(fonts.output);
  int faces = 0;
  for (std::string line; std::getline(lines, line);) {
    // The two heading lines of pdffonts hold no plus sign and are passed over.
    if (line.find('+') == std::string::npos) continue;
    ++faces;
    // The three columns are embedded, subset and Unicode map, in that order; the digits after
    // them, the font's object number, tie the match to these columns.
    EXPECT_TRUE(std::regex_search(line, std::regex(R"( yes +yes +yes +\d+)"))) << line;
  }
  // The count keeps the loop from passing on an output in which it found no font line at all.
  EXPECT_GE(faces, 4);
}

TEST_F(TypesetMakeTest, HeadingCharactersTheTextFacesLackComeFromDejaVuSans) {
  const fs::path pdf = Path("sheet.pdf");
  // MakeArgs puts kHeading in, so the test changes that one argument instead of giving --heading
  // twice.
  std::vector<std::string> args = MakeArgs(kSettings[0], {"--look", "typeset", "-o", pdf.string()});
  *std::find(args.begin(), args.end(), kHeading) = "Room \u263a 5";
  ASSERT_EQ(RunCommand(args).status, 0);
  const auto fonts = RunCommand({"pdffonts", pdf.string()});
  ASSERT_EQ(fonts.status, 0) << fonts.output;
  // The blank after "DejaVuSans" matters: it keeps a face such as DejaVuSans-Bold from matching.
  EXPECT_TRUE(
      std::regex_search(fonts.output, std::regex(R"([A-Z]{6}\+DejaVuSans .* yes +yes +yes)")))
      << fonts.output;
  // The heading reads back whole, its words on its line, centred on the
  // page.
  const std::vector<Page> pages = ReadPages(pdf);
  ASSERT_FALSE(pages.empty());
  // The first word the page gives is taken to be on the heading's line, and words whose middles
  // lie within 3 points of it join it. Its first and last words then serve as the line's left and
  // right ends for the centring check.
  std::vector<Word> line;
  for (const Word& w : pages[0].words) {
    if (std::abs(w.middle() - pages[0].words.front().middle()) < 3) line.push_back(w);
  }
  ASSERT_FALSE(line.empty());
  EXPECT_EQ(Joined(line), "Room \u263a 5");
  EXPECT_NEAR((line.front().x0 + line.back().x1) / 2, pages[0].width / 2, 0.5);
}

// A heading keeps every character in every face but the classic page:
// the typeset PDF's text and author and the JSON file give it back whole,
// whatever face draws it (the text faces, DejaVu Sans, a symbol face such
// as Symbola when one is installed, else the replacement glyph, which still
// reads as the character); the classic page, CP437, prints "?" for what it
// cannot hold. From --heading and from a UTF-8 site file alike.
TEST_F(TypesetMakeTest, AHeadingKeepsEveryCharacterButOnTheClassicPage) {
  struct Case {
    std::string heading;
    std::string classic;  // its line on the classic page
  };
  // A character that CP437 lacks becomes a single "?", however many bytes it has in UTF-8: the
  // emoji has four. The half sign is in CP437 and stays.
  const Case cases[] = {
      {"St. Mary\u2019s School", "St. Mary?s School"},
      {"Room 5 \u2014 Algebra \u00bd", "Room 5 ? Algebra \u00bd"},
      {"Room \U0001F34E 5", "Room ? 5"},
      {"Room \u0378 5", "Room ? 5"},  // a character no face has
  };
  const Setting& s = kSettings[0];
  for (const Case& c : cases) {
    for (const bool from_site_file : {false, true}) {
      const std::string name = c.heading + (from_site_file ? " (site file)" : "");
      // The two ways of giving the heading have a folder each, used again for the next case; every
      // output is written anew before it is read.
      const fs::path folder = Path(from_site_file ? "site" : "option");
      fs::create_directories(folder);
      // MakeArgs would add --heading to the command, so the arguments are put together here; the
      // heading must come from the site file alone in that half of the cases.
      std::vector<std::string> base = {VORDANE_BINARY, "make"};
      base.insert(base.end(), s.args.begin(), s.args.end());
      base.insert(base.end(), {"--sheet", "314"});
      if (from_site_file) {
        // The stream is a temporary, destroyed at the end of this statement, so the file is closed
        // and complete before the binary reads it.
        std::ofstream(folder / "CDE.DAT", std::ios::binary) << "HCMS0417" << c.heading << "\r\n";
        base.insert(base.end(), {"--site", (folder / "CDE.DAT").string()});
      } else {
        base.insert(base.end(), {"--heading", c.heading});
      }
      const auto run = [&](std::vector<std::string> more) {
        std::vector<std::string> args = base;
        args.insert(args.end(), more.begin(), more.end());
        const auto result = RunCommand(args);
        EXPECT_EQ(result.status, 0) << name << ": " << result.output;
      };
      run({"--look", "typeset", "-o", (folder / "t.pdf").string()});
      run({"-o", (folder / "s.json").string()});
      run({"-o", (folder / "s.txt").string()});
      const auto text = RunCommand({"pdftotext", (folder / "t.pdf").string(), "-"});
      // The heading must be the first line of the page's text, with nothing before or after it on
      // that line.
      EXPECT_EQ(text.output.substr(0, text.output.find('\n')), c.heading) << name;
      // -enc makes pdfinfo print UTF-8 whatever the locale of the test run, so the bytes can be
      // compared with the heading's.
      const auto info = RunCommand({"pdfinfo", "-enc", "UTF-8", (folder / "t.pdf").string()});
      EXPECT_NE(info.output.find("Author:          " + c.heading + "\n"), std::string::npos)
          << name << info.output;
      // jq -r prints the string without quotes or escapes and ends it with a newline, which the
      // comparison adds.
      const auto json =
          RunCommand({"jq", "-r", ".sheets[0].heading", (folder / "s.json").string()});
      EXPECT_EQ(json.output, c.heading + "\n") << name;
      std::ifstream page(folder / "s.txt");
      std::string first;
      std::getline(page, first);
      // Blanks before the heading only place it on the line, so they are dropped before the
      // comparison.
      EXPECT_EQ(first.substr(first.find_first_not_of(' ')), c.classic) << name;
    }
  }
  // The emoji is drawn from a symbol face when Debian's is installed.
  if (fs::exists("/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf")) {
    const fs::path pdf = Path("emoji.pdf");
    std::vector<std::string> args = MakeArgs(s, {"--look", "typeset", "-o", pdf.string()});
    *std::find(args.begin(), args.end(), kHeading) = "Room \U0001F34E 5";
    ASSERT_EQ(RunCommand(args).status, 0);
    EXPECT_NE(RunCommand({"pdffonts", pdf.string()}).output.find("+Symbola"), std::string::npos);
  }
}

// A stacked fraction of an answer: its numerator above its bar, the bar
// above its denominator, the three overlapping across, in the key as the
// real faces lay it out (the PDF reads each formula as its linear text, so
// its parts are found in the plan the writer draws).
TEST_F(TypesetMakeTest, AFractionsNumeratorStandsAboveItsBarAndItsDenominator) {
  const SheetModel model = ModelOf(kSettings[6]);  // quadratic fractional
  std::string error;
  // The plan is made in this process with the typeset writer's own measure, so the widths and
  // heights below are those of the real faces.
  const TextMeasure* measure = TypesetTextMeasure(error);
  ASSERT_NE(measure, nullptr) << error;
  const PlannedDocument key =
      PlanSheetDocument(model, SheetDocument::kKey, Paper::kLetter, *measure);
  // The answers' formulas, in the problems' order: each item's body holds
  // its problem's, then its answer's.
  std::vector<int> formulas;
  // No tag has index -1, so the first formula found always opens a new body.
  int body = -1;
  int in_body = 0;
  for (size_t i = 0; i < key.tags.size(); ++i) {
    const DocumentTag& tag = key.tags[i];
    if (tag.role != TagRole::kFormula ||
        key.tags[static_cast<size_t>(tag.parent)].role != TagRole::kLBody) {
      continue;
    }
    // Counts the formulas within a body from 0. Two formulas under body 7 give 0, the problem, and
    // 1, the answer, which is kept; a formula under another body starts again at 0. This needs the
    // formulas of one body to follow each other in the tags.
    in_body = tag.parent == body ? in_body + 1 : 0;
    body = tag.parent;
    // The index into key.tags is what is kept, because placed texts and rules name their formula
    // by that index in their own tag.
    if (in_body == 1) formulas.push_back(static_cast<int>(i));
  }
  ASSERT_EQ(formulas.size(), model.problems.size());
  int fractions = 0;
  for (const MathProblem& problem : model.problems) {
    const int formula = formulas[static_cast<size_t>(problem.number - 1)];
    for (const Number& root : problem.answer.values) {
      // A whole root has no bar to look for.
      if (root.value.is_integer()) continue;
      // The sign is not part of the numerator's text, so a root of -3/4 is looked for as "3" over
      // "4".
      const std::string numerator = std::to_string(std::abs(root.value.numerator));
      const std::string denominator = std::to_string(root.value.denominator);
      bool found = false;
      for (const PlannedPage& page : key.pages) {
        for (const PlacedText& top : page.texts) {
          for (const PlacedText& bottom : page.texts) {
            if (top.tag != formula || bottom.tag != formula || top.text != numerator ||
                bottom.text != denominator) {
              continue;
            }
            const TextMetrics t = measure->Measure(top.role, top.size, top.text);
            const TextMetrics b = measure->Measure(bottom.role, bottom.size, bottom.text);
            for (const PlacedRule& bar : page.rules) {
              if (bar.tag != formula) continue;
              // Heights grow downwards, so the numerator's lowest edge is baseline plus descent
              // and the denominator's top is baseline minus ascent; the bar must fit between, give
              // or take 0.01. The last four comparisons say that each text and the bar start
              // before the other ends, which is to overlap across. One fitting bar is enough, as
              // an answer with two roots can hold several.
              found = found || (top.baseline + t.descent <= bar.y + 0.01 &&
                                bar.y + bar.height <= bottom.baseline - b.ascent + 0.01 &&
                                top.x < bar.x + bar.width && bar.x < top.x + t.width &&
                                bottom.x < bar.x + bar.width && bar.x < bottom.x + b.width);
            }
          }
        }
      }
      EXPECT_TRUE(found) << "answer " << problem.number << ": " << PlainText(problem.answer);
      ++fractions;
    }
  }
  // Makes sure the sheet really held fractions to check; a sheet of whole roots would otherwise
  // pass unseen.
  EXPECT_GT(fractions, 10);
}

// The classic pages' text on their grid: the same for the output's text
// form, the Letter PDF and the A4 PDF.
TEST_F(TypesetMakeTest, TheClassicLookKeepsItsTextOnBothPapers) {
  // One sheet of each of the three kinds in kSettings: linear, quadratic and systems. The file
  // names are used again on every round, each time written before being read.
  for (const Setting& s : {kSettings[3], kSettings[7], kSettings[11]}) {
    const fs::path text = Path("sheet.txt");
    ASSERT_EQ(RunCommand(MakeArgs(s, {"-o", text.string()})).status, 0);
    // Empty lines are dropped here and from the PDFs' text below, so only lines with something on
    // them are compared, in order.
    const std::vector<std::string> want =
        testing::NonEmptyLines(testing::ReadWholeFile(text.string()));
    for (Paper paper : {Paper::kLetter, Paper::kA4}) {
      const fs::path pdf = Path("sheet.pdf");
      ASSERT_EQ(RunCommand(MakeArgs(s, {"--look", "classic", "--paper",
                                        paper == Paper::kA4 ? "a4" : "letter", "-o", pdf.string()}))
                    .status,
                0);
      const auto got = RunCommand(testing::ClassicGridTextCommand(pdf.string(), paper));
      ASSERT_EQ(got.status, 0) << got.output;
      EXPECT_EQ(testing::NonEmptyLines(got.output), want) << Name(s);
    }
  }
}

TEST_F(TypesetMakeTest, KeyOutputPutsTheKeysApartInTheSameOrderInEitherLookAndForm) {
  struct Case {
    const char* look;
    const char* sheet;
    const char* key;
  };
  // The typeset look appears with PDF files only, since the command refuses it others; the classic
  // cases also mix forms between the two files.
  const Case cases[] = {
      {"typeset", "w.pdf", "k.pdf"},
      {"classic", "w.pdf", "k.pdf"},
      {"classic", "w.prn", "k.txt"},
      {"classic", "w.txt", "k.pdf"},
  };
  const Setting& s = kSettings[10];  // decimal systems, 12 problems
  for (const Case& c : cases) {
    // Three versions from --sheet 314 are numbered 314, 315 and 316, the list expected of both
    // files.
    std::vector<std::string> args =
        MakeArgs(s, {"--look", c.look, "--versions", "3", "-o", Path(c.sheet).string(),
                     "--key-output", Path(c.key).string()});
    const auto made = RunCommand(args);
    ASSERT_EQ(made.status, 0) << made.output;
    const auto text_of = [&](const char* file) {
      const fs::path path = Path(file);
      if (path.extension() == ".pdf") return RunCommand({"pdftotext", path.string(), "-"}).output;
      return testing::ReadWholeFile(path.string());
    };
    const std::string sheets = text_of(c.sheet);
    const std::string keys = text_of(c.key);
    const bool typeset = std::string(c.look) == "typeset";
    const std::regex number(typeset ? "Sheet (\\d+) \u00b7" : "SHEET #\\s+(\\d+)");
    const auto numbers_in = [&](const std::string& text) {
      std::vector<std::string> numbers;
      // A sheet of several pages repeats its number, so a number equal to the last one kept is
      // skipped: 314, 314, 315 gives 314, 315. One that came back later would be kept, so sheets
      // out of order still fail.
      for (std::sregex_iterator it(text.begin(), text.end(), number), end; it != end; ++it) {
        if (numbers.empty() || numbers.back() != (*it)[1]) numbers.push_back((*it)[1]);
      }
      return numbers;
    };
    const std::vector<std::string> want = {"314", "315", "316"};
    EXPECT_EQ(numbers_in(sheets), want) << c.look << " " << c.sheet;
    EXPECT_EQ(numbers_in(keys), want) << c.look << " " << c.key;
    const std::string key_word = typeset ? "Answer Key" : "ANSWER KEY";
    EXPECT_EQ(sheets.find(key_word), std::string::npos) << c.sheet;
    EXPECT_NE(keys.find(key_word), std::string::npos) << c.key;
    // The line for a name belongs to the worksheet, so finding it here would mean that a worksheet
    // page had gone into the key's file.
    EXPECT_EQ(keys.find(typeset ? "Name" : "NAME"), std::string::npos) << c.key;
  }
}

// Splits at any white space and gives no empty strings. The tests need it because a formula is
// read back as one word that holds blanks.
std::vector<std::string> SplitWords(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// `--look typeset --key-steps`: under each problem and its answer, the
// words of each of its worked steps, down its column to the next problem
// (none is taller than a column here, so none is split); the problems and
// answers are those of the key without steps, and the pages are numbered
// within the longer key.
TEST_F(TypesetMakeTest, KeyStepsStandUnderTheirAnswerOnOnePage) {
  // Two settings of each kind: linear, quadratic and systems.
  for (size_t index : {size_t{2}, size_t{3}, size_t{6}, size_t{7}, size_t{9}, size_t{11}}) {
    const Setting& s = kSettings[index];
    const SheetModel model = ModelOf(s);
    const std::string name = Name(s);
    const fs::path plain = Path("plain.pdf");
    const fs::path steps = Path("steps.pdf");
    ASSERT_EQ(
        RunCommand(MakeArgs(s, {"--look", "typeset", "--key-only", "-o", plain.string()})).status,
        0)
        << name;
    const auto made = RunCommand(
        MakeArgs(s, {"--look", "typeset", "--key-only", "--key-steps", "-o", steps.string()}));
    ASSERT_EQ(made.status, 0) << name << ": " << made.output;
    const std::vector<Page> plain_pages = ReadPages(plain);
    const std::vector<Page> pages = ReadPages(steps);
    // The steps take room and remove nothing, so the longer key cannot have fewer pages.
    EXPECT_GE(pages.size(), plain_pages.size()) << name;
    for (size_t p = 0; p < pages.size(); ++p) {
      std::vector<std::string> texts;
      for (const Word& w : pages[p].words) {
        for (const std::string& word : SplitWords(w.text)) texts.push_back(word);
      }
      // Looked for as four words in a row, after splitting, so it does not matter whether poppler
      // gives the foot as one word or several. With --key-only the whole file is one document, so
      // its pages count from 1 to the end.
      const std::vector<std::string> foot = {"Page", std::to_string(p + 1), "of",
                                             std::to_string(pages.size())};
      EXPECT_NE(std::search(texts.begin(), texts.end(), foot.begin(), foot.end()), texts.end())
          << name << ": the foot of page " << p + 1;
    }
    const std::vector<KeyItem> items = KeyItems(pages);
    const std::vector<KeyItem> plain_items = KeyItems(plain_pages);
    ASSERT_EQ(items.size(), model.problems.size()) << name;
    ASSERT_EQ(plain_items.size(), model.problems.size()) << name;
    for (const MathProblem& problem : model.problems) {
      const std::string where =
          name + "problem " + std::to_string(problem.number) + " " + PlainText(problem.answer);
      // The items in the problems' order down the columns; each problem's
      // steps in its own item, down to the next problem of its column.
      const KeyItem& item = items[static_cast<size_t>(problem.number - 1)];
      ASSERT_EQ(item.number, problem.number) << where << ": the key's order";
      std::vector<Step> worked = WorkedSteps(problem);
      ASSERT_FALSE(worked.empty()) << where;
      // Every word of every step's words, in the item, below the answer.
      std::vector<std::string> in_block;
      for (const Word& w : item.words) {
        for (const std::string& word : SplitWords(w.text)) in_block.push_back(word);
      }
      // Starts below any page. If the first step's first word is not found, it stays there, all
      // words fall into the head, and the comparisons of the head fail.
      double steps_top = 1e9;
      const std::vector<std::string> first = SplitWords(WordsText(worked.front().words));
      ASSERT_FALSE(first.empty()) << where;
      for (const Word& w : item.words) {
        // The highest word that begins as the first step does marks where the steps start; words
        // that repeat further down do not move it.
        if (SplitWords(w.text).front() == first.front()) steps_top = std::min(steps_top, w.y0);
      }
      for (const Step& step : worked) {
        for (const std::string& word : SplitWords(WordsText(step.words))) {
          const auto found = std::find(in_block.begin(), in_block.end(), word);
          EXPECT_NE(found, in_block.end())
              << where << ": \"" << word << "\" of " << WordsText(step.words);
          // A word that is found is used up, so a word that two steps share has to stand in the
          // item twice.
          if (found != in_block.end()) in_block.erase(found);
        }
      }
      // Above the steps, the problem with its answer beside or under it:
      // those of the key without steps.
      KeyItem head = item;
      head.words.clear();
      for (const Word& w : item.words) {
        if (w.y1 <= steps_top + 0.5) head.words.push_back(w);
      }
      EXPECT_EQ(testing::AnswerPlaced(head, PlainText(problem), PlainText(problem.answer)), "")
          << where;
      const KeyItem& plain_item = plain_items[static_cast<size_t>(problem.number - 1)];
      // Both lists are sorted because the order in which the words are read may differ between the
      // two layouts; what counts is that the same words are there, equally often.
      std::vector<std::string> head_texts, plain_texts;
      for (const Word& w : head.words) head_texts.push_back(w.text);
      for (const Word& w : plain_item.words) plain_texts.push_back(w.text);
      std::sort(head_texts.begin(), head_texts.end());
      std::sort(plain_texts.begin(), plain_texts.end());
      EXPECT_EQ(head_texts, plain_texts) << where;
    }
  }
}

TEST_F(TypesetMakeTest, RefusalsNameWhatToChange) {
  struct Case {
    std::vector<std::string> more;
    const char* message;
  };
  // The cases share this path, so the last line can show that no refused command left a file
  // there.
  const std::string pdf = Path("x.pdf").string();
  const Case cases[] = {
      {{"--look", "typeset", "-o", Path("x.prn").string()},
       "vordane make: --look typeset writes PDF files only: the output must end in .pdf"},
      {{"--look", "typeset", "-o", pdf, "--key-output", Path("k.txt").string()},
       "vordane make: --look typeset writes PDF files only: the output must end in .pdf"},
      {{"-o", pdf, "--key-output", pdf},
       "vordane make: --key-output must name another file than -o"},
      {{"-o", pdf, "--key-output", Path("k.doc").string()},
       "vordane make: --key-output must end in .pdf, .prn or .txt"},
      {{"-o", pdf, "--key-output", Path("k.pdf").string(), "--keys-last"},
       "vordane make: --keys-last has no use with --key-output"},
      {{"-o", pdf, "--key-output", Path("k.pdf").string(), "--no-key"},
       "vordane make: --key-output and --no-key cannot both be given"},
      {{"-o", pdf, "--look", "fancy"}, "vordane make: --look must be classic or typeset"},
      {{"-o", pdf, "--paper", "legal"}, "vordane make: --paper must be letter or a4"},
      {{"-o", pdf, "--key-steps"},
       "vordane make: --key-steps needs a .txt output (or --format txt), or --look typeset "
       "with a .pdf output"},
      {{"-o", Path("x.txt").string(), "--key-output", pdf, "--key-steps"},
       "vordane make: --key-steps needs a .txt output, or --look typeset with a .pdf output: "
       "not --key-output"},
  };
  for (const Case& c : cases) {
    // The settings of row 0 are good in themselves, so each refusal comes from the options of the
    // case.
    const auto result = RunCommand(MakeArgs(kSettings[0], c.more));
    EXPECT_EQ(result.status, 2) << c.message;
    // Only the start of the output is fixed, so text after the message does not matter, but
    // nothing may come before it.
    EXPECT_TRUE(result.output.starts_with(c.message)) << result.output;
  }
  EXPECT_FALSE(fs::exists(pdf));
}

}  // namespace
}  // namespace vordane
