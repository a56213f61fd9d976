/*
 * Opens fonts through SDL_ttf on demand and caches them by weight, pixel size and outline. The
 * constructor picks the face paths and starts SDL_ttf; if that fails, GetFont returns null from
 * then on. SetFontPaths swaps the files and empties the cache.
 */
#include "engine/render/FontLibrary.h"

#include <algorithm>
#include <filesystem>
#include <tuple>
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "engine/core/Log.h"
#include "engine/render/FontMatch.h"

namespace engine {

std::pair<std::string, std::string> FontLibrary::FindInstalledFaces() {
  // Asked once: fontconfig's answer does not change while the game runs, and every renderer asks.
  static const std::pair<std::string, std::string> faces = [] {
    const auto regular = FontMatch::FindFile({Family, "Book"});
    const auto bold = FontMatch::FindFile({Family, "Bold"});
    return std::pair<std::string, std::string>{regular.value_or(DefaultRegularPath), bold.value_or(DefaultBoldPath)};
  }();
  return faces;
}

FontLibrary::FontLibrary() {
  std::tie(regularPath_, boldPath_) = FindInstalledFaces();
  isReady_ = TTF_Init() == 0;
  if (!isReady_) Log::Error(std::string("render: SDL_ttf failed to start: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
  fonts_.Clear();  // fonts must close before SDL_ttf shuts down
  if (isReady_) TTF_Quit();
}

void FontLibrary::SetFontPaths(std::string regularPath, std::string boldPath) {
  regularPath_ = std::move(regularPath);
  boldPath_ = std::move(boldPath);
  // The cache key holds no path, so entries left here would go on serving the old files.
  fonts_.Clear();
}

TTF_Font* FontLibrary::GetFont(bool isBold, int pixelSize, int outline) {
  if (!isReady_) return nullptr;
  // Clamped before the lookup, so sizes 0 and 1 share one entry.
  FontKey key{isBold, std::clamp(pixelSize, 1, MaxPixelSize), std::clamp(outline, 0, MaxPixelSize)};
  if (FontPtr* found = fonts_.Find(key)) return found->get();
  const std::string& path = GetFontPath(isBold);
  FontPtr font(TTF_OpenFont(path.c_str(), key.pixelSize));
  if (!font) {
    // A failure is not cached: later calls try the file again, but each path is logged once.
    if (reportedPaths_.insert(path).second) {
      Log::Error("render: cannot open font \"" + path + "\": " + TTF_GetError());
    }
    return nullptr;
  }
  TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
  // The outline is a setting of the font object itself, hence its place in the key.
  if (key.outline > 0) TTF_SetFontOutline(font.get(), key.outline);
  return fonts_.Insert(key, std::move(font)).get();
}

}  // namespace engine
