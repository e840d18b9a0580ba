// SPDX-License-Identifier: MIT
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "core/categories.h"
#include "support/pdf_words.h"

using test_support::PdfWord;

namespace {

// Six decimals of a point, as pdftotext writes them.
constexpr double kPrinted = 1e-5;

QString wordText(const PdfWord& word) {
  return QStringLiteral("「%1」 page %2 [%3..%4 × %5..%6]")
      .arg(word.text)
      .arg(word.page)
      .arg(word.box.left())
      .arg(word.box.right())
      .arg(word.box.top())
      .arg(word.box.bottom());
}

}  // namespace

// The real program's PDF of 30 problems with their answers, for every
// category: each problem and each answer reads as one word that starts with its
// label (k) (the tagged span's text), the answer's ends before the next word on
// its line starts, and no two words overlap.
class SheetPdfWordsTest : public QObject {
  Q_OBJECT

 private slots:
  void labelsStandClear_data() {
    QTest::addColumn<int>("category");
    for (const tolvane::CategoryInfo& c : tolvane::categories())
      QTest::newRow(QByteArray::number(c.button)) << c.button;
  }
  void labelsStandClear() {
    QFETCH(int, category);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    QProcess run;
    run.start(QStringLiteral(TOLVANE_BINARY),
              {QStringLiteral("--category"), QString::number(category), QStringLiteral("--per-sheet"),
               QStringLiteral("30"), QStringLiteral("--max-whole"), QStringLiteral("50"), QStringLiteral("--seed"),
               QStringLiteral("5"), QStringLiteral("--pdf"), pdf});
    QVERIFY(run.waitForFinished(120000));
    QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, run.readAllStandardError().constData());

    const auto read = test_support::pdfWords(pdf);
    QVERIFY(read.has_value());
    const std::vector<PdfWord>& words = *read;

    for (int k = 1; k <= 30; ++k) {
      const QString label = QStringLiteral("(%1) ").arg(k);
      std::vector<std::size_t> found;
      for (std::size_t i = 0; i < words.size(); ++i)
        if (words[i].text.startsWith(label)) found.push_back(i);
      // The problem, then its answer in the strip below.
      QVERIFY2(found.size() == 2, qPrintable(QStringLiteral("%1is %2 words").arg(label).arg(found.size())));
      const std::size_t answer = words[found[0]].box.top() > words[found[1]].box.top() ? found[0] : found[1];
      const auto next = test_support::nextWordOnLine(words, answer);
      if (k % 10 == 0) continue;  // the last of a row of the strip
      QVERIFY2(next.has_value(), qPrintable(label));
      QVERIFY2(words[answer].box.right() <= next->box.left() + kPrinted,
               qPrintable(wordText(words[answer]) + QStringLiteral(" runs into ") + wordText(*next)));
    }

    for (std::size_t i = 0; i < words.size(); ++i) {
      for (std::size_t j = i + 1; j < words.size(); ++j) {
        if (words[i].page != words[j].page) continue;
        const QRectF overlap = words[i].box.intersected(words[j].box);
        QVERIFY2(overlap.width() <= kPrinted || overlap.height() <= kPrinted,
                 qPrintable(wordText(words[i]) + QStringLiteral(" overlaps ") + wordText(words[j])));
      }
    }
  }
};

QTEST_GUILESS_MAIN(SheetPdfWordsTest)
#include "test_sheet_pdf_words.moc"
