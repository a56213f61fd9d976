#pragma once
// The kit's bag of class-level helpers: encrypted text files in the app's data folder, picture files, the text
// cipher, hit tests of the current touch against named UI elements and colliders, distances, active child
// count and two small conversions. Holds no state beyond the data folder the app sets once at start.
//
// The pass phrase and initialisation vector are build settings (SPLORNA_QUILLON_PASS_PHRASE and
// SPLORNA_QUILLON_INIT_VECTOR); their default values are recorded in DESIGN.md and pinned by a test, because a
// file written with one pair can be read only with the same pair.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include <glm/glm.hpp>

#include "kit/Picture.h"
#include "kit/TextCipher.h"

#ifndef SPLORNA_QUILLON_PASS_PHRASE
#define SPLORNA_QUILLON_PASS_PHRASE "dive-kit7"
#endif
#ifndef SPLORNA_QUILLON_INIT_VECTOR
#define SPLORNA_QUILLON_INIT_VECTOR "Splorna-diver-IV"
#endif

namespace engine {
class Engine;
class Transform;
}  // namespace engine

namespace Mossgate {

class Quillon {
 public:
  static constexpr int keysize = 256;
  static constexpr std::string_view kFilePassPhrase = SPLORNA_QUILLON_PASS_PHRASE;
  static constexpr std::string_view kInitVectorText = SPLORNA_QUILLON_INIT_VECTOR;
  static_assert(kInitVectorText.size() == 16, "the initialisation vector is a 16-character text");
  static_assert(kFilePassPhrase.size() == 9, "the file pass phrase is a 9-character text");
  // The folder of picture files inside the data folder.
  static constexpr const char* kProductName = "Splorna";

  // The ASCII codes of the vector's text.
  static CipherIv initVectorBytes();

  // The app's persistent data folder (the preference store's folder); set once by the app at start (until then
  // the engine's neutral data folder, which names no product).
  static void SetPersistentDataPath(std::filesystem::path folder);
  static const std::filesystem::path& GetPersistentDataPath();

  // Text cipher: Base64 of the AES-256-CBC ciphertext.
  static std::string Encrypt(std::string_view plainText, std::string_view passPhrase);
  static CipherText Decrypt(std::string_view cipherText, std::string_view passPhrase);

  // A caller's file name may not leave its folder: empty names, path separators, "..", NUL and absolute paths
  // are refused. Empty when the name is fine, else the reason.
  static std::string CheckFileName(std::string_view name);

  // Encrypted text files "<data folder>/<name>.txt": one line of Base64, replaced atomically. Empty on success,
  // else the error (refused name, disk failure).
  [[nodiscard]] static std::string WriteString(std::string_view nameFile, std::string_view valueReplace);
  // No text and no error when the file does not exist; an error (and no text) when it cannot be read, is not
  // Base64 or does not decrypt with the file pass phrase.
  static CipherText ReadString(std::string_view nameFile);

  // Picture files "<data folder>/<product name>/<name>", JPEG-encoded.
  static std::filesystem::path GetPathTextureFile(std::string_view fileName);
  static bool isExistsTextureFile(std::string_view fileName);
  // Keeps a picture already saved under the name. Empty on success (or when kept), else the error: a refused
  // name, an empty picture, a failed encoding.
  static std::string SaveTextureFile(std::string_view fileName, const Picture& picture);
  // Decodes the bytes first; undecodable bytes are refused.
  static std::string SaveTextureFile(std::string_view fileName, const std::vector<std::uint8_t>& encoded);
  // Moves the file to newName in the same folder. Empty on success, else the error.
  static std::string RenameFile(const std::filesystem::path& file, std::string_view newName);

  // Touch hit tests of the first current touch; false without a touch.
  // A UI element under the touch whose object is named nameObj (the canvas service's widgets).
  static bool isMouseDownOnObjInCanvas(engine::Engine& engine, std::string_view nameObj);
  // A collider named `name` on a ray cast straight down from the touch's screen position taken as a world
  // position, in the side view's plane (z = 0), unlimited in length.
  static bool isMouseDownOnObj(engine::Engine& engine, std::string_view name);

  // Distances in the side view (x and y; z ignored).
  static float Distance(const engine::Transform& t1, const engine::Transform& t2);
  static float Distance(glm::vec2 v1, glm::vec2 v2);
  static bool Distance(const engine::Transform& t1, const engine::Transform& t2, float compare);
  static bool Distance(glm::vec2 v1, glm::vec2 v2, float compare);
  static bool Distance(const engine::Transform& t1, glm::vec2 v2, float compare);  // writes the distance

  // Direct children whose own active flag is set.
  static int ChildCountActive(const engine::Transform& t);

  template <class K, class V>
  static std::pair<K, V> CreateKeyValuePair(K key, V value) {
    return {std::move(key), std::move(value)};
  }

  // The member of T named `value`, ignoring case, from the enumeration's table of names; nullopt when the text
  // names no member.
  template <class T>
  static std::optional<T> ToEnum(std::string_view value, std::span<const std::pair<std::string_view, T>> names) {
    for (const auto& [name, member] : names)
      if (EqualsIgnoringCase(name, value)) return member;
    return std::nullopt;
  }
  static bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
  }

 private:
  static std::filesystem::path TextFilePath(std::string_view nameFile);
};

}  // namespace Mossgate
