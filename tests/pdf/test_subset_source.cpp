// SPDX-License-Identifier: MIT
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "output/system_fonts.h"
#include "pdf/subset_source.h"

using namespace tolvane::print;

namespace {

// Writes the value big-endian, high byte first, as font tables store numbers: 0x0102 becomes the
// bytes 01 02.
void appendU16(std::string& out, unsigned value) {
  out += char(value >> 8 & 0xFF);
  out += char(value & 0xFF);
}

// A 32-bit value as two big-endian halves, so 0x00010000 becomes 00 01 00 00.
void appendU32(std::string& out, std::uint32_t value) {
  appendU16(out, value >> 16);
  appendU16(out, value & 0xFFFF);
}

// A face's table directory at `base`, its tables' bytes following it: a 'cmap'
// and a 'name' table, each 8 bytes, whose contents say which face they belong to.
std::string faceAt(std::size_t base, char face) {
  std::string out;
  appendU32(out, 0x00010000);
  // The table count; it must match the two records written below.
  appendU16(out, 2);
  out.append(6, '\0');  // search hints, unused by readers
  // Table offsets count from the start of the whole file, so they add `base`: 12 header bytes and
  // two 16-byte records, giving 44 and 52 for a face at 0.
  const std::size_t data = base + 12 + 2 * 16;
  for (const auto& [tag, offset] : {std::pair{"cmap", data}, std::pair{"name", data + 8}}) {
    out += tag;
    // Each record is tag, checksum (left 0), offset and length, 16 bytes in all.
    appendU32(out, 0);
    appendU32(out, std::uint32_t(offset));
    appendU32(out, 8);
  }
  // Four letters, the face letter and three spaces make 8 bytes, so face 'a' has the name table
  // "NAMEa   " the test rows expect.
  out += std::string("CMAP") + face + "   ";
  out += std::string("NAME") + face + "   ";
  return out;
}

std::string singleFont() { return faceAt(0, 'a'); }

// A collection of two faces.
std::string collection() {
  // The collection header is tag, version and count (12 bytes), then one 32-bit offset per face.
  const std::size_t header = 12 + 2 * 4;
  // A face's size does not depend on its base (12 + 32 + 16 = 60 bytes), so the second face starts
  // at 20 + 60 = 80.
  const std::size_t second = header + faceAt(0, 'a').size();
  std::string out = "ttcf";
  appendU32(out, 0x00010000);
  appendU32(out, 2);
  appendU32(out, std::uint32_t(header));
  appendU32(out, std::uint32_t(second));
  return out + faceAt(header, 'a') + faceAt(second, 'b');
}

// Reads one table of face `index` through HarfBuzz, giving an empty string when there is no data;
// only the face and table references taken here are released, and the caller keeps the blob.
std::string tableOf(hb_blob_t* font, unsigned index, const char* tag) {
  hb_face_t* face = hb_face_create(font, index);
  hb_blob_t* table = hb_face_reference_table(face, hb_tag_from_string(tag, 4));
  unsigned length = 0;
  const char* data = hb_blob_get_data(table, &length);
  std::string bytes(data == nullptr ? "" : data, length);
  hb_blob_destroy(table);
  hb_face_destroy(face);
  return bytes;
}

}  // namespace

// The font the subsetter reads: the character map gone, every other table as
// it was, the font on disk or in memory untouched; nothing for what is not a
// font with that face.
class TestSubsetSource : public QObject {
  Q_OBJECT

