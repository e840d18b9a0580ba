// SPDX-License-Identifier: MIT
#include "pdf/pdf_document.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "canvas/text_encoding.h"
#include "pdf/deflate.h"

namespace tolvane::print {

namespace pdf {

// Writes decimal digits through to_chars, which uses no locale separators and no exponent; 24
// bytes hold any int64 with its sign, which takes at most 20 characters.
void appendInt(std::string& out, std::int64_t value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // The (pointer, length) overload: the pair-of-iterators one goes through a general replace.
  out.append(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

// Rounds to `decimals` places and drops trailing zeros: 1.25 with 4 decimals gives scaled 12500,
// whole 1, fraction 2500, digits "2500" cut to "25", so "1.25". `decimals` must stay within the
// 18-byte digit buffer.
void appendReal(std::string& out, double value, int decimals) {
  // Fixed point: PDF readers take no exponents.
  std::int64_t unit = 1;
  for (int i = 0; i < decimals; ++i) unit *= 10;
  const std::int64_t scaled = std::llround(value * double(unit));
  std::int64_t whole = scaled / unit;
  std::int64_t fraction = scaled % unit;
  // The sign is written apart because integer division truncates toward zero: -0.5 gives whole 0
  // and fraction -5000, and only this branch keeps the minus, giving "-0.5".
  if (scaled < 0) {
    out.push_back('-');
    whole = -whole;
    fraction = -fraction;
  }
  appendInt(out, whole);
  // A whole number gets no point. A nonzero fraction has a nonzero digit, so the trimming below
  // stops with at least one digit.
  if (fraction == 0) return;
  char digits[18];
  for (int i = decimals - 1; i >= 0; --i) {
    digits[i] = static_cast<char>('0' + fraction % 10);
    fraction /= 10;
  }
  int length = decimals;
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
// Upper-case digits, shared by the two hex writers below.
constexpr char kHexDigits[] = "0123456789ABCDEF";
}  // namespace

// Four hex digits, most significant first: 0x0A3F gives "0A3F".
void appendHex16(std::string& out, std::uint16_t value) {
  for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHexDigits[(value >> shift) & 0xF]);
}

// Two digits a byte inside angle brackets: bytes 0x01 0xFF give "<01FF>".
void appendHex(std::string& out, std::string_view bytes) {
  out.push_back('<');
  for (const char byte : bytes) {
    const auto value = static_cast<unsigned char>(byte);
    out.push_back(kHexDigits[value >> 4]);
    out.push_back(kHexDigits[value & 0xF]);
  }
  out.push_back('>');
}

// Printable ASCII becomes a literal string. Anything else becomes UTF-16 in hex after the FEFF
// byte-order mark. `balanced` fails when a ')' comes before its '(' or when any '(' stays open.
void appendTextString(std::string& out, std::string_view utf8) {
  bool printableAscii = true;
  bool backslash = false;
  int depth = 0;
  bool balanced = true;
  for (const char c : utf8) {
    printableAscii &= c >= ' ' && c <= '~';
    backslash |= c == '\\';
    depth += c == '(' ? 1 : c == ')' ? -1 : 0;
    balanced &= depth >= 0;
  }
  balanced &= depth == 0;
  if (printableAscii) {
    // PDFDocEncoding is ASCII there: a literal string, a byte a character; balanced parentheses need no escape.
    out.push_back('(');
    if (balanced && !backslash) {
      out.append(utf8);
    } else {
      for (const char c : utf8) {
        // Only unbalanced text escapes its parentheses: ")(" becomes "(\)\()", while "a(b)c" is
        // written as it is.
        if (c == '\\' || (!balanced && (c == '(' || c == ')'))) out.push_back('\\');
        out.push_back(c);
      }
    }
    out.push_back(')');
    return;
  }
  out += "<FEFF";
  for (const char16_t unit : toUtf16(utf8)) appendHex16(out, unit);
  out.push_back('>');
}

}  // namespace pdf

// With an empty sink, passOn never hands anything on, and finish returns the whole file.
PdfDocument::PdfDocument() : PdfDocument(Sink()) {}

PdfDocument::PdfDocument(Sink sink) : sink_(std::move(sink)) {
  // The second line's bytes above 127 tell transfer programs that the file is binary.
  out_ = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
}

namespace {

// Objects an object stream gathers: enough for its compression to pay,
// few enough that a reader finds one without inflating much (about 12 KB).
// On 100 sheets of 30 problems, 250 against 100: 39 bytes a page and 1.2M
// instructions fewer; 500 saves 4 bytes more for 90 KB more memory.
constexpr std::size_t kObjectsPerStream = 250;

}  // namespace

// Hands the buffer on once it has reached 64 KiB. passedOn_ keeps count of the bytes already
// handed on.
void PdfDocument::passOn() {
  constexpr std::size_t kPieceSize = std::size_t{64} * 1024;
  if (!sink_ || out_.size() < kPieceSize) return;
  sink_(out_);
  passedOn_ += out_.size();
  out_.clear();
}

// Object numbers start at 1 and are the entry's index plus one. The xref table's row for object 0
// is written separately by finish.
int PdfDocument::reserveObject() {
  entries_.emplace_back();
  return static_cast<int>(entries_.size());
}

// Each reserved number may be written exactly once. An unknown or repeated number throws before
// anything is appended.
PdfDocument::Entry& PdfDocument::entryOf(int id) {
  if (id < 1 || id > static_cast<int>(entries_.size()) || entries_[std::size_t(id - 1)].added)
    throw std::logic_error("PDF object number not reserved or written twice");
  Entry& entry = entries_[std::size_t(id - 1)];
  entry.added = true;
  return entry;
}

// Objects wait in the pending object stream. The header gets "id offset" pairs, where each offset
// counts from the start of the bodies and includes the newline after every earlier body.
void PdfDocument::addObject(int id, std::string_view body) {
  entryOf(id);
  gathered_.push_back(id);
  pdf::appendInt(gatheredOffsets_, id);
  gatheredOffsets_ += ' ';
  pdf::appendInt(gatheredOffsets_, static_cast<std::int64_t>(gatheredBodies_.size()));
  gatheredOffsets_ += ' ';
  gatheredBodies_ += body;
  gatheredBodies_ += '\n';
  if (gathered_.size() >= kObjectsPerStream) writeObjectStream();
}

// The stream takes a number after those of the objects it holds. /First is the header's length,
// because the bodies follow the header directly.
void PdfDocument::writeObjectStream() {
  if (gathered_.empty()) return;
  const int streamId = reserveObject();
  for (std::size_t i = 0; i < gathered_.size(); ++i) {
    Entry& entry = entries_[std::size_t(gathered_[i] - 1)];
    entry.inObjectStream = true;
    entry.offsetOrStream = static_cast<std::uint64_t>(streamId);
    entry.index = static_cast<std::uint32_t>(i);
  }
  std::string entries = "/Type /ObjStm /N ";
  pdf::appendInt(entries, static_cast<std::int64_t>(gathered_.size()));
  entries += " /First ";
  pdf::appendInt(entries, static_cast<std::int64_t>(gatheredOffsets_.size()));
  gatheredOffsets_ += gatheredBodies_;
  addDeflatedStream(streamId, entries, deflateZlib(gatheredOffsets_, kObjectStreamCompressionLevel));
  gathered_.clear();
  gatheredOffsets_.clear();
  gatheredBodies_.clear();
}

void PdfDocument::addStream(int id, std::string_view dictionaryEntries, std::string_view data, bool compress) {
  if (compress)
    addDeflatedStream(id, dictionaryEntries, deflateZlib(data));
  else
    writeStream(id, dictionaryEntries, {}, data);
}

// `deflated` must already be in zlib format; only the filter entry is added.
void PdfDocument::addDeflatedStream(int id, std::string_view dictionaryEntries, std::string_view deflated) {
  writeStream(id, dictionaryEntries, " /Filter /FlateDecode", deflated);
}

void PdfDocument::writeStream(int id, std::string_view dictionaryEntries, std::string_view filter,
                              std::string_view data) {
  // Records the offset before "id 0 obj" is written, which is where the xref row has to point.
  entryOf(id).offsetOrStream = offset();
  pdf::appendInt(out_, id);
  out_ += " 0 obj\n<<";
  out_ += dictionaryEntries;
  out_ += filter;
  out_ += " /Length ";
  pdf::appendInt(out_, static_cast<std::int64_t>(data.size()));
  out_ += ">>\nstream\n";
  out_ += data;
  out_ += "\nendstream\nendobj\n";
  passOn();
}

// Pending objects are flushed first. The xref stream then takes the last number, so the check
// skips it as not yet written.
std::string PdfDocument::finish(int catalogId, int infoId) {
  writeObjectStream();
  const int xrefId = reserveObject();
  for (std::size_t i = 0; i + 1 < entries_.size(); ++i)
    if (!entries_[i].added) throw std::logic_error("PDF object reserved but never written");
  const std::uint64_t xrefOffset = offset();
  entries_.back().offsetOrStream = xrefOffset;

  // Each row: its type (0 free, 1 at an offset, 2 in an object stream), then
  // the offset or the stream's number in as few bytes as the largest needs, then the index in two.
  int fieldBytes = 1;
  while (fieldBytes < 8 && (xrefOffset >> (8 * fieldBytes)) != 0) ++fieldBytes;
  // Each row is stored as its difference from the row above (PNG's Up predictor): mostly zeros and ones.
  const std::size_t rowBytes = 1 + std::size_t(fieldBytes) + 2;
  std::string rows;
  std::string previous(rowBytes, '\0');
  std::string row(rowBytes, '\0');
  // The type comes first, then the value and the index, both big-endian. Each row is preceded by
  // the predictor byte 2 and stored as its bytewise difference from the row before, modulo 256.
  const auto appendRow = [&](int type, std::uint64_t value, std::uint32_t index) {
    std::size_t at = 0;
    row[at++] = static_cast<char>(type);
    for (int shift = 8 * (fieldBytes - 1); shift >= 0; shift -= 8) row[at++] = static_cast<char>(value >> shift);
    row[at++] = static_cast<char>(index >> 8);
    row[at] = static_cast<char>(index & 0xFF);
    constexpr char kUpFilter = 2;
    rows.push_back(kUpFilter);
    for (std::size_t i = 0; i < rowBytes; ++i) rows.push_back(static_cast<char>(row[i] - previous[i]));
    previous.swap(row);
  };
  // Object 0 heads the free list, with 65535 in its index field.
  appendRow(0, 0, 0xFFFF);
  for (const Entry& entry : entries_) appendRow(entry.inObjectStream ? 2 : 1, entry.offsetOrStream, entry.index);

  std::string dictionary = "/Type /XRef /Size ";
  // /Size counts object 0 as well as every reserved number.
  pdf::appendInt(dictionary, static_cast<std::int64_t>(entries_.size() + 1));
  dictionary += " /W [1 ";
  pdf::appendInt(dictionary, fieldBytes);
  dictionary += " 2] /DecodeParms << /Columns ";
  pdf::appendInt(dictionary, static_cast<std::int64_t>(rowBytes));
  dictionary += " /Predictor 12 >> /Root ";
  pdf::appendReference(dictionary, catalogId);
  dictionary += " /Info ";
  pdf::appendReference(dictionary, infoId);
  // This stream is compressed at the default level.
  addStream(xrefId, dictionary, rows);
  out_ += "startxref\n";
  pdf::appendInt(out_, static_cast<std::int64_t>(xrefOffset));
  out_ += "\n%%EOF\n";
  // Returns what has not been handed to the sink: the tail of the file, or the whole file when
  // there is no sink.
  return std::move(out_);
}

}  // namespace tolvane::print
