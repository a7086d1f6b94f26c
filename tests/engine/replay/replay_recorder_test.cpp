// The recorder keeps the start of the session and each frame's input as the input module
// applied it, and can hand out the play so far as a replay file.
#include "engine/replay/replay_recorder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/scripted_action.h"
#include "engine/core/user_data_dir.h"
#include "engine/input/input.h"
#include "engine/prefs/preference_store.h"
#include "tests/support/test_world.h"

namespace rs {
namespace {

namespace fs = std::filesystem;

// Records short sessions in a test world and reads the resulting files back with ReplayFile. The
// fixture lays out a temporary content folder and a user data folder with one preference and one
// ads file, which the recorder must pick up when it begins. Each recorded frame follows the same
// order: inject input or report an action, step the world, then call EndFrame with the frame's
// length, which closes that frame's list of events.
class ReplayRecorderTest : public testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    std::string pattern = (fs::temp_directory_path() / "replay-recorder-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    fs::create_directories(folder / "content/resources");
    std::ofstream(folder / "content/project_settings.json") << "{}";
    UserData::SetDirectoryOverride((folder / "data").string());
    PreferenceStore::ResetInstanceForTests();
    PreferenceStore::Instance().SetInt("SavedLevelIndex", 3);
    // An ofstream creates no folders, so this write relies on the data folder existing by now,
    // after the override and the first preference write.
    std::ofstream(folder / "data/ads.json") << "{\"available\": false}";
  }
  void TearDown() override {
    // Stopped before its folder is deleted, since a test may end with the recording still open, as
    // the unfinished run below does.
    ReplayRecorder::Stop();
    PreferenceStore::ResetInstanceForTests();
    UserData::SetDirectoryOverride("");
    fs::remove_all(folder);
    TestWorld::TearDown();
  }
  fs::path folder;
};

TEST_F(ReplayRecorderTest, KeepsTheStartAndEachFramesInputAndSavesThePlaySoFar) {
  ReplayRecorder::Begin(folder / "run.rsreplay", {folder / "content", 42, "SampleScene", false});
  Input::InjectPointerDown(7, {100, 200});
  StepFrame();
  ReplayRecorder::EndFrame(1.0f / 60.0f);
  Input::InjectPointerMove(7, {110, 205});
  // Reported after the pointer move was injected but expected before it in the frame: the report
  // is recorded at once, the move when StepFrame applies it.
  ScriptedActions::Report({ScriptedAction::Kind::AnswerRatePopup, {}, 1});
  StepFrame();
  ReplayRecorder::EndFrame(0.02f);
  StepFrame();
  ReplayRecorder::EndFrame(0.02f);

  std::string error;
  // Saving in the middle leaves the recording running; Finish below still has one to complete.
  ASSERT_TRUE(ReplayRecorder::SaveSoFar(folder / "so-far.rsreplay", &error)) << error;
  const std::optional<ReplayFile> saved = ReplayFile::Read(folder / "so-far.rsreplay", &error);
  ASSERT_TRUE(saved) << error;
  EXPECT_EQ(saved->header["seed"], 42);
  EXPECT_EQ(saved->header["prefs"][0]["key"], "SavedLevelIndex");
  EXPECT_EQ(saved->header["prefs"][0]["value"], 3);
  EXPECT_EQ(saved->header["playerFiles"]["ads.json"], "{\"available\": false}");
  EXPECT_TRUE(saved->header["content"].contains("project_settings.json"));
  ASSERT_EQ(saved->frames.size(), 3u);
  ASSERT_EQ(saved->frames[0].events.size(), 1u);
  EXPECT_EQ(saved->frames[0].events[0].id, 7);
  EXPECT_EQ(saved->frames[0].events[0].value, Vector2(100, 200));
  ASSERT_EQ(saved->frames[1].events.size(), 2u);
  EXPECT_EQ(saved->frames[1].events[0].kind, ReplayEvent::Kind::AnswerRatePopup);
  EXPECT_EQ(saved->frames[1].events[1].kind, ReplayEvent::Kind::Input);
  EXPECT_FLOAT_EQ(saved->frames[2].seconds, 0.02f);
  // A frame without input is still kept, with its length and an empty list, so the frame count
  // stays true.
  EXPECT_TRUE(saved->frames[2].events.empty());

  ASSERT_TRUE(ReplayRecorder::Finish(0xabcdef, &error)) << error;
  EXPECT_FALSE(ReplayRecorder::IsRecording());
  const std::optional<ReplayFile> whole = ReplayFile::Read(folder / "run.rsreplay", &error);
  ASSERT_TRUE(whole) << error;
  // The digest is written as 16 hex digits, so the six of 0xabcdef get ten zeros in front.
  EXPECT_EQ(whole->header["digest"], "0000000000abcdef");
}

TEST_F(ReplayRecorderTest, ARunThatNeverEndsStillLeavesItsReplayOnDisk) {
  ReplayRecorder::Begin(folder / "crash.rsreplay", {folder / "content", 0, "SampleScene", false});
  for (int i = 0; i < 650; ++i) {
    StepFrame();
    ReplayRecorder::EndFrame(1.0f / 60.0f);
  }
  // No Finish: the process is gone. What was written last is a whole replay without a digest.
  std::string error;
  const std::optional<ReplayFile> left = ReplayFile::Read(folder / "crash.rsreplay", &error);
  ASSERT_TRUE(left) << error;
  // The file is brought up to date at intervals, not each frame: of 650 frames the last 50 are not
  // on disk yet. Changing that interval can change this number.
  EXPECT_EQ(left->frames.size(), 600u);
  EXPECT_FALSE(left->header.contains("digest"));
}

TEST_F(ReplayRecorderTest, WithoutARecordingThereIsNothingToSave) {
  std::string error;
  EXPECT_FALSE(ReplayRecorder::SaveSoFar(folder / "none.rsreplay", &error));
  // The message has to name the option that turns recording on.
  EXPECT_NE(error.find("--record"), std::string::npos) << error;
}

}  // namespace
}  // namespace rs
