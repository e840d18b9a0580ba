// SPDX-License-Identifier: MIT
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <optional>

#include "qt/font_mapping.h"
#include "qt/painter_canvas.h"
#include "qt/picture_cache.h"
#include "support/surface_test_support.h"

using namespace tolvane::print;

namespace {

constexpr QRgb kPaper = qRgb(255, 255, 255);

// Anti-aliased edge pixels count as dark only when they are more than half grey.
bool isDark(QRgb pixel) { return qGray(pixel) < 128; }

// The smallest rectangle holding every dark pixel, as Left, Top, Right, Bottom
// with Right and Bottom one past the last dark pixel.
std::optional<Rect> darkBounds(const QImage& image) {
  // Stays empty when no pixel is dark; a single dark pixel at (5, 5) gives {5, 5, 6, 6}.
  std::optional<Rect> bounds;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (!isDark(image.pixel(x, y))) continue;
      if (!bounds) bounds = Rect{x, y, x + 1, y + 1};
      bounds->Left = qMin(bounds->Left, x);
      bounds->Top = qMin(bounds->Top, y);
      bounds->Right = qMax(bounds->Right, x + 1);
      bounds->Bottom = qMax(bounds->Bottom, y + 1);
    }
  }
  return bounds;
}

// QRect's right() and bottom() are the last pixel inside it, hence the inclusive loops.
int darkCount(const QImage& image, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) count += isDark(image.pixel(x, y)) ? 1 : 0;
  return count;
}

// A 600 × 400 white sheet, large enough for every rectangle drawn by these tests.
QImage paper(int width = 600, int height = 400) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(kPaper);
  return image;
}

}  // namespace

namespace QTest {
template <>
char* toString(const Rect& r) {
  return qstrdup(QStringLiteral("(%1, %2)-(%3, %4)").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom).toUtf8());
}
}  // namespace QTest

class TestPainterCanvas : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();

  void stretchDrawFillsTheRectangleExactly_data();
  void stretchDrawFillsTheRectangleExactly();
  void stretchDrawKeepsThePictureTheRightWayUp();
  void emptyRectangleDrawsNothing();

  void lineCoversPenWidthWithFlatCaps_data();
  void lineCoversPenWidthWithFlatCaps();

  void rectangleIsOutlinedWithPenAndFilledWithBrush();

  void textTopLeftIsTheCellCorner_data();
  void textTopLeftIsTheCellCorner();
  void fontKeepsTheNameAskedForAndDrawsTheMappedFamily();
  void settingsSurviveANewPainter();

  void missingPictureIsAnError();
  void invalidPictureIsAnError();
  void picturesAreRenderedOnce();

 private:
  QTemporaryDir pictureDir_;
  std::optional<PictureCache> pictures_;
};

// Font substitutions are installed first so text tests resolve worksheet names; an empty prefix
// means a picture file could not be written.
void TestPainterCanvas::initTestCase() {
  installFontSubstitutions();
  QVERIFY(pictureDir_.isValid());
  const QString prefix = tolvane::print::testing::writeTestPictures(pictureDir_);
  QVERIFY(!prefix.isEmpty());
  pictures_.emplace(prefix);
}

void TestPainterCanvas::stretchDrawFillsTheRectangleExactly_data() {
  // Rectangles are Left, Top, Right, Bottom with Right and Bottom exclusive, so the first row is
  // 78 × 138 pixels.
  QTest::addColumn<Rect>("rect");
  QTest::newRow("digit 78 x 138") << Rect{381, 176, 459, 314};
  QTest::newRow("label digit 33 x 78") << Rect{331, 65, 364, 143};
  QTest::newRow("bracket 17 x 78") << Rect{314, 65, 331, 143};
  QTest::newRow("wider than tall") << Rect{20, 30, 455, 175};
  QTest::newRow("one pixel") << Rect{5, 5, 6, 6};
}

