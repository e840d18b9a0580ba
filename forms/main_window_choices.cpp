// SPDX-License-Identifier: MIT
#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QScopedValueRollback>
#include <array>

#include "core/categories.h"
#include "hint_window.h"
#include "main_window.h"
#include "number_entry.h"
#include "setting_controls.h"
#include "table_text.h"
#include "ui_main_window.h"
#include "window_look.h"

// The main window's side of the teacher's choices: what it keeps between starts,
// 設定を初期値に戻す, the line confirming each run and the frames' headings.
namespace tolvane::forms {

void MainWindow::answerKeyToggled(bool checked) {
  // With the key on its own page the sheet never has answers: 答え has nothing to decide.
  ui_->CheckBox1->setEnabled(!checked);
  ui_->Label5->setEnabled(!checked);
  const QString why = checked ? QStringLiteral("「解答を別紙に」を選んでいる間は、答えは別紙の解答にだけ印刷します。")
                              : tableText(kAnswersSetting.explanation);
  ui_->CheckBox1->setToolTip(why);
  ui_->Label5->setToolTip(why);
}

void MainWindow::rememberControls() {
  if (restoring_) return;
  withdrawUndo();
  if (remembered_) remembered_->saveControls(*ui_);
}

void MainWindow::withdrawUndo() {
  beforeReset_.reset();
  ui_->UndoResetButton->setVisible(false);
}

void MainWindow::rememberSetting(const Setting& setting) {
  if (restoring_) return;
  // A change of its own takes the place of 設定を初期値に戻す as the last one: 元に戻す is no longer offered.
  withdrawUndo();
  if (remembered_) remembered_->saveSetting(*ui_, setting);
}

void MainWindow::refuseEntry(const Setting& setting) {
  showReport({tableText(rangeMessage(setting)), {}});
  refused_ = &setting;
}

void MainWindow::entryChecked(const Setting& setting, bool valid) {
  for (const NumberControls& number : numberControls(*ui_)) {
    if (number.setting == &setting)
      number.spin->setAccessibleDescription(valid ? QString() : tableText(rangeMessage(setting)));
  }
  // Mended: the range message goes, and the line is empty until the next run.
  if (valid && refused_ == &setting) showReport({});
}

bool MainWindow::entriesMended() {
  for (const NumberControls& number : numberControls(*ui_)) {
    // A valid entry still in its field is taken as it stands.
    if (number.spin->entryValid()) {
      number.spin->interpretText();
      continue;
    }
    refuseEntry(*number.setting);
    number.spin->setFocus(Qt::OtherFocusReason);
    number.spin->selectAll();
    return false;
  }
  return true;
}

void MainWindow::restoreRemembered() {
  bool printerBack = false;
  if (remembered_) {
    const QScopedValueRollback restoring(restoring_, true);
    remembered_->restoreControls(*ui_);
    if (const QString folder = remembered_->pdfFolder(); !folder.isEmpty()) printing_.setPdfFolder(folder);
    if (const std::optional<RememberedPrinter> printer = remembered_->printer())
      printerBack = printing_.restorePrinter(*printer);
  }
  // The hint is read once a printer was chosen; a queue that went away asks for the set-up again.
  const bool hintNeeded = !(remembered_ && remembered_->hintRead() && printerBack);
  if (form2_ != nullptr && !hintNeeded) form2_->dismiss();
}

void MainWindow::resetSettings() {
  const ControlValues before = controlValues(*ui_);
  {
    const QScopedValueRollback restoring(restoring_, true);
    applySettingsTable(*ui_);
    RadioGroup1Click(kPerSheetSetting.defaultValue);
  }
  rememberControls();
  showReport({QStringLiteral("設定を初期値に戻しました"), {}});
  beforeReset_ = before;
  ui_->UndoResetButton->setVisible(true);
}

void MainWindow::undoReset() {
  if (!beforeReset_) return;
  {
    const QScopedValueRollback restoring(restoring_, true);
    setControlValues(*ui_, *beforeReset_);
  }
  rememberControls();
  showReport({QStringLiteral("設定を元に戻しました"), {}});
}

QString MainWindow::statusText() const { return ui_->StatusLine->isVisible() ? ui_->StatusLine->text() : QString(); }

QString MainWindow::settingsFile() const { return remembered_ ? remembered_->fileName() : QString(); }

void MainWindow::showReport(const RunReport& report) {
  refused_ = nullptr;
  reportFolder_ = report.folder;
  QLabel& line = *ui_->StatusLine;
  line.setText(report.text);
  // The largest font, up to the layout's, in which the wrapped line fits its room.
  const int room = line.height();
  for (int height = units().controlFontHeight; height > 1; --height) {
    setCellFontHeight(line, height);
    if (line.heightForWidth(line.width()) <= room) break;
  }
  line.setVisible(!report.text.isEmpty());
  ui_->OpenFolderButton->setVisible(!report.folder.isEmpty());
  withdrawUndo();
  // Once a run has printed the hint has done its work, and it would hide this line.
  if (form2_ != nullptr && !report.text.isEmpty()) form2_->hide();
}

void MainWindow::paintFrameHeadings(QPainter& painter, const LayoutUnits& layout) {
  const std::array<FrameRect, 4> frames = groupFrames(layout);
  constexpr std::array<CategoryFrame, 4> kHeadings{CategoryFrame::Totals, CategoryFrame::DifferentDen,
                                                   CategoryFrame::SameDen, CategoryFrame::CommonDen};
  painter.setFont(cellHeightFont(proportionalGothic(), frameHeadingHeight(layout)));
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const QString heading = tableText(frameHeading(kHeadings[i]));
    const FrameHeading place = frameHeadingPlace(frames[i], layout, painter.fontMetrics().horizontalAdvance(heading));
    // The heading interrupts the frame's top line, as a group box's title does.
    painter.fillRect(QRect(place.left, place.top, place.width, place.height), QColor(kNavy));
    painter.setPen(QColor(kWhite));
    painter.drawText(QRect(place.left, place.top, place.width, place.height), Qt::AlignCenter, heading);
  }
}

}  // namespace tolvane::forms
