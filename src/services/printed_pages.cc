#include "services/printed_pages.h"

#include <algorithm>
#include <utility>

#include "services/cp437.h"

namespace vordane {
namespace {

constexpr unsigned char kHorizontalTab = 9;
constexpr unsigned char kLineFeed = 10;
constexpr unsigned char kFormFeed = 12;
constexpr unsigned char kCarriageReturn = 13;
constexpr unsigned char kEscape = 27;
constexpr unsigned char kDelete = 127;
constexpr int kTabStop = 8;

// The number of parameter bytes of the ESC/P commands with a fixed count.
// Commands not listed take none (ESC P, ESC M, ESC E, ESC @, ...).
int FixedParameterCount(unsigned char command) {
  switch (command) {
    case 0x19:  // ESC EM n: sheet feeder
    case ' ':   // ESC SP n: space between characters
    case '!':   // master select
    case '%':   // user-defined character set
    case '+':   // n/360-inch line spacing
    case '-':   // underline
    case '/':   // vertical tab channel
    case '3':   // n/180-inch line spacing
    case 'A':   // n/60-inch line spacing
    case 'I':   // printable control codes
    case 'J':   // advance n/180 inch
    case 'N':   // skip over perforation
    case 'Q':   // right margin
    case 'R':   // international character set
    case 'S':   // superscript / subscript
    case 'U':   // unidirectional printing
    case 'W':   // double width
    case 'a':   // justification
    case 'h':   // enlarged print
    case 'i':   // immediate print
    case 'j':   // reverse feed n/180 inch
    case 'k':   // typeface
    case 'l':   // left margin
    case 'm':   // control-code printing
    case 'p':   // proportional mode
    case 'q':   // character style
    case 'r':   // colour
    case 's':   // half speed
    case 't':   // character table
    case 'w':   // double height
    case 'x':   // letter quality
      return 1;
    case '$':   // absolute horizontal position nL nH
    case '?':   // bit-image mode reassignment
    case '\\':  // relative horizontal position nL nH
    case 'c':   // horizontal motion index
    case 'e':   // tab increment
    case 'f':   // horizontal / vertical skip
      return 2;
    case '&':  // user-defined characters: NUL n m (the glyph data is not followed)
    case ':':  // copy ROM to RAM: NUL n m
    case 'X':  // select by pitch and point: m nL nH
      return 3;
    default:
      return 0;
  }
}

// Data bytes per column of the ESC * bit-image densities.
long BitImageBytesPerColumn(unsigned char mode) {
  if (mode >= 70) return 6;
  if (mode >= 32) return 3;
  return 1;
}

}  // namespace

PrintedPage::PrintedPage() : lines(kPageLines, std::string(kPageColumns, ' ')) {}

bool PrintedPage::IsBlank() const {
  return std::all_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find_first_not_of(' ') == std::string::npos;
  });
}