void TestPainterCanvas::stretchDrawFillsTheRectangleExactly() {
  QFETCH(Rect, rect);
  QImage image = paper();
  {
    QPainter painter(&image);
    PainterCanvas canvas(&painter, *pictures_);
    canvas.StretchDraw(rect, PictureId::Digit7);
  }
  // The test pictures are solid black, so the ink must match the rectangle exactly, with no bleed
  // past the edges.
  const auto bounds = darkBounds(image);
  QVERIFY(bounds.has_value());
  QCOMPARE(*bounds, rect);
  const QRect inside(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top);
  // Every pixel inside must be dark too, so no anti-aliased gap is left at an edge.
  QCOMPARE(darkCount(image, inside), inside.width() * inside.height());
}

void TestPainterCanvas::stretchDrawKeepsThePictureTheRightWayUp() {
  // The name picture is dark in its top-left quarter only.
  const Rect rect{100, 50, 500, 250};
  // The 400 × 200 rectangle scales the dark 132 × 53 quarter to 200 × 100, so ink should span x
  // 100–300 and y 50–150.
  QImage image = paper();
  {
    QPainter painter(&image);
    PainterCanvas canvas(&painter, *pictures_);
    canvas.StretchDraw(rect, PictureId::Name);
  }
  const auto bounds = darkBounds(image);
  QVERIFY(bounds.has_value());
  // Left and Top are exact; a mirrored draw would start at x 300 and a flipped one at y 150.
  QCOMPARE(bounds->Left, 100);
  QCOMPARE(bounds->Top, 50);
  // The right and bottom edges fall mid-picture after scaling and may round by one pixel.
  QVERIFY(qAbs(bounds->Right - 300) <= 1);
  QVERIFY(qAbs(bounds->Bottom - 150) <= 1);
}

void TestPainterCanvas::emptyRectangleDrawsNothing() {
  QImage image = paper();
  {
    QPainter painter(&image);
    PainterCanvas canvas(&painter, *pictures_);
    // A zero-width rectangle, then a zero-height one, then one whose Left lies right of its Right;
    // none may leave ink.
    canvas.StretchDraw({50, 50, 50, 90}, PictureId::Digit1);
    canvas.StretchDraw({50, 90, 80, 90}, PictureId::Digit1);
    canvas.StretchDraw({80, 90, 50, 120}, PictureId::Digit1);
  }
  QVERIFY(!darkBounds(image).has_value());
}

void TestPainterCanvas::lineCoversPenWidthWithFlatCaps_data() {
  QTest::addColumn<int>("width");
  QTest::addColumn<Rect>("expected");
  // A width-4 pen on y 100 covers rows 98–101, and flat caps end the ink exactly at x 30 and 162,
  // not half a pen width beyond.
  QTest::newRow("problem bar, width 4") << 4 << Rect{30, 98, 162, 102};
  QTest::newRow("answer bar, width 2") << 2 << Rect{30, 99, 162, 101};
}

void TestPainterCanvas::lineCoversPenWidthWithFlatCaps() {
  QFETCH(int, width);
  QFETCH(Rect, expected);
  QImage image = paper();
  {
    QPainter painter(&image);
    PainterCanvas canvas(&painter, *pictures_);
    canvas.setPenWidth(width);
    canvas.MoveTo(30, 100);
    canvas.LineTo(162, 100);
  }
  const auto bounds = darkBounds(image);
  QVERIFY(bounds.has_value());
  QCOMPARE(*bounds, expected);
}

