/*
 * Checks how a list of arguments, given without the program name, becomes a CommandLine. A good
 * line leaves error empty and fills the options; a bad one is judged by the start of its error
 * message. The tests are independent of each other, and each parses its own argument lists.
 */
#include <gtest/gtest.h>

#include "app/command_line.h"

namespace roadsquad {
namespace {

TEST(CommandLineTest, ReadsEverySwitch) {
  // Flags and switches with values are mixed in one line, so a switch that took too many or too
  // few arguments would upset the ones after it.
  CommandLine c = ParseCommandLine({"--headless", "--frames", "120", "--seconds", "2.5", "--seed", "7", "--scene",
                                    "SampleScene", "--data-dir", "/tmp/x", "--screenshot", "out.png", "--autoplay",
                                    "--levels", "3", "--content-dir", "c"});
  // Stops the test on a parse error, before the optional seconds is dereferenced below.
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

TEST(CommandLineTest, ThePilotsStyleAndReport) {
  CommandLine c = ParseCommandLine({"--autoplay", "--pilot", "weak", "--pilot-report", "r.jsonl"});
  ASSERT_EQ(c.error, "");
  EXPECT_EQ(c.pilot, "weak");
  EXPECT_EQ(c.pilotReport, "r.jsonl");
  // The pilot falls back to steady when it is not named.
  EXPECT_EQ(ParseCommandLine({"--autoplay"}).pilot, "steady");
}

TEST(CommandLineTest, DefaultsWithoutSwitches) {
  CommandLine c = ParseCommandLine({});
  EXPECT_EQ(c.error, "");
  EXPECT_FALSE(c.options.headless);
  EXPECT_FALSE(c.options.frames);
  EXPECT_EQ(c.options.scene, DEFAULT_SCENE);
}

TEST(CommandLineTest, MistakesGetClearMessages) {
  // Each case holds one mistake. A following switch does not count as a value, yet -1 does and is
  // then refused as a number. 4294967296 is 2^32, one more than 32 unsigned bits can hold. The
  // replay conflicts come with --replay both before and after the other switch, so the check
  // cannot depend on the order.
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
      {{"--record"}, "--record needs a value"},
      {{"--record", "a", "--replay", "b"}, "--record and --replay cannot be used together"},
      {{"--replay", "a", "--autoplay"}, "--replay plays the recorded input"},
      {{"--replay", "a", "--seed", "3"}, "--seed comes from the replay file"},
      {{"--scene", "demo", "--replay", "a"}, "--scene comes from the replay file"},
      {{"--autoplay", "--pilot", "lazy"}, "--pilot wants one of steady, weak, got 'lazy'"},
      {{"--autoplay", "--pilot"}, "--pilot needs a value"},
      {{"--autoplay", "--pilot-report"}, "--pilot-report needs a value"},
      {{"--pilot", "weak"}, "--pilot goes with --autoplay"},
      {{"--pilot-report", "r.jsonl"}, "--pilot-report goes with --autoplay"},
  };
  for (const auto& c : cases) {
    CommandLine parsed = ParseCommandLine(c.args);
    // rfind with position 0 can match at the very start only, which makes this a prefix test; the
    // rest of the message may change freely.
    EXPECT_EQ(parsed.error.rfind(c.messageStart, 0), 0u) << parsed.error;
  }
}

TEST(CommandLineTest, TheLanguageIsACodeForThisRun) {
  EXPECT_EQ(ParseCommandLine({"--language", "de"}).language, "de");
  EXPECT_EQ(ParseCommandLine({}).language, "") << "the player's or the system's";
}

TEST(CommandLineTest, ReadsTheTeamTools) {
  CommandLine record = ParseCommandLine({"--autoplay", "--record", "run.rsreplay"});
  ASSERT_EQ(record.error, "");
  EXPECT_EQ(record.options.recordFile, "run.rsreplay");
  // A frame count is accepted next to --replay, unlike the seed, scene and autoplay switches
  // refused above.
  CommandLine replay = ParseCommandLine({"--headless", "--replay", "run.rsreplay", "--frames", "9"});
  ASSERT_EQ(replay.error, "");
  EXPECT_EQ(replay.options.replayFile, "run.rsreplay");
}

TEST(CommandLineTest, TheTriggerTouchCheckIsATeamTool) {
  CommandLine check = ParseCommandLine({"--headless", "--autoplay", "--check-trigger-touch"});
  ASSERT_EQ(check.error, "");
  EXPECT_TRUE(check.checkTriggerTouch);
  EXPECT_FALSE(ParseCommandLine({"--headless"}).checkTriggerTouch);
  // Finding the switch in the help text keeps the help in step with the parser.
  EXPECT_NE(HelpText().find("--check-trigger-touch"), std::string::npos);
}

TEST(CommandLineTest, ArenaSizeAndStats) {
  CommandLine c = ParseCommandLine({"--scene", "arena", "--arena", "50x400", "--stats"});
  ASSERT_EQ(c.error, "");
  EXPECT_TRUE(c.options.stats);
  EXPECT_EQ(c.arena.friendly, 50);
  EXPECT_EQ(c.arena.enemies, 400);
  EXPECT_FALSE(ParseCommandLine({}).options.stats);
  // Compared with a default ArenaSize instead of a number, so a new default size needs no change
  // here.
  EXPECT_EQ(ParseCommandLine({}).arena.friendly, ArenaSize().friendly);
  // Covers a missing side, zero on either side, a negative number, a third number, stray letters
  // and a count that is too large.
  for (const char* bad : {"200", "x200", "200x", "0x5", "5x0", "-1x5", "2x3x4", "12ax3", "1x2001"}) {
    CommandLine parsed = ParseCommandLine({"--arena", bad});
    EXPECT_EQ(parsed.error.rfind("--arena wants NxM", 0), 0u) << bad << ": " << parsed.error;
  }
}

TEST(CommandLineTest, HelpIsRecognised) {
  EXPECT_TRUE(ParseCommandLine({"--help"}).showHelp);
  EXPECT_NE(HelpText().find("--headless"), std::string::npos);
}

}  // namespace
}  // namespace roadsquad
