/*
 * Pins down the Quillon helpers: key derivation, encryption and strict Base64 first, then text and
 * picture files, then distances, child counts and enumeration names, and last the touch hit tests.
 * The cipher tests need neither files nor an engine, and the file tests reuse their pinned
 * ciphertext. The file tests share one static data folder setting, which their fixture redirects
 * and puts back. The touch tests build an engine, a canvas and a physics world, push a touch, run
 * a frame and only then ask what was hit.
 */
#include "kit/Quillon.h"

#include "kit/Base64.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <stb/stb_image.h>

#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Ui.h"
#include "support/GameFixture.h"

using Mossgate::CipherText;
using Mossgate::Quillon;

namespace {

// Each byte gives two digits with a leading zero, so a 32-byte key becomes 64 characters that
// compare directly with the expected strings.
std::string Hex(const Mossgate::CipherKey& key) {
  std::string out;
  for (auto b : key) out += fmt::format("{:02x}", b);
  return out;
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string and no failure, so a caller that needs the file to exist must also check its size or
// content.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Quillon's data folder pointed at a fresh temporary folder for the test, and back afterwards.
class QuillonFiles : public ::testing::Test {
 protected:
  // The folder "data" is only named here, not created. Tests that write a file by hand must create
  // it first, while those that go through WriteString or SaveTextureFile also show that these
  // create it themselves.
  QuillonFiles() : before_(Quillon::GetPersistentDataPath()) { Quillon::SetPersistentDataPath(dir.Path() / "data"); }
  // The body runs before the members are destroyed, so Quillon stops pointing at the temporary
  // folder while dir still exists.
  ~QuillonFiles() override { Quillon::SetPersistentDataPath(before_); }

  TempDir dir;

 private:
  // Held by value, so the later call to the setter cannot change the path to go back to.
  std::filesystem::path before_;
};

// A text written with the build's pass phrase and vector (computed outside the game with `openssl enc
// -aes-256-cbc -K <key> -iv <vector> -base64 -A`): files on players' disks look like this, so the pair must
// never change.
constexpr const char* kPinnedText = "Coins: 1250, day 3 – thưởng";
// The plain text is 32 bytes in UTF-8, exactly two cipher blocks, so the padding adds a whole
// third block: 48 bytes, which Base64 writes as 64 characters. The non-ASCII letters also pin the
// text encoding.
constexpr const char* kPinnedCipher = "4RqHADwAAW04yzhfxn01+3n4x5gD2ZX3u6AAmFrxZiviypCjfddjMQ8dDbZhTzXv";

// One SHA-1 digest has 20 bytes, so a 32-byte key takes the whole first digest and 12 bytes of the
// second. The first hash, the 98 rounds and the final SHA-1(h) make 100 rounds, which is why the
// start of the key can be checked against PBKDF1.
TEST(QuillonCipher, KeyDerivationMatchesAnIndependentComputation) {
  // Computed with Python's hashlib: SHA-1 of the phrase, 98 more rounds, then SHA-1(h) and SHA-1("1" + h).
  struct Case {
    const char* phrase;
    const char* key;
  };
  // The empty phrase is a valid input with a key of its own, not an error.
  const Case cases[] = {
      {"dive-kit7", "aa5593f1ebd114265babb6c5a34dbfc329b6883383fff2f1f633d73d1e1dedfc"},
      {"password1", "dcb0e93134dd92aee05ec42e39230460ac94c772a557590e1b956f1c9904f0b2"},
      {"", "f22745c7b597df83087c63bdcd4437a7da1384505a6ed45e4e84db55dcc0aee7"},
  };
  for (const Case& c : cases) {
    const Mossgate::CipherKey key = Mossgate::DeriveCipherKey(c.phrase);
    EXPECT_EQ(Hex(key), c.key) << c.phrase;
    // The first 20 bytes are PBKDF1 with SHA-1 and 100 rounds, which OpenSSL's EVP_BytesToKey also computes.
    unsigned char pbkdf1[32] = {}, unusedIv[16] = {};
    const std::string phrase = c.phrase;
    // A null salt means that only the phrase is hashed. The function returns the key length, or 0
    // on failure, and fills the vector too, so it needs a buffer for it.
    ASSERT_GT(EVP_BytesToKey(EVP_aes_256_cbc(), EVP_sha1(), nullptr,
                             reinterpret_cast<const unsigned char*>(phrase.data()), static_cast<int>(phrase.size()),
                             100, pbkdf1, unusedIv),
              0);
    // Only 20 bytes can agree: for the rest OpenSSL hashes the first digest together with the
    // phrase again, while this derivation puts "1" before h.
    EXPECT_TRUE(std::equal(key.begin(), key.begin() + 20, pbkdf1)) << c.phrase;
  }
}

// Padding adds 1 to 16 bytes, so 0 and 15 bytes both fill one block (24 Base64 characters), 16
// bytes need two (44) and 33 bytes need three (64).
TEST(QuillonCipher, LengthsFollowTheBlocks) {
  struct Case {
    std::string plain;
    size_t base64Length;
  };
  const Case cases[] = {{"", 24}, {"123456789012345", 24}, {"1234567890123456", 44}, {std::string(33, 'x'), 64}};
  for (const Case& c : cases) {
    const std::string cipher = Quillon::Encrypt(c.plain, Quillon::kFilePassPhrase);
    EXPECT_EQ(cipher.size(), c.base64Length) << c.plain.size();
    EXPECT_EQ(Quillon::Decrypt(cipher, Quillon::kFilePassPhrase).text, c.plain);
  }
}

// Phrase and vector are both fixed, so the same text encrypts to the same characters each time.
// That lets the test compare in both directions: decrypting proves that existing files still open,
// encrypting that new files keep the same form.
TEST(QuillonCipher, ThePinnedCiphertextDecryptsWithTheBuildSettings) {
  EXPECT_EQ(Quillon::kFilePassPhrase, "dive-kit7");
  EXPECT_EQ(Quillon::kInitVectorText, "Splorna-diver-IV");
  EXPECT_EQ(Quillon::Decrypt(kPinnedCipher, Quillon::kFilePassPhrase).text, kPinnedText);
  EXPECT_EQ(Quillon::Encrypt(kPinnedText, Quillon::kFilePassPhrase), kPinnedCipher);
  // An empty text still produces one block of padding, so its file is 24 characters long and not
  // empty.
  EXPECT_EQ(Quillon::Encrypt("", Quillon::kFilePassPhrase), "rdeKFX63vg8TSBZcrnYHKA==");
}

// One byte sequence has one accepted spelling. In "QR==" the last four bits of R are left over and
// not zero, so it is refused although its first eight bits still give 'A'; "QUJ=" fails the same
// way with two leftover bits.
TEST(QuillonCipher, Base64IsStrict) {
  EXPECT_EQ(Mossgate::Base64Decode("QQ=="), std::vector<std::uint8_t>{'A'});
  // Empty input is valid and gives no bytes, which differs from the empty optional that the
  // refused inputs below give.
  EXPECT_EQ(Mossgate::Base64Decode(""), std::vector<std::uint8_t>{});
  EXPECT_EQ(Mossgate::Base64Decode("QUI="), (std::vector<std::uint8_t>{'A', 'B'}));
  for (const char* refused : {"QR==", "QUJ=", "Q===", "QQ", "QQ==QQ==", " QQ=", "QQ=\n", "Q-==", "QQ=A"})
    EXPECT_FALSE(Mossgate::Base64Decode(refused)) << refused;
  EXPECT_EQ(Mossgate::Base64Encode({'A', 'B', 'C', 'D'}), "QUJDRA==");
}

// The cases follow the checks in order: Base64, then the block length, then the padding. Each
// input gets past the earlier checks and fails at the one it names.
TEST(QuillonCipher, BadInputAnswersAClearErrorAndNoText) {
  const std::string good = Quillon::Encrypt("a secret", Quillon::kFilePassPhrase);
  struct Case {
    std::string cipher;
    std::string phrase;
    const char* error;
  };
  // "AAAA" is valid Base64 but holds only three bytes. The empty string holds no block at all,
  // while even an empty text encrypts to one. A wrong phrase shows up only as bad padding, which
  // random bytes would pass about once in 256 tries; with fixed inputs the result is the same in
  // each run, but a new text or phrase here may need another try.
  const Case cases[] = {
      {"not base64!", "dive-kit7", "not valid Base64"},
      {good.substr(0, good.size() - 1), "dive-kit7", "not valid Base64"},
      {good + "\n", "dive-kit7", "not valid Base64"},
      {"=AAA", "dive-kit7", "not valid Base64"},
      {"", "dive-kit7", "not a whole number of cipher blocks"},
      {"AAAA", "dive-kit7", "not a whole number of cipher blocks"},
      {good, "another!!", "bad padding"},
  };
  for (const Case& c : cases) {
    const CipherText answer = Quillon::Decrypt(c.cipher, c.phrase);
    EXPECT_FALSE(answer.text) << c.cipher;
    EXPECT_NE(answer.error.find(c.error), std::string::npos) << c.cipher << ": " << answer.error;
  }
}

TEST_F(QuillonFiles, WrittenTextReadsBackAndTheFileIsOneBase64Line) {
  ASSERT_EQ(Quillon::WriteString("progress", "{\"coins\":5}"), "");
  const std::string content = ReadAll(dir.Path() / "data" / "progress.txt");
  // The strict decoder refuses a trailing newline, so a line end written here would make the file
  // unreadable.
  EXPECT_EQ(content.find('\n'), std::string::npos);
  EXPECT_EQ(content.size() % 4, 0u);
  EXPECT_EQ(Quillon::ReadString("progress").text, "{\"coins\":5}");
  // The shorter text must replace the longer one completely; leftover characters would show up in
  // the size check below.
  ASSERT_EQ(Quillon::WriteString("progress", ""), "");
  EXPECT_EQ(ReadAll(dir.Path() / "data" / "progress.txt").size(), 24u);
  EXPECT_EQ(Quillon::ReadString("progress").text, "");
  // Two successful writes must leave no temporary neighbour beside the file.
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "data" / "progress.txt.tmp"));
}