void TestPainterCanvas::rectangleIsOutlinedWithPenAndFilledWithBrush() {
  constexpr QRgb kNavy = qRgb(0, 0, 128);
  constexpr QRgb kWhite = qRgb(255, 255, 255);
  constexpr QRgb kBackground = qRgb(200, 200, 200);
  QImage image(100, 80, QImage::Format_RGB32);
  image.fill(kBackground);
  {
    QPainter painter(&image);
    PainterCanvas canvas(&painter, *pictures_);
    // A white pen on navy fill shows where the outline ends and the fill begins.
    canvas.setPenWidth(2);
    canvas.setPenColor(kWhite);
    canvas.setBrushColor(kNavy);
    canvas.Rectangle(10, 20, 60, 70);
  }
  QCOMPARE(image.pixel(9, 40), kBackground);
  // The 2-pixel outline lies inside the rectangle: columns 10–11 and 58–59 are pen, 12–57 fill,
  // and the exclusive right edge 60 is untouched.
  QCOMPARE(image.pixel(10, 40), kWhite);
  QCOMPARE(image.pixel(11, 40), kWhite);
  QCOMPARE(image.pixel(12, 40), kNavy);
  QCOMPARE(image.pixel(35, 45), kNavy);
  QCOMPARE(image.pixel(57, 40), kNavy);
  QCOMPARE(image.pixel(58, 40), kWhite);
  QCOMPARE(image.pixel(59, 40), kWhite);
  QCOMPARE(image.pixel(60, 40), kBackground);
  QCOMPARE(image.pixel(35, 19), kBackground);
  // Vertically the same: rows 20 and 69 are pen and row 70, the exclusive bottom, is background.
  QCOMPARE(image.pixel(35, 20), kWhite);
  QCOMPARE(image.pixel(35, 69), kWhite);
  QCOMPARE(image.pixel(35, 70), kBackground);
}

void TestPainterCanvas::textTopLeftIsTheCellCorner_data() {
  QTest::addColumn<QString>("font");
  QTest::addColumn<int>("height");
  QTest::addColumn<QString>("text");
  // Each row gives a worksheet font, its cell height in pixels and sample text.
  QTest::newRow("answer digits") << QStringLiteral("FC数字書体05") << 69 << QStringLiteral("20");
  QTest::newRow("sign") << QStringLiteral("FA教科書M") << 138 << QStringLiteral("+");
  QTest::newRow("answer label") << QStringLiteral("ＭＳ Ｐゴシック") << 51 << QStringLiteral("(12)");
}

void TestPainterCanvas::textTopLeftIsTheCellCorner() {
  QFETCH(QString, font);
  QFETCH(int, height);
  QFETCH(QString, text);
  constexpr int x = 40;
  constexpr int y = 60;
  QImage image = paper();
  {
    QPainter painter(&image);
    PainterCanvas canvas(&painter, *pictures_);
    canvas.setFontName(font.toStdString());
    canvas.setFontHeight(height);
    canvas.TextOut(x, y, text.toStdString());
  }
  const auto bounds = darkBounds(image);
  QVERIFY(bounds.has_value());
  // Glyphs sit inside the cell of the font's height below (x, y), and fill a good part of it.
  const std::unique_ptr<char[]> where(QTest::toString(*bounds));
  // Some side bearing is allowed; for the 138-pixel sign the ink must begin between x 40 and 73.
  QVERIFY2(bounds->Left >= x && bounds->Left < x + height / 4, where.get());
  QVERIFY2(bounds->Top >= y && bounds->Bottom <= y + height + 1, where.get());
  // Ink at least a third of the cell tall shows the height was applied and not left at a default
  // size.
  QVERIFY2(bounds->Bottom - bounds->Top >= height / 3, where.get());
}

void TestPainterCanvas::fontKeepsTheNameAskedForAndDrawsTheMappedFamily() {
  QImage image = paper();
  QPainter painter(&image);
  PainterCanvas canvas(&painter, *pictures_);
  canvas.setFontName("FC数字書体05");
  canvas.setFontHeight(69);
  canvas.TextOut(0, 0, "1");
  // The canvas reports the worksheet name it was given, while the painter holds the mapped family
  // at the requested pixel size.
  QCOMPARE(canvas.fontName(), std::string("FC数字書体05"));
  QCOMPARE(canvas.fontHeight(), 69);
  QCOMPARE(painter.font().family(), mappedFontFamily(QStringLiteral("FC数字書体05")));
  QCOMPARE(painter.font().pixelSize(), 69);
  // The family actually drawn with must cover Japanese.
  QVERIFY(QFontDatabase::writingSystems(QFontInfo(painter.font()).family()).contains(QFontDatabase::Japanese));
}

