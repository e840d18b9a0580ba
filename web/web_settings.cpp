// SPDX-License-Identifier: MIT
#include "web/web_settings.h"

#include <charconv>
#include <map>
#include <optional>

namespace tolvane::web {
namespace {

// A field's value as the settings read it: a whole number, true or false, or anything else.
struct FieldValue {
  enum class Type { Integer, Boolean, Other };
  Type type = Type::Other;
  int value = 0;
};

// Reads one flat JSON object (strings, numbers, true, false and null as its values).
class FlatObjectReader {
 public:
  explicit FlatObjectReader(std::string_view text) : text_(text) {}

  // The fields by name, or nothing for text that is no such object.
  std::optional<std::map<std::string, FieldValue, std::less<>>> read() {
    std::map<std::string, FieldValue, std::less<>> fields;
    if (!take('{')) return std::nullopt;
    if (!take('}')) {
      do {
        std::string name;
        if (!readString(&name) || !take(':')) return std::nullopt;
        const std::optional<FieldValue> value = readValue();
        if (!value) return std::nullopt;
        fields[name] = *value;
      } while (take(','));
      if (!take('}')) return std::nullopt;
    }
    skipSpace();
    if (at_ != text_.size()) return std::nullopt;
    return fields;
  }

 private:
  void skipSpace() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
      ++at_;
  }
  bool take(char c) {
    skipSpace();
    if (at_ >= text_.size() || text_[at_] != c) return false;
    ++at_;
    return true;
  }
  bool takeWord(std::string_view word) {
    if (!text_.substr(at_).starts_with(word)) return false;
    at_ += word.size();
    return true;
  }

  // A string; its escapes are kept as written (the settings' names have none).
  bool readString(std::string* out) {
    if (!take('"')) return false;
    const std::size_t start = at_;
    while (at_ < text_.size() && text_[at_] != '"') at_ += text_[at_] == '\\' ? 2 : 1;
    if (at_ >= text_.size()) return false;
    if (out != nullptr) *out = std::string(text_.substr(start, at_ - start));
    ++at_;
    return true;
  }

  std::optional<FieldValue> readValue() {
    skipSpace();
    if (at_ >= text_.size()) return std::nullopt;
    if (text_[at_] == '"') return readString(nullptr) ? std::optional(FieldValue{}) : std::nullopt;
    if (takeWord("true")) return FieldValue{FieldValue::Type::Boolean, 1};
    if (takeWord("false")) return FieldValue{FieldValue::Type::Boolean, 0};
    if (takeWord("null")) return FieldValue{};
    const std::size_t start = at_;
    while (at_ < text_.size() && std::string_view("+-.0123456789eE").find(text_[at_]) != std::string_view::npos) ++at_;
    const std::string_view number = text_.substr(start, at_ - start);
    if (number.empty()) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc() && end == number.data() + number.size())
      return FieldValue{FieldValue::Type::Integer, value};
    return FieldValue{};  // a fraction, an exponent or a number beyond int
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

std::variant<print::SheetSettings, std::string> settingsFromJson(std::string_view json) {
  const auto fields = FlatObjectReader(json).read();
  if (!fields) return std::string("設定を読めませんでした。");
  print::SheetSettings settings;
  for (const Setting* setting : kSettings) {
    if (setting->webName.empty()) continue;
    const auto field = fields->find(setting->webName);
    if (field == fields->end()) return "「" + std::string(setting->caption) + "」の設定がありません。";
    const FieldValue& given = field->second;
    const FieldValue::Type wanted =
        setting->kind == SettingKind::Switch ? FieldValue::Type::Boolean : FieldValue::Type::Integer;
    if (given.type != wanted || !setting->allows(given.value)) return valueMessage(*setting);
    print::setSettingValue(settings, *setting, given.value);
  }
  return settings;
}

}  // namespace tolvane::web
