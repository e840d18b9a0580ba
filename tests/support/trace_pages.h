// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>
#include <vector>

#include "canvas/recording.h"
#include "support/std_strings.h"

namespace tolvane::test {

// One operation as a comparable line: its trace line and the width its text was narrowed to.
inline QString opLine(const print::TraceOp& op) {
  QString line = qs(print::traceLine(op));
  if (op.maxWidth != 0) line += QStringLiteral(" narrowed to %1").arg(op.maxWidth);
  return line;
}

// The pages of a recording, each as the lines of its operations without the page markers.
inline std::vector<QStringList> tracePages(const std::vector<print::TraceOp>& ops) {
  std::vector<QStringList> pages;
  for (const print::TraceOp& op : ops) {
    if (op.type == print::TraceOp::Type::Page)
      pages.emplace_back();
    else if (op.type != print::TraceOp::Type::EndPage && !pages.empty())
      pages.back() << opLine(op);
  }
  return pages;
}

// Every operation of a recording, page markers included.
inline QStringList traceOps(const std::vector<print::TraceOp>& ops) {
  QStringList lines;
  for (const print::TraceOp& op : ops) lines << opLine(op);
  return lines;
}

}  // namespace tolvane::test
