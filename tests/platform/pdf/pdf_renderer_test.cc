/*
 * Renders printed pages to PDF and PNG and checks the results from outside, mostly by running
 * poppler's tools on the files. Render turns a sample print stream into pages with
 * ReadPrintedPages and writes them with WritePdfFile; the tests then read back the information,
 * text, fonts or a drawn picture. Two readings check the layout: pdftotext's plain text gives the
 * lines and their columns, and its word boxes, put into a Grid by GridsFromPdf, give each
 * character's cell, blank lines included. The last test compares a page from WritePagePng with a
 * stored picture.
 */
#include "platform/pdf/pdf_renderer.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "services/cp437.h"
#include "services/printed_pages.h"
#include "tests/support/classic_grid_text.h"
#include "tests/support/run_command.h"
#include "tests/support/sample_print_job.h"

namespace vordane {
namespace {

using testing::RunCommand;
using testing::TempFolder;

constexpr char kReferencePng[] =
    VORDANE_SOURCE_DIR "/tests/platform/pdf/testdata/quadratic_page1.png";

// A page as a grid of code points, for comparing what the PDF holds.
using Grid = std::vector<std::u32string>;

Grid PageGrid(const PrintedPage& page) {
  Grid grid(kPageLines, std::u32string(kPageColumns, U' '));
  for (int line = 0; line < kPageLines; ++line) {
    for (int column = 0; column < kPageColumns; ++column) {
      grid[line][column] = Cp437ToUnicode(static_cast<uint8_t>(page.lines[line][column]));
    }
  }
  return grid;
}

// Takes well-formed UTF-8. The lead byte gives the length, 0x3F >> (length - 1) masks its value
// bits, and each following byte adds six more. For the bytes C2 B2 the length is 2, C2 & 1F is 2,
// and 2 << 6 joined with 32 hex gives U+00B2.
std::u32string DecodeUtf8(const std::string& text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t cp = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (int k = 1; k < length && i + k < text.size(); ++k) {
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    out += cp;
    i += length;
  }
  return out;
}

std::string Unescape(std::string text) {
  const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  // The ampersand's entity comes last in the table: done first, it would turn "&amp;lt;" into
  // "&lt;" and then into "<", where the word held "&lt;".
  for (const auto& [entity, plain] : entities) {
    for (size_t at; (at = text.find(entity)) != std::string::npos;)
      text.replace(at, strlen(entity), plain);
  }
  return text;
}

// Every page as poppler finds its words: each word put back in the grid
// cell its position falls in (line from the middle of its box, column from
// its left edge).
std::vector<Grid> GridsFromPdf(const std::string& pdf) {
  const testing::CommandResult bbox = RunCommand({"pdftotext", "-bbox", pdf, "-"});
  EXPECT_EQ(bbox.status, 0) << bbox.output;
  std::vector<Grid> grids;
  // The four groups are the left edge, the top, the bottom and the word itself; the right edge is
  // matched but not captured, since no cell is worked out from it.
  const std::regex word(
      R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="[-0-9.]+" yMax="([-0-9.]+)">(.*)</word>)re");
  std::istringstream lines(bbox.output);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("<page ") != std::string::npos) {
      grids.emplace_back(kPageLines, std::u32string(kPageColumns, U' '));
      continue;
    }
    std::smatch m;
    if (!std::regex_search(line, m, word) || grids.empty()) continue;
    const double x = std::stod(m[1]);
    const double middle = (std::stod(m[2]) + std::stod(m[3])) / 2;
    const ClassicGrid g = ClassicGridFor(Paper::kLetter);
    // A left edge lies on a column boundary, where a small error may fall to either side, so it is
    // rounded to the nearest: 4.98 and 5.02 both give 5. The middle of a box lies inside its line,
    // so the row takes the floor: 4.5 gives 4.
    const int column = static_cast<int>(std::lround((x - g.left) / (kColumnPoints * g.scale)));
    const int row = static_cast<int>(std::floor((middle - g.top) / (kLinePoints * g.scale)));
    const std::u32string text = DecodeUtf8(Unescape(m[4]));
    EXPECT_TRUE(row >= 0 && row < kPageLines && column >= 0 &&
                column + static_cast<int>(text.size()) <= kPageColumns)
        << "word off the grid: " << line;
    // The EXPECT above records a failure but lets the run go on, so indexes off the grid must be
    // kept out here; a word too far right is cut by the loop's bound.
    if (row < 0 || row >= kPageLines || column < 0) continue;
    for (size_t k = 0; k < text.size() && column + k < kPageColumns; ++k) {
      grids.back()[row][column + k] = text[k];
    }
  }
  return grids;
}