TEST_F(QuillonFiles, APinnedFileReadsWithTheBuildSettings) {
  std::filesystem::create_directories(dir.Path() / "data");
  // The unnamed stream is closed at the end of this statement, so the bytes are on disk before
  // ReadString opens the file.
  std::ofstream(dir.Path() / "data" / "pinned.txt", std::ios::binary) << kPinnedCipher;
  const CipherText read = Quillon::ReadString("pinned");
  EXPECT_EQ(read.text, kPinnedText) << read.error;
}

// No text and no error together mean that the file does not exist. Callers can so tell a first
// start from a damaged file, which has no text but does have an error.
TEST_F(QuillonFiles, AMissingFileAnswersNothingAndCreatesNothing) {
  const CipherText read = Quillon::ReadString("never-written");
  EXPECT_FALSE(read.text);
  EXPECT_EQ(read.error, "");
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "data" / "never-written.txt"));
}

// Three kinds of damage: characters outside the alphabet, a cut padding sign, and a sound
// ciphertext made with another phrase. The error has to name the file in each case.
TEST_F(QuillonFiles, DamagedFilesAnswerAnErrorAndNoText) {
  std::filesystem::create_directories(dir.Path() / "data");
  const std::string otherKey = Quillon::Encrypt("someone else's", "otherpass");
  for (const std::string& content : {std::string("%%%%"), std::string("rdeKFX63vg8TSBZcrnYHKA=")  // cut padding
                                     , otherKey}) {
    std::ofstream(dir.Path() / "data" / "damaged.txt", std::ios::binary | std::ios::trunc) << content;
    const CipherText read = Quillon::ReadString("damaged");
    EXPECT_FALSE(read.text) << content;
    EXPECT_NE(read.error.find("damaged.txt"), std::string::npos) << read.error;
  }
}

