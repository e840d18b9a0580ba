#pragma once

#include <QString>

#include "surface.h"

namespace tolvane::print {

// Ends a printer's run on every way out: finished when the sheets are all
// done, discarded when printing stopped part-way.
class RunScope {
 public:
  RunScope(Printer& printer, const QString& title) : printer_(printer) { printer_.beginRun(title); }
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;
  ~RunScope() {
    if (!finished_) printer_.abortRun();
  }
  void finish() {
    finished_ = true;
    printer_.endRun();
  }

 private:
  Printer& printer_;
  bool finished_ = false;
};

}  // namespace tolvane::print
