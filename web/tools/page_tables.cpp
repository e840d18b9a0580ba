#include "web/tools/page_tables.h"

#include <array>
#include <string_view>

#include "canvas/paper_sizes.h"
#include "core/categories.h"
#include "core/settings_table.h"
#include "core/version.h"

namespace tolvane::web {
namespace {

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

template <typename Item, typename Write>
std::string list(const Item& items, Write write) {
  std::string out = "[";
  for (const auto& item : items) out += (out.size() > 1 ? "," : "") + write(item);
  return out + "]";
}

std::string number(const NumberSetting& s) {
  return "{\"caption\":" + jsonString(s.caption) + ",\"option\":" + jsonString(s.option) +
         ",\"low\":" + std::to_string(s.low) + ",\"high\":" + std::to_string(s.high) +
         ",\"default\":" + std::to_string(s.defaultValue) + "}";
}

template <std::size_t N>
std::string choice(const ChoiceSetting<N>& s) {
  return "{\"caption\":" + jsonString(s.caption) + ",\"option\":" + jsonString(s.option) + ",\"choices\":" +
         list(s.choices,
              [](const Choice& c) {
                return "{\"caption\":" + jsonString(c.caption) + ",\"value\":" + jsonString(c.value) + "}";
              }) +
         ",\"default\":" + std::to_string(s.defaultIndex) + "}";
}

std::string switchSetting(const SwitchSetting& s) {
  return "{\"caption\":" + jsonString(s.caption) + ",\"option\":" + jsonString(s.option) +
         ",\"default\":" + (s.defaultValue ? "true" : "false") + "}";
}

// The window's four frames of category buttons, in its order: the totals by
// kind of number, different denominators, same denominators, common
// denominators; a frame's columns are its groups.
struct Frame {
  std::string_view caption;
  std::array<CategoryGroup, 2> groups;
  std::size_t groupCount;
};
constexpr std::array<Frame, 4> kFrames{{
    {"総合", {CategoryGroup::AdditionTotals, CategoryGroup::SubtractionTotals}, 2},
    {"異分母", {CategoryGroup::AddDifferentDen, CategoryGroup::SubDifferentDen}, 2},
    {"同分母", {CategoryGroup::AddSameDen, CategoryGroup::SubSameDen}, 2},
    {"通分", {CategoryGroup::CommonDen, CategoryGroup::CommonDen}, 1},
}};

std::string group(CategoryGroup g) {
  std::string buttons = "[";
  for (const CategoryInfo& c : categories()) {
    if (c.group != g) continue;
    buttons += (buttons.size() > 1 ? "," : "") + std::string("{\"button\":") + std::to_string(c.button) +
               ",\"caption\":" + jsonString(c.caption) + "}";
  }
  return "{\"caption\":" + jsonString(groupCaption(g)) + ",\"categories\":" + buttons + "]}";
}

std::string frame(const Frame& f) {
  std::string columns = "[";
  for (std::size_t i = 0; i < f.groupCount; ++i) columns += (i ? "," : "") + group(f.groups[i]);
  return "{\"caption\":" + jsonString(f.caption) + ",\"groups\":" + columns + "]}";
}

}  // namespace

std::string pageTablesJson(const std::vector<ShippedFont>& fonts) {
  std::string json = "{\"version\":" + jsonString(kVersion);
  json += ",\"numbers\":{\"maxDen\":" + number(kMaxDenSetting) + ",\"maxAnswerDen\":" + number(kMaxAnswerDenSetting) +
          ",\"sheets\":" + number(kSheetsSetting) + ",\"maxWhole\":" + number(kMaxWholeSetting) + "}";
  json += ",\"choices\":{\"perSheet\":" + choice(kPerSheetSetting) + ",\"reduced\":" + choice(kReducedSetting) + "}";
  json += ",\"switches\":{\"nameLine\":" + switchSetting(kNameLineSetting) +
          ",\"answers\":" + switchSetting(kAnswersSetting) + ",\"answerKey\":" + switchSetting(kAnswerKeySetting) + "}";
  json += ",\"papers\":" + list(print::kPaperSizes, [](const print::PaperSize& p) { return jsonString(p.name); });
  json += ",\"frames\":" + list(kFrames, frame);
  json += ",\"fonts\":" + list(fonts, [](const ShippedFont& f) {
            return "{\"name\":" + jsonString(f.name) + ",\"family\":" + jsonString(f.family) +
                   ",\"file\":" + jsonString(f.file) + "}";
          });
  return json + "}\n";
}

}  // namespace tolvane::web
