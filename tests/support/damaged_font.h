// SPDX-License-Identifier: MIT
#pragma once

#include <hb.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>
#include <optional>

// TrueType fonts damaged on purpose, for tests of the font check: the
// character map intact, the outlines of some glyphs emptied.
namespace test_support {

namespace font_bytes {

inline std::uint32_t u16(const QByteArray& font, qsizetype at) {
  return at + 2 <= font.size() ? std::uint32_t(std::uint8_t(font[at])) << 8 | std::uint8_t(font[at + 1]) : 0;
}
inline std::uint32_t u32(const QByteArray& font, qsizetype at) { return u16(font, at) << 16 | u16(font, at + 2); }

// The offset of a table in the font file, or nothing.
inline std::optional<qsizetype> tableOffset(const QByteArray& font, const char (&tag)[5]) {
  const std::uint32_t tables = u16(font, 4);
  for (std::uint32_t i = 0; i < tables; ++i) {
    const qsizetype record = 12 + qsizetype(i) * 16;
    if (font.mid(record, 4) == QByteArray(tag)) return qsizetype(u32(font, record + 8));
  }
  return std::nullopt;
}

}  // namespace font_bytes

// Writes to `target` the TrueType font `source` with the outlines of the
// glyphs of `characters` emptied: their glyf entries zeroed (no contours, an
// empty box), the character map and every offset as they were. Returns an
// error text, empty on success.
inline QString writeFontWithoutOutlines(const QString& source, const QString& target, const QString& characters) {
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) return QStringLiteral("cannot read ") + source;
  QByteArray font = in.readAll();

  hb_blob_t* blob = hb_blob_create(font.constData(), unsigned(font.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
  hb_face_t* face = hb_face_create(blob, 0);
  hb_font_t* hbFont = hb_font_create(face);
  QList<hb_codepoint_t> glyphs;
  for (const char32_t character : characters.toUcs4()) {
    hb_codepoint_t glyph = 0;
    if (hb_font_get_nominal_glyph(hbFont, character, &glyph)) glyphs << glyph;
  }
  hb_font_destroy(hbFont);
  hb_face_destroy(face);
  hb_blob_destroy(blob);
  if (glyphs.size() != characters.toUcs4().size()) return QStringLiteral("a character has no glyph in ") + source;

  using namespace font_bytes;
  const auto head = tableOffset(font, "head");
  const auto loca = tableOffset(font, "loca");
  const auto glyf = tableOffset(font, "glyf");
  if (!head || !loca || !glyf) return QStringLiteral("not a TrueType font with glyf outlines: ") + source;
  const bool longOffsets = u16(font, *head + 50) != 0;
  const auto glyphOffset = [&](hb_codepoint_t glyph) -> qsizetype {
    return longOffsets ? qsizetype(u32(font, *loca + qsizetype(glyph) * 4))
                       : qsizetype(u16(font, *loca + qsizetype(glyph) * 2)) * 2;
  };
  for (const hb_codepoint_t glyph : glyphs) {
    const qsizetype start = *glyf + glyphOffset(glyph);
    const qsizetype end = *glyf + glyphOffset(glyph + 1);
    if (end <= start || end > font.size()) return QStringLiteral("glyph %1 has no outline to empty").arg(glyph);
    font.replace(start, end - start, QByteArray(end - start, '\0'));
  }
  QFile out(target);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(font) != font.size())
    return QStringLiteral("cannot write ") + target;
  return {};
}

}  // namespace test_support