std::string_view PrintedPage::Line(int line) const {
  std::string_view text = lines.at(static_cast<size_t>(line - 1));
  const size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

PageReader::PageReader() = default;

void PageReader::Feed(std::string_view bytes) {
  for (char byte : bytes) Put(static_cast<unsigned char>(byte));
}

void PageReader::Mark(const PrintMark& mark) {
  page_.marks.push_back(PageMark{line_, column_, mark});
}

std::vector<PrintedPage> PageReader::TakeFinishedPages() { return std::exchange(finished_, {}); }

std::vector<PrintedPage> PageReader::Finish() {
  if (!page_.IsBlank()) {
    EndPage();
  }
  std::vector<PrintedPage> pages = std::exchange(finished_, {});
  *this = PageReader();
  return pages;
}

void PageReader::Put(unsigned char byte) {
  switch (escape_) {
    case Escape::kNone:
      break;
    case Escape::kCommand:
      Command(byte);
      return;
    case Escape::kSkip:
      if (--skip_ <= 0) escape_ = Escape::kNone;
      return;
    case Escape::kUntilNul:
      if (byte == 0) escape_ = Escape::kNone;
      return;
    case Escape::kPageLength:
      // ESC C n sets the page length in lines; ESC C NUL n in inches.
      if (byte == 0) {
        escape_ = Escape::kSkip;
        skip_ = 1;
      } else {
        escape_ = Escape::kNone;
      }
      return;
    case Escape::kLengthName:
      escape_ = Escape::kLength;
      length_scale_ = 1;
      length_low_ = -1;
      return;
    case Escape::kBitImageMode:
      escape_ = Escape::kLength;
      length_scale_ = command_ == '^' ? 2 : BitImageBytesPerColumn(byte);
      length_low_ = -1;
      return;
    case Escape::kLength:
      if (length_low_ < 0) {
        length_low_ = byte;
        return;
      }
      skip_ = (length_low_ + 256L * byte) * length_scale_;
      escape_ = skip_ > 0 ? Escape::kSkip : Escape::kNone;
      return;
  }

  switch (byte) {
    case kCarriageReturn:
      column_ = 0;
      return;
    case kLineFeed:
      LineFeed();
      return;
    case kFormFeed:
      FormFeed();
      return;
    case kHorizontalTab:
      at_top_ = false;
      column_ = std::min(kPageColumns, (column_ / kTabStop + 1) * kTabStop);
      return;
    case kEscape:
      escape_ = Escape::kCommand;
      return;
    default:
      if (byte < 32 || byte == kDelete) return;
      Glyph(byte);
  }
}

void PageReader::Command(unsigned char byte) {
  command_ = byte;
  escape_ = Escape::kNone;
  switch (byte) {
    case 'B':  // vertical tab stops, NUL-ended
    case 'D':  // horizontal tab stops, NUL-ended
    case 'b':  // vertical tab stops of a channel, NUL-ended
      escape_ = Escape::kUntilNul;
      return;
    case 'C':
      escape_ = Escape::kPageLength;
      return;
    case '(':  // ESC/P2 extended commands: ESC ( X nL nH and nL + 256 nH bytes
      escape_ = Escape::kLengthName;
      return;
    case '*':  // bit image: ESC * m nL nH and the columns' data
    case '^':  // 9-pin bit image: 2 bytes a column
      escape_ = Escape::kBitImageMode;
      return;
    case 'K':  // 8-dot bit images: ESC K nL nH and one byte a column
    case 'L':
    case 'Y':
    case 'Z':
      escape_ = Escape::kLength;
      length_scale_ = 1;
      length_low_ = -1;
      return;
    default:
      skip_ = FixedParameterCount(byte);
      if (skip_ > 0) escape_ = Escape::kSkip;
  }
}

void PageReader::Glyph(unsigned char code) {
  if (column_ >= kPageColumns) LineFeed();
  at_top_ = false;
  if (code != ' ')
    page_.lines[static_cast<size_t>(line_)][static_cast<size_t>(column_)] = static_cast<char>(code);
  ++column_;
}

void PageReader::LineFeed() {
  column_ = 0;
  at_top_ = false;
  if (++line_ < kPageLines) return;
  EndPage();
}

void PageReader::FormFeed() {
  if (at_top_) return;
  EndPage();
}

void PageReader::EndPage() {
  PrintedPage page = std::exchange(page_, PrintedPage());
  if (page.IsBlank()) {
    // What a blank page's marks began goes on from the top of the next.
    for (PageMark& mark : page.marks) {
      page_.marks.push_back(PageMark{0, 0, std::move(mark.mark)});
    }
    ++held_blank_;
  } else {
    for (; held_blank_ > 0; --held_blank_) finished_.emplace_back();
    finished_.push_back(std::move(page));
  }
  line_ = 0;
  column_ = 0;
  at_top_ = true;
}

void FeedPageByPage(PageReader& reader, std::string_view bytes,
                    const std::function<void(const PrintedPage&)>& take) {
  while (!bytes.empty()) {
    const size_t end = bytes.find_first_of("\n\f");
    const size_t piece = end == std::string_view::npos ? bytes.size() : end + 1;
    reader.Feed(bytes.substr(0, piece));
    bytes.remove_prefix(piece);
    for (const PrintedPage& page : reader.TakeFinishedPages()) take(page);
  }
}

void FeedPageByPage(PageReader& reader, std::string_view bytes,
                    const std::vector<StreamMark>& marks,
                    const std::function<void(const PrintedPage&)>& take) {
  size_t done = 0;
  for (const StreamMark& mark : marks) {
    const size_t at = std::min(mark.offset, bytes.size());
    if (at > done) FeedPageByPage(reader, bytes.substr(done, at - done), take);
    done = std::max(done, at);
    reader.Mark(mark.mark);
  }
  FeedPageByPage(reader, bytes.substr(done), take);
}

std::vector<PrintedPage> ReadPrintedPages(std::string_view stream) {
  PageReader reader;
  reader.Feed(stream);
  return reader.Finish();
}

std::vector<PrintedPage> ReadPrintedPages(const MarkedStream& stream) {
  PageReader reader;
  std::vector<PrintedPage> pages;
  FeedPageByPage(reader, stream.bytes, stream.marks,
                 [&pages](const PrintedPage& page) { pages.push_back(page); });
  for (PrintedPage& page : reader.Finish()) pages.push_back(std::move(page));
  return pages;
}

std::string PagesToText(const std::vector<PrintedPage>& pages) {
  std::string text;
  for (size_t p = 0; p < pages.size(); ++p) {
    if (p > 0) text += '\f';
    int last = kPageLines;
    while (last > 0 && pages[p].Line(last).empty()) --last;
    for (int line = 1; line <= last; ++line) {
      text += Cp437ToUtf8(pages[p].Line(line));
      text += '\n';
    }
  }
  return text;
}

}  // namespace vordane