// The value of a "Name:   value" line of pdfinfo.
std::string InfoField(const std::string& info, const std::string& name) {
  std::smatch m;
  // A dot in the pattern does not match a line's end, so the group stops with the field's own
  // line. The name goes into the pattern as it stands and must hold no special characters; an
  // absent field gives an empty string.
  if (!std::regex_search(info, m, std::regex(name + ": *(.*)"))) return {};
  return m[1];
}

struct Job {
  const char* name;
  testing::SampleJobShape shape;
  int count;
  size_t pages;
};

class PdfRendererTest : public ::testing::Test {
 protected:
  std::string error_;  // why a file was not written

  // The title and time are fixed because a test reads them back. A failure is recorded with
  // EXPECT, as ASSERT works only in functions returning void, so the path comes back even when no
  // file was written.
  static std::string Render(const Job& job, const TempFolder& folder) {
    const std::string path = folder / (std::string(job.name) + ".pdf");
    const std::vector<PrintedPage> pages =
        ReadPrintedPages(testing::SamplePrintJob(job.shape, job.count));
    PdfInfo info;
    info.title = "LINEAR EQUATIONS - WHOLE ROOTS - SHEET # 537";
    info.created = LocalDateTime{2026, 12, 21, 10, 15, 0};
    std::string error;
    EXPECT_TRUE(WritePdfFile(pages, info, path, error)) << job.name << ": " << error;
    return path;
  }

  // Tests pick jobs by position, 0 for the linear one and 1 for the quadratic one, so the order
  // must stay.
  static std::vector<Job> Jobs() {
    return {{"linear-100", testing::LinearShape(), 100, 9},
            {"quadratic-30", testing::QuadraticShape(), 30, 5},
            {"systems-100", testing::SystemsShape(), 100, 14}};
  }

  TempFolder folder_;
};

TEST_F(PdfRendererTest, PopplerReadsBackEveryPageLetterSizedWithItsInformation) {
  const std::string pdf = Render(Jobs()[0], folder_);
  const testing::CommandResult info = RunCommand({"pdfinfo", pdf});
  ASSERT_EQ(info.status, 0) << info.output;
  EXPECT_EQ(InfoField(info.output, "Pages"), "9");
  EXPECT_EQ(InfoField(info.output, "Page size"), "612 x 792 pts (letter)");
  EXPECT_EQ(InfoField(info.output, "Title"), "LINEAR EQUATIONS - WHOLE ROOTS - SHEET # 537");
  EXPECT_EQ(InfoField(info.output, "Creator"), "Vordane 1.0");
  // Searched for, not compared whole, because pdfinfo may add a weekday and a time zone around the
  // date.
  EXPECT_NE(InfoField(info.output, "CreationDate").find("Dec 21 10:15:00 2026"), std::string::npos)
      << info.output;
  // Only the finished file is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()),
                          std::filesystem::directory_iterator()),
            1);
}

