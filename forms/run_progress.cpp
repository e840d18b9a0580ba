// SPDX-License-Identifier: MIT
#include "run_progress.h"

#include <QProgressDialog>
#include <QWidget>
#include <QWindow>

#include "application_info.h"

namespace tolvane::forms {

namespace {

// How long a run may take before its progress shows, in milliseconds.
constexpr int kShowAfterMs = 500;

}  // namespace

RunProgress::RunProgress(QWidget& window, int sheets)
    // Without a parent: the window is disabled for the run, and a child window
    // would be disabled with it. It stays over the window as its transient.
    : dialog_(std::make_unique<QProgressDialog>(progressText(0, sheets), QStringLiteral("中止"), 0, sheets)) {
  dialog_->setObjectName(QStringLiteral("RunProgress"));
  dialog_->setWindowTitle(applicationTitle());
  dialog_->setAccessibleName(QStringLiteral("印刷の進み具合"));
  dialog_->setWindowModality(Qt::ApplicationModal);
  dialog_->setAutoClose(false);
  dialog_->setAutoReset(false);
  dialog_->setMinimumDuration(kShowAfterMs);
  dialog_->winId();
  if (QWindow* handle = dialog_->windowHandle(); handle != nullptr && window.windowHandle() != nullptr)
    handle->setTransientParent(window.windowHandle());
  dialog_->setValue(0);
}

RunProgress::~RunProgress() = default;

QString RunProgress::progressText(int done, int total) { return QStringLiteral("%1 / %2 枚").arg(done).arg(total); }

bool RunProgress::sheetDone(int done, int total) {
  dialog_->setLabelText(progressText(done, total));
  // Also handles the events due meanwhile: repaints, and a click on 中止.
  dialog_->setValue(done);
  return !dialog_->wasCanceled();
}

}  // namespace tolvane::forms
