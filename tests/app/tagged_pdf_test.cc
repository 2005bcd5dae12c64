// Every PDF form the program writes is a tagged PDF: read back with
// poppler (pdfinfo -struct-text, -meta, pdftotext) and qpdf (--check, and
// --json through jq for what poppler does not print: Alt, ActualText, the
// catalog's entries).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/make_command.h"
#include "services/cp437.h"
#include "services/printed_pages.h"
#include "services/random.h"
#include "tests/support/parallel_map.h"
#include "tests/support/run_command.h"
#include "worksheets/batch.h"
#include "worksheets/math/plain_text.h"
#include "worksheets/math/spoken_text.h"
#include "worksheets/math/steps.h"
#include "worksheets/sheet.h"

namespace vordane {
namespace {

namespace fs = std::filesystem;
using testing::RunCommand;

constexpr const char* kHeading = "Hillcrest Middle School";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The output of `jq -r FILTER` over qpdf's JSON of `pdf`'s objects.
std::string Jq(const fs::path& pdf, const std::string& filter) {
  const testing::CommandResult result = RunCommand(
      {"sh", "-c", "qpdf --json=2 --json-key=qpdf \"$0\" | jq -r \"$1\"", pdf.string(), filter});
  EXPECT_EQ(result.status, 0) << result.output;
  return result.output;
}

// The structure elements of role `role` in the file's order (which is the
// reading order of every part), each element's entry `key` ("" when it has
// none), qpdf's "u:" of text strings taken off.
std::vector<std::string> ElementEntries(const fs::path& pdf, const std::string& role,
                                        const std::string& key) {
  std::vector<std::string> entries;
  const std::string filter =
      ".qpdf[1] | to_entries | map(select((.value.value|type) == \"object\" and "
      ".value.value[\"/S\"] == \"/" +
      role +
      "\")) | sort_by(.key | ltrimstr(\"obj:\") | split(\" \")[0] | tonumber) | "
      ".[].value.value[\"" +
      key + "\"] // \"u:\"";
  for (std::string line : Lines(Jq(pdf, filter))) {
    if (line.rfind("u:", 0) == 0) line.erase(0, 2);
    entries.push_back(line);
  }
  return entries;
}

// What the tools read back of a PDF.
struct ReadBack {
  testing::CommandResult check;      // qpdf --check
  std::string info;                  // pdfinfo
  std::string meta;                  // pdfinfo -meta
  std::string catalog;               // the catalog's language and flags
  std::string tree;                  // pdfinfo -struct-text
  std::vector<std::string> alts;     // each Formula's Alt
  std::vector<std::string> actuals;  // each Formula's ActualText
};

ReadBack ReadBackOf(const fs::path& pdf) {
  ReadBack read;
  read.check = RunCommand({"qpdf", "--check", pdf.string()});
  read.info = RunCommand({"pdfinfo", pdf.string()}).output;
  read.meta = RunCommand({"pdfinfo", "-meta", pdf.string()}).output;
  read.catalog =
      Jq(pdf,
         ".qpdf[1][] | .value | select((.|type) == \"object\" and .[\"/Type\"] == \"/Catalog\") | "
         "[.[\"/Lang\"], (.[\"/MarkInfo\"][\"/Marked\"]|tostring), "
         "(.[\"/ViewerPreferences\"][\"/DisplayDocTitle\"]|tostring)] | join(\" \")");
  read.tree = RunCommand({"pdfinfo", "-struct-text", pdf.string()}).output;
  read.alts = ElementEntries(pdf, "Formula", "/Alt");
  read.actuals = ElementEntries(pdf, "Formula", "/ActualText");
  return read;
}

// What every tagged PDF of Vordane has, whatever it holds: it passes qpdf's
// check, is marked as tagged, names PDF/UA-1 and its title in its XMP
// metadata, its language (en-US) and that its title is the window's, and
// its structure tree begins with the document.
void ExpectTaggedPdf(const ReadBack& read, const std::string& name) {
  EXPECT_EQ(read.check.status, 0) << name << ": " << read.check.output;
  EXPECT_NE(read.info.find("Tagged:          yes"), std::string::npos) << name << read.info;
  std::smatch title;
  ASSERT_TRUE(std::regex_search(read.info, title, std::regex("Title: +(.*)\n"))) << read.info;
  EXPECT_NE(read.meta.find("<pdfuaid:part>1</pdfuaid:part>"), std::string::npos) << name;
  EXPECT_NE(read.meta.find("<rdf:li xml:lang=\"x-default\">" + std::string(title[1]) + "</rdf:li>"),
            std::string::npos)
      << name << read.meta;
  EXPECT_EQ(read.catalog, "u:en-US true true\n") << name;
  EXPECT_EQ(read.tree.rfind("Document\n", 0), 0u) << name << ": " << read.tree.substr(0, 200);
}

// The sheets `vordane make KIND ... --sheet 314 --versions N` makes, as the
// problem model.
std::vector<SheetModel> ModelsOf(const std::vector<std::string>& settings, int versions) {
  MakeCommand make;
  make.kind = settings[0];
  for (size_t i = 1; i + 1 < settings.size(); i += 2) {
    const std::string& option = settings[i];
    if (option == "--roots") make.roots = settings[i + 1];
    if (option == "--level") make.level = std::stoi(settings[i + 1]);
    if (option == "--count") make.count = std::stoi(settings[i + 1]);
    if (option == "--places") make.places = std::stoi(settings[i + 1]);
  }
  make.output = "x.pdf";
  CheckedMake checked = CheckMakeCommand(make);
  EXPECT_TRUE(checked.request) << checked.error;
  BatchRequest request = *checked.request;
  request.site_heading = kHeading;
  Random random(uint64_t{1});
  request.sheet_numbers = BatchSheetNumbers(versions, 314, random);
  return BatchSheetModels(request, random);
}

std::vector<std::string> MakeArgs(const std::vector<std::string>& settings,
                                  const std::vector<std::string>& more) {
  std::vector<std::string> all{VORDANE_BINARY, "make"};
  all.insert(all.end(), settings.begin(), settings.end());
  all.insert(all.end(), {"--sheet", "314", "--heading", kHeading});
  all.insert(all.end(), more.begin(), more.end());
  return all;
}

struct Form {
  const char* name;
  std::vector<std::string> settings;
  std::vector<std::string> more;  // look and parts
  int versions = 1;
};

const Form kForms[] = {
    {"linear classic", {"linear", "--roots", "fractional", "--level", "3", "--count", "40"}, {}},
    {"quadratic classic, two sheets",
     {"quadratic", "--roots", "complex", "--level", "2", "--count", "14"},
     {},
     2},
    {"systems classic A4",
     {"systems", "--roots", "decimal", "--places", "2", "--level", "2", "--count", "12"},
     {"--paper", "a4"}},
    {"linear typeset",
     {"linear", "--roots", "decimal", "--level", "4", "--count", "24"},
     {"--look", "typeset"}},
    {"quadratic typeset, keys last",
     {"quadratic", "--roots", "fractional", "--level", "5", "--count", "20"},
     {"--look", "typeset", "--keys-last"},
     2},
    {"systems typeset key with steps",
     {"systems", "--roots", "fractional", "--level", "3", "--count", "14"},
     {"--look", "typeset", "--key-only", "--key-steps"}},
    {"quadratic typeset key with steps",
     {"quadratic", "--roots", "complex", "--level", "3", "--count", "6"},
     {"--look", "typeset", "--key-only", "--key-steps"}},
    {"inequality typeset key with steps",
     {"inequality", "--roots", "fractional", "--level", "3", "--count", "8"},
     {"--look", "typeset", "--key-only", "--key-steps"}},
    {"line typeset, graphs in the key",
     {"line", "--roots", "fractional", "--level", "3", "--count", "6"},
     {"--look", "typeset"}},
    {"inequality typeset in large print, number lines in the key",
     {"inequality", "--roots", "integer", "--level", "2", "--count", "10"},
     {"--look", "typeset", "--large-print"}},
};

bool Has(const std::vector<std::string>& more, const std::string& option) {
  return std::find(more.begin(), more.end(), option) != more.end();
}

// In reading order: the problems of every sheet (its worksheet), then its
// answers (its key; a typeset key each problem with its answer), in the
// order the file holds its documents; with steps, each answer followed by
// its steps' equations.
struct Expected {
  std::vector<std::string> spoken;  // each formula's Alt
  std::vector<std::string> linear;  // each formula's linear text
  std::vector<std::string> labels;  // each item's number
};

Expected ExpectedFormulas(const Form& form, const std::vector<SheetModel>& sheets) {
  const bool key_only = Has(form.more, "--key-only");
  const bool keys_last = Has(form.more, "--keys-last");
  const bool steps = Has(form.more, "--key-steps");
  const bool typeset = Has(form.more, "typeset");
  Expected want;
  const auto document = [&](const SheetModel& sheet, bool key) {
    for (const MathProblem& p : sheet.problems) {
      want.labels.push_back(std::to_string(p.number) + ".");
      if (key && typeset) {
        want.spoken.push_back(SpokenText(p));
        want.linear.push_back(PlainText(p));
      }
      want.spoken.push_back(key ? SpokenText(p.answer) : SpokenText(p));
      want.linear.push_back(key ? PlainText(p.answer) : PlainText(p));
      if (!key || !steps) continue;
      std::vector<Step> worked = SheetSteps(sheet, p);
      if (!worked.empty() && !worked.back().has_words()) worked.pop_back();
      for (const Step& step : worked) {
        want.spoken.push_back(SpokenText(step));
        want.linear.push_back(EquationsText(step));
      }
    }
  };
  if (keys_last) {
    for (const SheetModel& sheet : sheets) document(sheet, false);
    for (const SheetModel& sheet : sheets) document(sheet, true);
  } else {
    for (const SheetModel& sheet : sheets) {
      if (!key_only) document(sheet, false);
      document(sheet, true);
    }
  }
  return want;
}

class TaggedPdfTest : public ::testing::Test {
 protected:
  fs::path Path(const std::string& name) const { return fs::path(folder_.path()) / name; }
  testing::TempFolder folder_;
};

// Every form `make` writes: the tree in reading order, one Formula for
// every problem, answer and step with its spoken form as Alt (and, typeset,
// its linear text as ActualText), each item's number as its label, the page
// numbers, running headers and rules outside the tree.
TEST_F(TaggedPdfTest, EveryMadeFormIsTaggedWithItsFormulasSpoken) {
  struct Made {
    testing::CommandResult made;
    ReadBack read;
  };
  const std::vector<Made> all = testing::ParallelMap(std::size(kForms), [&](size_t i) {
    const Form& form = kForms[i];
    const fs::path pdf = Path("form" + std::to_string(i) + ".pdf");
    std::vector<std::string> more = form.more;
    more.insert(more.end(), {"--versions", std::to_string(form.versions), "-o", pdf.string()});
    Made m;
    m.made = RunCommand(MakeArgs(form.settings, more));
    if (m.made.status == 0) m.read = ReadBackOf(pdf);
    return m;
  });
  for (size_t i = 0; i < all.size(); ++i) {
    const Form& form = kForms[i];
    const Made& m = all[i];
    ASSERT_EQ(m.made.status, 0) << form.name << ": " << m.made.output;
    ExpectTaggedPdf(m.read, form.name);
    const Expected want = ExpectedFormulas(form, ModelsOf(form.settings, form.versions));
    EXPECT_EQ(m.read.alts, want.spoken) << form.name;
    if (Has(form.more, "typeset")) {
      EXPECT_EQ(m.read.actuals, want.linear) << form.name;
    }
    // The labels, in the tree's reading order.
    const std::vector<std::string> lines = Lines(m.read.tree);
    std::vector<std::string> labels;
    for (size_t l = 0; l + 1 < lines.size(); ++l) {
      if (lines[l].find("Lbl") == std::string::npos) continue;
      std::smatch label;
      if (std::regex_search(lines[l + 1], label, std::regex("\"\\s*([0-9]+\\.)\\s*\""))) {
        labels.push_back(label[1]);
      }
    }
    EXPECT_EQ(labels, want.labels) << form.name;
    // Decoration is not read: no page numbers, running headers or rules.
    EXPECT_EQ(m.read.tree.find("Page 1 of"), std::string::npos) << form.name;
    EXPECT_EQ(m.read.tree.find("===="), std::string::npos) << form.name;
    const size_t titles = std::count(lines.begin(), lines.end(), std::string("    H1 (block)"));
    const size_t documents =
        static_cast<size_t>(form.versions) * (Has(form.more, "--key-only") ? 1 : 2);
    EXPECT_EQ(titles, documents) << form.name << ": one title for each document";
  }
}

// A formula's text is its linear text: pdftotext gives back every
// problem's and answer's plain text, each formula as one run of text.
TEST_F(TaggedPdfTest, EachTypesetFormulaReadsAsItsLinearText) {
  const Form& form = kForms[6];  // complex roots, the key with steps
  const fs::path pdf = Path("steps.pdf");
  std::vector<std::string> more = form.more;
  more.insert(more.end(), {"-o", pdf.string()});
  ASSERT_EQ(RunCommand(MakeArgs(form.settings, more)).status, 0);
  const std::string text = RunCommand({"pdftotext", "-raw", pdf.string(), "-"}).output;
  for (const std::string& linear : ExpectedFormulas(form, ModelsOf(form.settings, 1)).linear) {
    EXPECT_NE(text.find(linear), std::string::npos) << linear << "\n" << text;
  }
  // "x = (8 ± √(−324))/(2·1)": a root's radicand and a fraction's parts
  // in parentheses, the ± and the dot of a product as themselves.
  EXPECT_TRUE(std::regex_search(text, std::regex("x = \\(\u2212?[0-9]+ \u00b1 \u221a\\(\u2212[0-9]+"
                                                 "\\)\\)/\\(2\u00b71\\)")))
      << text;
}

// A raw stream, which has no model, rendered: a section for each page, a
// paragraph for each printed line, and nothing else.
TEST_F(TaggedPdfTest, ARenderedStreamHasAParagraphForEveryLine) {
  const fs::path prn = Path("sheet.prn");
  const fs::path pdf = Path("sheet.pdf");
  ASSERT_EQ(RunCommand(MakeArgs({"linear", "--roots", "whole", "--level", "1", "--count", "20"},
                                {"-o", prn.string()}))
                .status,
            0);
  const auto rendered = RunCommand({VORDANE_BINARY, "render", prn.string(), "-o", pdf.string()});
  ASSERT_EQ(rendered.status, 0) << rendered.output;
  const ReadBack read = ReadBackOf(pdf);
  ExpectTaggedPdf(read, "render");

  std::ifstream in(prn, std::ios::binary);
  const std::string stream((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::vector<PrintedPage> pages = ReadPrintedPages(stream);
  std::vector<std::string> want = {"Document"};
  for (const PrintedPage& page : pages) {
    want.push_back("  Sect");
    for (int line = 1; line <= kPageLines; ++line) {
      std::string text = Cp437ToUtf8(page.Line(line));
      if (text.empty()) continue;
      // Blanks within a line are read as one space.
      text = std::regex_replace(text.substr(text.find_first_not_of(' ')), std::regex(" +"), " ");
      want.push_back("    P (block)");
      want.push_back("      \"" + text + "\"");
    }
  }
  std::vector<std::string> got;
  for (const std::string& line : Lines(read.tree)) {
    got.push_back(std::regex_replace(line, std::regex(" +\"$"), "\""));
  }
  EXPECT_EQ(got, want);
}

}  // namespace
}  // namespace vordane
