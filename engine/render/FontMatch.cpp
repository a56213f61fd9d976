/*
 * Asks fontconfig for the closest face to a family and style, then accepts the answer only when
 * its family is the requested one. Both patterns are held by PatternPtr, so each return path frees
 * them.
 */
#include "engine/render/FontMatch.h"

#include <strings.h>
#include <memory>

#include <fontconfig/fontconfig.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

// The string fontconfig hands out belongs to the pattern, so it is copied before the pattern goes;
// a missing property gives an empty string.
std::string StringOf(FcPattern* pattern, const char* object) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || !value) return {};
  return reinterpret_cast<const char*>(value);
}

}  // namespace

std::optional<std::string> FontMatch::FindFile(const FontName& name) {
  if (!FcInit()) {
    Log::Warning("render: fontconfig cannot start; no font is found by name");
    return std::nullopt;
  }
  PatternPtr wanted(FcPatternCreate());
  if (!wanted) return std::nullopt;
  FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.family.c_str()));
  FcPatternAddString(wanted.get(), FC_STYLE, reinterpret_cast<const FcChar8*>(name.style.c_str()));
  // Both substitutions must run before FcFontMatch, which expects a completed pattern.
  FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());
  FcResult result = FcResultNoMatch;
  PatternPtr found(FcFontMatch(nullptr, wanted.get(), &result));
  const std::string family = found ? StringOf(found.get(), FC_FAMILY) : std::string();
  const std::string file = found ? StringOf(found.get(), FC_FILE) : std::string();
  // Case is ignored: "dejavu sans" matches "DejaVu Sans". No match at all also ends here, through
  // the empty file.
  if (file.empty() || strcasecmp(family.c_str(), name.family.c_str()) != 0) {
    Log::Warning("render: the font \"" + name.family + " " + name.style + "\" is not installed" +
                 (family.empty() ? std::string() : " (fontconfig offers \"" + family + "\" instead, not used)"));
    return std::nullopt;
  }
  return file;
}

}  // namespace engine
