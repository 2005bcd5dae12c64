/*
 * Checks how PC screen cells are turned into what a curses terminal can show. Colours are mapped
 * to curses numbers, the colour depth is chosen from what the terminal offers, and each cell's
 * look must refer to a colour pair that is defined for that depth. The last tests cover
 * characters: each code needs a glyph one column wide, and without Unicode a whole row is
 * rewritten so that the superscript two reads as "^2".
 */
#include "platform/terminal/terminal_look.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <map>
#include <set>
#include <utility>

namespace vordane {
namespace {

// Curses colour numbers, for reading the tables.
constexpr int kCursesBlack = 0, kCursesRed = 1, kCursesGreen = 2, kCursesYellow = 3,
              kCursesBlue = 4, kCursesMagenta = 5, kCursesCyan = 6, kCursesWhite = 7;

TEST(TerminalLookTest, PcColoursBecomeCursesColours) {
  // The PC and curses give the red and blue bits opposite places, so PC 1 (blue) is curses 4 and
  // PC 4 (red) is curses 1. The bright half adds 8: PC 12 becomes 9.
  const int kExpected[16] = {
      kCursesBlack,     kCursesBlue,        kCursesGreen,      kCursesCyan,
      kCursesRed,       kCursesMagenta,     kCursesYellow,     kCursesWhite,
      kCursesBlack + 8, kCursesBlue + 8,    kCursesGreen + 8,  kCursesCyan + 8,
      kCursesRed + 8,   kCursesMagenta + 8, kCursesYellow + 8, kCursesWhite + 8};
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(CursesColour(pc), kExpected[pc]) << "PC colour " << pc;
}

// Sixteen foregrounds on eight backgrounds make 128 combinations, which 64 pairs cannot hold,
// while eight on eight need exactly 64. The smaller of the two resources therefore decides.
TEST(TerminalLookTest, DepthFollowsTheTerminalsColoursAndPairs) {
  EXPECT_EQ(ColourDepthFor(256, 65536), ColourDepth::kSixteen);
  EXPECT_EQ(ColourDepthFor(16, 256), ColourDepth::kSixteen);
  EXPECT_EQ(ColourDepthFor(8, 64), ColourDepth::kEight);
  EXPECT_EQ(ColourDepthFor(16, 64), ColourDepth::kEight);  // too few pairs for 16
  EXPECT_EQ(ColourDepthFor(0, 0), ColourDepth::kMonochrome);
  EXPECT_EQ(ColourDepthFor(8, 8), ColourDepth::kMonochrome);
}

// Every cell colour and every border, drawn at a depth, must come out as
// the right curses colours: each look's pair must be defined (or be pair 0,
// the assumed grey on black) with the colours the cell asks for, and fit
// in the pairs the terminal has.
class EveryColourTest : public ::testing::TestWithParam<std::pair<ColourDepth, int>> {};

TEST_P(EveryColourTest, EachCellColourGetsAPairWithItsColours) {
  const auto [depth, pair_limit] = GetParam();
  // Pair 0 is entered by hand because PairDefinitions must not define it. At eight colours that
  // leaves numbers 1 to 63 for the other 63 combinations.
  std::map<int, std::pair<int, int>> pairs{{0, {kCursesWhite, kCursesBlack}}};
  for (const PairDefinition& pair : PairDefinitions(depth)) {
    EXPECT_GT(pair.pair, 0);
    EXPECT_LT(pair.pair, pair_limit);
    // emplace does not overwrite, so `second` is false when a pair number comes up twice.
    EXPECT_TRUE(pairs.emplace(pair.pair, std::pair{pair.foreground, pair.background}).second)
        << "pair " << pair.pair << " defined twice";
  }
  for (int foreground = 0; foreground < 16; ++foreground) {
    for (int background = 0; background < 8; ++background) {
      for (bool blink : {false, true}) {
        const Cell cell{'A', static_cast<uint8_t>(foreground), static_cast<uint8_t>(background),
                        blink};
        const CellLook look = LookOf(cell, depth);
        SCOPED_TRACE(::testing::Message() << "foreground " << foreground << ", background "
                                          << background << (blink ? ", blinking" : ""));
        // Must stop the test here: the operator[] below would quietly insert a missing pair as
        // black on black.
        ASSERT_TRUE(pairs.count(look.pair)) << "pair " << look.pair << " is not defined";
        const auto [curses_foreground, curses_background] = pairs[look.pair];
        EXPECT_EQ(look.blink, blink);
        EXPECT_EQ(curses_background, CursesColour(background));
        if (depth == ColourDepth::kSixteen) {
          EXPECT_EQ(curses_foreground, CursesColour(foreground));
          EXPECT_FALSE(look.bold);
          EXPECT_NE(look.pair, 0) << "pair 0 shows the terminal's own default colours";
        } else {
          // With eight colours, brightness is carried by bold. Foreground 14 is 8 + 6, so it shows
          // as CursesColour(6), yellow, in bold.
          EXPECT_EQ(curses_foreground, CursesColour(foreground & 7));
          EXPECT_EQ(look.bold, foreground >= 8);
        }
      }
    }
  }
  for (int border = 0; border < 16; ++border) {
    const CellLook look = MarginLook(border, depth);
    ASSERT_TRUE(pairs.count(look.pair)) << "border " << border;
    // A border shows only its background, and there bold cannot help, so at eight colours a bright
    // border falls back to its dark twin: 12 is drawn like 4.
    const int expected =
        depth == ColourDepth::kSixteen ? CursesColour(border) : CursesColour(border & 7);
    EXPECT_EQ(pairs[look.pair].second, expected) << "border " << border;
  }
}

// The second number is the terminal's pair count, which every defined pair number must stay below.
INSTANTIATE_TEST_SUITE_P(Depths, EveryColourTest,
                         ::testing::Values(std::pair{ColourDepth::kSixteen, 65536},
                                           std::pair{ColourDepth::kEight, 64}));

TEST(TerminalLookTest, MonochromeShowsGreyBackgroundsInReverseVideo) {
  // Without colours every cell uses pair 0. Background 7 sets reverse, while foreground 14
  // survives as bold and blinking is kept.
  EXPECT_EQ(LookOf(Cell{'A', 1, 7, false}, ColourDepth::kMonochrome),
            (CellLook{0, false, false, true}));
  EXPECT_EQ(LookOf(Cell{'A', 14, 1, true}, ColourDepth::kMonochrome),
            (CellLook{0, true, true, false}));
}

TEST(TerminalLookTest, EveryGlyphTakesOneColumnAndNoneIsAControlCharacter) {
  // wcwidth answers according to the locale and gives -1 for most of these glyphs in the plain "C"
  // locale. The setting is process-wide, so it is put back at the end.
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  for (int code = 0; code < 256; ++code) {
    const char32_t glyph = GlyphFor(static_cast<uint8_t>(code), /*unicode=*/true);
    EXPECT_EQ(wcwidth(static_cast<wchar_t>(glyph)), 1) << "code " << code;
    const char32_t stand_in = GlyphFor(static_cast<uint8_t>(code), /*unicode=*/false);
    EXPECT_GE(stand_in, U' ') << "code " << code;
    EXPECT_LT(stand_in, 127u) << "code " << code;
  }
  std::setlocale(LC_CTYPE, "C");
}

// A row of text in one colour, padded with blanks to 80 columns; "~" stands
// for the superscript two (CP437 253).
CanvasRow RowOf(const std::string& text, uint8_t foreground = 7) {
  CanvasRow row;
  for (size_t i = 0; i < row.size(); ++i) {
    const char c = i < text.size() ? text[i] : ' ';
    row[i] = Cell{c == '~' ? uint8_t{253} : static_cast<uint8_t>(c), foreground, 1, false};
  }
  return row;
}

// Cutting the trailing blanks lets the expected texts leave out the padding up to column 80.
std::string TextOf(const CanvasRow& row) {
  std::string text;
  for (const Cell& cell : row) text += static_cast<char>(cell.code);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

TEST(TerminalLookTest, WithoutUnicodeTheSquareReadsAsCaretTwo) {
  struct Case {
    std::string row;
    std::string shown;
  };
  // "^2" needs one column more than the square, so the text after it moves right until a run of
  // blanks can absorb the shift; single blanks between words are kept. At the right edge there is
  // no room: with the square in the last column only "^" fits, and one column earlier the "2"
  // replaces the "=".
  const Case kCases[] = {
      {"  x~ - 20x + 19 = 0", "  x^2 - 20x + 19 = 0"},
      // The shift fills the first of two blanks: the panel edge stays put.
      {"|x~ + 1 = 0   |", "|x^2 + 1 = 0  |"},
      {"3x~ + x~ = 4", "3x^2 + x^2 = 4"},
      {"no square here", "no square here"},
      {std::string(78, '=') + "x~", std::string(78, '=') + "x^"},
      {std::string(77, '=') + "x~=", std::string(77, '=') + "x^2"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(TextOf(AsciiRow(RowOf(c.row))), c.shown) << c.row;
  }
  // The "2" has the colours of the square it stands for.
  CanvasRow coloured = RowOf("x~ = 1");
  // Only the square itself is coloured, so the check on shown[3] proves that the shifted blank
  // keeps its own colour.
  coloured[1].foreground = 14;
  const CanvasRow shown = AsciiRow(coloured);
  EXPECT_EQ(shown[1].foreground, 14);
  EXPECT_EQ(shown[2].foreground, 14);
  EXPECT_EQ(shown[3].foreground, 7);
}

}  // namespace
}  // namespace vordane
