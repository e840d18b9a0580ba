// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <memory>

class QProgressDialog;
class QWidget;

namespace tolvane::forms {

// The progress of a run in the window: 「12 / 100 枚」 with a 中止 button, shown
// once the run looks like taking longer than half a second. While it runs,
// the window keeps painting; input other than to the progress goes nowhere,
// the window being disabled for the run.
class RunProgress {
 public:
  RunProgress(QWidget& window, int sheets);
  ~RunProgress();
  RunProgress(const RunProgress&) = delete;
  RunProgress& operator=(const RunProgress&) = delete;

  // For print::SheetProgress: false once the user has pressed 中止.
  bool sheetDone(int done, int total);

  static QString progressText(int done, int total);

 private:
  std::unique_ptr<QProgressDialog> dialog_;
};

}  // namespace tolvane::forms