// The information strings come back as they were given: plain ASCII with
// PDF's special characters, and text beyond ASCII (beyond the BMP too).
TEST_F(PdfRendererTest, TheDocumentInformationReadsBackInEveryScript) {
  const std::string texts[] = {"Sheet (7) \\ back-slash", "Caf\u00e9 \u03a9mega \u263a \U0001d465"};
  for (const std::string& text : texts) {
    PdfInfo info;
    info.title = text;
    info.author = text + " author";
    info.subject = text + " subject";
    const std::string pdf = folder_ / "info.pdf";
    ASSERT_TRUE(WritePdfFile({PrintedPage()}, info, pdf, error_));
    const testing::CommandResult read = RunCommand({"pdfinfo", "-enc", "UTF-8", pdf});
    ASSERT_EQ(read.status, 0) << read.output;
    EXPECT_EQ(InfoField(read.output, "Title"), text);
    EXPECT_EQ(InfoField(read.output, "Author"), text + " author");
    EXPECT_EQ(InfoField(read.output, "Subject"), text + " subject");
  }
}

TEST_F(PdfRendererTest, FixedPitchTextGivesBackEveryPrintedLineExactly) {
  for (const Job& job : Jobs()) {
    const std::string stream = testing::SamplePrintJob(job.shape, job.count);
    const std::string pdf = Render(job, folder_);
    const testing::CommandResult text = RunCommand(testing::ClassicGridTextCommand(pdf));
    ASSERT_EQ(text.status, 0) << text.output;
    // Pages come separated by form feeds; poppler keeps the printed lines
    // and their columns but shortens runs of empty lines, so the empty lines
    // are compared by the word positions below.
    std::vector<std::vector<std::string>> got(1);
    std::istringstream lines(text.output);
    for (std::string line; std::getline(lines, line);) {
      // pdftotext ends a page with a form feed and no newline, so getline finds it at the head of
      // the next page's first line. The one after the last page adds an empty entry, which is
      // popped after the loop.
      if (!line.empty() && line[0] == '\f') {
        got.emplace_back();
        line.erase(0, 1);
      }
      // For a line of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
      // whole line is erased.
      line.erase(line.find_last_not_of(' ') + 1);
      if (!line.empty()) got.back().push_back(line);
    }
    while (!got.empty() && got.back().empty()) got.pop_back();
    std::vector<std::vector<std::string>> want;
    for (const auto& page : testing::ExpectedPages(stream)) {
      want.emplace_back();
      for (const std::string& line : page) {
        if (!line.empty()) want.back().push_back(Cp437ToUtf8(line));
      }
    }
    ASSERT_EQ(got.size(), job.pages) << job.name;
    EXPECT_EQ(got, want) << job.name;
  }
}

TEST_F(PdfRendererTest, EveryGlyphSitsInItsCellOfTheGrid) {
  for (const Job& job : Jobs()) {
    const std::vector<PrintedPage> pages =
        ReadPrintedPages(testing::SamplePrintJob(job.shape, job.count));
    const std::vector<Grid> grids = GridsFromPdf(Render(job, folder_));
    ASSERT_EQ(grids.size(), pages.size()) << job.name;
    for (size_t p = 0; p < pages.size(); ++p) {
      const Grid want = PageGrid(pages[p]);
      for (int line = 0; line < kPageLines; ++line) {
        // Whole lines are compared, so a stray character in a blank cell fails just as a missing
        // one does.
        EXPECT_EQ(grids[p][line], want[line])
            << job.name << ", page " << p + 1 << ", line " << line + 1;
      }
    }
  }
}

TEST_F(PdfRendererTest, TheFontIsDejaVuSansMonoEmbeddedAsASubsetWithItsTextMapping) {
  // The six capitals and the plus are the tag PDF puts before a subset font's name; the three yes
  // are pdffonts' columns for embedded, subset and Unicode map.
  const testing::CommandResult fonts = RunCommand({"pdffonts", Render(Jobs()[1], folder_)});
  ASSERT_EQ(fonts.status, 0) << fonts.output;
  EXPECT_TRUE(std::regex_search(fonts.output,
                                std::regex(R"([A-Z]{6}\+DejaVuSansMono +\S+ .* yes +yes +yes)")))
      << fonts.output;
}

