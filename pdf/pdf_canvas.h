// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "canvas/canvas.h"
#include "pdf/text_groups.h"

namespace tolvane::print {

class PdfFont;

// The canvas of one PDF page: every drawing operation becomes a few operators
// of the page's content stream, in device pixels. The page's matrix (set by
// the printer) maps them to points with y downwards, so that the numbers stay
// the integers the sheet layout computed. Lines of one width are stroked as
// one path. Text, the digit and bracket pictures included (as glyphs of the
// picture font), is black and comes last, in one text object: the sheets never
// draw anything over their text. When the page is tagged, each problem's and
// answer's text is a marked-content sequence that reads as its reading text,
// and everything else is an artifact.
class PdfCanvas final : public Canvas {
 public:
  // What a page refers to by name: fonts (/F1…, the picture font /D) and pictures (/P0…).
  class Resources {
   public:
    struct FontRef {
      PdfFont* font = nullptr;
      int number = 0;  // the page's font name /F<number>
    };
    virtual ~Resources() = default;
    // The font that draws a requested font name; throws PrintError when none can.
    virtual FontRef font(std::string_view requestedName) = 0;
    virtual void usePicture(PictureId picture) = 0;
    // The code of the picture drawn width × height as a glyph of the picture
    // font (a digit or a bracket), or nothing when it is drawn as an image.
    virtual std::optional<char> usePictureGlyph(PictureId picture, int height, int width) = 0;
  };

  explicit PdfCanvas(Resources& resources) : resources_(resources) {}

  // Whether the pages mark their problems and answers (on by default).
  void setTagged(bool tagged) { tagged_ = tagged; }
  bool tagged() const { return tagged_; }

  // Starts a page's content with its matrix, the operators to put first.
  void beginPage(std::string_view pageMatrix);
  // The page's content stream, uncompressed.
  std::string takeContent();
  // The roles of the page's marked-content sequences, in the order of their ids (MCID 0, 1, …).
  const std::vector<ReadingRole>& markedRoles() const { return markedRoles_; }

  void StretchDraw(const Rect& rect, PictureId picture) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void beginProblemText(ReadingRole role, std::string_view readingText) override;
  void endProblemText() override;

 protected:
  void drawLine(Point from, Point to) override;
  // A text wider than maxWidth is condensed with the horizontal scaling operator (Tz).
  void drawText(int x, int y, std::string_view text, int maxWidth) override;

 private:
  // The text object's shows, each part moving from its own start at the origin:
  // the problems' marked sequences, the answers', and the page's other text.
  struct TextPart {
    std::string text;
    TextState state;
  };
  // Appends a part of the text object, starting it at the origin with the previous part's state.
  static void appendTextPart(std::string& out, TextState& state, const TextPart& part);
  // A text of one font as the content shows it, worked out once per printer.
  struct Show {
    std::string operation;        // "<…> Tj" or "[…] TJ"
    std::int64_t widthUnits = 0;  // font units, as written
    bool drawable = true;
  };
  const Show& showOf(const Resources::FontRef& font, std::string_view text);
  TextGroups& currentText() { return inSpan_ ? spanText_ : pageText_; }

  // Strokes the lines gathered so far, before anything that might cover them.
  void strokeLines();
  void applyLineWidth(int width);
  void applyStrokeColor(Color color);
  void applyFillColor(Color color);
  void appendColor(Color color);

  Resources& resources_;
  bool tagged_ = true;
  std::string pageMatrix_;
  std::string content_;  // what comes before the text
  // The lines not stroked yet, one path a width and colour.
  struct LinePath {
    int width = 0;
    Color color = 0;
    std::string path;
  };
  std::vector<LinePath> lines_;
  TextPart problemText_;
  TextPart answerText_;
  TextGroups pageText_;
  TextGroups spanText_;  // the shows of a marked sequence in progress
  bool inSpan_ = false;
  ReadingRole spanRole_ = ReadingRole::Problem;
  std::string spanReading_;
  std::vector<ReadingRole> markedRoles_;
  // Fonts asked for on this page: the page's document knows they are used.
  std::unordered_map<std::string, Resources::FontRef> pageFonts_;
  // Lets a text's show be looked up by a string_view.
  struct ShowHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  using ShowsByText = std::unordered_map<std::string, Show, ShowHash, std::equal_to<>>;
  std::vector<ShowsByText> shows_;  // by font number
  // The code each picture had last as a glyph on this page, and its size.
  struct GlyphCode {
    int height = 0;
    int width = 0;
    std::optional<char> code;
  };
  std::array<GlyphCode, kPictureCount> glyphCodes_{};
  int lineWidthSet_ = -1;
  // PDF's initial colours, compared without the alpha byte.
  static constexpr Color kBlack = 0;
  Color strokeColorSet_ = kBlack;
  Color fillColorSet_ = kBlack;
};

}  // namespace tolvane::print
