#pragma once
// The fonts of the text renderer: the regular and bold faces of one family, DejaVu Sans (fonts-dejavu-core:
// every letter of the game's texts and most of the world's alphabets), found by name through fontconfig; no
// other face stands in for it, whatever else is installed,
// opened per pixel size and outline width on first use and kept in a small cache. Owns SDL_ttf's initialisation
// (reference counted by SDL_ttf, so several libraries may live at once); needs no video subsystem.
#include <cstddef>
#include <set>
#include <string>
#include <utility>

#include "engine/render/LruCache.h"
#include "engine/render/SdlHandles.h"

namespace engine {

class FontLibrary {
 public:
  static constexpr const char* DefaultRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* DefaultBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  static constexpr const char* Family = "DejaVu Sans";
  // The installed faces of Family: {regular, bold}, looked up once; the DejaVu defaults when fontconfig has
  // none (text is then left out, with one log line, and layout falls back to estimates).
  static std::pair<std::string, std::string> FindInstalledFaces();
  static constexpr int MaxPixelSize = 512;
  static constexpr std::size_t FontCapacity = 32;

  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  bool IsReady() const { return isReady_; }
  // Replaces the faces (for example with copies shipped in the game's resources); forgets opened fonts.
  void SetFontPaths(std::string regularPath, std::string boldPath);
  const std::string& GetFontPath(bool isBold) const { return isBold ? boldPath_ : regularPath_; }

  // The face at the pixel size (clamped to 1..MaxPixelSize) with an outline of `outline` pixels; nullptr when
  // the file cannot be opened (logged once per path). Valid until the next call that opens a font.
  TTF_Font* GetFont(bool isBold, int pixelSize, int outline = 0);

 private:
  struct FontKey {
    bool isBold = false;
    int pixelSize = 0;
    int outline = 0;
    bool operator==(const FontKey&) const = default;
  };
  struct FontKeyHash {
    std::size_t operator()(const FontKey& k) const {
      return std::hash<int>()(k.pixelSize * 1024 + k.outline * 2 + (k.isBold ? 1 : 0));
    }
  };

  bool isReady_ = false;
  std::string regularPath_;
  std::string boldPath_;
  LruCache<FontKey, FontPtr, FontKeyHash> fonts_{FontCapacity};
  std::set<std::string> reportedPaths_;
};

}  // namespace engine
