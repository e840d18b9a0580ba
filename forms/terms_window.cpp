// SPDX-License-Identifier: MIT
#include "terms_window.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <array>

#include "core/version.h"
#include "window_look.h"

namespace tolvane::forms {

namespace {

// One fixed line of the conditions: its text in UTF-16 for QString::fromUtf16, the label's
// top-left corner in window pixels, and its colour.
struct TermsLine {
  const char16_t* text;
  int left;
  int top;
  QRgb colour;
};

// Two columns of rows 16 pixels apart from y 4: five black conditions at x 8, four blue credits at
// x 300. Their order gives the labels' names Label1 to Label9.
constexpr std::array<TermsLine, 9> kLines{{
    {u"このソフトは MIT ライセンスのプログラムです。", 8, 4, kBlack},
    {u"だれでも無料で使い、複製し、配ることができます。", 8, 20, kBlack},
    {u"プログラムを改変して公開してもかまいません。", 8, 36, kBlack},
    {u"そのときは著作権表示と条件を添えてください。", 8, 52, kBlack},
    {u"使用によって生じた損害の責任は負いかねます。", 8, 68, kBlack},
    {u"著作権者: Tolvane 開発チーム", 300, 4, kBlue},
    {u"開発ツール: C++20, Qt 6, CMake", 300, 20, kBlue},
    {u"ソースコードは Tolvane のリポジトリで", 300, 36, kBlue},
    {u"公開しています", 300, 52, kBlue},
}};

// The 情報 text begins under the conditions and the ok button.
constexpr int kAboutTop = 96;
constexpr int kAboutLeft = 8;
// The window's width less kAboutLeft on both sides: 559 − 2 × 8 = 543.
constexpr int kAboutWidth = 543;
constexpr int kWindowWidth = 559;

// Three lines of the 情報 text, placed between the version line and the settings line.
constexpr std::u16string_view kLicences =
    u"このソフト: MIT ライセンス（全文は /usr/share/doc/tolvane/copyright）\n"
    u"使っているフォント: BIZ UDゴシック、BIZ UD明朝（SIL Open Font License 1.1）\n"
    u"使っているライブラリ: Qt 6（LGPL 3）、HarfBuzz（MIT ライセンス）、libdeflate（MIT ライセンス）、"
    u"fontconfig（MIT 形式のライセンス）、libcups（Apache License 2.0）";

// kVersion is taken as UTF-8 and placed after the program's name.
QString versionLine() {
  return QStringLiteral("Tolvane 版 %1").arg(QString::fromUtf8(kVersion.data(), qsizetype(kVersion.size())));
}

}  // namespace

// With CustomizeWindowHint and WindowTitleHint alone, the title bar shows the title without the
// usual buttons, so the ok button is what hides the window.
TermsWindow::TermsWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), about_(new QLabel(this)) {
  setObjectName(QStringLiteral("Form3"));
  setWindowTitle(QStringLiteral("このソフトの利用条件"));
  // The height of 90 lasts only until setSettingsFile, at the end of the constructor, sizes the
  // window to its text.
  setGeometry(194, 119, kWindowWidth, 90);
  setFont(characterHeightFont(proportionalGothic(), 12));
  for (std::size_t i = 0; i < kLines.size(); ++i) {
    const TermsLine& line = kLines[i];
    auto* label = new QLabel(QString::fromUtf16(line.text), this);
    label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
    setTextColour(*label, line.colour);
    label->move(line.left, line.top);
    label->adjustSize();
  }
  auto* ok = new QPushButton(QStringLiteral("ok"), this);
  ok->setObjectName(QStringLiteral("Button1"));
  // The button's rows 72 to 88 end above kAboutTop, so the 情報 text never covers it.
  ok->setGeometry(472, 72, 75, 17);
  connect(ok, &QPushButton::clicked, this, &TermsWindow::Button1Click);

  about_->setObjectName(QStringLiteral("About"));
  about_->setWordWrap(true);
  about_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  setTextColour(*about_, kBlack);
  // Fills the 情報 text and sizes the window before any settings file is known; the empty name gives
  // the sentence that nothing is kept.
  setSettingsFile({});
}

// Builds the whole text anew on each call, so a later call replaces the earlier file's line.
void TermsWindow::setSettingsFile(const QString& file) {
  const QString where = file.isEmpty() ? QStringLiteral("設定は保存していません。")
                                       : QStringLiteral("設定の保存場所: %1").arg(QDir::toNativeSeparators(file));
  about_->setText(versionLine() + QLatin1Char('\n') + QString::fromUtf16(kLicences.data(), kLicences.size()) +
                  QLatin1Char('\n') + where);
  // heightForWidth gives the height of the wrapped text at 543 pixels.
  about_->setGeometry(kAboutLeft, kAboutTop, kAboutWidth, about_->heightForWidth(kAboutWidth));
  // bottom() is top + height − 1, so the + 1 gives the label's lower edge, and kAboutLeft below it
  // matches the side margins: a label 100 high gives 96 + 100 + 8 = 204.
  resize(kWindowWidth, about_->geometry().bottom() + 1 + kAboutLeft);
}

// Returns the text the label currently shows.
QString TermsWindow::aboutText() const { return about_->text(); }

}  // namespace tolvane::forms
