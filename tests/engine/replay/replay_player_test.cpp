// A replay starts from its recording's saves and settings, in a folder that holds none of the
// player's own: a folder with saved progress or settings in it is refused, never overwritten.
#include "engine/replay/replay_player.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/user_data_dir.h"
#include "engine/prefs/preference_store.h"

namespace rs {
namespace {

namespace fs = std::filesystem;

// Restores a recording's preferences and player files into a fresh temporary folder and checks
// what arrives there. The fixture points the user data folder at that place, drops the preference
// store's instance, and fills a replay header with good entries beside two bad ones. The tests
// then call RestorePlayerData on an empty folder and on folders that already hold one of the
// player's files.
class ReplayPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "replay-player-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    // The override comes before the reset, so that a store created afterwards finds the temporary
    // folder.
    UserData::SetDirectoryOverride(folder.string());
    PreferenceStore::ResetInstanceForTests();
    replay.header["prefs"] = {{{"key", "SavedLevelIndex"}, {"type", "int"}, {"value", 2}},
                              {{"key", "volume"}, {"type", "float"}, {"value", 0.5}},
                              {{"key", "name"}, {"type", "string"}, {"value", "tester"}},
                              {{"key", "odd"}, {"type", "int"}, {"value", "not a number"}}};
    replay.header["playerFiles"] = {{"ads.json", "{\"rewardedSucceeds\": false}"},
                                    {"../escape.json", "{}"}};
  }
  void TearDown() override {
    PreferenceStore::ResetInstanceForTests();
    UserData::SetDirectoryOverride("");
    fs::remove_all(folder);
  }
  // A file that cannot be opened reads as an empty text, so a missing file and an empty one look
  // the same here.
  std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path folder;
  ReplayFile replay;
};

TEST_F(ReplayPlayerTest, AnEmptyFolderGetsTheRecordingsSavesAndFiles) {
  std::string error;
  ASSERT_TRUE(ReplayPlayer::RestorePlayerData(replay, &error)) << error;
  PreferenceStore& store = PreferenceStore::Instance();
  EXPECT_EQ(store.GetInt("SavedLevelIndex"), 2);
  EXPECT_FLOAT_EQ(store.GetFloat("volume"), 0.5f);
  EXPECT_EQ(store.GetString("name"), "tester");
  // A preference whose value does not fit its type is left out, yet the restore as a whole still
  // succeeds.
  EXPECT_FALSE(store.HasKey("odd"));
  EXPECT_EQ(Read(folder / "ads.json"), "{\"rewardedSucceeds\": false}");
  // Only the files a session depends on are written, and only inside the folder.
  EXPECT_FALSE(fs::exists(folder.parent_path() / "escape.json"));
  EXPECT_FALSE(fs::exists(folder / "remote_config.json"));
}

TEST_F(ReplayPlayerTest, AFolderWithThePlayersOwnFilesIsRefused) {
  for (const char* name : {"prefs.sqlite3", "ads.json", "remote_config.json"}) {
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // restore looks.
    std::ofstream(folder / name) << "mine";
    std::string error;
    EXPECT_FALSE(ReplayPlayer::RestorePlayerData(replay, &error)) << name;
    EXPECT_NE(error.find(name), std::string::npos) << error;
    EXPECT_EQ(Read(folder / name), "mine") << name << " was touched";
    // Removed again so that each round has just one file in the way and the error must name that
    // one.
    fs::remove(folder / name);
  }
}

}  // namespace
}  // namespace rs
