// SPDX-License-Identifier: MIT
#pragma once

#include <QRectF>
#include <QString>
#include <QXmlStreamReader>
#include <optional>
#include <vector>

#include "support/pdf_tools.h"

// The words of a PDF with their boxes, as `pdftotext -bbox` finds them.
namespace test_support {

struct PdfWord {
  int page = 0;  // from 1
  QString text;
  QRectF box;  // points, y downwards from the top of the page
};

// Every word of every page, in pdftotext's order; nothing when pdftotext fails
// or its output cannot be read.
inline std::optional<std::vector<PdfWord>> pdfWords(const QString& pdf) {
  const ToolResult listed = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"),
                                                                  QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
  if (!listed.ran) return std::nullopt;
  std::vector<PdfWord> words;
  int page = 0;
  QXmlStreamReader xml(listed.output);
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == QLatin1String("page")) {
      ++page;
    } else if (xml.name() == QLatin1String("word")) {
      const QXmlStreamAttributes a = xml.attributes();
      const auto number = [&a](const char* name) { return a.value(QLatin1String(name)).toDouble(); };
      const QRectF box(QPointF(number("xMin"), number("yMin")), QPointF(number("xMax"), number("yMax")));
      words.push_back({page, xml.readElementText(), box});
    }
  }
  if (xml.hasError()) return std::nullopt;
  return words;
}

// Whether two words stand side by side on one line: their heights overlap.
inline bool onOneLine(const PdfWord& a, const PdfWord& b) {
  return a.page == b.page && a.box.top() < b.box.bottom() && b.box.top() < a.box.bottom();
}

// The word that starts next to the right of `words[index]` on its line, or nothing.
inline std::optional<PdfWord> nextWordOnLine(const std::vector<PdfWord>& words, std::size_t index) {
  const PdfWord& word = words[index];
  std::optional<PdfWord> next;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const PdfWord& other = words[i];
    if (i == index || !onOneLine(word, other) || other.box.left() < word.box.left()) continue;
    if (!next || other.box.left() < next->box.left()) next = other;
  }
  return next;
}

}  // namespace test_support
