/*
 * Puts the kit's ciphers, files, hit tests and distances behind static calls that share one piece
 * of state, the data folder path. Text goes through the cipher with the file pass phrase and lands
 * in that folder as a .txt file; reading runs the same path backwards. Pictures go to a subfolder,
 * where the first one saved under a name stays. File operations check the caller's name before
 * building a path from it, and report failure as text instead of throwing it. The app should set
 * the folder before the first read or write, since paths are built from its current value on each
 * call.
 */
#include "kit/Quillon.h"

#include <stb/stb_image_write.h>

#include <fstream>
#include <sstream>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Ui.h"
#include "kit/AtomicFile.h"

namespace Mossgate {
namespace {

// A downward ray "of unlimited length": far beyond any scene of the game.
constexpr float kRayLength = 1.0e6f;

// The path is made on first use, not during static initialisation. It is returned by reference so
// that the setter can replace it and later calls see the new folder.
std::filesystem::path& DataPath() {
  static std::filesystem::path path = engine::PreferenceStore::DefaultDataDir();
  return path;
}

std::optional<glm::vec2> FirstTouch(engine::Engine& engine) {
  const auto& input = engine.GetInput();
  if (input.GetTouchCount() == 0) return std::nullopt;
  return input.GetTouch(0).position;
}

// stb hands over the JPEG in pieces through this callback, so each call appends; context is the
// vector that SaveTextureFile passes in.
void WriteChunk(void* context, void* data, int size) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* first = static_cast<const std::uint8_t*>(data);
  bytes->insert(bytes->end(), first, first + size);
}

}  // namespace

// The dereference relies on the static_assert in the class: a vector text of 16 characters always
// gives a value.
CipherIv Quillon::initVectorBytes() { return *CipherIvFromText(kInitVectorText); }

void Quillon::SetPersistentDataPath(std::filesystem::path folder) { DataPath() = std::move(folder); }

const std::filesystem::path& Quillon::GetPersistentDataPath() { return DataPath(); }

std::string Quillon::Encrypt(std::string_view plainText, std::string_view passPhrase) {
  return EncryptText(plainText, DeriveCipherKey(passPhrase), initVectorBytes());
}

CipherText Quillon::Decrypt(std::string_view cipherText, std::string_view passPhrase) {
  return DecryptText(cipherText, DeriveCipherKey(passPhrase), initVectorBytes());
}

// Two dots are refused anywhere, so "a..b" fails as well as "..", while "a.b" passes. Callers
// treat an empty result as permission to go on.
std::string Quillon::CheckFileName(std::string_view name) {
  if (name.empty()) return "empty file name";
  if (name.find('\0') != std::string_view::npos) return "file name holds a NUL character";
  if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos)
    return fmt::format("file name \"{}\" holds a path separator", name);
  if (name.find("..") != std::string_view::npos) return fmt::format("file name \"{}\" holds \"..\"", name);
  if (name == ".") return "file name \".\" names the folder";
  return {};
}

std::filesystem::path Quillon::TextFilePath(std::string_view nameFile) {
  return GetPersistentDataPath() / (std::string(nameFile) + ".txt");
}

// The folder is created first because a fresh install may not have it yet. Its error code is not
// examined here; the result reported is that of the file write.
std::string Quillon::WriteString(std::string_view nameFile, std::string_view valueReplace) {
  if (std::string refused = CheckFileName(nameFile); !refused.empty()) return "WriteString: " + refused;
  std::error_code ec;
  std::filesystem::create_directories(GetPersistentDataPath(), ec);
  const std::string error = WriteFileAtomically(TextFilePath(nameFile), Encrypt(valueReplace, kFilePassPhrase));
  return error.empty() ? error : "WriteString: " + error;
}

// Callers have three outcomes to tell apart: text present, error present, or neither.
CipherText Quillon::ReadString(std::string_view nameFile) {
  if (std::string refused = CheckFileName(nameFile); !refused.empty()) return {std::nullopt, "ReadString: " + refused};
  const std::filesystem::path path = TextFilePath(nameFile);
  std::error_code ec;
  // A folder of that name also counts as no file and gives neither text nor error.
  if (!std::filesystem::is_regular_file(path, ec)) return {};
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  if (!in) return {std::nullopt, "ReadString: cannot read " + path.string()};
  CipherText text = Decrypt(content.str(), kFilePassPhrase);
  // The cipher's reason knows nothing of files, so the path is put in front of it.
  if (!text.text) text.error = "ReadString: " + path.string() + ": " + text.error;
  return text;
}

std::filesystem::path Quillon::GetPathTextureFile(std::string_view fileName) {
  return GetPersistentDataPath() / kProductName / std::string(fileName);
}

bool Quillon::isExistsTextureFile(std::string_view fileName) {
  if (!CheckFileName(fileName).empty()) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(GetPathTextureFile(fileName), ec);
}