void TestPainterCanvas::settingsSurviveANewPainter() {
  QImage first = paper();
  QImage second = paper();
  QPainter painter(&first);
  PainterCanvas canvas(&painter, *pictures_);
  canvas.setPenWidth(4);
  canvas.MoveTo(10, 10);
  canvas.LineTo(50, 10);
  painter.end();

  // QPainter::begin resets the pen to width 1; the canvas must set its own again.
  painter.begin(&second);
  // setPainter has to reapply the canvas's pen, since begin reset it.
  canvas.setPainter(&painter);
  canvas.MoveTo(10, 20);
  canvas.LineTo(50, 20);
  painter.end();
  const auto bounds = darkBounds(second);
  QVERIFY(bounds.has_value());
  // Rows 18–21 around y 20 show the width-4 pen came back.
  QCOMPARE(*bounds, (Rect{10, 18, 50, 22}));
}

void TestPainterCanvas::missingPictureIsAnError() {
  QTemporaryDir empty;
  // A cache over an empty folder finds none of the picture files.
  PictureCache pictures(empty.path() + QLatin1Char('/'));
  QImage image = paper();
  QPainter painter(&image);
  PainterCanvas canvas(&painter, pictures);
  try {
    canvas.StretchDraw({0, 0, 10, 10}, PictureId::Digit3);
    QFAIL("no error for a missing picture");
  } catch (const PrintError& error) {
    const QString message = QString::fromUtf8(error.what());
    // The message must carry the not-found phrase and name "0.svg".
    QVERIFY2(message.contains(QStringLiteral("見つかりません")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("0.svg")), qPrintable(message));
  }
  // After the failure the cache still reports itself as not loaded.
  QVERIFY(!pictures.isLoaded());
}

void TestPainterCanvas::invalidPictureIsAnError() {
  QTemporaryDir dir;
  const QString prefix = tolvane::print::testing::writeTestPictures(dir);
  QFile broken(prefix + QStringLiteral("minus.svg"));
  // The whole set is written first, then minus.svg is overwritten with a truncated document.
  QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
  broken.write("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 101 142\"><rect");
  broken.close();

  PictureCache pictures(prefix);
  QVERIFY_THROWS_EXCEPTION(PrintError, pictures.load());
  try {
    // Asking for digit 0, whose own file is intact, still throws, and the message names the broken
    // "minus" picture.
    pictures.image(PictureId::Digit0);
    QFAIL("no error for an unreadable picture");
  } catch (const PrintError& error) {
    const QString message = QString::fromUtf8(error.what());
    QVERIFY2(message.contains(QStringLiteral("「minus」を読み込めません")), qPrintable(message));
  }
}

void TestPainterCanvas::picturesAreRenderedOnce() {
  // A cache over the same files at 120 pixels high; widths follow each picture's proportions.
  PictureCache pictures(pictures_->svgPrefix(), 120);
  const QImage& first = pictures.image(PictureId::Digit5);
  const qint64 key = first.cacheKey();
  QCOMPARE(first.height(), 120);
  // A 101 × 142 digit at height 120 is round(85.35) = 85 pixels wide.
  QCOMPARE(first.width(), qRound(120 * 101 / 142.0));
  // The 264 × 106 name picture is round(298.87) = 299 pixels wide.
  QCOMPARE(pictures.image(PictureId::Name).size(), QSize(qRound(120 * 264 / 106.0), 120));
  // The same cacheKey shows the second request returned the stored image rather than rendering it
  // again.
  QCOMPARE(pictures.image(PictureId::Digit5).cacheKey(), key);
}

// A GUI application is needed for fonts and painting.
QTEST_MAIN(TestPainterCanvas)
#include "test_painter_canvas.moc"
