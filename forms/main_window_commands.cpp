// SPDX-License-Identifier: MIT
// The main window's own commands that no control calls: the banks rebuilt and
// shuffled, the work fractions worked, the current list printed, the page
// size taken and a glyph chosen. Their names are the window's; tests call them.
#include "application_info.h"
#include "core/addition_bank.h"
#include "core/base_fractions.h"
#include "core/common_den_bank.h"
#include "core/subtraction_bank.h"
#include "main_window.h"
#include "run/print_run.h"
#include "ui_main_window.h"

namespace tolvane::forms {

void MainWindow::Button1Click() { buildBaseFractions(banks_, runState_.random, ui_->spinedit1->value()); }

void MainWindow::Button2Click() {
  runState_.random.Randomize();  // before every reduction
  work_.work = reduce(work_.work);
}

void MainWindow::Button3Click() { work_.gcd = gcd(work_.work.num, work_.work.den); }

void MainWindow::Button4Click() {
  buildAdditionBank(banks_, runState_.random, ui_->SpinEdit2->value());
  Button12Click();
}

void MainWindow::Button5Click() {
  buildSubtractionBank(banks_, runState_.random, ui_->SpinEdit2->value());
  Button8Click();
}

void MainWindow::Button6Click() { work_.pair = toCommonDenominator(work_.pair.first, work_.pair.second); }

void MainWindow::Button7Click() {
  // The page's height and width, as their numbers' text, become the work fraction.
  const print::Printer& printer = printing_.pageSizePrinter();
  Edit1Change(QString::number(printer.PageHeight()));
  Edit2Change(QString::number(printer.PageWidth()));
}

void MainWindow::Button8Click() { shuffleSubtractionBank(banks_, runState_.random); }

void MainWindow::Button9Click() {
  runPrint(currentListTitle(), [this](RunState& state, print::Printer& printer, const print::SheetSettings& settings,
                                      const print::SheetProgress& progress) {
    return print::printSheets(state, glyphs_, settings, printer, {}, progress);
  });
}

void MainWindow::Button12Click() { shuffleAdditionBank(banks_, runState_.random); }
void MainWindow::Button40Click() { buildCommonDenBank(banks_, runState_.random); }

void MainWindow::print02Click(std::int32_t glyphDigit) { glyphs_.print02Click(glyphDigit); }

void MainWindow::Edit1Change(const QString& text) {
  bool ok = false;
  const int value = text.toInt(&ok);
  if (ok) work_.work.num = value;
}

void MainWindow::Edit2Change(const QString& text) {
  bool ok = false;
  const int value = text.toInt(&ok);
  if (ok) work_.work.den = value;
}

}  // namespace tolvane::forms
