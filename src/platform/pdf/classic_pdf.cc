// The classic look's PDF, written directly: each printed page one PDF page
// of text on the printer's grid, in one embedded font, tagged with the
// structure the page frame's marks give (PrintMark). Its pages need no
// drawing library (one font, glyphs on a grid), so a PDF job costs little
// more than a raw one: no cairo, fontconfig or FreeType is loaded.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/pdf/page_font.h"
#include "platform/pdf/pdf_renderer.h"
#include "platform/pdf/pdf_tags.h"
#include "services/cp437.h"

namespace vordane {
namespace {

// The font's box around every glyph, in ems above and below the baseline
// (DejaVu Sans Mono: 0.928 and 0.236), with a little to spare.
constexpr double kGlyphAscentEm = 0.93;
constexpr double kGlyphDescentEm = 0.24;
// The font size that makes the advance one column (see PageFont).
constexpr double kNominalFontSize = 11.959;

// The marked-content sequence that opens a piece of a page: an element's
// (by its role, with its MCID) or a kind of decoration's.
std::string OpenMarkedContent(std::string_view role, int mcid) {
  return "/" + std::string(role) + " <</MCID " + std::to_string(mcid) + ">> BDC\n";
}

std::string_view OpenArtifact(int artifact) {
  switch (artifact) {
    case kHeaderArtifact:
      return "/Artifact <</Type /Pagination /Subtype /Header>> BDC\n";
    case kFooterArtifact:
      return "/Artifact <</Type /Pagination /Subtype /Footer>> BDC\n";
    default:
      return "/Artifact <</Type /Layout>> BDC\n";
  }
}

// What the page frame's marks say the lines are, as the pages come: the
// current block or row, and the elements made for it so far. An element
// is made when its first glyph is drawn, so that nothing empty is tagged.
class PageStructure {
 public:
  explicit PageStructure(PdfStructure& structure) : structure_(structure) {}

  // Whether a part (a Sect and what is in it) ends before this page: a new
  // printout begins on it before its first glyph, or the stream has no
  // marks, so that each page is a part of its own.
  bool PartEndsBefore(const PrintedPage& page) const {
    if (page.marks.empty()) return !marked_;
    const PageMark& first = page.marks.front();
    if (first.mark.type != PrintMark::Type::kDocument) return !marked_;
    for (int line = 0; line < first.line; ++line) {
      if (page.lines[static_cast<size_t>(line)].find_first_not_of(' ') != std::string::npos) {
        return false;
      }
    }
    return true;
  }
  bool marked() const { return marked_; }

  // The elements of the part that ended are written: make new ones.
  void Forget() {
    sect_ = list_ = -1;
    block_element_ = table_ = row_ = -1;
    for (Item& item : items_) item.formula = -1;
    for (Cell& cell : cells_) cell.element = -1;
    line_elements_.fill(-1);
  }

  void BeginPage(int page) {
    page_ = page;
    line_elements_.fill(-1);
  }

  void Apply(const PageMark& at) {
    const PrintMark& mark = at.mark;
    switch (mark.type) {
      case PrintMark::Type::kDocument:
        marked_ = true;
        state_ = State::kNone;
        sect_ = list_ = -1;
        return;
      case PrintMark::Type::kBlock:
        state_ = State::kBlock;
        role_ = mark.role;
        // Decoration kinds are negative; anything else is content.
        artifact_ = std::min(mark.artifact, 0);
        block_element_ = table_ = row_ = -1;
        cells_.clear();
        return;
      case PrintMark::Type::kRow:
        state_ = State::kRow;
        spoken_ = mark.spoken;
        first_number_ = mark.number;
        items_.clear();
        return;
      case PrintMark::Type::kItem:
        if (state_ == State::kRow) {
          items_.push_back(Item{mark.number, mark.column, mark.width, at.line, page_});
        }
        return;
      case PrintMark::Type::kCell:
        if (state_ == State::kBlock) cells_.push_back(Cell{mark.role, mark.column});
        return;
      case PrintMark::Type::kEnd:
        state_ = State::kNone;
        line_elements_.fill(-1);
        return;
    }
  }

