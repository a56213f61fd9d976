// The script file of timed touches: read whole when it is a script, refused whole (with a reason) when it is
// too large to be one, however it is too large.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/InputScript.h"

namespace {

using engine::InputScript;
namespace fs = std::filesystem;

class InputScriptFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "input-script-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path Write(const std::string& name, const std::string& text) const {
    const fs::path file = dir_ / name;
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  static std::string Lines(int count, const std::string& line) {
    std::string text;
    text.reserve(static_cast<size_t>(count) * (line.size() + 1));
    for (int i = 0; i < count; ++i) text += line + "\n";
    return text;
  }

  fs::path dir_;
};

TEST_F(InputScriptFileTest, AScriptWithinTheCapsIsReadWhole) {
  std::string error;
  const auto script = InputScript::Load(Write("demo.txt", "# demo\n0.5 down 10 20\n1.0 up 10 20\n"), &error);
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->GetItems().size(), 2u);
  // Exactly the line cap is still a script.
  const auto longest = InputScript::Load(Write("longest.txt", Lines(InputScript::kMaxLines, "1 down 1 1")), &error);
  ASSERT_TRUE(longest) << error;
  EXPECT_EQ(longest->GetItems().size(), static_cast<size_t>(InputScript::kMaxLines));
}

TEST_F(InputScriptFileTest, OversizedInputsAreRefusedWithTheirReason) {
  struct Case {
    const char* what;
    fs::path file;
    const char* reason;
  };
  // Comments only, so that only the size can refuse it.
  std::string big(InputScript::kMaxBytes + 1, '#');
  const Case cases[] = {
      {"a device that never ends", "/dev/zero", "larger than 4194304 bytes"},
      {"one byte over the size cap", Write("big.txt", big), "larger than 4194304 bytes"},
      {"one line over the line cap", Write("many.txt", Lines(InputScript::kMaxLines + 1, "")),
       "more than 100000 lines"},
      {"a missing file", dir_ / "missing.txt", "cannot open"},
      {"a folder", dir_, "it is a folder"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(InputScript::Load(c.file, &error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
  std::string error;
  EXPECT_FALSE(InputScript::Parse(Lines(InputScript::kMaxLines + 1, "# x"), &error));
  EXPECT_NE(error.find("more than 100000 lines"), std::string::npos) << error;
}

}  // namespace
