/*
 * Tests the low-level PDF writer against the text a PDF reader expects. pdf::appendReal and
 * pdf::appendTextString append to a std::string and are compared against the whole result.
 * PdfDocument is used in a fixed order: reserveObject hands out numbers, addObject or addStream
 * fills each number in any order, and finish(root, info) returns the whole file. The
 * cross-reference test parses that file the way a reader does: it follows startxref to the table
 * and checks that each 20-byte entry's offset lands on "N 0 obj".
 */
#include <QTest>
#include <string>

#include "print/pdf_document.h"

using namespace tolvane::print;

// The PDF structure our output writes: numbers as readers parse them, and a
// cross-reference table whose every offset points at its object.
class TestPdfDocument : public QObject {
  Q_OBJECT

 private slots:
  // Each row pairs a double with the exact text required: at most four decimals, trailing zeros
  // dropped (841.88976 gives 841.8898, 9.99996 carries to 10), and a tiny negative gives "0" with
  // no minus sign.
  void reals_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("written");
    QTest::newRow("integer") << 595.0 << "595";
    QTest::newRow("points of a 1200 dpi pixel") << 0.06 << "0.06";
    QTest::newRow("four decimals") << 841.88976 << "841.8898";
    QTest::newRow("rounds up into the next unit") << 9.99996 << "10";
    QTest::newRow("negative") << -0.06 << "-0.06";
    QTest::newRow("negative below one ten-thousandth") << -0.00004 << "0";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("small") << 0.0005 << "0.0005";
  }
  void reals() {
    QFETCH(double, value);
    QFETCH(QString, written);
    // The string starts empty, so the comparison covers everything appendReal appended.
    std::string out;
    pdf::appendReal(out, value);
    QCOMPARE(QString::fromStdString(out), written);
  }

  void textStringIsUtf16WithByteOrderMark() {
    std::string out;
    pdf::appendTextString(out, QStringLiteral("A通分"));
    // FEFF is the byte order mark; then each character is four big-endian hex digits: A is 0041, 通
    // is 901A, 分 is 5206.
    QCOMPARE(QString::fromStdString(out), QStringLiteral("<FEFF0041901A5206>"));
  }

  void crossReferencePointsAtEveryObject() {
    PdfDocument document;
    // The checks below rely on numbers being handed out from 1 in call order: catalog 1, pages 2,
    // info 3, stream 4.
    const int catalog = document.reserveObject();
    const int pages = document.reserveObject();
    const int info = document.reserveObject();
    const int stream = document.reserveObject();
    // Written out of order: the table must still be in object order.
    document.addStream(stream, "/Type /Test", std::string(5000, 'a'));
    document.addObject(info, "<< /Title (t) >>");
    document.addObject(pages, "<< /Type /Pages /Count 0 /Kids [] >>");
    document.addObject(catalog, "<< /Type /Catalog /Pages 2 0 R >>");
    const std::string file = document.finish(catalog, info);

    const std::size_t startxref = file.rfind("startxref\n");
    QVERIFY(startxref != std::string::npos);
    // "startxref\n" is 10 bytes, so the decimal byte offset of the table starts right after it;
    // stoul stops at the following newline.
    const std::size_t xref = std::stoul(file.substr(startxref + 10));
    QCOMPARE(file.substr(xref, 5), std::string("xref\n"));
    // Skips the subsection header line after "xref\n"; the first entry is the free head of object
    // 0.
    std::size_t line = file.find('\n', xref + 5) + 1;
    QCOMPARE(file.substr(line, 20), std::string("0000000000 65535 f \n"));
    for (int id = 1; id <= 4; ++id) {
      // Entries are fixed at 20 bytes: a 10-digit offset, a space, a 5-digit generation, " n" and
      // a two-byte line end.
      line += 20;
      const std::string entry = file.substr(line, 20);
      QCOMPARE(entry.substr(10), std::string(" 00000 n \n"));
      const std::size_t offset = std::stoul(entry.substr(0, 10));
      // For id 4 this compares 7 bytes, "4 0 obj": the digits of the id plus " 0 obj".
      QCOMPARE(file.substr(offset, std::to_string(id).size() + 6), std::to_string(id) + " 0 obj");
    }
    // /Size counts object 0 plus the four reserved objects.
    QVERIFY(file.find("/Size 5 /Root 1 0 R /Info 3 0 R") != std::string::npos);
    // The compressed stream is much smaller than its 5000 bytes.
    QVERIFY(file.size() < 1000);
    QVERIFY(file.find("/Filter /FlateDecode") != std::string::npos);
  }

  void objectNeverWrittenIsAnError() {
    PdfDocument document;
    const int catalog = document.reserveObject();
    // Object 2 is reserved but never added, so its cross-reference entry would have nothing to
    // point at.
    document.reserveObject();
    document.addObject(catalog, "<< >>");
    // The catalog doubles as the info object; only the unwritten object should make finish throw.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, document.finish(catalog, catalog));
  }
};

// A GUI-less main, since only strings are built.
QTEST_GUILESS_MAIN(TestPdfDocument)
#include "test_pdf_document.moc"
