// SPDX-License-Identifier: MIT
#include "pdf/picture_font.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <string_view>

#include "pdf/pdf_document.h"
#include "pdf/to_unicode_cmap.h"

namespace tolvane::print {

namespace {

// Printable ASCII but for what a literal string must escape: the codes in order.
constexpr std::string_view kExcluded = "()\\";
// Codes run from '!' to '~' and skip the three characters in kExcluded, which leaves 91 usable
// codes; codeAt(index) counts through them, so index 0 is '!', index 6 is '\'' and index 7 is '*',
// because '(' and ')' are skipped, and any index of 91 or more gives nothing.
constexpr char kFirstCode = '!';
constexpr char kLastCode = '~';

std::optional<char> codeAt(std::size_t index) {
  for (char code = kFirstCode; code <= kLastCode; ++code) {
    if (kExcluded.find(code) != std::string_view::npos) continue;
    if (index-- == 0) return code;
  }
  return std::nullopt;
}

// The character a picture reads as.
char readingOf(PictureId picture) {
  if (picture == PictureId::OpenParen) return '(';
  if (picture == PictureId::CloseParen) return ')';
  // Digits count up from Digit0, so this relies on Digit0 to Digit9 being consecutive, as
  // hasGlyphFor's range test also does; it is meant only for pictures that hasGlyphFor accepts.
  return static_cast<char>('0' + static_cast<int>(picture) - static_cast<int>(PictureId::Digit0));
}

// Widths are kept as integers in ten-thousandths of a glyph unit, so shapes whose widths round
// alike compare equal and share one glyph.
constexpr double kGlyphUnits = 1000;
constexpr double kTenThousandths = 10000;

}  // namespace

bool PictureFont::hasGlyphFor(PictureId picture) {
  const int index = static_cast<int>(picture);
  return (index >= static_cast<int>(PictureId::Digit0) && index <= static_cast<int>(PictureId::Digit9)) ||
         picture == PictureId::OpenParen || picture == PictureId::CloseParen;
}

std::optional<char> PictureFont::code(PictureId picture, int height, int width) {
  // For example, a picture 20 high and 13 wide gives 1000 × 10000 × 13 / 20 = 6,500,000, which is
  // 650 glyph units.
  const auto glyphWidth = static_cast<std::int64_t>(std::llround(kGlyphUnits * kTenThousandths * width / height));
  for (const Glyph& glyph : glyphs_)
    if (glyph.picture == picture && glyph.width == glyphWidth) return glyph.code;
  // A new shape takes the next unused code by glyph count; once all 91 codes are taken it returns
  // nothing and adds no glyph.
  const std::optional<char> next = codeAt(glyphs_.size());
  if (next) glyphs_.push_back({picture, glyphWidth, *next});
  return next;
}

void PictureFont::write(PdfDocument& document, int fontId, const std::array<int, kPictureCount>& pictureIds) const {
  std::string charProcs;
  std::string differences;
  std::string widths;
  std::map<unsigned char, char16_t> readings;
  std::array<bool, kPictureCount> drawn{};
  char code = kFirstCode;
  for (std::size_t i = 0; i < glyphs_.size(); ++i, ++code) {
    // `code` walks in step with the codes codeAt handed out; each skipped character gets a width
    // of 0, so /Widths stays aligned with FirstChar to LastChar.
    for (; kExcluded.find(code) != std::string_view::npos; ++code) widths += " 0";
    const Glyph& glyph = glyphs_[i];
    const int picture = static_cast<int>(glyph.picture);
    drawn[std::size_t(picture)] = true;
    std::string width;
    pdf::appendReal(width, double(glyph.width) / kTenThousandths);
    widths += ' ' + width;
    // The glyph: the picture's image over the glyph's box, in the colours it has.
    const int procId = document.reserveObject();
    // d0 sets the advance, and cm stretches the image's unit square to the glyph's width by 1000
    // units, one em high.
    std::string proc = width;
    proc += " 0 d0 ";
    proc += width;
    proc += " 0 0 1000 0 0 cm /P";
    pdf::appendInt(proc, picture);
    proc += " Do";
    document.addStream(procId, {}, proc, false);
    const std::string name = "/g" + std::to_string(i);
    charProcs += ' ' + name + ' ';
    pdf::appendReference(charProcs, procId);
    differences += ' ';
    pdf::appendInt(differences, code);
    differences += ' ' + name;
    // ToUnicode maps each code to the digit or bracket that its picture reads as.
    readings[static_cast<unsigned char>(code)] = static_cast<char16_t>(readingOf(glyph.picture));
  }
  const int toUnicodeId = document.reserveObject();
  document.addStream(toUnicodeId, {}, toUnicodeCMap(readings));

  // The box of all glyphs: as wide as the widest, one em high.
  std::int64_t widest = 0;
  for (const Glyph& glyph : glyphs_) widest = std::max(widest, glyph.width);
  std::string font = "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 ";
  pdf::appendReal(font, double(widest) / kTenThousandths);
  font += " 1000] /FontMatrix [0.001 0 0 0.001 0 0] /CharProcs <<";
  font += charProcs;
  font += " >> /Encoding << /Type /Encoding /Differences [";
  font += differences;
  font += " ] >> /FirstChar ";
  pdf::appendInt(font, kFirstCode);
  font += " /LastChar ";
  // After the loop `code` is one past the last glyph's code.
  pdf::appendInt(font, static_cast<char>(code - 1));
  font += " /Widths [";
  font += widths;
  font += " ] /Resources << /XObject <<";
  // Only the pictures used by some glyph are listed, each named /P<picture> as the glyph
  // procedures call them.
  for (int picture = 0; picture < kPictureCount; ++picture)
    if (drawn[std::size_t(picture)]) pdf::appendNamedReference(font, "P", picture, pictureIds[std::size_t(picture)]);
  font += " >> >> /ToUnicode ";
  pdf::appendReference(font, toUnicodeId);
  font += " >>";
  document.addObject(fontId, font);
}

}  // namespace tolvane::print