 private slots:
  void hidesOnlyTheCharacterMap_data() {
    QTest::addColumn<bool>("inMemory");
    QTest::addColumn<QByteArray>("font");
    QTest::addColumn<unsigned>("index");
    QTest::addColumn<QByteArray>("name");  // empty when nothing is made
    const auto bytes = [](const std::string& s) { return QByteArray(s.data(), qsizetype(s.size())); };
    for (const bool inMemory : {false, true}) {
      const char* where = inMemory ? "bytes" : "file";
      QTest::addRow("%s: a font", where) << inMemory << bytes(singleFont()) << 0u << QByteArray("NAMEa   ");
      QTest::addRow("%s: a font has no second face", where) << inMemory << bytes(singleFont()) << 1u << QByteArray();
      QTest::addRow("%s: a collection's second face", where)
          << inMemory << bytes(collection()) << 1u << QByteArray("NAMEb   ");
      QTest::addRow("%s: a collection has no third face", where)
          << inMemory << bytes(collection()) << 2u << QByteArray();
      // Cutting at 30 bytes leaves the header and the first record, but only 2 bytes of the second
      // record.
      QTest::addRow("%s: the directory cut short", where)
          << inMemory << bytes(singleFont().substr(0, 30)) << 0u << QByteArray();
      QTest::addRow("%s: too short to be a font", where) << inMemory << QByteArray("ttcf") << 0u << QByteArray();
    }
  }

  void hidesOnlyTheCharacterMap() {
    QFETCH(bool, inMemory);
    QFETCH(QByteArray, font);
    QFETCH(unsigned, index);
    QFETCH(QByteArray, name);
    // Kept so that, after the call, the bytes passed in and the written file can both be checked
    // as unchanged.
    const QByteArray original = font;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    FontFile file;
    file.index = index;
    if (inMemory) {
      // The view points into `font`, which stays alive until the end of the test.
      file.data = std::string_view(font.constData(), std::size_t(font.size()));
    } else {
      file.path = folder.filePath(QStringLiteral("font.ttf")).toStdString();
      QFile out(QString::fromStdString(file.path));
      QVERIFY(out.open(QIODevice::WriteOnly));
      QCOMPARE(out.write(font), font.size());
    }
    // Null is expected for rows with an empty name; otherwise the test owns the returned blob and
    // destroys it.
    hb_blob_t* hidden = fontWithoutCharacterMap(file);
    if (name.isEmpty()) {
      QVERIFY(hidden == nullptr);
    } else {
      QVERIFY(hidden != nullptr);
      // The character map reads back empty, while the name table keeps the face's own bytes.
      QCOMPARE(tableOf(hidden, index, "cmap"), std::string());
      QCOMPARE(tableOf(hidden, index, "name"), name.toStdString());
      hb_blob_destroy(hidden);
    }
    // What was handed in stays as it was.
    QCOMPARE(font, original);
    if (!inMemory) {
      QFile in(QString::fromStdString(file.path));
      QVERIFY(in.open(QIODevice::ReadOnly));
      QCOMPARE(in.readAll(), original);
    }
  }

  // An installed font: the same glyphs and outlines, no character map.
  void anInstalledFontKeepsItsGlyphs() {
    const std::optional<FontFile> file = findFontFile("BIZ UDGothic");
    QVERIFY2(file.has_value(), "the BIZ UD fonts are installed (scripts/install-deps.sh)");
    // The whole file from disk, to compare each glyph and metrics table with the hidden copy.
    hb_blob_t* whole = hb_blob_create_from_file(file->path.c_str());
    hb_blob_t* hidden = fontWithoutCharacterMap(*file);
    QVERIFY(hidden != nullptr);
    // Checks first that the original really has a character map, so the empty result below shows
    // it was removed.
    QVERIFY(!tableOf(whole, file->index, "cmap").empty());
    QCOMPARE(tableOf(hidden, file->index, "cmap"), std::string());
    for (const char* tag : {"glyf", "loca", "hmtx", "head", "maxp"})
      QVERIFY2(tableOf(hidden, file->index, tag) == tableOf(whole, file->index, tag), tag);
    hb_blob_destroy(hidden);
    hb_blob_destroy(whole);
  }
};

QTEST_GUILESS_MAIN(TestSubsetSource)
#include "test_subset_source.moc"
