// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

// A one-page A4 PDF that shows `text` (printable ASCII, one line of up to
// about 80 characters) in 12-point Helvetica, written out by hand with an
// exact cross-reference table, so that a test of a print path does not depend
// on our own PDF writer.
inline std::string minimalPdf(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    if (c == '(' || c == ')' || c == '\\') shown += '\\';
    shown += c;
  }
  const std::string content = "BT /F1 12 Tf 72 720 Td (" + shown + ") Tj ET\n";

  // The comment with bytes above 127 marks the file as binary for tools that guess.
  std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::vector<std::size_t> offsets;
  const auto addObject = [&](const std::string& body) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
  };
  addObject("<< /Type /Catalog /Pages 2 0 R >>");
  addObject("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  addObject(
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] "
      "/Resources << /Font << /F1 4 0 R >> >> /Contents 5 0 R >>");
  addObject("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  addObject("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream");

  const std::size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n";
  // Every entry is exactly 20 bytes, its end of line included.
  pdf += "0000000000 65535 f \n";
  for (const std::size_t offset : offsets) {
    char entry[21];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    pdf += entry;
  }
  pdf += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

}  // namespace test_support
