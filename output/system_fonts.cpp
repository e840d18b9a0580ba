#include "output/system_fonts.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "canvas/font_names.h"

namespace tolvane::print {

namespace {

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// The families to try for a sheet font name, most suitable first.
std::vector<std::string_view> candidateFamilies(std::string_view requestedName) {
  for (const FontSubstitution& entry : kFontSubstitutions) {
    if (entry.name != requestedName) continue;
    std::vector<std::string_view> families;
    for (const std::string_view family : entry.substitutes)
      if (!family.empty()) families.push_back(family);
    return families;
  }
  return {requestedName};
}

// The regular face of `family`, or nothing when fontconfig's best match is another family.
std::optional<FontFile> matchInstalledFamily(std::string_view family) {
  const std::string name(family);
  const auto* fcName = reinterpret_cast<const FcChar8*>(name.c_str());
  const Pattern pattern(FcPatternCreate());
  if (!pattern) return std::nullopt;
  FcPatternAddString(pattern.get(), FC_FAMILY, fcName);
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  const Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
  if (!match || result != FcResultMatch) return std::nullopt;

  bool sameFamily = false;
  FcChar8* matchedFamily = nullptr;
  for (int i = 0; !sameFamily && FcPatternGetString(match.get(), FC_FAMILY, i, &matchedFamily) == FcResultMatch; ++i)
    sameFamily = FcStrCmpIgnoreCase(matchedFamily, fcName) == 0;
  FcChar8* file = nullptr;
  if (!sameFamily || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
  int index = 0;
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
  FontFile found;
  found.path = reinterpret_cast<const char*>(file);
  found.index = static_cast<unsigned>(index);
  found.family = name;
  return found;
}

class FontconfigFinder final : public FontFinder {
 public:
  std::optional<FontFile> find(std::string_view requestedName) override { return findFontFile(requestedName); }
};

}  // namespace

std::optional<FontFile> findFontFile(std::string_view requestedName) {
  static std::mutex mutex;
  static std::map<std::string, std::optional<FontFile>, std::less<>> cache;
  const std::lock_guard lock(mutex);
  if (const auto found = cache.find(requestedName); found != cache.end()) return found->second;

  std::optional<FontFile> file;
  for (const std::string_view family : candidateFamilies(requestedName)) {
    file = matchInstalledFamily(family);
    if (file) break;
  }
  cache.emplace(std::string(requestedName), file);
  return file;
}

FontFinder& systemFonts() {
  static FontconfigFinder finder;
  return finder;
}

}  // namespace tolvane::print
