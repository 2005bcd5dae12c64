#ifndef VORDANE_SERVICES_PRINTED_PAGES_H_
#define VORDANE_SERVICES_PRINTED_PAGES_H_

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "services/print_marks.h"

namespace vordane {

// The paper: US Letter at 10 characters per inch and 6 lines per inch.
inline constexpr int kPageColumns = 80;
inline constexpr int kPageLines = 66;

// A mark made while a page was printed (PrintMark), where the head stood:
// line 0-65, column 0-80 (80: past the last column).
struct PageMark {
  int line = 0;
  int column = 0;
  PrintMark mark;

  friend bool operator==(const PageMark&, const PageMark&) = default;
};

// One sheet as the printer left it: kPageLines lines of kPageColumns cells,
// each cell a CP437 code (32 where nothing was printed), and the marks made
// while it was printed, in order.
struct PrintedPage {
  PrintedPage();

  // True when no cell holds anything but a blank.
  bool IsBlank() const;
  // Line `line` (1-66) without its trailing blanks, as CP437 codes.
  std::string_view Line(int line) const;

  std::vector<std::string> lines;
  std::vector<PageMark> marks;

  bool operator==(const PrintedPage&) const = default;
};

// Reads a raw printer byte stream the way a 10-cpi dot-matrix printer on
// continuous paper prints it:
// - bytes 32-126 and 128-255 are CP437 glyphs, printed at the head's column;
//   a glyph past column 80 first starts a new line (the printer's own wrap);
//   a glyph over an earlier one replaces it, a blank over a glyph leaves it;
// - CR (13) returns to column 1; LF (10) feeds one line and, as on ESC/P
//   printers, also returns to column 1; HT (9) moves to the next tab stop
//   (every 8 columns); feeding past line 66 continues at the top of the next
//   page, as the perforation of continuous paper passes;
// - FF (12) ejects the page and starts the next one at its top, line 1,
//   column 1. A form feed while the paper already stands at the very top of a
//   page (no character and no line feed on it since it began) does nothing: a
//   page filled to its 66th line and then ended by a form feed gives no blank
//   page after it, nor do two form feeds in a row;
// - ESC (27) and the command after it are consumed, with the parameters of
//   the ESC/P commands that take them (counts, NUL-ended tab lists, bit-image
//   data); every other control byte (0-31, 127) is ignored.
// Blank pages within the stream are kept; blank pages at its end (the paper
// fed out by a job's closing form feed) are dropped.
class PageReader {
 public:
  PageReader();

  // Reads more of the stream.
  void Feed(std::string_view bytes);
  // A mark, where the head stands now.
  void Mark(const PrintMark& mark);

  // Pages that are complete and certain to be kept, taken out of the reader
  // in order. A finished blank page is held back until something printed
  // follows it.
  std::vector<PrintedPage> TakeFinishedPages();

  // The stream has ended: the pages not taken yet, without blank pages at
  // the end. The reader starts over afterwards.
  std::vector<PrintedPage> Finish();

 private:
  // Where the reader stands within an ESC sequence.
  enum class Escape {
    kNone,          // plain text
    kCommand,       // ESC seen: the command byte is next
    kSkip,          // skipping `skip_` more parameter bytes
    kUntilNul,      // skipping up to and including a NUL
    kPageLength,    // ESC C n: n, and when n is 0 one more byte
    kLengthName,    // ESC ( X nL nH: the byte X
    kBitImageMode,  // ESC * m nL nH / ESC ^ m nL nH: the mode m
    kLength,        // nL nH: a count of `length_scale_` bytes follows
  };

  void Put(unsigned char byte);
  void Command(unsigned char byte);
  void Glyph(unsigned char code);
  void LineFeed();
  void FormFeed();
  void EndPage();

  PrintedPage page_;
  int line_ = 0;    // 0-65
  int column_ = 0;  // 0-80; 80: past the last column
  bool at_top_ = true;
  int held_blank_ = 0;  // finished blank pages not yet known to be kept
  std::vector<PrintedPage> finished_;

  Escape escape_ = Escape::kNone;
  unsigned char command_ = 0;
  long skip_ = 0;
  int length_low_ = -1;  // nL once read
  long length_scale_ = 1;
};

// Feeds `bytes` to `reader` in pieces that end at each line feed and form
// feed, handing every page to `take` as soon as it is finished, so that no
// more than a page or two is ever held, however many short pages the bytes
// hold.
void FeedPageByPage(PageReader& reader, std::string_view bytes,
                    const std::function<void(const PrintedPage&)>& take);
// The same with the marks made while `bytes` were printed, each given to
// the reader before the byte it stands before.
void FeedPageByPage(PageReader& reader, std::string_view bytes,
                    const std::vector<StreamMark>& marks,
                    const std::function<void(const PrintedPage&)>& take);

// The pages of a whole stream (PageReader, then Finish).
std::vector<PrintedPage> ReadPrintedPages(std::string_view stream);
std::vector<PrintedPage> ReadPrintedPages(const MarkedStream& stream);

// The pages as UTF-8 text: each line without trailing blanks and ended by a
// newline, each page's empty lines after its last printed line left out, and
// a form feed between pages.
std::string PagesToText(const std::vector<PrintedPage>& pages);

}  // namespace vordane

#endif  // VORDANE_SERVICES_PRINTED_PAGES_H_
