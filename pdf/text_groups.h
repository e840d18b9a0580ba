// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::print {

// The text state of a text object whose matrix is flipped (1 0 0 -1 0 0 Tm),
// so that positions are device pixels with y downwards.
struct TextState {
  int x = 0;  // the current line's origin
  int y = 0;
  int font = -1;  // /F<font>, or the picture font /D for 0; -1 none set
  int size = 0;
  double scale = 100;  // Tz, PDF's initial value
  int lead = 0;        // TL: how far down (negative: up) the ' operator moves; 0 none set
};

// The font, size and horizontal scale (Tz, percent) of a show.
struct TextStyle {
  int font = 0;
  int size = 0;
  double scale = 100;
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// Text shows gathered by style, so that each style is set once and each show
// moves from the one before it in its group: the order of the shows on the
// page changes, what they draw does not. A show straight below the one before
// or above it (a numerator over its denominator) moves there with the ' operator.
class TextGroups {
 public:
  // A show, e.g. "<0012> Tj", with its origin at (x, baseline).
  void show(const TextStyle& style, int x, int baseline, std::string_view operation);
  // One glyph of the picture font, `advance` pixels wide: added to the show
  // before it when that one ends at x on the same baseline.
  void showPictureGlyph(const TextStyle& style, int x, int baseline, int advance, char code);
  bool empty() const { return used_ == 0; }
  // Forgets the shows not written.
  void clear() { used_ = 0; }
  // Appends the shows to a text object, from its state, which it updates; forgets them.
  void writeTo(std::string& out, TextState& state);

 private:
  struct Group {
    TextStyle style;
    bool started = false;
    int firstX = 0;
    int firstY = 0;
    int lastX = 0;
    int lastY = 0;
    int lead = 0;              // the distance down (negative: up) that ' moves in this group; 0 while unused
    std::string body;          // the shows after the first one's position
    std::string glyphs;        // the picture glyphs of a show still open
    int glyphsEnd = 0;         // where its next glyph would start
    bool glyphsBelow = false;  // the open show goes with '
  };
  Group& groupOf(const TextStyle& style);
  // Moves to the show's origin, from the group's previous show; true when
  // the show is to go with ' instead (`below`: its operation allows that).
  static bool moveTo(Group& group, int x, int baseline, bool below);
  static void closeGlyphs(Group& group);
  static void writeGroup(std::string& out, TextState& state, Group& group);

  std::vector<Group> groups_;
  std::size_t used_ = 0;  // groups_ in use, in the order of their first shows
};

}  // namespace tolvane::print
