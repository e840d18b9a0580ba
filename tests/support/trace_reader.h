// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>
#include <vector>

#include "canvas/font_names.h"
#include "canvas/recording.h"

// Reads a recorded sheet back into what a pupil sees: for each problem its
// number, the numbers drawn as pictures row by row, the sign, and the texts of
// its answer entry. Knows nothing of the layout arithmetic beyond the three
// lines of a problem being LineUnit (page height / 60) apart; layoutHeight is
// the page height the sheet was laid out for, when not the printer's.
namespace trace_reader {

enum class Row { Top, Middle, Bottom, Other };

struct DrawnNumber {
  Row row = Row::Other;
  int value = 0;
};

struct DrawnProblem {
  int number = 0;
  std::vector<DrawnNumber> numbers;  // in drawing order, the label excluded
  QString sign;
  QStringList answerLabels;
  QList<int> answerNumbers;  // digit-font texts in drawing order
};

struct DrawnPage {
  int height = 0;
  int width = 0;
  bool nameLine = false;
  std::vector<DrawnProblem> problems;
};

inline int digitOf(tolvane::print::PictureId id) {
  const int value = static_cast<int>(id);
  return value <= 9 ? value : -1;
}

inline std::vector<DrawnPage> readPages(const std::vector<tolvane::print::TraceOp>& ops, int layoutHeight = 0) {
  using tolvane::print::PictureId;
  using tolvane::print::TraceOp;
  std::vector<DrawnPage> pages;
  DrawnProblem* problem = nullptr;
  int y0 = 0, lineUnit = 0;
  bool inLabel = false;
  int lastRight = -1, lastTop = -1;
  for (const TraceOp& op : ops) {
    switch (op.type) {
      case TraceOp::Type::ReadingBegin:
      case TraceOp::Type::ReadingEnd:
        break;
      case TraceOp::Type::Page:
        pages.push_back({op.a, op.b, false, {}});
        lineUnit = (layoutHeight > 0 ? layoutHeight : op.a) / 60;
        problem = nullptr;
        break;
      case TraceOp::Type::EndPage:
        problem = nullptr;
        break;
      case TraceOp::Type::Picture: {
        DrawnPage& page = pages.back();
        if (op.picture == PictureId::Name) {
          page.nameLine = true;
          break;
        }
        if (op.picture == PictureId::OpenParen) {
          // The name line's brackets come right after the word 名前.
          if (problem == nullptr && page.problems.empty() && page.nameLine && op.b < lineUnit * 3) break;
          page.problems.emplace_back();
          problem = &page.problems.back();
          y0 = op.b;
          inLabel = true;
          lastRight = -1;
          break;
        }
        if (op.picture == PictureId::CloseParen) {
          inLabel = false;
          lastRight = -1;
          break;
        }
        if (problem == nullptr) break;
        const int digit = digitOf(op.picture);
        if (inLabel) {
          problem->number = problem->number * 10 + digit;
          break;
        }
        const Row row = op.b == y0                  ? Row::Top
                        : op.b == y0 + lineUnit     ? Row::Middle
                        : op.b == y0 + 2 * lineUnit ? Row::Bottom
                                                    : Row::Other;
        // A tens picture and its units picture touch.
        if (op.a == lastRight && op.b == lastTop && !problem->numbers.empty())
          problem->numbers.back().value = problem->numbers.back().value * 10 + digit;
        else
          problem->numbers.push_back({row, digit});
        lastRight = op.c;
        lastTop = op.b;
        break;
      }
      case TraceOp::Type::Text:
        if (problem == nullptr) break;
        if (op.font == tolvane::print::signFontName())
          problem->sign += QString::fromStdString(op.text);
        else if (op.font == tolvane::print::answerLabelFontName())
          problem->answerLabels << QString::fromStdString(op.text);
        else if (op.font == tolvane::print::digitFontName())
          problem->answerNumbers << std::stoi(op.text);
        break;
      case TraceOp::Type::Line:
      case TraceOp::Type::Rectangle:
        break;
    }
  }
  return pages;
}

}  // namespace trace_reader
