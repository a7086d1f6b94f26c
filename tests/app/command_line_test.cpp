#include <gtest/gtest.h>

#include "app/command_line.h"

namespace roadsquad {
namespace {

TEST(CommandLineTest, ReadsEverySwitch) {
  CommandLine c = ParseCommandLine({"--headless", "--frames", "120", "--seconds", "2.5", "--seed", "7", "--scene",
                                    "SampleScene", "--data-dir", "/tmp/x", "--screenshot", "out.png", "--autoplay",
                                    "--levels", "3", "--content-dir", "c"});
  ASSERT_EQ(c.error, "");
  EXPECT_TRUE(c.options.headless);
  EXPECT_EQ(c.options.frames, 120u);
  EXPECT_DOUBLE_EQ(*c.options.seconds, 2.5);
  EXPECT_EQ(c.options.seed, 7u);
  EXPECT_EQ(c.options.scene, "SampleScene");
  EXPECT_EQ(c.options.dataDir, "/tmp/x");
  EXPECT_EQ(c.options.screenshot, "out.png");
  EXPECT_TRUE(c.options.autoplay);
  EXPECT_EQ(c.options.levels, 3);
  EXPECT_EQ(c.options.contentDir, "c");
}

TEST(CommandLineTest, DefaultsWithoutSwitches) {
  CommandLine c = ParseCommandLine({});
  EXPECT_EQ(c.error, "");
  EXPECT_FALSE(c.options.headless);
  EXPECT_FALSE(c.options.frames);
  EXPECT_EQ(c.options.scene, DEFAULT_SCENE);
}

TEST(CommandLineTest, MistakesGetClearMessages) {
  struct Case {
    std::vector<std::string> args;
    std::string messageStart;
  } cases[] = {
      {{"--bogus"}, "unknown switch '--bogus'"},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "--headless"}, "--frames needs a value"},
      {{"--frames", "ten"}, "--frames wants a whole number"},
      {{"--frames", "-1"}, "--frames wants a whole number"},
      {{"--frames", "12x"}, "--frames wants a whole number"},
      {{"--seconds", "-2"}, "--seconds wants a number"},
      {{"--seconds", "nan"}, "--seconds wants a number"},
      {{"--seed", "4294967296"}, "--seed wants a whole number"},
      {{"--levels", "0"}, "--levels wants a number"},
      {{"--scene"}, "--scene needs a value"},
      {{"--language", "../etc"}, "--language wants a language code"},
      {{"--language", "DE"}, "--language wants a language code"},
  };
  for (const auto& c : cases) {
    CommandLine parsed = ParseCommandLine(c.args);
    EXPECT_EQ(parsed.error.rfind(c.messageStart, 0), 0u) << parsed.error;
  }
}

TEST(CommandLineTest, TheLanguageIsACodeForThisRun) {
  EXPECT_EQ(ParseCommandLine({"--language", "de"}).language, "de");
  EXPECT_EQ(ParseCommandLine({}).language, "") << "the player's or the system's";
}

TEST(CommandLineTest, HelpIsRecognised) {
  EXPECT_TRUE(ParseCommandLine({"--help"}).showHelp);
  EXPECT_NE(HelpText().find("--headless"), std::string::npos);
}

}  // namespace
}  // namespace roadsquad