TEST_F(PdfRendererTest, TheSquareIsTheSuperscriptTwoCharacter) {
  const testing::CommandResult text =
      RunCommand({"pdftotext", "-f", "1", "-l", "1", Render(Jobs()[1], folder_), "-"});
  // A 2 drawn small and raised would read back as a plain 2 and fail here; the text must hold
  // U+00B2 itself.
  EXPECT_NE(text.output.find("3x\u00B2 + "), std::string::npos) << text.output;
}

TEST_F(PdfRendererTest, NoPagesGiveOneBlankPage) {
  const std::string path = folder_ / "empty.pdf";
  ASSERT_TRUE(WritePdfFile({}, PdfInfo{}, path, error_));
  EXPECT_EQ(InfoField(RunCommand({"pdfinfo", path}).output, "Pages"), "1");
}

TEST_F(PdfRendererTest, AFileThatCannotBeWrittenLeavesNothing) {
  const std::string missing = folder_ / "missing/out.pdf";
  std::string error;
  EXPECT_FALSE(WritePdfFile({PrintedPage()}, PdfInfo{}, missing, error));
  EXPECT_NE(error.find(folder_ / "missing/out.pdf"), std::string::npos) << error;
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
  // Neither a temporary nor the missing folder itself may have been made.
  EXPECT_TRUE(std::filesystem::is_empty(folder_.path()));
}

// Every CP437 code, one in every other cell of every other line: each is
// read back as its own character, and poppler draws each one in its cell
// from the embedded subset (the blank ones, 32 and 255, draw nothing), with
// nothing to complain about in the font.
TEST_F(PdfRendererTest, EveryCodeIsDrawnInItsCellAndReadsBackAsItsCharacter) {
  PrintedPage page;
  const auto cell = [](int code) {
    return std::pair{2 * ((code - 1) / 40), 2 * ((code - 1) % 40)};
  };
  for (int code = 1; code < 256; ++code) {
    const auto [line, column] = cell(code);
    page.lines[line][column] = static_cast<char>(code);
  }
  const std::string pdf = folder_ / "codes.pdf";
  PdfInfo info;
  info.title = "codes";
  ASSERT_TRUE(WritePdfFile({page}, info, pdf, error_));

  const std::vector<Grid> grids = GridsFromPdf(pdf);
  ASSERT_EQ(grids.size(), 1u);
  Grid want = PageGrid(page);
  for (int line = 0; line < kPageLines; ++line) {
    // poppler takes the no-break space (255) for a space between words.
    std::replace(want[line].begin(), want[line].end(), U'\u00A0', U' ');
    EXPECT_EQ(grids[0][line], want[line]) << "line " << line + 1;
  }

  // Two pixels a point, in shades of grey.
  const testing::CommandResult drawn =
      RunCommand({"pdftoppm", "-r", "144", "-gray", "-singlefile", pdf, folder_ / "codes"});
  ASSERT_EQ(drawn.status, 0) << drawn.output;
  EXPECT_EQ(drawn.output, "") << "poppler's complaints";
  std::ifstream picture(folder_ / "codes.pgm", std::ios::binary);
  std::string magic;
  int width = 0;
  int height = 0;
  int maximum = 0;
  picture >> magic >> width >> height >> maximum;
  // Exactly one whitespace byte parts a PGM header from its pixels; skipping whitespace in general
  // could eat pixels whose value is that of a blank.
  picture.get();
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * height);
  picture.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
  ASSERT_EQ(magic, "P5");
  // A read that came up short sets the stream's fail bit, so this shows that the buffer was
  // filled.
  ASSERT_TRUE(picture) << "a whole picture";
  const ClassicGrid g = ClassicGridFor(Paper::kLetter);
  for (int code = 1; code < 256; ++code) {
    const auto [line, column] = cell(code);
    const int left = static_cast<int>(2 * (g.left + column * kColumnPoints * g.scale));
    const int top = static_cast<int>(2 * (g.top + line * kLinePoints * g.scale));
    int inked = 0;
    for (int y = top; y < top + static_cast<int>(2 * kLinePoints * g.scale); ++y) {
      for (int x = left; x < left + static_cast<int>(2 * kColumnPoints * g.scale); ++x) {
        // Only what is darker than mid-grey counts as ink, which leaves out faint anti-aliasing
        // from a neighbouring line or column.
        inked += pixels[static_cast<size_t>(y) * width + x] < 128;
      }
    }
    const bool blank = code == 32 || code == 255;
    EXPECT_EQ(inked > 0, !blank) << "code " << code << ": " << inked << " pixels inked";
  }
}

