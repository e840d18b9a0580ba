// SPDX-License-Identifier: MIT
#pragma once

#include <QButtonGroup>
#include <QMargins>
#include <QPoint>
#include <QSize>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>

#include "control_values.h"
#include "core/fraction.h"
#include "core/problem_banks.h"
#include "core/run_state.h"
#include "core/settings_table.h"
#include "main_window_layout.h"
#include "print_controller.h"
#include "sheet/glyph_selector.h"
#include "sheet/sheet_settings.h"

class QPainter;

namespace Ui {
class MainWindow;
}

namespace tolvane::forms {

class HintWindow;
class TermsWindow;

// The fractions the window's own work commands read and write; no run reads them.
struct WorkFractions {
  // Edit1Change sets its numerator and Edit2Change its denominator; Button2Click reduces it.
  Fraction work;
  // Button3Click: the gcd of the work fraction's numerator and denominator.
  std::int32_t gcd = 0;
  // Button6Click brings the two to their common denominator.
  FractionPair pair;
};

// Form1: the main window. Starts as a small borderless start-up window; the
// first tick of Timer1 lays it out for the screen, builds the problem banks
// and reveals the settings and the 28 category buttons.
class MainWindow final : public QWidget {
  Q_OBJECT

 public:
  struct Options : PrintHooks {
    // The screen size the layout is made for; the primary screen's when empty.
    std::optional<QSize> screenSize;
    // Whether Timer1 runs, from the first paint of the start-up window on;
    // tests can drive Timer1Timer themselves.
    bool startTimer = true;
    // The file the teacher's choices are kept in from one start to the next;
    // empty keeps nothing. The program gives defaultSettingsFile().
    QString settingsFile;
  };

  MainWindow();
  explicit MainWindow(Options options);
  ~MainWindow() override;

  // The other windows the main window places and shows; either may be null.
  void attachSideWindows(HintWindow* form2, TermsWindow* form3);

  // The banks the first tick builds; only the procedures below change them after that.
  ProblemBanks& banks() { return banks_; }
  const ProblemBanks& banks() const { return banks_; }
  // What the window's runs carry from one to the next.
  RunState& runState() { return runState_; }
  const RunState& runState() const { return runState_; }
  print::GlyphSelector& glyphs() { return glyphs_; }
  WorkFractions& work() { return work_; }
  // The settings as the controls hold them now; the grid is the last choice clicked.
  print::SheetSettings currentSettings() const;
  // Timer1's ticks so far.
  std::int32_t timerTicks() const { return TimerTicks; }
  // The layout units the window was laid out with; the screen's until then.
  LayoutUnits units() const;
  // The layout units of the screen as it is now, which painting uses.
  LayoutUnits screenUnits() const;
  bool isPrepared() const { return prepared_; }
  // True once the printer set-up dialog was accepted.
  bool printerChosen() const { return printing_.printerChosen(); }
  // The application's printer; null when a printer was injected.
  print::QtPrinter* applicationPrinter() { return printing_.applicationPrinter(); }
  QTimer& timer() { return Timer1; }
  // The 28 category buttons, each by its category's number (10–38); a click prints that category.
  QButtonGroup& categoryButtons() { return categoryButtons_; }
  // The outer size the window is given once it has its frame.
  OuterSize readyOuterSize() const { return mainWindowOuterSize(units()); }

  // Timer, preparation and reveal.
  void Timer1Timer();
  void Button39Click();
  void Button41Click();

  // The window's own commands that no control calls (main_window_commands.cpp):
  // the banks and their shuffles, the work fractions, the current list
  // printed (Button9Click), the page size taken and the glyph choice.
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();
  void Button6Click();
  void Button7Click();
  void Button8Click();
  void Button9Click();
  void Button12Click();
  void Button40Click();
  void print02Click(std::int32_t glyphDigit);
  void Edit1Change(const QString& text);
  void Edit2Change(const QString& text);

  // 情報: the terms window shown.
  void Button42Click();

  // Settings and the printer.
  void RadioGroup1Click(int index);
  void BitBtn1Click();
  // 設定を初期値に戻す: the settings and print options as at the very first start,
  // with 元に戻す offered until the next change or run.
  void resetSettings();
  // 元に戻す: every setting and print option as it was before 設定を初期値に戻す.
  void undoReset();
  // The line under the printer set-up button, empty until a run has printed.
  QString statusText() const;
  // Where the teacher's choices are kept; empty when nothing is kept.
  QString settingsFile() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // Notes a move of the ready window by the user, after which it is never placed again.
  void moveEvent(QMoveEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void startTimer1();
  void bindControls();
  void bindCategoryButtons();
  void applyLayout(const LayoutUnits& layout);
  void showWithFrame();
  void fitOuterSize();
  // Where the ready window's frame goes: centred on the screen.
  QPoint readyPosition() const;
  void placeTermsWindow();
  void FormPaint();
  void paintFrameHeadings(QPainter& painter, const LayoutUnits& layout);
  void printCategoryOf(int button);
  // Prints with the settings as the controls hold them now, shown first with 印刷前にプレビュー.
  void runPrint(const QString& title, const SettingsPrintCall& print);
  void showReport(const RunReport& report);
  // Puts back the choices kept from the last start, after the banks are built.
  void restoreRemembered();
  // Keeps every setting, or only the one changed.
  void rememberControls();
  void rememberSetting(const Setting& setting);
  // A number's entry that is not valid: its range message on the status line.
  void refuseEntry(const Setting& setting);
  void entryChecked(const Setting& setting, bool valid);
  // True when every number's entry is valid; else says why the first is not and puts the focus there.
  bool entriesMended();
  void withdrawUndo();
  void answerKeyToggled(bool checked);
  QPoint screenOrigin() const;

  std::unique_ptr<Ui::MainWindow> ui_;
  Options options_;
  ProblemBanks banks_;
  RunState runState_;
  WorkFractions work_;
  print::GlyphSelector glyphs_;
  PrintController printing_;
  QTimer Timer1;
  std::int32_t TimerTicks = 0;
  // The １枚あたり choice last clicked; the default grid until then.
  print::SheetGrid perSheetGrid_ = print::kDefaultGrid;
  QButtonGroup RadioGroup1{this};
  QButtonGroup RadioGroup3{this};
  QButtonGroup categoryButtons_{this};
  HintWindow* form2_ = nullptr;
  TermsWindow* form3_ = nullptr;
  std::unique_ptr<RememberedSettings> remembered_;
  bool restoring_ = false;                    // while remembered values are put back
  std::optional<ControlValues> beforeReset_;  // what 元に戻す puts back
  QString reportFolder_;                      // the folder of the PDF file the status line names
  const Setting* refused_ = nullptr;          // the number whose range message the status line shows
  std::optional<LayoutUnits> preparedUnits_;
  bool prepared_ = false;
  bool placingItself_ = false;  // while the window moves or sizes itself
  bool movedByUser_ = false;
  QMargins frameSeen_;                // the window manager's frame, as last seen
  std::optional<QPoint> hintOffset_;  // where the hint stands from the main window's corner, once shown
};

}  // namespace tolvane::forms
