/*
 * Follows remote values from remote_config.json to the switches and lists that AbTestController
 * hands to the game. Most tests write the file to the content or user folder, call StartSdk, and
 * then read the accessors; before that call the accessors give their unset values. On the way,
 * lists of level paths are screened and dropped whole if an entry leads out of the resources
 * folder. The BlueUnitsTest fixture carries one switch further, to the objects it shows or hides.
 * The last test reads the shipped files instead of written ones.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/core.h"
#include "game/persistence/remote/ab_test_controller.h"
#include "game/persistence/remote/blue_units_ab_test_changer.h"
#include "game/persistence/remote/quillo_app.h"
#include "game/persistence/remote/quillo_default_config.h"
#include "game/persistence/remote/quillo_game_config.h"
#include "game/persistence/remote/remote_path_screen.h"
#include "tests/engine/sdk/sdk_test_world.h"

namespace roadsquad {
namespace {

using RemoteSwitchesTest = rs::testing::SdkTestWorld;

TEST_F(RemoteSwitchesTest, EverythingIsUnsetUntilTheSdkHasAConfiguration) {
  WriteContentFile("remote_config.json",
                   R"({"is_stories_available": 1, "pregenerated_levels": "{\"levels\":[]}"})");
  // The file is already on disk, so the unset answers show that starting the SDK, not the presence
  // of the file, brings the values in.
  EXPECT_FALSE(AbTestController::IsStoriesAvailable());
  EXPECT_EQ(AbTestController::PregeneratedLevelPaths(), "");
  StartSdk();
  EXPECT_TRUE(AbTestController::IsStoriesAvailable());
  EXPECT_EQ(AbTestController::PregeneratedLevelPaths(), R"({"levels":[]})");
}

TEST_F(RemoteSwitchesTest, SwitchesAreOnOnlyAtExactlyOne) {
  WriteContentFile("remote_config.json",
                   R"({"is_alternative_characters": 1, "is_stories_available": 2,
      "is_reward_truck_available": 1, "disabled_chunks": "Chunk_3", "levels_between_bonus_level": 4,
      "pregenerated_bonus_levels": "{\"paths\":[\"Chunks/Bonus_1\"]}"})");
  // The user file wins over the content file key by key: it replaces this one switch and leaves
  // the others standing. Its value is a string, which must read as off too.
  WriteUserFile("remote_config.json", R"({"is_reward_truck_available": "0"})");
  StartSdk();
  EXPECT_TRUE(AbTestController::IsAlternativeCharacters());
  EXPECT_FALSE(AbTestController::IsStoriesAvailable());  // 2 is off
  EXPECT_FALSE(AbTestController::IsRewardTruckAvailable());
  EXPECT_EQ(AbTestController::DisabledChunks(), "Chunk_3");
  EXPECT_EQ(AbTestController::LevelsBetweenBonusLevel(), 4);
  EXPECT_EQ(AbTestController::PregeneratedBonusLevels(), R"({"paths":["Chunks/Bonus_1"]})");
}

// The level order may be authored as an object; the game receives its JSON text.
TEST_F(RemoteSwitchesTest, ALevelListWrittenAsAnObjectArrivesAsItsText) {
  WriteUserFile(
      "remote_config.json",
      R"({"pregenerated_levels": {"levels": [{"path": "Assets/Resources/Levels/Level_2.prefab"},
                                                        {"path": "Levels/Level_1"}]}})");
  StartSdk();
  // The text comes out compact, without the spaces and line break of the file, and with the
  // entries in their written order.
  EXPECT_EQ(
      AbTestController::PregeneratedLevelPaths(),
      R"({"levels":[{"path":"Assets/Resources/Levels/Level_2.prefab"},{"path":"Levels/Level_1"}]})");
}

// A remote list naming a file outside the resources folder is dropped whole, so the level
// manager keeps its built-in list; the log says which path was refused.
TEST_F(RemoteSwitchesTest, APathLeavingTheResourcesFolderDropsTheList) {
  // Covers parent steps at the start and in the middle, absolute paths, backslashes and a drive
  // letter. "Levels/../../secret", for example, goes down one folder and up two, ending above the
  // root.
  const char* refused[] = {
      "../Levels/Level_1",      "Levels/../../secret", "Assets/Resources/../../home/player/.ssh/id",
      "..Assets/Resources//..", "/etc/passwd",         "Levels\\..\\..\\x",
      "C:/Windows/x",
  };
  for (const char* path : refused) {
    SCOPED_TRACE(path);
    rs::Engine::Reset();
    // A log line left from the previous path would satisfy the LogMentions checks below.
    logLines.clear();
    // The first entry of each list is a good path, so an empty result shows that one bad entry
    // costs the whole list.
    const nlohmann::json list = {{"levels", {{{"path", "Levels/Level_1"}}, {{"path", path}}}}};
    const nlohmann::json chunks = {{"paths", {"Chunks/A", path}}};
    // dump() turns each list into JSON text held in a string, the form in which these two values
    // are normally authored.
    WriteUserFile("remote_config.json", nlohmann::json{{"pregenerated_levels", list.dump()},
                                                       {"pregenerated_bonus_levels", chunks.dump()},
                                                       {"is_stories_available", 1}}
                                            .dump());
    StartSdk();
    EXPECT_EQ(AbTestController::PregeneratedLevelPaths(), "");
    EXPECT_EQ(AbTestController::PregeneratedBonusLevels(), "");
    EXPECT_TRUE(AbTestController::IsStoriesAvailable());  // the rest of the configuration stands
    EXPECT_TRUE(LogMentions("pregenerated_levels names the path"));
    EXPECT_TRUE(LogMentions("pregenerated_bonus_levels names the path"));
  }
}

TEST_F(RemoteSwitchesTest, ALevelListThatIsNotJsonIsDropped) {
  // The file itself is valid JSON; only the text inside the string is not, so the failure belongs
  // to this one value.
  WriteUserFile("remote_config.json", R"({"pregenerated_levels": "{levels: [../x]}"})");
  StartSdk();
  EXPECT_EQ(AbTestController::PregeneratedLevelPaths(), "");
  EXPECT_TRUE(LogMentions("pregenerated_levels is not JSON"));
}

TEST(RemotePathScreen, EditorAndResourcePathsInsideTheFolderPass) {
  for (const char* path :
       {"Levels/Level_1", "Assets/Resources/Levels/Level_1.prefab", "Chunks/Start/Chunk_0"}) {
    // Filled with the reason for a refusal, so that a failing case explains itself in the test
    // output.
    std::string whyNot;
    EXPECT_TRUE(IsRemoteResourcePathAllowed(path, &whyNot)) << path << ": " << whyNot;
  }
  // No list is not an error, and an accepted list comes back character for character.
  EXPECT_EQ(ScreenRemotePathList("k", ""), "");
  EXPECT_EQ(ScreenRemotePathList("k", R"({"levels":[{"path":"Levels/A"}]})"),
            R"({"levels":[{"path":"Levels/A"}]})");
}

// The debug window's switch changes the record in memory only; the next configuration load
// brings the remote value back.
TEST_F(RemoteSwitchesTest, TheDebugSwitchLastsUntilTheNextLoad) {
  WriteContentFile("remote_config.json", R"({"is_alternative_characters": 0})");
  StartSdk();
  AbTestController::SetIsAlternativeCharacters(true);
  EXPECT_TRUE(AbTestController::IsAlternativeCharacters());
  // The switch writes into the same record that Config() returns, so both ways of reading agree.
  EXPECT_EQ(QuilloDefaultConfig::Config().is_alternative_characters, 1);
  // The file still says 0, and loading it again replaces the 1 set in memory.
  rs::PublisherSdk::ReloadRemoteConfig();
  EXPECT_FALSE(AbTestController::IsAlternativeCharacters());
}

// Builds a changer the way a loaded scene would: its lists are complete before it wakes up.
class BlueUnitsTest : public rs::testing::SdkTestWorld {
 protected:
  // A changer with one object in each set, created (awakened) now.
  BlueUnitsABTestChanger* MakeChanger() {
    normal = rs::GameObject::Create("Soldier");
    alternative = rs::GameObject::Create("BlueSoldier");
    rs::GameObject* holder = rs::GameObject::Create("Units");
    // On an active holder the component would wake inside AddComponent, while both lists are still
    // empty. Keep the holder inactive until they are filled.
    holder->SetActive(false);
    auto* changer = holder->AddComponent<BlueUnitsABTestChanger>();
    changer->normalObjects.emplace_back(normal);
    changer->alternativeObjects.emplace_back(alternative);
    holder->SetActive(true);
    return changer;
  }
  // The engine owns both objects. The pointers are set by each MakeChanger call and dangle once an
  // object is destroyed or the engine is reset.
  rs::GameObject* normal = nullptr;
  rs::GameObject* alternative = nullptr;
};

TEST_F(BlueUnitsTest, ShowsTheSetTheSwitchSelectsOnCreation) {
  // 2 is included because just 1 turns the switch on; any other value must show the normal set.
  for (int value : {0, 1, 2}) {
    SCOPED_TRACE(value);
    rs::Engine::Reset();
    // The objects of the next case need a scene to be created in after the reset.
    scene = rs::SceneManager::CreateScene("Test");
    WriteContentFile("remote_config.json",
                     nlohmann::json{{"is_alternative_characters", value}}.dump());
    // The switch is read when the changer wakes, so the configuration has to be loaded before
    // MakeChanger.
    StartSdk();
    MakeChanger();
    EXPECT_EQ(normal->activeSelf(), value != 1);
    EXPECT_EQ(alternative->activeSelf(), value == 1);
  }
}

TEST_F(BlueUnitsTest, FlippingTheSwitchLaterLeavesCreatedObjectsAlone) {
  // No configuration is written here, so the switch is off and the normal set starts visible.
  StartSdk();
  BlueUnitsABTestChanger* changer = MakeChanger();
  AbTestController::SetIsAlternativeCharacters(true);
  // The changer does not watch the switch; only the direct call below swaps the sets.
  EXPECT_TRUE(normal->activeSelf());
  EXPECT_FALSE(alternative->activeSelf());
  changer->EnableAlternative(true);
  EXPECT_FALSE(normal->activeSelf());
  EXPECT_TRUE(alternative->activeSelf());
  rs::Engine::DestroyImmediate(alternative);  // a missing object is skipped
  // The list still has its entry for the destroyed object, and the normal set must come back all
  // the same.
  changer->EnableAlternative(false);
  EXPECT_TRUE(normal->activeSelf());
}

TEST_F(RemoteSwitchesTest, InitStartsTheSdkOnceWithTheConfiguredKey) {
  WriteUserFile(
      "sdk_settings.json",
      R"({"appKey": "qzxkvwj", "appSecret": "Zq8Xv2Lm9Rt4Wy7Bn3Kd6Hf1Jp5Gs0Ce", "storeUrl": "https://store.example/x"})");
  WriteContentFile("localization/en.json", R"({"hello": "Hello"})");
  // Key and store address can be read from the settings file before Init has run.
  EXPECT_EQ(QuilloApp::AppKeyAndroid(), "qzxkvwj");
  EXPECT_EQ(QuilloApp::RateUsUrl(), "https://store.example/x");
  EXPECT_EQ(QuilloApp::MakeConfig().appKey, "qzxkvwj");
  QuilloApp::Init();
  EXPECT_TRUE(rs::PublisherSdk::IsStarted());
  // The second call must return quietly; a second start of the SDK would log a warning and fail
  // the count below.
  QuilloApp::Init();
  EXPECT_EQ(CountLog(rs::LogLevel::Warning), 0);  // no "started twice", no key complaints
}

// The shipped files: every key the game reads has a testing value, and the shipped key and
// secret have the shapes the publisher issues.
TEST(ShippedRemoteFiles, ContentHoldsEveryGameKeyAndAWellFormedKeyAndSecret) {
  // The folder is set at build time and holds the real content, so this test uses no fixture and
  // writes nothing.
  const std::filesystem::path content = ROADSQUAD_CONTENT_DIR;
  const auto remote = rs::ReadSettingsFile(content / "remote_config.json");
  // The optional is dereferenced below, so a file that is missing or unreadable has to end the
  // test here.
  ASSERT_TRUE(remote.has_value());
  for (const char* key : {"pregenerated_levels", "is_alternative_characters",
                          "is_stories_available", "is_reward_truck_available", "disabled_chunks",
                          "levels_between_bonus_level", "pregenerated_bonus_levels"}) {
    // Only the presence of each key is checked; its value may change without breaking the test.
    EXPECT_TRUE(remote->contains(key)) << key;
  }
  const auto settings = rs::ReadSettingsFile(content / "sdk_settings.json");
  ASSERT_TRUE(settings.has_value());
  EXPECT_TRUE(rs::SdkSettings::IsWellFormedAppKey(settings->value("appKey", "")));
  EXPECT_TRUE(rs::SdkSettings::IsWellFormedAppSecret(settings->value("appSecret", "")));
  EXPECT_FALSE(settings->value("storeUrl", "").empty());
}

}  // namespace
}  // namespace roadsquad
