// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class QLabel;

namespace tolvane::forms {

// Form3: the conditions of use, and under them the program's 情報: its version,
// the licences of the fonts and libraries it uses and where the teacher's
// choices are kept. Follows the main window, left-aligned above it; the
// main window's 情報 button shows it (Button42Click).
class TermsWindow final : public QWidget {
  Q_OBJECT

 public:
  explicit TermsWindow(QWidget* parent = nullptr);

  // Names the settings file in the 情報 text; empty when nothing is kept.
  void setSettingsFile(const QString& file);
  QString aboutText() const;

  void Button1Click() { hide(); }

 private:
  QLabel* about_;
};

}  // namespace tolvane::forms
