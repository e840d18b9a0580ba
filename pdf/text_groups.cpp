// SPDX-License-Identifier: MIT
#include "pdf/text_groups.h"

#include "pdf/pdf_document.h"

namespace tolvane::print {

namespace {

// "dx dy Td": the flipped text matrix runs y upwards.
void appendMove(std::string& out, int fromX, int fromY, int toX, int toY) {
  // The text matrix is flipped, so device y is negated: a move from (10, 50) to (30, 40) writes
  // "20 10 Td".
  pdf::appendInt(out, toX - fromX);
  out += ' ';
  pdf::appendInt(out, fromY - toY);
  out += " Td ";
}

}  // namespace

TextGroups::Group& TextGroups::groupOf(const TextStyle& style) {
  for (std::size_t i = 0; i < used_; ++i)
    if (groups_[i].style == style) return groups_[i];
  // Groups of earlier shows are kept for their strings' room.
  if (used_ == groups_.size()) groups_.emplace_back();
  Group& group = groups_[used_++];
  group.style = style;
  group.started = false;
  group.lead = 0;
  group.body.clear();
  group.glyphs.clear();
  return group;
}

bool TextGroups::moveTo(Group& group, int x, int baseline, bool below) {
  // An open run of picture glyphs ends before any move, because it belongs at its own origin.
  closeGlyphs(group);
  bool nextLine = false;
  // The first show's origin is not written into the body; writeGroup moves there from the text
  // state.
  if (!group.started) {
    group.started = true;
    group.firstX = x;
    group.firstY = baseline;
  } else {
    const int down = baseline - group.lastY;
    // The ' operator is used only straight below on the same x, and only at one lead per group.
    // For example, (100, 200) followed by (100, 224) sets the lead to 24; (100, 248) also uses ';
    // (100, 260) is 12 down, so it takes a Td.
    nextLine = below && x == group.lastX && down != 0 && (group.lead == 0 || group.lead == down);
    if (nextLine)
      group.lead = down;
    else
      appendMove(group.body, group.lastX, group.lastY, x, baseline);
  }
  group.lastX = x;
  group.lastY = baseline;
  return nextLine;
}

void TextGroups::closeGlyphs(Group& group) {
  if (group.glyphs.empty()) return;
  group.body += '(';
  group.body += group.glyphs;
  // A glyph run whose start was reached by a next-line move ends with ' instead of Tj.
  group.body += group.glyphsBelow ? ")'\n" : ") Tj\n";
  group.glyphs.clear();
}

void TextGroups::show(const TextStyle& style, int x, int baseline, std::string_view operation) {
  Group& group = groupOf(style);
  constexpr std::string_view kShowString = " Tj";
  // Only an operation ending in " Tj" can become ': that suffix is cut and ' is written in its
  // place.
  const bool string = operation.ends_with(kShowString);
  if (moveTo(group, x, baseline, string)) {
    group.body += operation.substr(0, operation.size() - kShowString.size());
    group.body += "'\n";
  } else {
    group.body += operation;
    group.body += '\n';
  }
}

void TextGroups::showPictureGlyph(const TextStyle& style, int x, int baseline, int advance, char code) {
  Group& group = groupOf(style);
  // A glyph joins the open run only when it starts where the run ends, on the same baseline;
  // otherwise moveTo closes the run and a new one begins here.
  if (group.glyphs.empty() || group.glyphsEnd != x || group.lastY != baseline)
    group.glyphsBelow = moveTo(group, x, baseline, true);
  group.glyphs += code;
  group.glyphsEnd = x + advance;
}

void TextGroups::writeGroup(std::string& out, TextState& state, Group& group) {
  closeGlyphs(group);
  const TextStyle& style = group.style;
  // Tf is written only when the font or size differs from the object's current state; font 0 is
  // the picture font /D.
  if (state.font != style.font || state.size != style.size) {
    if (style.font == 0) {
      out += "/D ";
    } else {
      out += "/F";
      pdf::appendInt(out, style.font);
      out += ' ';
    }
    pdf::appendInt(out, style.size);
    out += " Tf\n";
    state.font = style.font;
    state.size = style.size;
  }
  if (state.scale != style.scale) {
    pdf::appendReal(out, style.scale);
    out += " Tz\n";
    state.scale = style.scale;
  }
  // TL is set only for a group that used ', and only when it differs from the state's lead.
  if (group.lead != 0 && state.lead != group.lead) {
    pdf::appendInt(out, group.lead);
    out += " TL\n";
    state.lead = group.lead;
  }
  // The body's moves are relative to the group's first origin, so it is reached first from
  // wherever the previous group left the state.
  appendMove(out, state.x, state.y, group.firstX, group.firstY);
  out += group.body;
  state.x = group.lastX;
  state.y = group.lastY;
}

void TextGroups::writeTo(std::string& out, TextState& state) {
  for (std::size_t i = 0; i < used_; ++i) writeGroup(out, state, groups_[i]);
  // Groups stay allocated, but resetting used_ forgets them for the next page.
  used_ = 0;
}

}  // namespace tolvane::print
