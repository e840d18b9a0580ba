// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>
#include <array>

#include "main_window_layout.h"

class QLabel;

namespace tolvane::forms {

// Form2: the navy window without a frame that asks the user to set up the
// printer first. Shown once after start-up, hidden for good by the printer
// set-up button.
class HintWindow final : public QWidget {
  Q_OBJECT

 public:
  explicit HintWindow(QWidget* parent = nullptr);

  // Places and sizes the window and its lines for the laid-out main window.
  void applyPlacement(const HintWindowPlacement& placement);
  // Shows the window over the main window; does nothing once dismissed.
  void showOverMainWindow();
  // Hides the window for the rest of the run.
  void dismiss();
  bool isDismissed() const { return dismissed_; }

  QLabel* line(int index) const { return lines_.at(static_cast<std::size_t>(index)); }

  void FormCreate() {}

 private:
  std::array<QLabel*, kHintLineCount> lines_{};
  bool dismissed_ = false;
};

}  // namespace tolvane::forms
