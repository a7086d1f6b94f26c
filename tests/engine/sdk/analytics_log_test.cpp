#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include "tests/engine/sdk/sdk_test_world.h"

namespace rs {
namespace {

using AnalyticsTest = testing::SdkTestWorld;
using nlohmann::json;

// Every event kind, each with its arguments by name and in order, and the seq counting up.
TEST_F(AnalyticsTest, EveryEventIsOneLineWithSeqEventAndNamedArguments) {
  PublisherSdk::TrackLevelStarted(3, "t");
  PublisherSdk::TrackLevelCompleted(3, "level_3", 95);
  PublisherSdk::TrackLevelFailed(4, "x");
  PublisherSdk::TrackChunkStarted("check_point_1", 2);
  PublisherSdk::TrackChunkCompleted();
  PublisherSdk::TrackChunkFailed(json{{"why", "fell"}});
  PublisherSdk::TrackCustom("upgrade_character", 2, 0, "soldier", "money");
  PublisherSdk::TrackTutorialStep("tutorial_name", "start_loading");
  PublisherSdk::TrackRewardedOffer("ad_rewarded_resources");
  PublisherSdk::ShowRatePopup();
  PublisherSdk::RevokeConsent();

  const std::vector<std::string> expected = {
      R"({"seq":1,"event":"level_started","level":3,"tag":"t"})",
      R"({"seq":2,"event":"level_completed","level":3,"tag":"level_3","score":95})",
      R"({"seq":3,"event":"level_failed","level":4,"tag":"x"})",
      R"({"seq":4,"event":"chunk_started","name":"check_point_1","sequence":2})",
      R"({"seq":5,"event":"chunk_completed","data":null})",
      R"({"seq":6,"event":"chunk_failed","data":{"why":"fell"}})",
      R"({"seq":7,"event":"custom","name":"upgrade_character","int1":2,"int2":0,"str1":"soldier","str2":"money"})",
      R"({"seq":8,"event":"tutorial_step","tutorial":"tutorial_name","step":"start_loading"})",
      R"({"seq":9,"event":"rewarded_offer","place":"ad_rewarded_resources"})",
      R"({"seq":10,"event":"rate_popup"})",
      R"({"seq":11,"event":"consent_revoked"})",
  };
  std::string file;
  for (const auto& line : expected) file += line + "\n";
  EXPECT_EQ(ReadFile(AnalyticsFile()), file);
  EXPECT_EQ(PublisherSdk::LastAnalyticsSeq(), 11);
  if constexpr (Log::kDebugEnabled) {
    for (const auto& line : expected) EXPECT_TRUE(LogMentions(line)) << line;
  }
}

TEST_F(AnalyticsTest, SeqContinuesAfterARestart) {
  PublisherSdk::TrackLevelStarted(1, "");
  PublisherSdk::TrackChunkStarted("check_point_0", 1);
  PublisherSdk::Reset();  // the process ends; the next run opens the file afresh
  PublisherSdk::TrackChunkCompleted();
  PublisherSdk::TrackLevelCompleted(1, "level_1", 30);

  const auto lines = AnalyticsLines();
  ASSERT_EQ(lines.size(), 4u);
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i]["seq"], i + 1);
  EXPECT_EQ(lines[2]["event"], "chunk_completed");
}

// A crash mid-write leaves a line without its end: seq is read from the last whole line, and
// the next record goes on a line of its own, the torn text kept as it was.
TEST_F(AnalyticsTest, ATornLastLineIsSkippedAndKept) {
  const std::string before =
      "{\"seq\":1,\"event\":\"level_started\",\"level\":1,\"tag\":\"\"}\n"
      "{\"seq\":2,\"event\":\"chunk_star";
  WriteFile(AnalyticsFile(), before);
  EXPECT_EQ(AnalyticsLog::ReadLastSeq(AnalyticsFile()), 1);

  PublisherSdk::TrackChunkStarted("check_point_0", 1);
  EXPECT_EQ(
      ReadFile(AnalyticsFile()),
      before +
          "\n{\"seq\":2,\"event\":\"chunk_started\",\"name\":\"check_point_0\",\"sequence\":1}\n");
}

TEST_F(AnalyticsTest, LastSeqReadBackFromTheFile) {
  struct Case {
    const char* text;
    int64_t seq;
  };
  const Case cases[] = {
      {"", 0},
      {"{\"seq\":7,\"event\":\"a\"}\n", 7},
      {"{\"seq\":7,\"event\":\"a\"}\n{\"seq\":8,\"event\":\"b\"}\n", 8},
      {"{\"seq\":7,\"event\":\"a\"}\n{\"seq\":8,\"event\":\"b\"}", 7},  // torn: no line end
      {"{\"seq\":7,\"event\":\"a\"}\ngarbage\n\n", 7},                  // unreadable lines skipped
      {"{\"seq\":\"9\",\"event\":\"a\"}\n", 0},                         // seq must be a number
      {"{\"seq\":3}\n{\"seq\":2}\n", 2},                                // the last line wins
  };
  for (const auto& c : cases) {
    WriteFile(AnalyticsFile(), c.text);
    EXPECT_EQ(AnalyticsLog::ReadLastSeq(AnalyticsFile()), c.seq) << c.text;
  }
}

// A long history is read from its tail only; a last line longer than the first window must
// still be found whole.
TEST_F(AnalyticsTest, LastSeqOfALongFileAndOfAVeryLongLine) {
  std::string text;
  for (int i = 1; i <= 5000; ++i)
    text += "{\"seq\":" + std::to_string(i) + ",\"event\":\"custom\"}\n";
  text += "{\"seq\":5001,\"event\":\"custom\",\"str1\":\"" + std::string(200000, 'x') + "\"}\n";
  WriteFile(AnalyticsFile(), text);
  EXPECT_EQ(AnalyticsLog::ReadLastSeq(AnalyticsFile()), 5001);
}

// The lines written before a kill are all there: each one is flushed as it is written.
TEST_F(AnalyticsTest, AKilledProcessKeepsEveryEarlierLine) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    for (int i = 0; i < 20; ++i) PublisherSdk::TrackChunkStarted("check_point", i);
    raise(SIGKILL);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  const auto lines = AnalyticsLines();
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines.back()["seq"], 20);
  EXPECT_EQ(lines.back()["sequence"], 19);
}

// Texts from the game may be anything: quotes, line breaks and broken UTF-8 never break the
// one-object-per-line form.
TEST_F(AnalyticsTest, AwkwardTextsStayOnOneReadableLine) {
  PublisherSdk::TrackCustom("player_die", 0, 0, R"({"position":{"x":1,"y":2},"levelKey":"a\nb"})",
                            std::string("bad \xff\xfe utf8\nline"));
  const auto lines = AnalyticsLines();
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_TRUE(lines[0].is_object());
  EXPECT_EQ(lines[0]["str1"], R"({"position":{"x":1,"y":2},"levelKey":"a\nb"})");
}

// Tests and --data-dir switch folders; events follow the folder in use.
TEST_F(AnalyticsTest, EventsFollowTheUserDataFolder) {
  PublisherSdk::TrackLevelStarted(1, "");
  const auto other = MakeTempFolder("roadsquad-sdk-other-");
  UserData::SetDirectoryOverride(other.string());
  PublisherSdk::TrackLevelStarted(2, "");
  UserData::SetDirectoryOverride(userDir.string());

  EXPECT_EQ(AnalyticsLines().size(), 1u);
  EXPECT_NE(ReadFile(other / AnalyticsLog::kFileName).find("\"level\":2"), std::string::npos);
  std::filesystem::remove_all(other);
}

}  // namespace
}  // namespace rs