// Both overloads end here. Name and pixels are checked before anything touches the disk.
std::string Quillon::SaveTextureFile(std::string_view fileName, const Picture& picture) {
  if (std::string refused = CheckFileName(fileName); !refused.empty()) return "SaveTextureFile: " + refused;
  if (!picture.IsValid()) return fmt::format("SaveTextureFile: picture {} is empty", fileName);
  const std::filesystem::path folder = GetPersistentDataPath() / kProductName;
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    engine::Log::Error(std::string("chưa có thư mục ") + kProductName);
    std::filesystem::create_directories(folder, ec);
    if (ec) return "SaveTextureFile: cannot create " + folder.string() + ": " + ec.message();
  }
  // Tested before encoding, so a kept picture costs no JPEG work. New pixels under an old name are
  // dropped and success is returned.
  if (isExistsTextureFile(fileName)) {
    engine::Log::Error("Ảnh " + std::string(fileName) + " đã có rồi!!");
    return {};
  }
  engine::Log::Error("Ảnh " + std::string(fileName) + " chưa có!!");
  std::vector<std::uint8_t> jpeg;
  // stb's usual quality; the picture files are keepsakes, not art sources.
  constexpr int kQuality = 90;
  // The 4 matches the RGBA layout that IsValid has confirmed; JPEG has no alpha, so transparency
  // is lost on saving.
  if (!stbi_write_jpg_to_func(WriteChunk, &jpeg, picture.width, picture.height, 4, picture.rgba.data(), kQuality))
    return fmt::format("SaveTextureFile: cannot encode {}", fileName);
  const std::string error =
      WriteFileAtomically(GetPathTextureFile(fileName), std::string_view(reinterpret_cast<const char*>(jpeg.data()), jpeg.size()));
  return error.empty() ? error : "SaveTextureFile: " + error;
}

// Decoding comes before the name check, so when both are bad the error speaks of the picture.
std::string Quillon::SaveTextureFile(std::string_view fileName, const std::vector<std::uint8_t>& encoded) {
  const std::optional<Picture> picture = Picture::Decode(encoded);
  if (!picture) return fmt::format("SaveTextureFile: picture {} cannot be decoded", fileName);
  return SaveTextureFile(fileName, *picture);
}

// Just newName is checked; file is used as given. Renaming "a/x.jpg" to "y.jpg" gives "a/y.jpg",
// and a file already there is replaced, as std::filesystem::rename does.
std::string Quillon::RenameFile(const std::filesystem::path& file, std::string_view newName) {
  if (std::string refused = CheckFileName(newName); !refused.empty()) return "RenameFile: " + refused;
  std::error_code ec;
  std::filesystem::rename(file, file.parent_path() / std::string(newName), ec);
  return ec ? "RenameFile: " + file.string() + ": " + ec.message() : std::string();
}

// The touch is converted to canvas coordinates first, as the widget lookup works in those. A match
// anywhere in the returned list counts, not just its first entry.
bool Quillon::isMouseDownOnObjInCanvas(engine::Engine& engine, std::string_view nameObj) {
  const auto touch = FirstTouch(engine);
  auto* canvas = engine.GetService<engine::UiCanvas>();
  if (!touch || !canvas) return false;
  for (const engine::Widget* widget : canvas->FindWidgetsAt(canvas->ScreenToCanvas(*touch))) {
    if (widget->GetGameObject().GetName() != nameObj) continue;
    engine::Log::Info("Hit " + std::string(nameObj));
    return true;
  }
  return false;
}

// Passes over colliders with other names, so one lying in between does not hide the wanted one.
bool Quillon::isMouseDownOnObj(engine::Engine& engine, std::string_view name) {
  const auto touch = FirstTouch(engine);
  auto* physics = engine.GetService<engine::PhysicsWorld>();
  if (!touch || !physics) return false;
  const glm::vec3 from(touch->x, touch->y, 0.f);
  engine::Log::Info(fmt::format("({:.2f}, {:.2f})", from.x, from.y));
  for (const auto& hit : physics->RaycastAll(from, from - glm::vec3(0.f, kRayLength, 0.f))) {
    if (hit.collider->GetGameObject().GetName() != name) continue;
    engine::Log::Info("Hit " + std::string(name));
    return true;
  }
  return false;
}

// The vec2 conversion drops z, so depth never adds to the distance.
float Quillon::Distance(const engine::Transform& t1, const engine::Transform& t2) {
  return Distance(glm::vec2(t1.GetPosition()), glm::vec2(t2.GetPosition()));
}

float Quillon::Distance(glm::vec2 v1, glm::vec2 v2) { return glm::length(v1 - v2); }

bool Quillon::Distance(const engine::Transform& t1, const engine::Transform& t2, float compare) {
  return compare >= Distance(t1, t2);
}

bool Quillon::Distance(glm::vec2 v1, glm::vec2 v2, float compare) { return compare >= Distance(v1, v2); }

bool Quillon::Distance(const engine::Transform& t1, glm::vec2 v2, float compare) {
  const float distance = Distance(glm::vec2(t1.GetPosition()), v2);
  engine::Log::Info(fmt::format("{}", distance));
  return compare >= distance;
}

int Quillon::ChildCountActive(const engine::Transform& t) {
  return static_cast<int>(std::count_if(t.GetChildren().begin(), t.GetChildren().end(), [](const engine::Transform* c) {
    return c->GetGameObject().IsActiveSelf();
  }));
}

}  // namespace Mossgate
