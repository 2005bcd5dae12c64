#ifndef VORDANE_PLATFORM_TERMINAL_TERMINAL_LOOK_H_
#define VORDANE_PLATFORM_TERMINAL_TERMINAL_LOOK_H_

#include <array>
#include <cstdint>
#include <vector>

#include "services/text_screen.h"

namespace vordane {

// How many colours the terminal can show, and so how a cell's PC colours
// are drawn.
enum class ColourDepth {
  kMonochrome,  // no colours: light grey backgrounds in reverse video
  kEight,       // 8 colours, 64 pairs: bright foregrounds as bold
  kSixteen,     // 16 foreground colours
};

// The depth to draw with on a terminal that has `colours` colours and
// `pairs` colour pairs (0 and 0 without colour).
ColourDepth ColourDepthFor(int colours, int pairs);

// The curses colour number of PC colour 0-15. The two orders differ: PC
// counts black, blue, green, cyan, red, magenta, brown, grey (bit 0 blue,
// bit 2 red); curses counts black, red, green, yellow, blue, magenta, cyan,
// white. Bright colours 8-15 keep their +8 in both.
int CursesColour(int pc_colour);

// What one cell is drawn with: a colour pair and attributes.
struct CellLook {
  int pair = 0;
  bool bold = false;
  bool blink = false;
  bool reverse = false;

  bool operator==(const CellLook&) const = default;
};

// The look of a cell of the canvas.
CellLook LookOf(const Cell& cell, ColourDepth depth);

// The look of the blanks around the canvas: the border colour as their
// background.
CellLook MarginLook(int border, ColourDepth depth);

// One colour pair the terminal is set up with (curses colour numbers).
struct PairDefinition {
  int pair = 0;
  int foreground = 0;
  int background = 0;
};

// Every pair LookOf and MarginLook use, except pair 0. On 8 colours, pair 0
// is light grey on black: the terminal's default colours, which the
// terminal is told to assume (all 64 pairs are needed, and curses offers
// exactly 64 with pair 0 among them). On 16 colours pair 0 is never used, so
// a terminal whose own default colours differ still shows the right ones.
std::vector<PairDefinition> PairDefinitions(ColourDepth depth);

// The character a terminal cell shows for CP437 `code`: its PC glyph where
// the terminal takes Unicode, an ASCII stand-in otherwise. Never a control
// character.
char32_t GlyphFor(uint8_t code, bool unicode);

// A row of the canvas as a terminal without Unicode shows it. There the
// superscript two (CP437 253) becomes "^2" in its cell's colours, so that
// "x²" reads "x^2", not "x2" (x times 2). The cells after it move one column
// right, into the first of two blanks that follow, so the blank between
// words stays and the row keeps its width; with no such blanks the last
// cell of the row gives way.
using CanvasRow = std::array<Cell, kScreenColumns>;
CanvasRow AsciiRow(const CanvasRow& row);

}  // namespace vordane

#endif  // VORDANE_PLATFORM_TERMINAL_TERMINAL_LOOK_H_
