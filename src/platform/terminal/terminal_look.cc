/*
 * Chooses the colour pair and attributes for canvas cells and the margin at each colour depth, and
 * the glyph for each character code. ColourDepthFor picks the depth; PairDefinitions lists the
 * pairs to set up for it, and LookOf and MarginLook return numbers from that same list. The pair
 * formulas in these three functions must therefore change together. Nothing here calls curses or
 * keeps state.
 */
#include "platform/terminal/terminal_look.h"

#include "services/cp437.h"

namespace vordane {
namespace {

// 16 colours: the 128 canvas pairs from 1 on, then the 8 bright margins.
constexpr int kSixteenCanvasPairs = 16 * 8;
constexpr int kSixteenBrightMarginBase = 1 + kSixteenCanvasPairs;
constexpr int kSixteenPairs = kSixteenBrightMarginBase + 8;

// 8 colours: pair 0 must be grey on black, so the foreground is counted
// from grey (7) downwards.
int EightColourPair(int foreground, int background) {
  // Grey (7) on black gives (7 ^ 7) * 8 + 0 = 0, and red (4) on blue (1) gives 3 * 8 + 1 = 25. The
  // masks fold bright colours onto their dark ones.
  return ((foreground & 7) ^ 7) * 8 + (background & 7);
}

}  // namespace

ColourDepth ColourDepthFor(int colours, int pairs) {
  // Sixteen colours need 137 pairs, numbers 0 to 136; a terminal with 16 colours but only 64 pairs
  // gets kEight.
  if (colours >= 16 && pairs >= kSixteenPairs) return ColourDepth::kSixteen;
  if (colours >= 8 && pairs >= 64) return ColourDepth::kEight;
  return ColourDepth::kMonochrome;
}

// Bits 1 and 3 stay put: bright red, PC 12 (1100), becomes 9 (1001).
int CursesColour(int pc_colour) {
  // Swap bit 0 (PC blue, curses red) and bit 2 (PC red, curses blue).
  return (pc_colour & 0b1010) | ((pc_colour & 1) << 2) | ((pc_colour >> 2) & 1);
}

CellLook LookOf(const Cell& cell, ColourDepth depth) {
  CellLook look;
  look.blink = cell.blink;
  const int foreground = cell.foreground & 15;
  const int background = cell.background & 7;
  switch (depth) {
    case ColourDepth::kSixteen:
      look.pair = 1 + foreground * 8 + background;
      break;
    case ColourDepth::kEight:
      look.pair = EightColourPair(foreground, background);
      look.bold = foreground >= 8;
      break;
    case ColourDepth::kMonochrome:
      look.bold = foreground >= 8;
      look.reverse = background == 7;
      break;
  }
  return look;
}

CellLook MarginLook(int border, ColourDepth depth) {
  CellLook look;
  border &= 15;
  switch (depth) {
    case ColourDepth::kSixteen:
      // A dark border reuses the canvas pair with a black foreground; bright border 12 gets 129 +
      // 4 = 133.
      look.pair = border < 8 ? 1 + border : kSixteenBrightMarginBase + (border - 8);
      break;
    case ColourDepth::kEight:
      look.pair = EightColourPair(7, border);
      break;
    case ColourDepth::kMonochrome:
      look.reverse = border == 7 || border == 15;
      break;
  }
  return look;
}

std::vector<PairDefinition> PairDefinitions(ColourDepth depth) {
  std::vector<PairDefinition> pairs;
  switch (depth) {
    case ColourDepth::kSixteen:
      for (int foreground = 0; foreground < 16; ++foreground) {
        for (int background = 0; background < 8; ++background) {
          pairs.push_back({1 + foreground * 8 + background, CursesColour(foreground),
                           CursesColour(background)});
        }
      }
      for (int border = 8; border < 16; ++border) {
        pairs.push_back(
            {kSixteenBrightMarginBase + (border - 8), CursesColour(0), CursesColour(border)});
      }
      break;
    case ColourDepth::kEight:
      for (int foreground = 0; foreground < 8; ++foreground) {
        for (int background = 0; background < 8; ++background) {
          const int pair = EightColourPair(foreground, background);
          if (pair != 0) {
            pairs.push_back({pair, CursesColour(foreground), CursesColour(background)});
          }
        }
      }
      break;
    case ColourDepth::kMonochrome:
      break;
  }
  return pairs;
}

char32_t GlyphFor(uint8_t code, bool unicode) {
  return unicode ? Cp437ToUnicode(code) : static_cast<char32_t>(Cp437ToAscii(code));
}

CanvasRow AsciiRow(const CanvasRow& row) {
  constexpr uint8_t kSquared = 253;
  CanvasRow shown = row;
  for (size_t at = 0; at < shown.size(); ++at) {
    if (shown[at].code != kSquared) continue;
    // The blank the shift fills: the first of two blanks after the "²".
    size_t gap = shown.size() - 1;
    for (size_t i = at + 1; i + 1 < shown.size(); ++i) {
      if (shown[i].code == ' ' && shown[i + 1].code == ' ') {
        gap = i;
        break;
      }
    }
    shown[at].code = '^';
    // In the last column there is no room for the "2", so only the "^" is shown.
    if (at + 1 == shown.size()) break;
    // Copying from the right end leftwards reads each cell before it is overwritten. "x² y  z"
    // becomes "x^2 y z".
    for (size_t i = gap; i > at + 1; --i) shown[i] = shown[i - 1];
    shown[at + 1] = shown[at];
    shown[at + 1].code = '2';
    ++at;
  }
  return shown;
}

}  // namespace vordane
