/*
 * Checks how haptic requests are gated, counted and logged. A request made while haptics are
 * disabled vanishes before the counters. An enabled one is counted whether or not a device can
 * play it. Haptics and the log are static, so the fixture resets them before each test, captures
 * the haptics lines through a log sink, and puts the shared state back afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/haptics.h"

namespace rs {
namespace {

class HapticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Haptics::SetEnabled(true);
    Haptics::ResetCounters();
    // SetSink hands back the sink it replaces. The lambda captures this fixture, so TearDown has
    // to restore the old sink before the fixture goes away.
    previous = Log::SetSink([this](LogLevel, std::string_view line) {
      if (line.find("haptics") != std::string_view::npos) lines.emplace_back(line);
    });
    level = Log::MinimumLevel();
    // Lets debug lines through to the sink; the old level was saved just before.
    Log::SetMinimumLevel(LogLevel::Debug);
  }
  void TearDown() override {
    Log::SetSink(previous);
    Log::SetMinimumLevel(level);
    Haptics::Shutdown();
    Haptics::SetDeviceSearch(true);
    Haptics::SetEnabled(true);
  }
  std::vector<std::string> lines;
  LogSink previous;
  LogLevel level = LogLevel::Info;
};

TEST_F(HapticsTest, DisabledMeansNoRequestAtAll) {
  Haptics::SetDeviceSearch(false);
  Haptics::SetEnabled(false);
  EXPECT_FALSE(Haptics::IsEnabled());
  Haptics::Selection();
  Haptics::LightImpact();
  Haptics::Play(HapticKind::Selection);
  EXPECT_EQ(Haptics::counters().requests, 0);
  EXPECT_EQ(Haptics::counters().selection, 0);
  EXPECT_EQ(Haptics::counters().lightImpact, 0);
  EXPECT_TRUE(lines.empty()) << "a dropped request leaves no trace, not even in the log";

  // Only the new request counts: those dropped while disabled are not made up for later.
  Haptics::SetEnabled(true);
  Haptics::LightImpact();
  EXPECT_EQ(Haptics::counters().requests, 1);
}

TEST_F(HapticsTest, RequestsWithoutADeviceAreCountedAndLogged) {
  Haptics::SetDeviceSearch(false);  // as in a headless run
  Haptics::Selection();
  Haptics::Selection();
  Haptics::LightImpact();
  Haptics::Counters c = Haptics::counters();
  EXPECT_EQ(c.requests, 3);
  EXPECT_EQ(c.selection, 2);
  EXPECT_EQ(c.lightImpact, 1);
  EXPECT_EQ(c.played, 0);
  EXPECT_FALSE(Haptics::HasDevice());
  // Builds without debug logging produce no such lines, so the text is checked only where they
  // exist.
  if constexpr (Log::kDebugEnabled) {
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "haptics: selection (no rumble device)");
    EXPECT_EQ(lines[2], "haptics: light impact (no rumble device)");
  }
  Haptics::ResetCounters();
  EXPECT_EQ(Haptics::counters().requests, 0);
}

TEST_F(HapticsTest, SearchingForADeviceIsHarmlessWhenThereIsNone) {
  // Whatever this machine has, a request either reaches a device or is a logged no-op.
  Haptics::Selection();
  Haptics::LightImpact();
  Haptics::Counters c = Haptics::counters();
  EXPECT_EQ(c.requests, 2);
  // With a real device the number played depends on the machine, so nothing is claimed about it.
  if (!Haptics::HasDevice()) {
    EXPECT_EQ(c.played, 0);
  }
  Haptics::StopAll();
  Haptics::SetEnabled(false);
  Haptics::Selection();
  // Still the two from before: the request after disabling was not counted.
  EXPECT_EQ(Haptics::counters().requests, 2);
}

}  // namespace
}  // namespace rs
