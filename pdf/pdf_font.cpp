// SPDX-License-Identifier: MIT
#include "pdf/pdf_font.h"

#include <hb-subset.h>
#include <hb.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <map>
#include <memory>
#include <new>
#include <tuple>
#include <unordered_map>

#include "canvas/canvas.h"
#include "canvas/text_encoding.h"
#include "pdf/pdf_document.h"
#include "pdf/subset_source.h"
#include "pdf/to_unicode_cmap.h"

namespace tolvane::print {

namespace {

template <typename T, void (*destroy)(T*)>
struct Destroyer {
  void operator()(T* object) const { destroy(object); }
};
template <typename T, void (*destroy)(T*)>
using Owned = std::unique_ptr<T, Destroyer<T, destroy>>;

using HbBlob = Owned<hb_blob_t, hb_blob_destroy>;
using HbFace = Owned<hb_face_t, hb_face_destroy>;
using HbFont = Owned<hb_font_t, hb_font_destroy>;
using HbBuffer = Owned<hb_buffer_t, hb_buffer_destroy>;
using HbSubsetInput = Owned<hb_subset_input_t, hb_subset_input_destroy>;

// Big-endian fields of one font table; reads past its end give 0.
class FontTable {
 public:
  FontTable(hb_face_t* face, hb_tag_t tag) : blob_(hb_face_reference_table(face, tag)) {
    unsigned length = 0;
    data_ = reinterpret_cast<const unsigned char*>(hb_blob_get_data(blob_.get(), &length));
    size_ = length;
  }
  std::size_t size() const { return size_; }
  std::uint16_t u16(std::size_t offset) const {
    if (data_ == nullptr || offset + 2 > size_) return 0;
    return static_cast<std::uint16_t>(data_[offset] << 8 | data_[offset + 1]);
  }
  std::int16_t s16(std::size_t offset) const { return static_cast<std::int16_t>(u16(offset)); }

 private:
  HbBlob blob_;
  const unsigned char* data_ = nullptr;
  std::size_t size_ = 0;
};

// Vertical metrics in font units, chosen from the tables as Qt chooses them.
struct VerticalMetrics {
  int ascent = 0;
  int descent = 0;  // negative below the baseline
};

VerticalMetrics verticalMetrics(hb_face_t* face) {
  constexpr std::uint16_t kUseTypoMetrics = 0x80;
  const FontTable hhea(face, HB_TAG('h', 'h', 'e', 'a'));
  VerticalMetrics metrics{hhea.s16(4), hhea.s16(6)};
  const FontTable os2(face, HB_TAG('O', 'S', '/', '2'));
  if (os2.size() < 78) return metrics;
  if ((os2.u16(62) & kUseTypoMetrics) != 0) {
    if (os2.s16(68) != 0 || os2.s16(70) != 0) metrics = {os2.s16(68), os2.s16(70)};
  } else if (os2.u16(74) != 0 || os2.u16(76) != 0) {
    metrics = {os2.u16(74), -int(os2.u16(76))};
  }
  return metrics;
}

// Lets the shaping cache be searched with a string_view.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// Font units to the PDF's glyph space (1000 units to the em).
double toGlyphSpace(std::int64_t units, int unitsPerEm) { return double(units) * 1000.0 / unitsPerEm; }

// A PDF name from the family: printable ASCII without delimiters or blanks.
std::string pdfNameOf(std::string_view family) {
  std::string name;
  for (const char byte : family) {
    const auto c = static_cast<unsigned char>(byte);
    if (c > 0x20 && c < 0x7F && std::string_view("()<>[]{}/%#").find(char(c)) == std::string_view::npos)
      name.push_back(char(c));
  }
  return name.empty() ? std::string("Font") : name;
}

// Six capital letters that name this glyph set of this family: the same set gives the same tag.
std::string subsetTag(const std::string& fontName, const std::vector<std::uint16_t>& glyphs) {
  std::uint64_t hash = 14695981039346656037ULL;  // FNV-1a
  const auto mix = [&hash](unsigned char byte) { hash = (hash ^ byte) * 1099511628211ULL; };
  for (const char c : fontName) mix(static_cast<unsigned char>(c));
  for (const std::uint16_t glyph : glyphs) {
    mix(static_cast<unsigned char>(glyph >> 8));
    mix(static_cast<unsigned char>(glyph & 0xFF));
  }
  std::string tag;
  for (int i = 0; i < 6; ++i) {
    tag.push_back(static_cast<char>('A' + hash % 26));
    hash /= 26;
  }
  return tag;
}

}  // namespace

struct PdfFont::Impl {
  FontFile file;
  HbBlob blob;
  HbFace face;
  HbFont font;
  int unitsPerEm = 1000;
  VerticalMetrics vertical;
  std::unordered_map<std::string, std::vector<Glyph>, TextHash, std::equal_to<>> shapes;
  // Every glyph drawn, with the characters it stands for (empty for the
  // second glyph of a cluster, and for glyph 0, which stands for anything missing).
  std::map<std::uint16_t, std::u16string> usedGlyphs;

