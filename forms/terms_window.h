#pragma once

#include <QWidget>

namespace tolvane::forms {

// Form3: the conditions of use. Follows the main window, left-aligned above
// it, but nothing shows it.
class TermsWindow final : public QWidget {
  Q_OBJECT

 public:
  explicit TermsWindow(QWidget* parent = nullptr);

  void Button1Click() { hide(); }
};

}  // namespace tolvane::forms
