// SPDX-License-Identifier: MIT
#include "web/tools/page_tables.h"

#include <initializer_list>
#include <string_view>

#include "canvas/paper_sizes.h"
#include "core/categories.h"
#include "core/settings_table.h"
#include "core/version.h"

namespace tolvane::web {
namespace {

// Quote and backslash are escaped. Any control byte below 0x20 becomes a space rather than an
// escape sequence. Bytes of 0x80 and above pass through, so UTF-8 captions stay intact. For
// example, a"b becomes "a\"b".
std::string jsonString(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\')
      out += std::string("\\") + c;
    else if (static_cast<unsigned char>(c) < 0x20)
      out += ' ';
    else
      out += c;
  }
  return out + '"';
}

// The parts one after another. GCC 12 at -O3 warns falsely (-Wrestrict) on
// "literal" + std::string, so the tables are joined this way.
std::string join(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (const std::string_view part : parts) out += part;
  return out;
}

// A comma goes before every item but the first, which is detected by out still being just "[". So
// two items give [x,y] and none give [].
template <typename Item, typename Write>
std::string list(const Item& items, Write write) {
  std::string out = "[";
  for (const auto& item : items) {
    if (out.size() > 1) out += ',';
    out += write(item);
  }
  return out + "]";
}

// A setting as the page reads it; a number's range message is the engine's own.
std::string setting(const Setting& s) {
  // These fields are common to every kind. The object is left open so the switch can add the
  // fields for the kind, and it is closed on return.
  std::string json = join({"{\"caption\":", jsonString(s.caption), ",\"option\":", jsonString(s.option),
                           ",\"explanation\":", jsonString(s.explanation)});
  switch (s.kind) {
    case SettingKind::Number:
      // Low, high and default are written as JSON numbers. The range message is the engine's text,
      // so the page can show the same wording the engine refuses with.
      json +=
          join({",\"low\":", std::to_string(s.low), ",\"high\":", std::to_string(s.high),
                ",\"default\":", std::to_string(s.defaultValue), ",\"rangeMessage\":", jsonString(rangeMessage(s))});
      break;
    case SettingKind::Choice:
      // Each choice's value is written as a JSON string, but the default is written as a number.
      json += join({",\"choices\":",
                    list(s.choices,
                         [](const Choice& c) {
                           return join({"{\"caption\":", jsonString(c.caption), ",\"value\":", jsonString(c.value),
                                        ",\"explanation\":", jsonString(c.explanation), "}"});
                         }),
                    ",\"default\":", std::to_string(s.defaultValue)});
      break;
    case SettingKind::Switch:
      // A switch's default becomes a JSON boolean: any nonzero value gives true.
      json += join({",\"default\":", s.defaultValue != 0 ? "true" : "false"});
      break;
  }
  return json + "}";
}

// The page's settings of one kind, each under its web name, in the table's order.
std::string settingsOf(SettingKind kind) {
  // The result is a JSON object keyed by web name. Settings of this kind with an empty webName are
  // left out, so they never reach the page.
  std::string json = "{";
  for (const Setting* s : kSettings) {
    if (s->kind != kind || s->webName.empty()) continue;
    if (json.size() > 1) json += ',';
    json += join({jsonString(s->webName), ":", setting(*s)});
  }
  return json + "}";
}

// Takes the categories of one group in the order categories() lists them. The "[" opened here is
// closed by the "]}" in the final join.
std::string group(CategoryGroup g) {
  std::string buttons = "[";
  for (const CategoryInfo& c : categories()) {
    if (c.group != g) continue;
    if (buttons.size() > 1) buttons += ',';
    buttons += join({"{\"button\":", std::to_string(c.button), ",\"caption\":", jsonString(c.caption), "}"});
  }
  return join({"{\"caption\":", jsonString(groupCaption(g)), ",\"categories\":", buttons, "]}"});
}

// Only the first groupCount entries of groups are written, each as one object with its buttons.
std::string frame(const FrameInfo& f) {
  std::string columns = "[";
  for (std::size_t i = 0; i < f.groupCount; ++i) {
    if (i != 0) columns += ',';
    columns += group(f.groups[i]);
  }
  return join({"{\"caption\":", jsonString(f.heading), ",\"groups\":", columns, "]}"});
}

}  // namespace

// Builds one JSON object whose key order is fixed by these appends: version, numbers, choices,
// switches, paper, papers, frames, fonts. It ends with a newline.
std::string pageTablesJson(const std::vector<ShippedFont>& fonts) {
  std::string json = join({"{\"version\":", jsonString(kVersion)});
  json += join({",\"numbers\":", settingsOf(SettingKind::Number), ",\"choices\":", settingsOf(SettingKind::Choice),
                ",\"switches\":", settingsOf(SettingKind::Switch)});
  json += join({",\"paper\":{\"caption\":", jsonString(kPaperSetting.caption),
                ",\"explanation\":", jsonString(kPaperSetting.explanation), "}"});
  json +=
      join({",\"papers\":", list(print::kPaperSizes, [](const print::PaperSize& p) { return jsonString(p.name); })});
  json += join({",\"frames\":", list(kCategoryFrames, frame)});
  // The fonts are the list writeFontSubsets returned, so each file path is relative to the page.
  json += join({",\"fonts\":", list(fonts, [](const ShippedFont& f) {
                  return join({"{\"name\":", jsonString(f.name), ",\"family\":", jsonString(f.family),
                               ",\"file\":", jsonString(f.file), "}"});
                })});
  return json + "}\n";
}

}  // namespace tolvane::web
