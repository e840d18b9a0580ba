#include <QTest>
#include <string>

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>

#include "pdf/pdf_document.h"
#include "pdf/pdf_page_setup.h"
#include "qt/pdf_page_layout.h"

using namespace tolvane::print;

// The PDF structure our output writes: numbers as readers parse them, and a
// cross-reference table whose every offset points at its object.
class TestPdfDocument : public QObject {
  Q_OBJECT

 private slots:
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
    std::string out;
    pdf::appendReal(out, value);
    QCOMPARE(QString::fromStdString(out), written);
  }

  void textStringIsUtf16WithByteOrderMark() {
    std::string out;
    pdf::appendTextString(out, "A通分");
    QCOMPARE(QString::fromStdString(out), QStringLiteral("<FEFF0041901A5206>"));
  }

  void crossReferencePointsAtEveryObject() {
    PdfDocument document;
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
    const std::size_t xref = std::stoul(file.substr(startxref + 10));
    QCOMPARE(file.substr(xref, 5), std::string("xref\n"));
    std::size_t line = file.find('\n', xref + 5) + 1;
    QCOMPARE(file.substr(line, 20), std::string("0000000000 65535 f \n"));
    for (int id = 1; id <= 4; ++id) {
      line += 20;
      const std::string entry = file.substr(line, 20);
      QCOMPARE(entry.substr(10), std::string(" 00000 n \n"));
      const std::size_t offset = std::stoul(entry.substr(0, 10));
      QCOMPARE(file.substr(offset, std::to_string(id).size() + 6), std::to_string(id) + " 0 obj");
    }
    QVERIFY(file.find("/Size 5 /Root 1 0 R /Info 3 0 R") != std::string::npos);
    // The compressed stream is much smaller than its 5000 bytes.
    QVERIFY(file.size() < 1000);
    QVERIFY(file.find("/Filter /FlateDecode") != std::string::npos);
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
    const QPageLayout layout(QPageSize(QPageSize::PageSizeId(paper)), QPageLayout::Portrait, margins,
                             QPageLayout::Point);
    const QRectF full = layout.fullRectPoints();
    const PdfPageSetup ours = PdfPageSetup::fromPaper(full.width(), full.height(), margins.left(), margins.top(),
                                                      margins.right(), margins.bottom(), dpi);
    const PdfPageSetup qt = pdfPageSetupFromLayout(layout, dpi);
    QCOMPARE(ours.left, qt.left);
    QCOMPARE(ours.top, qt.top);
    QCOMPARE(ours.width, qt.width);
    QCOMPARE(ours.height, qt.height);
    QVERIFY(ours == qt);
  }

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
