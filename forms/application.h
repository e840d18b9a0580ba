// SPDX-License-Identifier: MIT
#pragma once

#include "hint_window.h"
#include "main_window.h"
#include "picture_store.h"
#include "terms_window.h"

namespace tolvane::forms {

// The four windows of the application, created in order and all hidden:
// Form1 the main window, Form2 the hint, Form3 the terms, Form4 the pictures.
struct ApplicationWindows {
  explicit ApplicationWindows(MainWindow::Options options = {});

  MainWindow form1;
  HintWindow form2;
  TermsWindow form3;
  PictureStore form4;
};

// Creates the four windows in order, shows the start-up window and runs the
// event loop until the main window is closed. Needs a QApplication.
int runApplication();

}  // namespace tolvane::forms