TEST_F(QuillonFiles, FileNamesThatLeaveTheFolderAreRefused) {
  // The explicit length 8 keeps the zero byte and what follows it; without it the string would end
  // at "nul" and be an acceptable name. "x..y" would stay in the folder but is refused as well.
  const std::string names[] = {"", "../escape", "a/b", "a\\b", "/etc/passwd", "..", "x..y", ".",
                               std::string("nul\0byte", 8)};
  for (const std::string& name : names) {
    const std::string error = Quillon::WriteString(name, "text");
    EXPECT_NE(error, "") << name;
    EXPECT_NE(Quillon::ReadString(name).error, "") << name;
    // The picture itself is valid, one pixel with its four bytes, so the error can only come from
    // the name.
    EXPECT_NE(Quillon::SaveTextureFile(name, Mossgate::Picture{1, 1, {1, 2, 3, 255}}), "") << name;
  }
  // This is where "../escape" would have landed, one level above "data" and with the added ".txt".
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "escape.txt"));
  // Single dots, dashes and underscores inside a name remain allowed.
  EXPECT_EQ(Quillon::WriteString("fine-name_1.v2", "text"), "");
}

TEST_F(QuillonFiles, PicturesAreSavedOnceAsJpegUnderTheProductFolder) {
  engine::LogCapture log;
  Mossgate::Picture red{8, 4, std::vector<std::uint8_t>(8 * 4 * 4, 0)};
  // Sets red and alpha in each four-byte pixel; green and blue stay 0.
  for (size_t i = 0; i < red.rgba.size(); i += 4) red.rgba[i] = 255, red.rgba[i + 3] = 255;
  EXPECT_FALSE(Quillon::isExistsTextureFile("shot.jpg"));
  ASSERT_EQ(Quillon::SaveTextureFile("shot.jpg", red), "");
  // The messages say that the product folder and then the picture do not exist yet. They are
  // logged at error level even though the save succeeds, so the returned string is what tells
  // success from failure.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "chưa có thư mục Splorna"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Ảnh shot.jpg chưa có!!"));
  const auto path = Quillon::GetPathTextureFile("shot.jpg");
  EXPECT_EQ(path, dir.Path() / "data" / "Splorna" / "shot.jpg");
  EXPECT_TRUE(Quillon::isExistsTextureFile("shot.jpg"));
  const std::string first = ReadAll(path);
  ASSERT_GE(first.size(), 3u);
  EXPECT_EQ(static_cast<unsigned char>(first[0]), 0xFF);  // a JPEG's start-of-image marker
  EXPECT_EQ(static_cast<unsigned char>(first[1]), 0xD8);
  const auto decoded = Mossgate::Picture::Decode(std::vector<std::uint8_t>(first.begin(), first.end()));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 8);
  // JPEG is lossy, so the red value is only required to stay high, not to be exactly 255.
  EXPECT_GT(decoded->rgba[0], 200);

  Mossgate::Picture blue = red;
  for (size_t i = 0; i < blue.rgba.size(); i += 4) blue.rgba[i] = 0, blue.rgba[i + 2] = 255;
  // Saving under a taken name returns success but keeps the first picture, so the byte comparison
  // below must still match the red one.
  EXPECT_EQ(Quillon::SaveTextureFile("shot.jpg", blue), "");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Ảnh shot.jpg đã có rồi!!"));
  EXPECT_EQ(ReadAll(path), first);
}