  // The element (0 or more) or artifact the glyph at `line`, `column`
  // (both from 0) belongs to.
  int OwnerOf(int line, int column) {
    switch (state_) {
      case State::kNone:
        break;
      case State::kBlock:
        if (artifact_ != 0) return artifact_;
        if (role_ == TagRole::kTable && !cells_.empty()) return CellOwner(column);
        if (block_element_ < 0) block_element_ = Add(role_, Sect());
        return block_element_;
      case State::kRow:
        if (!items_.empty()) return ItemOwner(line, column);
        break;
    }
    // A line the marks say nothing of: a paragraph of its own.
    int& element = line_elements_[static_cast<size_t>(line)];
    if (element < 0) element = Add(TagRole::kP, Sect());
    return element;
  }

 private:
  enum class State { kNone, kBlock, kRow };
  struct Item {
    int number = 0;
    int column = 1;  // 1-80
    int width = 0;
    int line = 0;  // the label's
    int page = 0;
    int label = -1;
    int formula = -1;
  };
  struct Cell {
    TagRole role = TagRole::kTD;
    int column = 1;
    int element = -1;
  };

  int Add(TagRole role, int parent, std::string alt = {}) {
    DocumentTag tag;
    tag.role = role;
    tag.parent = parent;
    tag.alt = std::move(alt);
    if (role == TagRole::kTH) tag.scope = HeaderScope::kRow;
    return structure_.Add(std::move(tag));
  }

  int Sect() {
    if (sect_ < 0) sect_ = Add(TagRole::kSect, kTopTag);
    return sect_;
  }

  // The band of columns `column` (from 0) falls in: the last that begins
  // at or before it, the first for columns before them all.
  template <typename Band>
  static size_t BandOf(const std::vector<Band>& bands, int column) {
    size_t found = 0;
    for (size_t i = 0; i < bands.size(); ++i) {
      if (bands[i].column <= column + 1) found = i;
    }
    return found;
  }

  int CellOwner(int column) {
    Cell& cell = cells_[BandOf(cells_, column)];
    if (cell.element < 0) {
      if (table_ < 0) {
        table_ = Add(TagRole::kTable, Sect());
        row_ = Add(TagRole::kTR, table_);
      }
      cell.element = Add(cell.role, row_);
    }
    return cell.element;
  }

  int ItemOwner(int line, int column) {
    Item& item = items_[BandOf(items_, column)];
    if (item.formula < 0) {
      if (list_ < 0) list_ = Add(TagRole::kL, Sect());
      const int entry = Add(TagRole::kLI, list_);
      item.label = Add(TagRole::kLbl, entry);
      const int body = Add(TagRole::kLBody, entry);
      const size_t index = static_cast<size_t>(item.number - first_number_);
      item.formula =
          Add(TagRole::kFormula, body, index < spoken_.size() ? spoken_[index] : std::string());
    }
    const bool label = item.page == page_ && line == item.line && column + 1 >= item.column &&
                       column + 1 < item.column + item.width;
    return label ? item.label : item.formula;
  }

  PdfStructure& structure_;
  bool marked_ = false;
  int page_ = 0;
  State state_ = State::kNone;
  int sect_ = -1;
  int list_ = -1;
  // The block's.
  TagRole role_ = TagRole::kP;
  int artifact_ = 0;
  int block_element_ = -1;
  int table_ = -1;
  int row_ = -1;
  std::vector<Cell> cells_;
  // The row's.
  std::vector<std::string> spoken_;
  int first_number_ = 0;
  std::vector<Item> items_;
  // Lines outside any block, each a paragraph.
  std::array<int, kPageLines> line_elements_{};
};

// The document, written as its pages come: each page's text goes out at
// once, its structure when its printout ends, and the font (made at build
// time), the page tree and the cross-references at the end. A character's
// code in the text is its CP437 code, as two bytes.
class ClassicPdfWriter final : public PdfWriter {
 public:
  ClassicPdfWriter(PdfSink sink, const PdfInfo& info, const PageFont& font)
      : objects_(std::move(sink)),
        structure_(objects_),
        tags_(structure_),
        info_(info),
        font_(font),
        grid_(ClassicGridFor(info.paper)) {
    pages_object_ = objects_.NewObject();
    font_object_ = objects_.NewObject();
    space_fills_column_ = std::abs(font_.advance(' ') - font_.column()) < 1e-9;
    PrepareNumbers();
  }

