// SPDX-License-Identifier: MIT
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <string>
#include <vector>

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>

#include "pdf/pdf_document.h"
#include "pdf/pdf_page_setup.h"
#include "qt/pdf_page_layout.h"
#include "support/pdf_tools.h"

using namespace tolvane::print;

// The PDF structure our output writes: numbers as readers parse them, and a
// cross-reference stream that finds every object.
class TestPdfDocument : public QObject {
  Q_OBJECT

 private slots:
  // Tests the low-level writer behind our PDFs. pdf::appendReal and pdf::appendTextString must
  // produce exact strings. PdfDocument writes objects out of order, either kept whole or handed to
  // a byte sink, and qpdf must read every object back through the cross-reference stream.
  // PdfPageSetup::fromPaper, which works without Qt Gui, must give the same device rectangle as
  // pdfPageSetupFromLayout does for the same QPageLayout. Each _data function feeds rows to the
  // test of the same name.
  void reals_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("written");
    // Trailing zeros are dropped: 595.0 is written with no decimal point at all.
    QTest::newRow("integer") << 595.0 << 4 << "595";
    QTest::newRow("points of a 1200 dpi pixel") << 0.06 << 4 << "0.06";
    // 841.88976 rounded to four decimals is 841.8898.
    QTest::newRow("four decimals") << 841.88976 << 4 << "841.8898";
    // 9.99996 rounds to 10.0000, and with its zeros stripped it becomes "10".
    QTest::newRow("rounds up into the next unit") << 9.99996 << 4 << "10";
    QTest::newRow("negative") << -0.06 << 4 << "-0.06";
    // -0.00004 rounds to zero and is written "0", never "-0".
    QTest::newRow("negative below one ten-thousandth") << -0.00004 << 4 << "0";
    QTest::newRow("zero") << 0.0 << 4 << "0";
    QTest::newRow("small") << 0.0005 << 4 << "0.0005";
    // 72/592 is 0.1216216216…, which nine decimals round to 0.121621622.
    QTest::newRow("points of a 592 dpi pixel, nine decimals") << 72.0 / 592 << 9 << "0.121621622";
    QTest::newRow("page height, nine decimals") << 841.889763779 << 9 << "841.889763779";
  }
  void reals() {
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, written);
    std::string out;
    pdf::appendReal(out, value, decimals);
    QCOMPARE(QString::fromStdString(out), written);
  }

  void textStrings_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");
    // Any character outside ASCII sends the whole string to hex: FEFF, then 0041 for A, 901A for 通
    // and 5206 for 分.
    QTest::newRow("other than ASCII: UTF-16 with its byte-order mark") << "A通分"
                                                                       << "<FEFF0041901A5206>";
    // Balanced parentheses in a literal string stay unescaped.
    QTest::newRow("ASCII, balanced parentheses") << "(1) 7/24 + 11/15"
                                                 << "((1) 7/24 + 11/15)";
    // Unbalanced parentheses are each escaped with a backslash.
    QTest::newRow("ASCII, unbalanced parentheses") << ")("
                                                   << "(\\)\\()";
    QTest::newRow("ASCII, backslash") << "a\\b"
                                      << "(a\\\\b)";
    // A tab is ASCII but a control character, so the string goes to UTF-16 hex as 0061 0009 0062.
    QTest::newRow("control character") << "a\tb"
                                       << "<FEFF006100090062>";
  }
  void textStrings() {
    QFETCH(QString, text);
    QFETCH(QString, written);
    std::string out;
    pdf::appendTextString(out, text.toStdString());
    QCOMPARE(QString::fromStdString(out), written);
  }

  // Objects other than streams go into object streams; qpdf reads every object back through the
  // cross-reference stream, whether the bytes came whole or through the sink in pieces.
  void crossReferenceFindsEveryObject_data() {
    QTest::addColumn<bool>("throughSink");
    QTest::addColumn<int>("objects");
    QTest::newRow("kept, a few objects") << false << 6;
    QTest::newRow("through the sink, several object streams") << true << 250;
  }
  void crossReferenceFindsEveryObject() {
    QFETCH(bool, throughSink);
    QFETCH(int, objects);
    std::string file;
    int pieces = 0;
    // With a sink the document hands over bytes as it goes; file collects those pieces and then
    // whatever finish returns, so in both modes file ends as the whole PDF.
    PdfDocument document = throughSink ? PdfDocument([&](std::string_view bytes) {
      file += bytes;
      ++pieces;
    })
                                       : PdfDocument();
    // Ids come out in order: catalog is 1 and pages is 2, which the catalog's "/Pages 2 0 R"
    // relies on, and stream is 4, which the "4/0: uncompressed" check relies on.
    const int catalog = document.reserveObject();
    const int pages = document.reserveObject();
    const int info = document.reserveObject();
    const int stream = document.reserveObject();
    std::vector<int> others;
    // The others take ids 5 to objects, so the highest id equals objects; with 250 that is 246
    // more objects, spread over several object streams.
    for (int i = 4; i < objects; ++i) others.push_back(document.reserveObject());
    // Written out of order.
    document.addStream(stream, "/Type /Test", std::string(100000, 'a'), false);
    for (const int id : others) document.addObject(id, "(object " + std::to_string(id) + ")");
    document.addObject(info, "<< /Title (t) >>");
    document.addObject(pages, "<< /Type /Pages /Count 0 /Kids [] >>");
    document.addObject(catalog, "<< /Type /Catalog /Pages 2 0 R >>");
    file += document.finish(catalog, info);
    // Only the sink mode may produce pieces; kept mode must leave pieces at zero.
    QCOMPARE(pieces > 0, throughSink);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("objects.pdf"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(file.data(), qint64(file.size()));
    out.close();
    const auto check = test_support::runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
    // Even when qpdf ran, any WARNING in its output fails the test.
    QVERIFY2(check.ran && !check.output.contains(QStringLiteral("WARNING")), qPrintable(check.output));
    const QString xref = test_support::runTool(QStringLiteral("qpdf"), {QStringLiteral("--show-xref"), path}).output;
    // The stream is written as a plain object, not inside an object stream.
    QVERIFY2(xref.contains(QStringLiteral("4/0: uncompressed")), qPrintable(xref));
    // Non-stream objects must be listed as compressed, meaning they live inside object streams.
    for (const int id : {catalog, pages, info})
      QVERIFY2(xref.contains(QStringLiteral("%1/0: compressed").arg(id)), qPrintable(xref));
    // Reading back the highest id proves the cross-reference reaches the last entry of the last
    // object stream.
    const QString last = test_support::runTool(QStringLiteral("qpdf"), {QStringLiteral("--show-object=%1").arg(objects),
                                                                        QStringLiteral("--raw-stream-data"), path})
                             .output;
    QCOMPARE(last.trimmed(), QStringLiteral("(object %1)").arg(objects));
  }

  // A queue's paper, computed without Qt Gui, lands on the same device pixels
  // as the same paper chosen in Qt's print dialog.
  void pageSetupRoundsAsQtDoes_data() {
    QTest::addColumn<int>("paper");
    QTest::addColumn<QMarginsF>("margins");
    QTest::addColumn<int>("dpi");
    QTest::newRow("A4, 10 pt, 1200 dpi") << int(QPageSize::A4) << QMarginsF(10, 10, 10, 10) << 1200;
    QTest::newRow("A4, none, 600 dpi") << int(QPageSize::A4) << QMarginsF(0, 0, 0, 0) << 600;
    QTest::newRow("Letter, uneven, 600 dpi") << int(QPageSize::Letter) << QMarginsF(18, 12.5, 18.25, 36.7) << 600;
    QTest::newRow("B5, cups-pdf's, 300 dpi") << int(QPageSize::B5) << QMarginsF(17.28, 17.28, 17.28, 17.28) << 300;
    QTest::newRow("A3, odd, 1200 dpi") << int(QPageSize::A3) << QMarginsF(14.17, 14.17, 14.17, 14.17) << 1200;
  }
  void pageSetupRoundsAsQtDoes() {
    QFETCH(int, paper);
    QFETCH(QMarginsF, margins);
    QFETCH(int, dpi);
    // Margins are given in points, the same units fromPaper takes them in below.
    const QPageLayout layout(QPageSize(QPageSize::PageSizeId(paper)), QPageLayout::Portrait, margins,
                             QPageLayout::Point);
    const QRectF full = layout.fullRectPoints();
    // fromPaper takes the height before the width, then left, top, right, bottom and the
    // resolution.
    const PdfPageSetup ours = PdfPageSetup::fromPaper(full.height(), full.width(), margins.left(), margins.top(),
                                                      margins.right(), margins.bottom(), dpi);
    const PdfPageSetup qt = pdfPageSetupFromLayout(layout, dpi);
    // Field by field first so a failure names the differing value; operator== then covers anything
    // else the setup holds.
    QCOMPARE(ours.left, qt.left);
    QCOMPARE(ours.top, qt.top);
    QCOMPARE(ours.width, qt.width);
    QCOMPARE(ours.height, qt.height);
    QVERIFY(ours == qt);
  }

  // The second reserved id is never given an object, so finish must throw std::logic_error instead
  // of returning a file that points at nothing.
  void objectNeverWrittenIsAnError() {
    PdfDocument document;
    const int catalog = document.reserveObject();
    document.reserveObject();
    document.addObject(catalog, "<< >>");
    QVERIFY_THROWS_EXCEPTION(std::logic_error, document.finish(catalog, catalog));
  }
};

QTEST_GUILESS_MAIN(TestPdfDocument)
#include "test_pdf_document.moc"
