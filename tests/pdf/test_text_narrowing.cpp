// SPDX-License-Identifier: MIT
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

#include "canvas/font_names.h"
#include "output/pdf_destinations.h"
#include "output/system_fonts.h"
#include "pdf/pdf_page_setup.h"
#include "pdf/pdf_printer.h"
#include "qt/painter_canvas.h"
#include "support/pdf_words.h"

using namespace tolvane::print;

namespace {

constexpr int kLeft = 100;
constexpr int kLabelHeight = 106;  // an answer label on A4 at 1200 dpi

// The columns and rows of dark pixels, as left, top, right, bottom (exclusive).
std::optional<QRect> inkBounds(const QImage& image, int top, int bottom) {
  std::optional<QRect> bounds;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) bounds = bounds ? bounds->united(QRect(x, y, 1, 1)) : QRect(x, y, 1, 1);
  return bounds;
}

QByteArray describe(const QRect& r) {
  return QStringLiteral("%1..%2 × %3..%4").arg(r.left()).arg(r.right()).arg(r.top()).arg(r.bottom()).toUtf8();
}

void addLimitRows() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("maxWidth");
  // The label room of A4 at 1200 dpi, 213 px, against BIZ UDPGothic's 251 and 265 px.
  QTest::newRow("(12) narrowed") << QStringLiteral("(12)") << 213;
  QTest::newRow("(20) narrowed") << QStringLiteral("(20)") << 213;
  QTest::newRow("(7) fits") << QStringLiteral("(7)") << 213;
  QTest::newRow("no limit") << QStringLiteral("(30)") << 0;
}

}  // namespace

// A text given a width limit is condensed across to end at it, in the painter
// and in our PDF alike; one that fits is left as it is; the limit holds for
// that one text only.
class TextNarrowingTest : public QObject {
  Q_OBJECT

 private slots:
  void painterCondensesAcross_data() { addLimitRows(); }
  void painterCondensesAcross() {
    QFETCH(QString, text);
    QFETCH(int, maxWidth);
    QImage image(600, 2 * kLabelHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PainterCanvas canvas(&painter);
    canvas.setFontName(answerLabelFontName());
    canvas.setFontHeight(kLabelHeight);
    const std::string utf8 = text.toStdString();
    const qreal natural = canvas.textCell(kLeft, 0, utf8).width();
    canvas.setTextMaxWidth(maxWidth);
    canvas.TextOut(kLeft, 0, utf8);
    QCOMPARE(canvas.textMaxWidth(), 0);
    canvas.TextOut(kLeft, kLabelHeight, utf8);  // without a limit again
    painter.end();

    const double scale = maxWidth > 0 && natural > maxWidth ? maxWidth / natural : 1.0;
    QCOMPARE(canvas.textCell(kLeft, 0, utf8, maxWidth).width(), natural * scale);
    const auto limited = inkBounds(image, 0, kLabelHeight);
    const auto free = inkBounds(image, kLabelHeight, 2 * kLabelHeight);
    QVERIFY(limited && free);
    const QByteArray where = describe(*limited) + " against " + describe(*free);
    // Condensed from its left edge, neither clipped nor made smaller.
    if (maxWidth > 0) QVERIFY2(limited->right() < kLeft + maxWidth, where);
    QVERIFY2(qAbs(limited->left() - (kLeft + (free->left() - kLeft) * scale)) <= 1, where);
    QVERIFY2(qAbs(limited->width() - free->width() * scale) <= 2, where);
    QCOMPARE(limited->height(), free->height());
  }

  void pdfCondensesAcross_data() { addLimitRows(); }
  void pdfCondensesAcross() {
    QFETCH(QString, text);
    QFETCH(int, maxWidth);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("narrow.pdf"));
    const PdfPageSetup page = defaultPdfFilePage();
    {
      PdfPrinter printer(page, std::make_unique<PdfFileDestination>(pdf.toStdString()), systemFonts());
      printer.beginRun({});
      printer.BeginDoc();
      Canvas& canvas = printer.canvas();
      canvas.setFontName(answerLabelFontName());
      canvas.setFontHeight(kLabelHeight);
      canvas.setTextMaxWidth(maxWidth);
      canvas.TextOut(kLeft, 0, text.toStdString());
      canvas.TextOut(kLeft, 2 * kLabelHeight, text.toStdString());  // without a limit again
      printer.EndDoc();
      printer.endRun();
    }
    const auto words = test_support::pdfWords(pdf);
    QVERIFY(words && words->size() == 2);
    const double pixelsPerPoint = page.dotsPerInch / kPointsPerInch;
    const double limited = words->at(0).box.width() * pixelsPerPoint;
    const double natural = words->at(1).box.width() * pixelsPerPoint;
    QCOMPARE(words->at(0).text, text);
    QCOMPARE(words->at(0).box.left(), words->at(1).box.left());
    const double expected = maxWidth > 0 ? qMin(natural, double(maxWidth)) : natural;
    const QString where = QStringLiteral("%1 px, natural %2").arg(limited).arg(natural);
    QVERIFY2(qAbs(limited - expected) < 0.01, qPrintable(where));
    if (maxWidth > 0) QVERIFY2(limited <= maxWidth + 1e-3, qPrintable(where));
  }
};

QTEST_MAIN(TextNarrowingTest)
#include "test_text_narrowing.moc"