TEST_F(QuillonFiles, EmptyAndUndecodablePicturesAreRefused) {
  EXPECT_NE(Quillon::SaveTextureFile("empty.jpg", Mossgate::Picture{}), "");
  // A 4 x 4 picture needs 64 bytes of RGBA; three would make the encoder read past the end.
  EXPECT_NE(Quillon::SaveTextureFile("short.jpg", Mossgate::Picture{4, 4, {1, 2, 3}}), "");
  EXPECT_NE(Quillon::SaveTextureFile("junk.jpg", std::vector<std::uint8_t>{'n', 'o', 'p', 'e'}), "");
  EXPECT_NE(Quillon::SaveTextureFile("none.jpg", std::vector<std::uint8_t>{}), "");
  // A PNG header claiming 100000 x 100000 pixels (what a fuzzer found): refused before decoding.
  const std::vector<std::uint8_t> huge = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                          0, 1, 0x86, 0xa0, 0, 1, 0x86, 0xa0, 8, 6, 0, 0, 0, 0x5d, 0x7e, 0x3c, 0x22};
  // At four bytes a pixel, that size would need 40 billion bytes, so the claimed dimensions must
  // be checked before any memory is taken for them.
  EXPECT_NE(Quillon::SaveTextureFile("huge.png", huge), "");
  EXPECT_FALSE(Quillon::isExistsTextureFile("empty.jpg"));
  EXPECT_FALSE(Quillon::isExistsTextureFile("junk.jpg"));
}

