// The command line's answers: what starts the game, what only prints (help, version) and what is refused with
// the documented exit code; the log level each start prints at; the window sizes accepted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ProductNames.h"

namespace {

// Starts at -1, a code none of these tests expects, so a parse that ends without setting exitCode
// fails the checks for 0 and 2.
struct Parsed {
  std::optional<app::CommandLine> options;
  int exitCode = -1;
  std::string out;
};

// Runs the real parser on a made-up command line. The arguments come by value because the program
// name is put in front of them and argv needs writable characters.
Parsed Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "splorna");
  std::vector<char*> argv;
  // The pointers are taken only after the insert, which may move the strings; args must stay
  // untouched from here until the parser returns.
  for (auto& a : args) argv.push_back(a.data());
  Parsed parsed;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  parsed.options = app::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), parsed.exitCode);
  parsed.out = testing::internal::GetCapturedStdout();
  // Read only to end the capture, since gtest allows one capture per stream at a time and the next
  // Parse starts another. The text itself is dropped.
  testing::internal::GetCapturedStderr();
  return parsed;
}

TEST(CommandLineTest, BadArgumentsEndWithCodeTwo) {
  for (const std::vector<std::string> args : {std::vector<std::string>{"--bogus"},
                                              {"--frames", "many"},
                                              {"--renderer", "vulkan"},
                                              {"--log-level", "chatty"},
                                              {"--window", "800"},
                                              {"--window", "100x100"},
                                              {"--window", "1600x900x2"},
                                              {"stray"}}) {
    const Parsed parsed = Parse(args);
    EXPECT_FALSE(parsed.options) << args[0];
    EXPECT_EQ(parsed.exitCode, app::kExitBadArguments) << args[0];
  }
}

TEST(CommandLineTest, VersionAndHelpPrintAndEndWithZero) {
  const Parsed version = Parse({"--version"});
  EXPECT_FALSE(version.options);
  EXPECT_EQ(version.exitCode, 0);
  // An exact match, so nothing else may reach stdout with the version; the help below is only
  // searched for fragments, so its other wording can change.
  EXPECT_EQ(version.out, std::string("splorna ") + app::GameVersion() + "\n");
  const Parsed help = Parse({"--help"});
  EXPECT_FALSE(help.options);
  EXPECT_EQ(help.exitCode, 0);
  for (const char* listed : {"Exit codes:", "  2  bad arguments", "  4  no window", "  5  another copy", "--version",
                             "--log-level", "--fullscreen", "--window"})
    EXPECT_NE(help.out.find(listed), std::string::npos) << listed;
}

TEST(CommandLineTest, TheVersionComesFromTheBuild) {
  const std::string version = app::GameVersion();
  EXPECT_NE(version, "0.0.0");
  EXPECT_EQ(std::count(version.begin(), version.end(), '.'), 2) << version;
}

TEST(CommandLineTest, WindowAndFullScreenOptionsAreRead) {
  const Parsed parsed = Parse({"--window", "1600x900", "--fullscreen"});
  ASSERT_TRUE(parsed.options);
  EXPECT_EQ(parsed.options->windowSize, glm::ivec2(1600, 900));
  EXPECT_TRUE(parsed.options->fullscreen);
  // With no arguments the size stays empty instead of holding a default, so a caller can tell that
  // none was asked for.
  const Parsed plain = Parse({});
  ASSERT_TRUE(plain.options);
  EXPECT_FALSE(plain.options->windowSize);
  EXPECT_FALSE(plain.options->fullscreen);
}

TEST(CommandLineTest, WindowSizesOutsideTheSaneRangeAreRefused) {
  struct Case {
    const char* text;
    std::optional<glm::ivec2> size;
  };
  // The limits are tested from both sides: 320 and 16384 pass, 319 and 16385 do not. A capital X
  // also separates; the twenty-digit width exceeds 64 bits and must be refused, not wrapped into
  // range.
  for (const Case& c :
       {Case{"1280x720", glm::ivec2(1280, 720)}, Case{"320X320", glm::ivec2(320, 320)},
        Case{"16384x9000", glm::ivec2(16384, 9000)}, Case{"319x600", std::nullopt}, Case{"16385x600", std::nullopt},
        Case{"x720", std::nullopt}, Case{"1280x", std::nullopt}, Case{"-1280x720", std::nullopt},
        Case{"1280 x 720", std::nullopt}, Case{"99999999999999999999x720", std::nullopt}, Case{"", std::nullopt}})
    EXPECT_EQ(app::ParseWindowSize(c.text), c.size) << c.text;
}

TEST(CommandLineTest, TheWindowPrintsWarningsUnlessAskedForMore) {
  using engine::LogLevel;
  struct Case {
    std::vector<std::string> args;
    LogLevel level;
  };
  // An explicit --log-level wins over --verbose, even when that comes later, and over the Info
  // that --headless brings by itself.
  for (const Case& c :
       {Case{{}, LogLevel::Warning}, Case{{"--verbose"}, LogLevel::Info}, Case{{"-v"}, LogLevel::Info},
        Case{{"--log-level", "info"}, LogLevel::Info}, Case{{"--log-level", "error"}, LogLevel::Error},
        Case{{"--log-level", "error", "--verbose"}, LogLevel::Error}, Case{{"--headless"}, LogLevel::Info},
        Case{{"--headless", "--log-level", "warning"}, LogLevel::Warning}}) {
    const Parsed parsed = Parse(c.args);
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(app::PrintLevelOf(*parsed.options), c.level) << (c.args.empty() ? "(none)" : c.args[0]);
  }
}

}  // namespace
