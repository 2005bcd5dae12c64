// The classic look's PDF, written directly: each printed page one PDF page
// of text on the printer's grid, in one embedded font. Its pages need no
// drawing library (one font, glyphs on a grid), so a PDF job costs little
// more than a raw one: no cairo, fontconfig or FreeType is loaded.
#include <zlib.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/page_font.h"
#include "platform/pdf_renderer.h"
#include "services/cp437.h"

namespace vordane {
namespace {

// The font's box around every glyph, in ems above and below the baseline
// (DejaVu Sans Mono: 0.928 and 0.236), with a little to spare.
constexpr double kGlyphAscentEm = 0.93;
constexpr double kGlyphDescentEm = 0.24;
// The font size that makes the advance one column (see PageFont).
constexpr double kNominalFontSize = 11.959;

// The quickest compression: a document comes out 5% larger than at the
// default level; most of deflate's cost here is per stream, not per byte.
constexpr int kDeflateLevel = 1;

// `value` with at most `places` decimals (up to 6), without trailing zeros:
// rounded to a whole number of units and written digit by digit, which is
// several times quicker than a general number formatter.
void AppendNumber(std::string& out, double value, int places = 3) {
  static constexpr long long kScales[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
  const long long scale = kScales[std::clamp(places, 0, 6)];
  long long units = std::llround(value * static_cast<double>(scale));
  if (units < 0) {
    out += '-';
    units = -units;
  }
  char text[24];
  auto end = std::to_chars(text, text + sizeof text, units / scale).ptr;
  out.append(text, end);
  long long fraction = units % scale;
  if (fraction == 0) return;
  int digits = places;
  while (fraction % 10 == 0) {
    fraction /= 10;
    --digits;
  }
  out += '.';
  end = std::to_chars(text, text + sizeof text, fraction).ptr;
  out.append(static_cast<size_t>(digits - (end - text)), '0');
  out.append(text, end);
}

void AppendHex4(std::string& out, unsigned value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(value >> shift) & 15];
}

// A PDF text string: literal when it is printable ASCII, else UTF-16 with
// its byte-order mark.
std::string TextString(std::string_view utf8) {
  const bool ascii =
      std::all_of(utf8.begin(), utf8.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
  std::string out;
  if (ascii) {
    out += '(';
    for (char c : utf8) {
      if (c == '(' || c == ')' || c == '\\') out += '\\';
      out += c;
    }
    out += ')';
    return out;
  }
  out += "<FEFF";
  while (!utf8.empty()) {
    // A byte that starts no character stands for U+FFFD.
    const Utf8Char c = DecodeUtf8(utf8).value_or(Utf8Char{0xFFFD, 1});
    utf8.remove_prefix(c.length);
    if (c.code_point >= 0x10000) {
      AppendHex4(out, 0xD800 + ((c.code_point - 0x10000) >> 10));
      AppendHex4(out, 0xDC00 + ((c.code_point - 0x10000) & 0x3FF));
    } else {
      AppendHex4(out, c.code_point);
    }
  }
  out += '>';
  return out;
}

std::string PdfDate(const LocalDateTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "(D:%04d%02d%02d%02d%02d%02d)", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return text;
}

// Deflates streams (zlib format, as FlateDecode reads it) with one state
// kept from stream to stream. A page's text is a few kilobytes: a small
// window and hash table compress it as well as the defaults do, and setting
// up a large table for each stream cost more than deflating it.
class Deflater {
 public:
  Deflater() {
    ready_ = deflateInit2(&stream_, kDeflateLevel, Z_DEFLATED, 13, 6, Z_DEFAULT_STRATEGY) == Z_OK;
  }
  ~Deflater() {
    if (ready_) deflateEnd(&stream_);
  }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  // `data` deflated into `packed`; false when zlib failed.
  bool Deflate(std::string_view data, std::string& packed) {
    if (!ready_ || deflateReset(&stream_) != Z_OK) return false;
    packed.resize(deflateBound(&stream_, static_cast<uLong>(data.size())));
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream_.avail_in = static_cast<uInt>(data.size());
    stream_.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream_.avail_out = static_cast<uInt>(packed.size());
    const int status = deflate(&stream_, Z_FINISH);
    packed.resize(stream_.total_out);
    return status == Z_STREAM_END;
  }

 private:
  z_stream stream_{};
  bool ready_ = false;
};

// The objects every document has, numbered before its pages.
enum Object {
  kCatalog = 1,
  kPages,
  kFont,
  kCidFont,
  kDescriptor,
  kFontFile,
  kToUnicode,
  kCidToGid,
  kInfo,
  kFirstPage,
};

// The document, written as its pages come: each page's text goes out at
// once, and the font (only the glyphs the pages used), the page tree and
// the cross-reference table at the end. A character's code in the text is
// its CP437 code, as two bytes.
class ClassicPdfWriter final : public PdfWriter {
 public:
  ClassicPdfWriter(PdfSink sink, const PdfInfo& info, const PageFont& font)
      : sink_(std::move(sink)), info_(info), font_(font), grid_(ClassicGridFor(info.paper)) {
    pending_.reserve(kBufferSize);
    offsets_.resize(kFirstPage, 0);
    PrepareNumbers();
    Emit("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
  }

  bool AddPage(const PrintedPage& page) override {
    if (failed_) return false;
    WritePage(PageText(page));
    return !failed_;
  }

  bool Finish() override {
    if (finished_) return !failed_;
    finished_ = true;
    if (pages_.empty()) WritePage("");
    WriteFont();
    WriteDocument();
    Flush();
    return !failed_;
  }

 private:
  static constexpr size_t kBufferSize = 64 * 1024;

  void Emit(std::string_view bytes) {
    if (failed_) return;
    pending_.append(bytes);
    written_ += bytes.size();
    if (pending_.size() >= kBufferSize) Flush();
  }

  void Flush() {
    if (!failed_ && !pending_.empty()) {
      failed_ = !sink_(pending_);
      pending_.clear();
    }
  }

  int NewObject() {
    offsets_.push_back(0);
    return static_cast<int>(offsets_.size()) - 1;
  }

  void BeginObject(int number) {
    offsets_[static_cast<size_t>(number)] = written_;
    Emit(std::to_string(number) + " 0 obj\n");
  }

  void WriteObject(int number, std::string_view body) {
    BeginObject(number);
    Emit(body);
    Emit("\nendobj\n");
  }

  // A stream object of data deflated already.
  void WriteDeflated(int number, std::string_view packed, const std::string& entries = "") {
    BeginObject(number);
    Emit("<< /Length " + std::to_string(packed.size()) + " /Filter /FlateDecode" + entries +
         " >>\nstream\n");
    Emit(packed);
    Emit("\nendstream\nendobj\n");
  }

  // A stream object, deflated; `entries` are its dictionary's other entries.
  void WriteStream(int number, std::string_view data, const std::string& entries = "") {
    if (!deflater_.Deflate(data, packed_)) failed_ = true;
    BeginObject(number);
    Emit("<< /Length " + std::to_string(packed_.size()) + " /Filter /FlateDecode" + entries +
         " >>\nstream\n");
    Emit(packed_);
    Emit("\nendstream\nendobj\n");
  }

  // The page's text operators: every line one run of glyphs from its first
  // mark, each glyph moved onto its column. The numbers that recur (where
  // each line and column stands, the gaps of blank cells) are written once
  // for the document.
  std::string PageText(const PrintedPage& page) {
    std::string text;
    text.reserve(16 * 1024);
    text += font_size_;
    for (int line = 0; line < kPageLines; ++line) {
      const std::string& cells = page.lines[static_cast<size_t>(line)];
      int first = 0;
      while (first < kPageColumns &&
             font_.blank(static_cast<unsigned char>(cells[static_cast<size_t>(first)]))) {
        ++first;
      }
      if (first == kPageColumns) continue;
      text += "1 0 0 1 ";
      text += column_x_[static_cast<size_t>(first)];
      text += line_starts_[static_cast<size_t>(line)];
      double pen = 0;    // where the next glyph would stand, from column `first`
      int next = first;  // the column it would stand in, while on the grid
      for (int column = first; column < kPageColumns; ++column) {
        const auto code = static_cast<unsigned char>(cells[static_cast<size_t>(column)]);
        if (font_.blank(code)) continue;
        if (next >= 0 && column > next) {
          text += gaps_[static_cast<size_t>(column - next)];
        } else if (next < 0) {
          const double move = (column - first) * font_.column() - pen;
          if (std::abs(move) > 0.0005) {
            text += ')';
            AppendNumber(text, -move);
            text += '(';
          }
        }
        pen = (column - first) * font_.column() + font_.advance(code);
        // A glyph as wide as a column leaves the pen on the next one.
        next = std::abs(font_.advance(code) - font_.column()) < 1e-9 ? column + 1 : -1;
        text += '\0';
        if (code == '(' || code == ')' || code == '\\') text += '\\';
        if (code == '\r') {
          text += "\\r";
        } else {
          text += static_cast<char>(code);
        }
        used_.set(code);
      }
      text += ")]TJ\n";
    }
    text += "ET\n";
    return text;
  }

  // The texts of the numbers every page uses.
  void PrepareNumbers() {
    const double height = SizeOf(info_.paper).height;
    font_size_ = "BT\n/F1 ";
    AppendNumber(font_size_, font_.size() * grid_.scale, 4);
    font_size_ += " Tf\n";
    for (int column = 0; column < kPageColumns; ++column) {
      std::string& x = column_x_[static_cast<size_t>(column)];
      AppendNumber(x, grid_.left + column * kColumnPoints * grid_.scale);
      x += ' ';
    }
    for (int line = 0; line < kPageLines; ++line) {
      std::string& y = line_starts_[static_cast<size_t>(line)];
      AppendNumber(y, height - grid_.top - (line * kLinePoints + kBaselinePoints) * grid_.scale);
      y += " Tm\n[(";
    }
    for (int gap = 1; gap <= kPageColumns; ++gap) {
      std::string& text = gaps_[static_cast<size_t>(gap)];
      text = ")";
      AppendNumber(text, -gap * font_.column());
      text += "(";
    }
  }

  void WritePage(const std::string& text) {
    const PaperSize size = SizeOf(info_.paper);
    const int contents = NewObject();
    WriteStream(contents, text);
    const int page = NewObject();
    std::string body = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
    AppendNumber(body, size.width);
    body += ' ';
    AppendNumber(body, size.height);
    body += "] /Resources << /Font << /F1 3 0 R >> >> /Contents " + std::to_string(contents) +
            " 0 R >>";
    WriteObject(page, body);
    pages_.push_back(page);
  }

  // The font, as the build made it (PageFontData): every CP437 glyph, its
  // width, the map from codes to glyphs and the one from codes to
  // characters, streams already deflated.
  void WriteFont() {
    const PageFontData& data = font_.data();
    const std::string name = std::string(data.subset_tag) + "+" + std::string(data.postscript_name);
    const double per_em = data.units_per_em;
    const auto thousandths = [&](int units) { return 1000.0 * units / per_em; };
    // Every code's width, as a real number: readers take a default width
    // (DW) only when it is a whole number.
    std::string widths = " /W [1 [";
    for (int code = 1; code < 256; ++code) {
      AppendNumber(widths, font_.advance(static_cast<unsigned char>(code)), 5);
      widths += ' ';
    }
    widths.back() = ']';
    widths += "]";

    WriteObject(kFont, "<< /Type /Font /Subtype /Type0 /BaseFont /" + name +
                           " /Encoding /Identity-H /DescendantFonts [4 0 R] /ToUnicode 7 0 R >>");
    WriteObject(kCidFont,
                "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
                    " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                    " /FontDescriptor 5 0 R" +
                    widths + " /CIDToGIDMap 8 0 R >>");
    std::string descriptor =
        "<< /Type /FontDescriptor /FontName /" + name + " /Flags 5 /FontBBox [";
    for (int value : data.box) {
      AppendNumber(descriptor, thousandths(value), 0);
      descriptor += ' ';
    }
    descriptor.back() = ']';
    descriptor += " /ItalicAngle 0 /Ascent ";
    AppendNumber(descriptor, thousandths(data.ascent), 0);
    descriptor += " /Descent ";
    AppendNumber(descriptor, thousandths(data.descent), 0);
    descriptor += " /CapHeight ";
    AppendNumber(descriptor, thousandths(data.cap_height), 0);
    descriptor += " /StemV 80 /FontFile2 6 0 R >>";
    WriteObject(kDescriptor, descriptor);
    WriteDeflated(kFontFile, data.font_file_deflated,
                  " /Length1 " + std::to_string(data.font_file.size()));
    WriteDeflated(kToUnicode, data.to_unicode_deflated);
    WriteDeflated(kCidToGid, data.cid_to_gid_deflated);
  }

  // The page tree, the catalog, the information and the cross-references.
  // The page tree and the cross-references go out entry by entry: a
  // document of thousands of pages holds no copy of either.
  void WriteDocument() {
    BeginObject(kPages);
    Emit("<< /Type /Pages /Kids [");
    for (int page : pages_) {
      char reference[24];
      const int length = std::snprintf(reference, sizeof reference, "%d 0 R ", page);
      Emit(std::string_view(reference, static_cast<size_t>(length)));
    }
    Emit("] /Count " + std::to_string(pages_.size()) + " >>\nendobj\n");
    WriteObject(kCatalog, "<< /Type /Catalog /Pages 2 0 R >>");
    std::string information = "<< /Title " + TextString(info_.title);
    if (!info_.author.empty()) information += " /Author " + TextString(info_.author);
    if (!info_.subject.empty()) information += " /Subject " + TextString(info_.subject);
    information += " /Creator " + TextString(info_.creator) + " /Producer " +
                   TextString(kPdfCreator) + " /CreationDate " + PdfDate(info_.created) + " >>";
    WriteObject(kInfo, information);

    const size_t table = written_;
    Emit("xref\n0 " + std::to_string(offsets_.size()) + "\n0000000000 65535 f \n");
    for (size_t number = 1; number < offsets_.size(); ++number) {
      char entry[24];
      std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offsets_[number]);
      Emit(std::string_view(entry, 20));
    }
    Emit("trailer\n<< /Size " + std::to_string(offsets_.size()) +
         " /Root 1 0 R /Info 9 0 R >>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n");
  }

  PdfSink sink_;
  PdfInfo info_;
  const PageFont& font_;
  ClassicGrid grid_;
  std::string pending_;
  size_t written_ = 0;
  std::vector<size_t> offsets_;  // by object number
  std::vector<int> pages_;
  std::bitset<256> used_;
  Deflater deflater_;
  std::string packed_;  // the stream being written, deflated
  std::string font_size_;
  std::array<std::string, kPageColumns> column_x_;
  std::array<std::string, kPageLines> line_starts_;
  std::array<std::string, kPageColumns + 1> gaps_;
  bool failed_ = false;
  bool finished_ = false;
};

}  // namespace

ClassicGrid ClassicGridFor(Paper paper) {
  const PaperSize size = SizeOf(paper);
  const double marks_top = kBaselinePoints - kGlyphAscentEm * kNominalFontSize;
  const double marks_bottom =
      (kPageLines - 1) * kLinePoints + kBaselinePoints + kGlyphDescentEm * kNominalFontSize;
  const double marks_width = kPageColumns * kColumnPoints;
  const double marks_height = marks_bottom - marks_top;
  // Half a point to spare on each side against rounding in the readers.
  const double room = 2 * kClassicMarginPoints + 1;
  ClassicGrid grid;
  grid.scale =
      std::min({1.0, (size.width - room) / marks_width, (size.height - room) / marks_height});
  grid.left = (size.width - marks_width * grid.scale) / 2;
  grid.top = (size.height - marks_height * grid.scale) / 2 - marks_top * grid.scale;
  return grid;
}

std::unique_ptr<PdfWriter> PdfWriter::Start(PdfSink sink, const PdfInfo& info, std::string& error) {
  static_cast<void>(error);
  return std::make_unique<ClassicPdfWriter>(std::move(sink), info, PageFont::Get());
}

}  // namespace vordane
