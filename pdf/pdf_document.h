// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::print {

// Appends PDF tokens to a byte string without going through a locale.
namespace pdf {
void appendInt(std::string& out, std::int64_t value);
// At most `decimals` (up to 9) decimals, no exponent, trailing zeros dropped ("0.06", "595.2756", "-3").
void appendReal(std::string& out, double value, int decimals = 4);
// A text string (given in UTF-8): printable ASCII as a literal string with ( and ) and backslash escaped, any other
// text as UTF-16BE in hex with its byte-order mark: <FEFF…>.
void appendTextString(std::string& out, std::string_view utf8);
// A reference to an indirect object: "12 0 R".
void appendReference(std::string& out, int id);
// A dictionary entry that names an object: " /F1 12 0 R".
void appendNamedReference(std::string& out, std::string_view name, int number, int id);
// A 16-bit value (a glyph id, a UTF-16 unit) as four hex digits, without brackets: "0A1B".
void appendHex16(std::string& out, std::uint16_t value);
// Bytes as a hex string: <0A1B…>.
void appendHex(std::string& out, std::string_view bytes);
}  // namespace pdf

// The body of a PDF file: numbered objects, written in any order after their
// numbers were reserved, then the cross-reference stream that is also the
// trailer. Objects other than streams are gathered into compressed object
// streams of a few dozen each; streams are written as they come.
// Made with a sink, the document hands its bytes on in order as it grows
// (so that a long run never holds its whole file); without one it keeps
// them. finish() returns the bytes not handed on yet.
class PdfDocument {
 public:
  using Sink = std::function<void(std::string_view)>;

  PdfDocument();
  explicit PdfDocument(Sink sink);

  // A new object number (1, 2, …); its object must be added before finish().
  int reserveObject();

  // Object `id` with `body` as its value ("<< … >>", "[ … ]", a number…).
  void addObject(int id, std::string_view body);
  // A stream object. `dictionaryEntries` are the entries besides /Length and
  // /Filter (e.g. "/Subtype /Image /Width 10"); the data is flate-compressed
  // when `compress` is set.
  void addStream(int id, std::string_view dictionaryEntries, std::string_view data, bool compress = true);
  // A stream whose data is flate-compressed already.
  void addDeflatedStream(int id, std::string_view dictionaryEntries, std::string_view deflated);

  // The rest of the file: the objects not handed on yet and the
  // cross-reference stream naming the catalog and the document information.
  // Throws std::logic_error when a reserved object was never added.
  std::string finish(int catalogId, int infoId);

 private:
  // Where an object is: at an offset of the file, or the index-th of an object stream.
  struct Entry {
    std::uint64_t offsetOrStream = 0;
    std::uint32_t index = 0;
    bool added = false;
    bool inObjectStream = false;
  };

  Entry& entryOf(int id);
  // Hands the bytes so far to the sink once there are enough to be worth a write.
  void passOn();
  std::uint64_t offset() const { return passedOn_ + out_.size(); }
  void writeStream(int id, std::string_view dictionaryEntries, std::string_view filter, std::string_view data);
  // Writes the object stream gathered so far.
  void writeObjectStream();

  Sink sink_;
  std::string out_;
  std::uint64_t passedOn_ = 0;
  std::vector<Entry> entries_;  // index id - 1
  // The object stream being gathered: its objects' numbers, their offsets in it, their bodies.
  std::vector<int> gathered_;
  std::string gatheredOffsets_;
  std::string gatheredBodies_;
};

}  // namespace tolvane::print
