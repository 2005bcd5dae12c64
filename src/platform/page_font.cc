/*
 * Finds the font file for the printed pages and turns it into tables indexed by CP437 code.
 * PageFont::Get takes the path from FindPageFontFile and has Load fill the tables, once for the
 * run. A failure is kept as well, so a later call gets the same reason without another try.
 */
#include "platform/page_font.h"

#include <unistd.h>

#include <string>

#include "platform/load_once.h"
#include "platform/pdf_renderer.h"
#include "services/cp437.h"

#ifndef VORDANE_FONT_FILE
#define VORDANE_FONT_FILE ""
#endif

namespace vordane {
namespace {

constexpr const char* kFontFamily = "DejaVu Sans Mono";
constexpr const char* kDebianFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

bool Readable(const std::string& path) { return !path.empty() && access(path.c_str(), R_OK) == 0; }

}  // namespace

const PageFont* PageFont::Get(std::string& error) {
  return LoadOnceForTheRun<PageFont>(
      [](std::string& reason) {
        std::unique_ptr<PageFont> font;
        const std::string file = FindPageFontFile(reason);
        if (file.empty()) return font;
        font.reset(new PageFont());
        if (!font->Load(file, reason)) font.reset();
        return font;
      },
      error);
}

bool PageFont::Load(const std::string& file, std::string& error) {
  font_ = TrueTypeFont::Load(file, error);
  if (font_ == nullptr) return false;
  const uint16_t zero = font_->GlyphFor(U'0');
  const int advance = zero != 0 ? font_->Advance(zero) : 0;
  if (advance <= 0) {
    error = "the font " + file + " has no digit zero";
    return false;
  }
  const double per_em = font_->units_per_em();
  // The digit zero's advance sets the grid: with 1000 units per em, an advance of 600 and columns
  // of 7.2 points, size_ is 12 and column_ is 600.
  size_ = kColumnPoints * per_em / advance;
  column_ = 1000.0 * advance / per_em;
  const uint16_t question = font_->GlyphFor(U'?');
  for (int code = 0; code < 256; ++code) {
    const uint16_t glyph = font_->GlyphFor(Cp437ToUnicode(static_cast<unsigned char>(code)));
    // Glyph 0 means the font lacks the character; the question mark stands in, and its advance is
    // the one recorded below.
    glyphs_[static_cast<size_t>(code)] = glyph != 0 ? glyph : question;
    advances_[static_cast<size_t>(code)] =
        1000.0 * font_->Advance(glyphs_[static_cast<size_t>(code)]) / per_em;
    blanks_[static_cast<size_t>(code)] =
        Cp437ToUnicode(static_cast<unsigned char>(code)) == U' ';
  }
  file_ = file;
  return true;
}

std::string FindPageFontFile(std::string& error) {
  const std::string configured = VORDANE_FONT_FILE;
  if (Readable(configured)) return configured;
  // In the program this call loads the PDF module, which a readable configured file avoids.
  std::string file = PageFontFileFromFontconfig();
  if (Readable(file)) return file;
  if (Readable(kDebianFontFile)) return kDebianFontFile;
  error = std::string("the font ") + kFontFamily + " is not installed (Debian: fonts-dejavu-core)";
  return {};
}

}  // namespace vordane