  bool AddPage(const PrintedPage& page) override {
    if (objects_.failed()) return false;
    WritePage(page);
    return !objects_.failed();
  }

  bool Finish() override {
    if (finished_) return !objects_.failed();
    finished_ = true;
    if (pages_.empty()) WritePage(PrintedPage());
    WriteFont();
    WritePageTree();
    return FinishTaggedPdf(objects_, structure_, pages_object_, info_);
  }

 private:
  // The page's text operators: every line one run of glyphs from its first
  // mark, each glyph moved onto its column, in marked pieces, one for each
  // element (or decoration) the line holds. The numbers that recur (where
  // each line and column stands, the gaps of blank cells) are written once
  // for the document.
  std::string PageText(const PrintedPage& page) {
    std::string text;
    text.reserve(16 * 1024);
    text += font_size_;
    size_t next_mark = 0;
    const auto apply_until = [&](int line, int column) {
      while (next_mark < page.marks.size()) {
        const PageMark& mark = page.marks[next_mark];
        if (mark.line > line || (mark.line == line && mark.column > column)) break;
        tags_.Apply(mark);
        ++next_mark;
      }
    };
    for (int line = 0; line < kPageLines; ++line) {
      const std::string& cells = page.lines[static_cast<size_t>(line)];
      bool started = false;  // the line's text position is set
      bool open = false;     // a piece is open
      int owner = 0;
      int first = 0;   // the line's first glyph's column
      double pen = 0;  // where the next glyph would stand, from column `first`
      int next = 0;    // the column it would stand in, while on the grid
      for (int column = 0; column < kPageColumns; ++column) {
        const auto code = static_cast<unsigned char>(cells[static_cast<size_t>(column)]);
        if (font_.blank(code)) continue;
        apply_until(line, column);
        const int here = tags_.OwnerOf(line, column);
        // Blank cells before the glyph: a space, so that the text keeps its
        // words (in the piece before, when this glyph begins another), and
        // the pen moved over the rest.
        if (open && next >= 0 && column > next && space_fills_column_) {
          text += '\0';
          text += ' ';
          ++next;
        }
        if (!open || here != owner) {
          if (open) text += ")]TJ\nEMC\n";
          owner = here;
          if (owner >= 0) {
            text += OpenMarkedContent(structure_.RoleOf(owner), structure_.Mark(owner));
          } else {
            text += OpenArtifact(owner);
          }
          // One text position for the line, from its first glyph on: the
          // pieces after the first go on from where the one before ended.
          if (!started) {
            text += "1 0 0 1 ";
            text += column_x_[static_cast<size_t>(column)];
            text += line_starts_[static_cast<size_t>(line)];
            first = column;
            next = column;
            started = true;
          } else {
            text += "[(";
          }
          open = true;
        }
        if (next >= 0 && column > next) {
          text += gaps_[static_cast<size_t>(column - next)];
        } else if (next < 0) {
          const double move = (column - first) * font_.column() - pen;
          if (std::abs(move) > 0.0005) {
            text += ')';
            AppendPdfNumber(text, -move);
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
      }
      if (open) text += ")]TJ\nEMC\n";
    }
    apply_until(kPageLines, 0);
    text += "ET\n";
    return text;
  }

  // The texts of the numbers every page uses.
  void PrepareNumbers() {
    const double height = SizeOf(info_.paper).height;
    font_size_ = "BT\n/F1 ";
    AppendPdfNumber(font_size_, font_.size() * grid_.scale, 4);
    font_size_ += " Tf\n";
    for (int column = 0; column < kPageColumns; ++column) {
      std::string& x = column_x_[static_cast<size_t>(column)];
      AppendPdfNumber(x, grid_.left + column * kColumnPoints * grid_.scale);
      x += ' ';
    }
    for (int line = 0; line < kPageLines; ++line) {
      std::string& y = line_starts_[static_cast<size_t>(line)];
      AppendPdfNumber(y, height - grid_.top - (line * kLinePoints + kBaselinePoints) * grid_.scale);
      y += " Tm\n[(";
    }
    for (int gap = 1; gap <= kPageColumns; ++gap) {
      std::string& text = gaps_[static_cast<size_t>(gap)];
      text = ")";
      AppendPdfNumber(text, -gap * font_.column());
      text += "(";
    }
  }

  void WritePage(const PrintedPage& page) {
    if (tags_.PartEndsBefore(page)) {
      structure_.EndPart();
      tags_.Forget();
    }
    const PaperSize size = SizeOf(info_.paper);
    const int contents = objects_.NewObject();
    const int page_object = objects_.NewObject();
    structure_.BeginPage(page_object);
    tags_.BeginPage(static_cast<int>(pages_.size()));
    objects_.WriteStream(contents, PageText(page));
    std::string body = "<< /Type /Page /Parent " + PdfReference(pages_object_) + " /MediaBox [0 0 ";
    AppendPdfNumber(body, size.width);
    body += ' ';
    AppendPdfNumber(body, size.height);
    body += "] /Resources << /Font << /F1 " + PdfReference(font_object_) + " >> >> /Contents " +
            PdfReference(contents) + structure_.PageEntries() + " >>";
    objects_.WriteObject(page_object, body);
    pages_.push_back(page_object);
    // A stream without marks: each page a part.
    if (!tags_.marked()) {
      structure_.EndPart();
      tags_.Forget();
    }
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
      AppendPdfNumber(widths, font_.advance(static_cast<unsigned char>(code)), 5);
      widths += ' ';
    }
    widths.back() = ']';
    widths += "]";

    const int cid_font = objects_.NewObject();
    const int descriptor_object = objects_.NewObject();
    const int font_file = objects_.NewObject();
    const int to_unicode = objects_.NewObject();
    const int cid_to_gid = objects_.NewObject();
    objects_.WriteObject(font_object_, "<< /Type /Font /Subtype /Type0 /BaseFont /" + name +
                                           " /Encoding /Identity-H /DescendantFonts [" +
                                           PdfReference(cid_font) + "] /ToUnicode " +
                                           PdfReference(to_unicode) + " >>");
    objects_.WriteObject(
        cid_font, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
                      " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                      " /FontDescriptor " +
                      PdfReference(descriptor_object) + widths + " /CIDToGIDMap " +
                      PdfReference(cid_to_gid) + " >>");
    std::string descriptor =
        "<< /Type /FontDescriptor /FontName /" + name + " /Flags 5 /FontBBox [";
    for (int value : data.box) {
      AppendPdfNumber(descriptor, thousandths(value), 0);
      descriptor += ' ';
    }
    descriptor.back() = ']';
    descriptor += " /ItalicAngle 0 /Ascent ";
    AppendPdfNumber(descriptor, thousandths(data.ascent), 0);
    descriptor += " /Descent ";
    AppendPdfNumber(descriptor, thousandths(data.descent), 0);
    descriptor += " /CapHeight ";
    AppendPdfNumber(descriptor, thousandths(data.cap_height), 0);
    descriptor += " /StemV 80 /FontFile2 " + PdfReference(font_file) + " >>";
    objects_.WriteObject(descriptor_object, descriptor);
    objects_.WriteDeflatedStream(font_file, data.font_file_deflated,
                                 " /Length1 " + std::to_string(data.font_file.size()));
    objects_.WriteDeflatedStream(to_unicode, data.to_unicode_deflated);
    objects_.WriteDeflatedStream(cid_to_gid, data.cid_to_gid_deflated);
  }

  // The page tree, entry by entry: a document of thousands of pages holds
  // no copy of it.
  void WritePageTree() {
    objects_.BeginObject(pages_object_);
    objects_.Emit("<< /Type /Pages /Kids [");
    std::string reference;
    for (int page : pages_) {
      reference = PdfReference(page);
      reference += ' ';
      objects_.Emit(reference);
    }
    objects_.Emit("] /Count " + std::to_string(pages_.size()) + " >>");
    objects_.EndObject();
  }

  PdfObjects objects_;
  PdfStructure structure_;
  PageStructure tags_;
  PdfInfo info_;
  const PageFont& font_;
  ClassicGrid grid_;
  int pages_object_ = 0;
  int font_object_ = 0;
  std::vector<int> pages_;
  std::string font_size_;
  std::array<std::string, kPageColumns> column_x_;
  std::array<std::string, kPageLines> line_starts_;
  std::array<std::string, kPageColumns + 1> gaps_;
  bool space_fills_column_ = false;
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
