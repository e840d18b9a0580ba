#include "pdf/text_groups.h"

#include "pdf/pdf_document.h"

namespace tolvane::print {

namespace {

// "dx dy Td": the flipped text matrix runs y upwards.
void appendMove(std::string& out, int fromX, int fromY, int toX, int toY) {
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
  group.body.clear();
  group.glyphs.clear();
  return group;
}

void TextGroups::moveTo(Group& group, int x, int baseline) {
  closeGlyphs(group);
  if (!group.started) {
    group.started = true;
    group.firstX = x;
    group.firstY = baseline;
  } else {
    appendMove(group.body, group.lastX, group.lastY, x, baseline);
  }
  group.lastX = x;
  group.lastY = baseline;
}

void TextGroups::closeGlyphs(Group& group) {
  if (group.glyphs.empty()) return;
  group.body += '(';
  group.body += group.glyphs;
  group.body += ") Tj\n";
  group.glyphs.clear();
}

void TextGroups::show(const TextStyle& style, int x, int baseline, std::string_view operation) {
  Group& group = groupOf(style);
  moveTo(group, x, baseline);
  group.body += operation;
  group.body += '\n';
}

void TextGroups::showPictureGlyph(const TextStyle& style, int x, int baseline, int advance, char code) {
  Group& group = groupOf(style);
  if (group.glyphs.empty() || group.glyphsEnd != x || group.lastY != baseline) moveTo(group, x, baseline);
  group.glyphs += code;
  group.glyphsEnd = x + advance;
}

void TextGroups::writeTo(std::string& out, TextState& state) {
  for (std::size_t i = 0; i < used_; ++i) {
    Group& group = groups_[i];
    closeGlyphs(group);
    const TextStyle& style = group.style;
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
    appendMove(out, state.x, state.y, group.firstX, group.firstY);
    out += group.body;
    state.x = group.lastX;
    state.y = group.lastY;
  }
  used_ = 0;
}

}  // namespace tolvane::print