TEST_F(QuillonFiles, RenameStaysInTheFolder) {
  ASSERT_EQ(Quillon::WriteString("old", "x"), "");
  const auto old = dir.Path() / "data" / "old.txt";
  // A refused rename must leave the source file where it was.
  EXPECT_NE(Quillon::RenameFile(old, "../moved.txt"), "");
  EXPECT_TRUE(std::filesystem::exists(old));
  EXPECT_EQ(Quillon::RenameFile(old, "new.txt"), "");
  EXPECT_EQ(Quillon::ReadString("new").text, "x");
  EXPECT_NE(Quillon::RenameFile(old, "again.txt"), "");  // gone already
}

// The points differ by 3 and 4 in x and y, giving 5; the z values, 59 apart, would change the
// result visibly if they counted. The limit is inclusive: a distance of 5 passes a limit of 5 but
// not one of 4.99.
TEST(QuillonGeometry, DistancesChildrenKeyValuesAndEnumerations) {
  engine::Engine engine;
  auto& a = engine.GetScene().CreateObject("a");
  auto& b = engine.GetScene().CreateObject("b");
  a.GetTransform().SetPosition({1.f, 1.f, 50.f});
  b.GetTransform().SetPosition({4.f, 5.f, -9.f});
  EXPECT_FLOAT_EQ(Quillon::Distance(a.GetTransform(), b.GetTransform()), 5.f);  // z ignored
  EXPECT_FLOAT_EQ(Quillon::Distance(glm::vec2(0, 0), glm::vec2(3, 4)), 5.f);
  EXPECT_TRUE(Quillon::Distance(a.GetTransform(), b.GetTransform(), 5.f));
  EXPECT_FALSE(Quillon::Distance(glm::vec2(0, 0), glm::vec2(3, 4), 4.99f));
  engine::LogCapture log;
  EXPECT_TRUE(Quillon::Distance(a.GetTransform(), glm::vec2(1, 3), 2.f));
  EXPECT_TRUE(log.Contains("2"));

  for (int i = 0; i < 4; ++i) engine.GetScene().CreateObject("c", &a.GetTransform());
  a.GetTransform().GetChild(1)->GetGameObject().SetActive(false);
  EXPECT_EQ(Quillon::ChildCountActive(a.GetTransform()), 3);
  b.SetActive(false);  // a parent's own flag does not count for its children
  engine.GetScene().CreateObject("d", &b.GetTransform());
  EXPECT_EQ(Quillon::ChildCountActive(b.GetTransform()), 1);

  const auto pair = Quillon::CreateKeyValuePair(std::string("coins"), 5);
  EXPECT_EQ(pair.first, "coins");
  EXPECT_EQ(pair.second, 5);

  enum class Wifi { Disabled, Enabled };
  static constexpr std::pair<std::string_view, Wifi> kNames[] = {{"Disabled", Wifi::Disabled}, {"Enabled", Wifi::Enabled}};
  EXPECT_EQ(Quillon::ToEnum<Wifi>("enabled", kNames), Wifi::Enabled);
  EXPECT_EQ(Quillon::ToEnum<Wifi>("DISABLED", kNames), Wifi::Disabled);
  // Case is ignored, but the whole name has to match; a mere beginning such as "enable" gives
  // nothing.
  EXPECT_FALSE(Quillon::ToEnum<Wifi>("enable", kNames));
  EXPECT_FALSE(Quillon::ToEnum<Wifi>("", kNames));
}