  void markUsed(std::uint16_t glyph, std::u16string text) {
    auto [entry, added] = usedGlyphs.try_emplace(glyph, std::move(text));
    if (!added && entry->second.empty()) entry->second = std::move(text);
  }

  std::string subsetFontData(const std::vector<std::uint16_t>& glyphs) const;
  std::string widthsArray(const std::vector<std::uint16_t>& glyphs, std::int32_t defaultWidth) const;
  std::int32_t advance(std::uint16_t glyph) const { return hb_font_get_glyph_h_advance(font.get(), glyph); }
};

PdfFont::PdfFont(const FontFile& file) : impl_(std::make_unique<Impl>()) {
  impl_->file = file;
  impl_->blob.reset(file.data.empty() ? hb_blob_create_from_file_or_fail(file.path.c_str())
                                      : hb_blob_create_or_fail(file.data.data(), unsigned(file.data.size()),
                                                               HB_MEMORY_MODE_READONLY, nullptr, nullptr));
  // Out of memory is not a broken font (HarfBuzz maps or reads the file into memory).
  if (!impl_->blob && errno == ENOMEM) throw std::bad_alloc();
  if (impl_->blob) impl_->face.reset(hb_face_create(impl_->blob.get(), file.index));
  if (!impl_->face || hb_face_get_glyph_count(impl_->face.get()) == 0 || hb_face_get_upem(impl_->face.get()) == 0) {
    throw PrintError("フォント「" + file.family + "」を読み込めません（" + file.path + "）。");
  }
  impl_->font.reset(hb_font_create(impl_->face.get()));
  impl_->unitsPerEm = static_cast<int>(hb_face_get_upem(impl_->face.get()));
  // Advances and positions come out in font units.
  hb_font_set_scale(impl_->font.get(), impl_->unitsPerEm, impl_->unitsPerEm);
  impl_->vertical = verticalMetrics(impl_->face.get());
}

PdfFont::~PdfFont() = default;

const std::string& PdfFont::family() const { return impl_->file.family; }

const std::string& PdfFont::path() const { return impl_->file.path; }

int PdfFont::unitsPerEm() const { return impl_->unitsPerEm; }

// Qt 6's rule (QFontEngine's height metrics; equal to QFontMetrics on a 1200 dpi printer for BIZ
// UDGothic, UDMincho and UDPGothic at 1…400 px): the OS/2 typo ascender when fsSelection sets
// USE_TYPO_METRICS, else usWinAscent, else the hhea ascender; scaled to the pixel size, rounded to
// 1/64 px (QFixed), then to whole pixels with halves up — 1802/2048 × 179 = 157.499 → 157.5 → 158.
int PdfFont::ascent(int pixelSize) const {
  const double exact = double(impl_->vertical.ascent) * pixelSize / impl_->unitsPerEm;
  const auto fixed = static_cast<std::int64_t>(exact * 64 + (exact < 0 ? -0.5 : 0.5));
  return static_cast<int>((fixed + 32) >> 6);
}

bool PdfFont::canDraw(std::string_view text) const {
  for (const char32_t character : toCodePoints(text)) {
    hb_codepoint_t glyph = 0;
    if (!hb_font_get_nominal_glyph(impl_->font.get(), character, &glyph) || glyph == 0) return false;
  }
  return true;
}

bool PdfFont::drawsOutlines(std::string_view text) const {
  for (const char32_t character : toCodePoints(text)) {
    hb_codepoint_t glyph = 0;
    hb_glyph_extents_t extents{};
    if (!hb_font_get_nominal_glyph(impl_->font.get(), character, &glyph) ||
        !hb_font_get_glyph_extents(impl_->font.get(), glyph, &extents) || extents.width == 0 || extents.height == 0)
      return false;
  }
  return true;
}

const std::vector<PdfFont::Glyph>& PdfFont::shape(std::string_view text) {
  if (const auto found = impl_->shapes.find(text); found != impl_->shapes.end()) return found->second;

  // Shaped in UTF-16, so that clusters count the code units the ToUnicode map is written in.
  const std::u16string units = toUtf16(text);
  const HbBuffer buffer(hb_buffer_create());
  const int length = static_cast<int>(units.size());
  hb_buffer_add_utf16(buffer.get(), reinterpret_cast<const std::uint16_t*>(units.data()), length, 0, length);
  hb_buffer_guess_segment_properties(buffer.get());
  hb_shape(impl_->font.get(), buffer.get(), nullptr, 0);

  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), &count);

  // A cluster's characters run from its start to the next cluster's start.
  std::vector<unsigned> clusterStarts;
  for (unsigned i = 0; i < count; ++i) clusterStarts.push_back(infos[i].cluster);
  std::sort(clusterStarts.begin(), clusterStarts.end());
  clusterStarts.erase(std::unique(clusterStarts.begin(), clusterStarts.end()), clusterStarts.end());

  std::vector<Glyph> glyphs;
  glyphs.reserve(count);
  for (unsigned i = 0; i < count; ++i) {
    const auto id = static_cast<std::uint16_t>(infos[i].codepoint);
    glyphs.push_back({id, positions[i].x_advance});
    const unsigned start = infos[i].cluster;
    const bool firstOfCluster = i == 0 || infos[i - 1].cluster != start;
    std::u16string characters;
    if (firstOfCluster && id != 0) {
      const auto next = std::upper_bound(clusterStarts.begin(), clusterStarts.end(), start);
      const unsigned end = next == clusterStarts.end() ? unsigned(length) : *next;
      characters.assign(units, start, end - start);
    }
    impl_->markUsed(id, std::move(characters));
  }
  return impl_->shapes.emplace(std::string(text), std::move(glyphs)).first->second;
}

