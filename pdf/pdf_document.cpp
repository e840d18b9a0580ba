#include "pdf/pdf_document.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "canvas/text_encoding.h"
#include "pdf/deflate.h"

namespace tolvane::print {

namespace pdf {

void appendInt(std::string& out, std::int64_t value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

void appendReal(std::string& out, double value) {
  // Four decimals in fixed point: PDF readers take no exponents.
  const std::int64_t scaled = std::llround(value * 10000.0);
  std::int64_t whole = scaled / 10000;
  std::int64_t fraction = scaled % 10000;
  if (scaled < 0) {
    out.push_back('-');
    whole = -whole;
    fraction = -fraction;
  }
  appendInt(out, whole);
  if (fraction == 0) return;
  char digits[5] = {'0', '0', '0', '0', '\0'};
  for (int i = 3; i >= 0; --i) {
    digits[i] = static_cast<char>('0' + fraction % 10);
    fraction /= 10;
  }
  int length = 4;
  while (digits[length - 1] == '0') --length;
  out.push_back('.');
  out.append(digits, static_cast<std::size_t>(length));
}

void appendReference(std::string& out, int id) {
  appendInt(out, id);
  out += " 0 R";
}

void appendNamedReference(std::string& out, std::string_view name, int number, int id) {
  out += " /";
  out += name;
  appendInt(out, number);
  out += ' ';
  appendReference(out, id);
}

namespace {
constexpr char kHexDigits[] = "0123456789ABCDEF";
}  // namespace

void appendHex16(std::string& out, std::uint16_t value) {
  for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHexDigits[(value >> shift) & 0xF]);
}

void appendHex(std::string& out, std::string_view bytes) {
  out.push_back('<');
  for (const char byte : bytes) {
    const auto value = static_cast<unsigned char>(byte);
    out.push_back(kHexDigits[value >> 4]);
    out.push_back(kHexDigits[value & 0xF]);
  }
  out.push_back('>');
}

void appendTextString(std::string& out, std::string_view utf8) {
  out += "<FEFF";
  for (const char16_t unit : toUtf16(utf8)) appendHex16(out, unit);
  out.push_back('>');
}

}  // namespace pdf

PdfDocument::PdfDocument() : PdfDocument(Sink()) {}

PdfDocument::PdfDocument(Sink sink) : sink_(std::move(sink)) {
  // The second line's bytes above 127 tell transfer programs that the file is binary.
  out_ = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
}

void PdfDocument::passOn() {
  constexpr std::size_t kPieceSize = 64 * 1024;
  if (!sink_ || out_.size() < kPieceSize) return;
  sink_(out_);
  passedOn_ += out_.size();
  out_.clear();
}

int PdfDocument::reserveObject() {
  offsets_.push_back(0);
  return static_cast<int>(offsets_.size());
}

void PdfDocument::beginObject(int id) {
  if (id < 1 || id > static_cast<int>(offsets_.size()) || offsets_[std::size_t(id - 1)] != 0)
    throw std::logic_error("PDF object number not reserved or written twice");
  offsets_[std::size_t(id - 1)] = offset();
  pdf::appendInt(out_, id);
  out_ += " 0 obj\n";
}

void PdfDocument::addObject(int id, std::string_view body) {
  beginObject(id);
  out_ += body;
  out_ += "\nendobj\n";
  passOn();
}

void PdfDocument::addStream(int id, std::string_view dictionaryEntries, std::string_view data, bool compress) {
  if (compress)
    addDeflatedStream(id, dictionaryEntries, deflateZlib(data));
  else
    writeStream(id, dictionaryEntries, {}, data);
}

void PdfDocument::addDeflatedStream(int id, std::string_view dictionaryEntries, std::string_view deflated) {
  writeStream(id, dictionaryEntries, " /Filter /FlateDecode", deflated);
}

void PdfDocument::writeStream(int id, std::string_view dictionaryEntries, std::string_view filter,
                              std::string_view data) {
  beginObject(id);
  out_ += "<<";
  out_ += dictionaryEntries;
  out_ += filter;
  out_ += " /Length ";
  pdf::appendInt(out_, static_cast<std::int64_t>(data.size()));
  out_ += ">>\nstream\n";
  out_ += data;
  out_ += "\nendstream\nendobj\n";
  passOn();
}

std::string PdfDocument::finish(int catalogId, int infoId) {
  for (const std::uint64_t offset : offsets_)
    if (offset == 0) throw std::logic_error("PDF object reserved but never written");
  const std::uint64_t xref = offset();
  out_ += "xref\n0 ";
  pdf::appendInt(out_, static_cast<std::int64_t>(offsets_.size() + 1));
  // Every entry is exactly 20 bytes, end of line included.
  out_ += "\n0000000000 65535 f \n";
  for (const std::uint64_t offset : offsets_) {
    char entry[21];
    std::uint64_t value = offset;
    for (int i = 9; i >= 0; --i) {
      entry[i] = static_cast<char>('0' + value % 10);
      value /= 10;
    }
    std::string_view tail = " 00000 n \n";
    tail.copy(entry + 10, tail.size());
    out_.append(entry, 20);
  }
  out_ += "trailer\n<< /Size ";
  pdf::appendInt(out_, static_cast<std::int64_t>(offsets_.size() + 1));
  out_ += " /Root ";
  pdf::appendReference(out_, catalogId);
  out_ += " /Info ";
  pdf::appendReference(out_, infoId);
  out_ += " >>\nstartxref\n";
  pdf::appendInt(out_, static_cast<std::int64_t>(xref));
  out_ += "\n%%EOF\n";
  return std::move(out_);
}

}  // namespace tolvane::print
