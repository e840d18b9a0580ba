#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::print {

// Appends PDF tokens to a byte string without going through a locale.
namespace pdf {
void appendInt(std::string& out, std::int64_t value);
// At most four decimals, no exponent, trailing zeros dropped ("0.06", "595.2756", "-3").
void appendReal(std::string& out, double value);
// A text string (given in UTF-8) as UTF-16BE in hex with its byte-order mark: <FEFF…>.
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
// numbers were reserved, then the cross-reference table and the trailer.
// Everything is kept in memory; finish() hands the whole file over.
class PdfDocument {
 public:
  PdfDocument();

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

  // The complete file: header, objects, cross-reference table and trailer
  // naming the catalog and the document information. Throws std::logic_error
  // when a reserved object was never added.
  std::string finish(int catalogId, int infoId);

  std::size_t size() const { return out_.size(); }

 private:
  void beginObject(int id);
  void writeStream(int id, std::string_view dictionaryEntries, std::string_view filter, std::string_view data);

  std::string out_;
  std::vector<std::uint64_t> offsets_;  // index id - 1; 0 until the object is added
};

}  // namespace tolvane::print