// The picture of a page, compared with the stored one within a small
// tolerance for differences of anti-aliasing between library versions.
// VORDANE_UPDATE_REFERENCE=1 stores a new reference picture instead.
TEST_F(PdfRendererTest, APageLooksLikeItsReferencePicture) {
  const std::vector<PrintedPage> pages =
      ReadPrintedPages(testing::SamplePrintJob(testing::QuadraticShape(), 30));
  const std::string png = folder_ / "page.png";
  ASSERT_TRUE(WritePagePng(pages[0], 1.0, png, error_)) << error_;
  // Being set is enough, whatever the value: 0 or an empty one stores the picture too. The skip
  // then leaves the test, so that storing is not reported as a comparison passed.
  if (std::getenv("VORDANE_UPDATE_REFERENCE") != nullptr) {
    std::filesystem::copy_file(png, kReferencePng,
                               std::filesystem::copy_options::overwrite_existing);
    GTEST_SKIP() << "stored " << kReferencePng;
  }
  cairo_surface_t* got = cairo_image_surface_create_from_png(png.c_str());
  cairo_surface_t* want = cairo_image_surface_create_from_png(kReferencePng);
  ASSERT_EQ(cairo_surface_status(want), CAIRO_STATUS_SUCCESS) << kReferencePng;
  ASSERT_EQ(cairo_image_surface_get_width(got), 612);
  ASSERT_EQ(cairo_image_surface_get_height(got), 792);
  ASSERT_EQ(cairo_image_surface_get_width(want), 612);
  ASSERT_EQ(cairo_image_surface_get_height(want), 792);
  // Takes four-byte pixels with red, green and blue in the low 24 bits of a native integer. Rows
  // are found by the stride, which may exceed the width's bytes. The mean is cut to a whole
  // number: 00FF8000 gives (255 + 128 + 0) / 3 = 127.
  auto grey = [](cairo_surface_t* surface, int x, int y) {
    const unsigned char* row =
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    const auto pixel = *reinterpret_cast<const uint32_t*>(row + 4 * x);
    return static_cast<int>(((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF)) / 3;
  };
  // Three measures, as each misses something: the mean hardly moves for a small misplaced mark,
  // the count of far-off pixels passes over a slight change spread across the page, and neither
  // sees two blank pictures, which agree perfectly; the ink count does.
  long total_difference = 0;
  int far_off = 0;
  int inked = 0;
  for (int y = 0; y < 792; ++y) {
    for (int x = 0; x < 612; ++x) {
      const int a = grey(got, x, y);
      const int b = grey(want, x, y);
      total_difference += std::abs(a - b);
      if (std::abs(a - b) > 96) ++far_off;
      if (a < 128) ++inked;
    }
  }
  cairo_surface_destroy(got);
  cairo_surface_destroy(want);
  EXPECT_GT(inked, 5000) << "the page is nearly empty";
  // Whole-number division makes the limit 484 of the 484704 pixels, so at most 483 may differ by
  // more than 96 grey levels.
  EXPECT_LT(far_off, 612 * 792 / 1000) << "pixels far from the reference";
  EXPECT_LT(static_cast<double>(total_difference) / (612 * 792), 1.0) << "mean difference";
}

}  // namespace
}  // namespace vordane