std::int32_t PdfFont::width(std::uint16_t glyph) const { return impl_->advance(glyph); }

bool PdfFont::used() const { return !impl_->usedGlyphs.empty(); }

std::string PdfFont::Impl::subsetFontData(const std::vector<std::uint16_t>& glyphs) const {
  const HbSubsetInput input(hb_subset_input_create_or_fail());
  HbFace subset;
  if (input) {
    hb_set_t* glyphSet = hb_subset_input_glyph_set(input.get());
    for (const std::uint16_t glyph : glyphs) hb_set_add(glyphSet, glyph);
    // The page content names glyphs by their ids in the full font. The hinting
    // programs are over half of the compressed subset and change nothing on paper.
    hb_subset_input_set_flags(input.get(), HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NO_HINTING);
    // A PDF reader draws CIDs straight through CIDToGIDMap: no layout, vertical or character tables.
    hb_set_t* dropped = hb_subset_input_set(input.get(), HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (const hb_tag_t tag : {HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'), HB_TAG('G', 'D', 'E', 'F'),
                               HB_TAG('B', 'A', 'S', 'E'), HB_TAG('J', 'S', 'T', 'F'), HB_TAG('v', 'h', 'e', 'a'),
                               HB_TAG('v', 'm', 't', 'x'), HB_TAG('V', 'O', 'R', 'G'), HB_TAG('k', 'e', 'r', 'n'),
                               HB_TAG('c', 'm', 'a', 'p'), HB_TAG('D', 'S', 'I', 'G'), HB_TAG('m', 'e', 't', 'a')})
      hb_set_add(dropped, tag);
    const HbBlob source(fontWithoutCharacterMap(file));
    const HbFace sourceFace(source ? hb_face_create(source.get(), file.index) : nullptr);
    subset.reset(hb_subset_or_fail(sourceFace ? sourceFace.get() : face.get(), input.get()));
  }
  if (!subset) {
    throw PrintError("フォント「" + file.family + "」を PDF に埋め込めません（" + file.path + "）。");
  }
  const HbBlob data(hb_face_reference_blob(subset.get()));
  unsigned length = 0;
  const char* bytes = hb_blob_get_data(data.get(), &length);
  return std::string(bytes, length);
}

// The /W array: the glyphs whose width differs from /DW, a run of three or
// more equal widths as "first last width", the others as "first [widths…]".
std::string PdfFont::Impl::widthsArray(const std::vector<std::uint16_t>& glyphs, std::int32_t defaultWidth) const {
  std::vector<std::pair<std::uint16_t, std::int32_t>> listed;
  for (const std::uint16_t glyph : glyphs)
    if (advance(glyph) != defaultWidth) listed.emplace_back(glyph, advance(glyph));

  std::string out = "[";
  std::size_t i = 0;
  while (i < listed.size()) {
    // A stretch of consecutive glyph ids.
    std::size_t end = i + 1;
    while (end < listed.size() && listed[end].first == listed[end - 1].first + 1) ++end;
    std::size_t pending = i;  // start of widths not yet written
    const auto flushArray = [&](std::size_t until) {
      if (pending == until) return;
      out += ' ';
      pdf::appendInt(out, listed[pending].first);
      out += " [";
      for (std::size_t k = pending; k < until; ++k) {
        if (k != pending) out += ' ';
        pdf::appendReal(out, toGlyphSpace(listed[k].second, unitsPerEm));
      }
      out += ']';
    };
    for (std::size_t k = i; k < end;) {
      std::size_t same = k + 1;
      while (same < end && listed[same].second == listed[k].second) ++same;
      if (same - k >= 3) {
        flushArray(k);
        out += ' ';
        pdf::appendInt(out, listed[k].first);
        out += ' ';
        pdf::appendInt(out, listed[same - 1].first);
        out += ' ';
        pdf::appendReal(out, toGlyphSpace(listed[k].second, unitsPerEm));
        pending = same;
      }
      k = same;
    }
    flushArray(end);
    i = end;
  }
  out += " ]";
  return out;
}

void PdfFont::write(PdfDocument& document, int fontId) const {
  std::vector<std::uint16_t> glyphs{0};  // .notdef is in every subset
  for (const auto& entry : impl_->usedGlyphs)
    if (entry.first != 0) glyphs.push_back(entry.first);

  const std::string fontData = impl_->subsetFontData(glyphs);
  const std::string familyName = pdfNameOf(impl_->file.family);
  const std::string baseFont = subsetTag(familyName, glyphs) + '+' + familyName;
  const int upem = impl_->unitsPerEm;
  const auto appendUnits = [upem](std::string& out, std::int64_t units) {
    pdf::appendReal(out, toGlyphSpace(units, upem));
  };

  // The most common width among the used glyphs needs no /W entry; /DW is an integer.
  std::map<std::int32_t, int> widthCounts;
  for (const std::uint16_t glyph : glyphs) {
    const std::int32_t advance = impl_->advance(glyph);
    if (impl_->usedGlyphs.contains(glyph) && advance * 1000 % upem == 0) ++widthCounts[advance];
  }
  std::int32_t defaultWidth = upem;
  int defaultCount = 0;
  for (const auto& [advance, count] : widthCounts)
    if (count > defaultCount) std::tie(defaultWidth, defaultCount) = std::pair{advance, count};

  const int cidFontId = document.reserveObject();
  const int descriptorId = document.reserveObject();
  const int fontFileId = document.reserveObject();
  const int toUnicodeId = document.reserveObject();

  std::string type0 =
      "<< /Type /Font /Subtype /Type0 /BaseFont /" + baseFont + " /Encoding /Identity-H /DescendantFonts [";
  pdf::appendInt(type0, cidFontId);
  type0 += " 0 R] /ToUnicode ";
  pdf::appendInt(type0, toUnicodeId);
  type0 += " 0 R >>";
  document.addObject(fontId, type0);

  std::string cidFont = "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + baseFont +
                        " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                        " /FontDescriptor ";
  pdf::appendInt(cidFont, descriptorId);
  cidFont += " 0 R /CIDToGIDMap /Identity /DW ";
  pdf::appendInt(cidFont, std::int64_t(defaultWidth) * 1000 / upem);
  cidFont += " /W ";
  cidFont += impl_->widthsArray(glyphs, defaultWidth);
  cidFont += " >>";
  document.addObject(cidFontId, cidFont);

  const FontTable head(impl_->face.get(), HB_TAG('h', 'e', 'a', 'd'));
  const FontTable os2(impl_->face.get(), HB_TAG('O', 'S', '/', '2'));
  // sCapHeight exists from OS/2 version 2 on; older fonts get the ascent.
  const int capHeight = os2.u16(0) >= 2 && os2.s16(88) != 0 ? os2.s16(88) : impl_->vertical.ascent;
  // Fonts state no stem width; this common estimate from the weight class serves.
  const int weightClass = os2.u16(4) != 0 ? os2.u16(4) : 400;
  const int stemV = 50 + weightClass * weightClass / (65 * 65);
  std::string descriptor = "<< /Type /FontDescriptor /FontName /" + baseFont + " /Flags 4 /FontBBox [";
  for (const std::size_t offset : {36, 38, 40, 42}) {
    if (offset != 36) descriptor += ' ';
    appendUnits(descriptor, head.s16(offset));
  }
  descriptor += "] /ItalicAngle 0 /Ascent ";
  appendUnits(descriptor, impl_->vertical.ascent);
  descriptor += " /Descent ";
  appendUnits(descriptor, impl_->vertical.descent);
  descriptor += " /CapHeight ";
  appendUnits(descriptor, capHeight);
  descriptor += " /StemV ";
  pdf::appendInt(descriptor, stemV);
  descriptor += " /FontFile2 ";
  pdf::appendInt(descriptor, fontFileId);
  descriptor += " 0 R >>";
  document.addObject(descriptorId, descriptor);

  std::string fontFileEntries = "/Length1 ";
  pdf::appendInt(fontFileEntries, static_cast<std::int64_t>(fontData.size()));
  document.addStream(fontFileId, fontFileEntries, fontData);

  document.addStream(toUnicodeId, "", toUnicodeCMap(impl_->usedGlyphs));
}

}  // namespace tolvane::print