// The touch hit tests against a canvas at 1280 x 720 (screen pixels = canvas units, offset to the top-left) and
// a physics world.
class QuillonTouch : public ::testing::Test {
 protected:
  // Runs after all members are built. The destructor body detaches physics while the engine is
  // still alive.
  QuillonTouch() { physics.Attach(engine); }
  ~QuillonTouch() override { physics.Detach(); }

  // The frame after the push lets the engine take in the event, so a hit test called right
  // afterwards sees this touch.
  void Touch(glm::vec2 screen) {
    engine::InputEvent e;
    e.type = engine::InputEvent::Type::TouchDown;
    e.position = screen;
    engine.GetInput().Push(e);
    engine.RunFrames(1);
  }
  engine::Widget& MakeWidget(const std::string& name, glm::vec2 centre, glm::vec2 size) {
    auto& go = engine.GetScene().CreateObject(name);
    go.GetTransform().SetLocalPosition({centre, 0.f});
    auto& widget = go.AddComponent<engine::Widget>();
    widget.SetSize(size);
    return widget;
  }

  engine::PhysicsWorld physics;
  // Must stand before canvas, which takes the engine when it is built and is destroyed before it.
  engine::Engine engine;
  engine::UiCanvas canvas{engine};
};

// Back reaches 200 units from the centre and Button 50, so a touch at (10, 10) lies in both and
// one at (150, 0) only in Back.
TEST_F(QuillonTouch, CanvasHitFindsEveryElementUnderTheTouchByName) {
  MakeWidget("Back", {0, 0}, {400, 400});
  MakeWidget("Button", {0, 0}, {100, 100});
  engine.RunFrames(1);
  EXPECT_FALSE(Quillon::isMouseDownOnObjInCanvas(engine, "Button"));  // no touch yet
  Touch(canvas.CanvasToScreen({10, 10}));
  engine::LogCapture log;
  EXPECT_TRUE(Quillon::isMouseDownOnObjInCanvas(engine, "Button"));
  EXPECT_TRUE(log.Contains("Hit Button"));
  EXPECT_TRUE(Quillon::isMouseDownOnObjInCanvas(engine, "Back"));  // under the button, still reported
  EXPECT_FALSE(Quillon::isMouseDownOnObjInCanvas(engine, "Other"));
  Touch(canvas.CanvasToScreen({150, 0}));
  EXPECT_FALSE(Quillon::isMouseDownOnObjInCanvas(engine, "Button"));
  EXPECT_TRUE(Quillon::isMouseDownOnObjInCanvas(engine, "Back"));
}

// Ground covers x from 95 to 105, so the ray from x = 102 meets it and the one from x = 120 passes
// by.
TEST_F(QuillonTouch, ColliderHitCastsStraightDownFromTheTouch) {
  auto& ground = engine.GetScene().CreateObject("Ground");
  ground.GetTransform().SetPosition({100.f, 20.f, 0.f});
  ground.AddComponent<engine::BoxCollider>().SetSize({10.f, 2.f, 2.f});
  auto& above = engine.GetScene().CreateObject("Sky");
  above.GetTransform().SetPosition({100.f, 300.f, 0.f});
  above.AddComponent<engine::BoxCollider>().SetSize({10.f, 2.f, 2.f});
  engine.RunFrames(1);
  EXPECT_FALSE(Quillon::isMouseDownOnObj(engine, "Ground"));  // no touch
  Touch({102.f, 200.f});  // a screen position taken as a world position
  EXPECT_TRUE(Quillon::isMouseDownOnObj(engine, "Ground"));
  EXPECT_FALSE(Quillon::isMouseDownOnObj(engine, "Sky"));  // above the touch: the ray goes down only
  Touch({120.f, 200.f});
  EXPECT_FALSE(Quillon::isMouseDownOnObj(engine, "Ground"));
}

}  // namespace
