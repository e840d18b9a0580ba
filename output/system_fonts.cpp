// SPDX-License-Identifier: MIT
#include "output/system_fonts.h"

#include <fontconfig/fontconfig.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "canvas/font_names.h"

namespace tolvane::print {

namespace {

// Lets Pattern free the fontconfig pattern on every return path of matchInstalledFamily.
struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// The families to try for a sheet font name, most suitable first.
std::vector<std::string_view> candidateFamilies(std::string_view requestedName) {
  // A name listed in kFontSubstitutions yields its non-empty substitutes in table order. A listed
  // name whose substitutes are all empty yields no candidates, so findFontFile finds nothing. An
  // unlisted name is tried as a family itself.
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
  // Applying the configuration's and the default substitutions first makes the match follow the
  // same aliases and defaults as fontconfig's own lookups.
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  const Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
  if (!match || result != FcResultMatch) return std::nullopt;

  // The best match may be a fallback from another family. Comparing each of its family names,
  // ignoring case, rejects that fallback so the next candidate is tried.
  bool sameFamily = false;
  FcChar8* matchedFamily = nullptr;
  for (int i = 0; !sameFamily && FcPatternGetString(match.get(), FC_FAMILY, i, &matchedFamily) == FcResultMatch; ++i)
    sameFamily = FcStrCmpIgnoreCase(matchedFamily, fcName) == 0;
  FcChar8* file = nullptr;
  if (!sameFamily || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
  int index = 0;
  // When the match has no index, index stays 0, the first face in the file.
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
  FontFile found;
  found.path = reinterpret_cast<const char*>(file);
  found.index = static_cast<unsigned>(index);
  found.family = name;
  return found;
}

// The regular faces of the first substitutes where Debian's font packages
// (kFontPackages) install them.
struct KnownFontFile {
  std::string_view family;
  std::string_view path;
};
constexpr std::array<KnownFontFile, 4> kKnownFontFiles{{
    {"BIZ UDGothic", "/usr/share/fonts/truetype/bizud-gothic/BIZUDGothic-Regular.ttf"},
    {"BIZ UDPGothic", "/usr/share/fonts/truetype/bizud-gothic/BIZUDPGothic-Regular.ttf"},
    {"BIZ UDMincho", "/usr/share/fonts/truetype/bizud-mincho/BIZUDMincho-Regular.ttf"},
    {"BIZ UDPMincho", "/usr/share/fonts/truetype/bizud-mincho/BIZUDPMincho-Regular.ttf"},
}};

// With the error_code overload, a path that cannot be examined counts as absent instead of
// throwing.
bool exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

// True when only the system's configuration can decide what fontconfig finds:
// no configuration named in the environment, none of the user's own. Then a
// known file of an installed package is what fontconfig would find, and
// loading fontconfig's configuration (most of a sheet's start-up) is not needed.
bool onlySystemConfiguration() {
  for (const char* variable : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT"})
    if (std::getenv(variable) != nullptr) return false;
  const char* home = std::getenv("HOME");
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  // Without HOME, a user configuration cannot be ruled out, so fontconfig must decide.
  if (home == nullptr || *home == '\0') return false;
  const std::string userConfig =
      (configHome != nullptr && *configHome != '\0' ? std::string(configHome) : std::string(home) + "/.config") +
      "/fontconfig";
  return !exists(userConfig) && !exists(std::string(home) + "/.fonts.conf");
}

// Only a packaged file that exists on disk counts, and its index stays at the default. A family
// that is not in the table, or whose file is missing, returns nothing, and fontconfig is asked
// instead.
std::optional<FontFile> knownFontFile(std::string_view family) {
  for (const KnownFontFile& known : kKnownFontFiles) {
    if (known.family != family) continue;
    FontFile found;
    found.path = known.path;
    found.family = family;
    if (exists(found.path)) return found;
  }
  return std::nullopt;
}

class FontconfigFinder final : public FontFinder {
 public:
  std::optional<FontFile> find(std::string_view requestedName) override { return findFontFile(requestedName); }
};

}  // namespace

// Each requested name is looked up once per process, and a result of nothing found is cached too.
// The mutex serialises concurrent callers. std::less<> lets a string_view find a std::string key.
std::optional<FontFile> findFontFile(std::string_view requestedName) {
  static std::mutex mutex;
  static std::map<std::string, std::optional<FontFile>, std::less<>> cache;
  const std::lock_guard lock(mutex);
  if (const auto found = cache.find(requestedName); found != cache.end()) return found->second;

  std::optional<FontFile> file;
  const std::vector<std::string_view> families = candidateFamilies(requestedName);
  // The environment is examined only on the first call; later changes to it have no effect.
  static const bool systemOnly = onlySystemConfiguration();
  // The shortcut tries only the most suitable family. If it misses, every candidate goes through
  // fontconfig, starting again from the first.
  if (systemOnly && !families.empty()) file = knownFontFile(families.front());
  for (std::size_t i = 0; !file && i < families.size(); ++i) file = matchInstalledFamily(families[i]);
  cache.emplace(std::string(requestedName), file);
  return file;
}

// A single finder serves the whole process; it is built on first use and shares findFontFile's
// cache.
FontFinder& systemFonts() {
  static FontconfigFinder finder;
  return finder;
}

}  // namespace tolvane::print
