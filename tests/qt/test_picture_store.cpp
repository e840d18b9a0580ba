// SPDX-License-Identifier: MIT
#include <QImage>
#include <QtTest>

#include "qt/picture_cache.h"

using namespace tolvane::print;

// The application's own pictures, compiled into its resources, through the shared cache.
class TestPictureStore : public QObject {
  Q_OBJECT

 private slots:
  void everyPictureLoads_data();
  void everyPictureLoads();
};

// Each picture's expected width-to-height ratio: the name picture 264:106, both parentheses
// 35:113, the others 101:142.
void TestPictureStore::everyPictureLoads_data() {
  QTest::addColumn<int>("picture");
  QTest::addColumn<QSize>("proportions");
  for (int i = 0; i < kPictureCount; ++i) {
    const auto id = static_cast<PictureId>(i);
    const QSize proportions = id == PictureId::Name                                       ? QSize(264, 106)
                              : id == PictureId::OpenParen || id == PictureId::CloseParen ? QSize(35, 113)
                                                                                          : QSize(101, 142);
    // Rows are named after the picture so a failure names the file.
    QTest::newRow(pictureName(id).data()) << i << proportions;
  }
}

void TestPictureStore::everyPictureLoads() {
  QFETCH(int, picture);
  QFETCH(QSize, proportions);
  // The shared cache draws on the pictures compiled into the application.
  PictureCache& pictures = PictureCache::shared();
  const QImage& image = pictures.image(static_cast<PictureId>(picture));
  QCOMPARE(image.height(), PictureCache::kDefaultPixelHeight);
  const int expectedWidth = qRound(double(image.height()) * proportions.width() / proportions.height());
  // One pixel of slack allows for rounding the scaled width.
  QVERIFY2(qAbs(image.width() - expectedWidth) <= 1, qPrintable(QString::number(image.width())));

  // Dark strokes on a white ground.
  int dark = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
  // Between 1% and half of the pixels dark: real strokes, not an empty or solid picture.
  QVERIFY(dark > image.width() * image.height() / 100);
  QVERIFY(dark < image.width() * image.height() / 2);
  // White corners show the picture is drawn onto white, not onto a transparent or black ground.
  QCOMPARE(qGray(image.pixel(0, 0)), 255);
  QCOMPARE(qGray(image.pixel(image.width() - 1, image.height() - 1)), 255);
}

QTEST_MAIN(TestPictureStore)
#include "test_picture_store.moc"
