#pragma once
// FlowTestWorld: the game as it starts on a device, for the level-flow tests. Each test gets a
// private copy of the content folder with the fixture levels under resources/Levels/Fixtures/,
// a private user data folder, and a remote configuration whose level order is the fixtures
// (FlowLevelA, then FlowLevelB). Launch() does what the application and the splash screen do:
// registers the modules, starts the SDK, waits for it, and loads the real game scene.
// Restart() ends the process's state and launches again with the same data folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/core.h"
#include "engine/core/user_data_dir.h"
#include "engine/data/data.h"
#include "engine/platform/engine_modules.h"
#include "engine/prefs/prefs.h"
#include "engine/sdk/sdk.h"
#include "game/flow/check_point.h"
#include "game/flow/level.h"
#include "game/flow/level_manager.h"
#include "game/game_module.h"
#include "game/persistence/save_manager.h"
#include "game/persistence/saved_player_parameters_manager.h"
#include "game/units/player_controller.h"
#include "game/units/point_to_follow.h"
#include "tests/support/test_world.h"

namespace roadsquad::test {

class FlowTestWorld : public rs::testing::TestWorld {
 protected:
  static constexpr const char* LEVEL_A = "Levels/Fixtures/FlowLevelA";
  static constexpr const char* LEVEL_B = "Levels/Fixtures/FlowLevelB";

  void SetUp() override {
    TestWorld::SetUp();
    rs::PublisherSdk::Reset();
    userDir = MakeTempFolder("roadsquad-flow-user-");
    contentDir = MakeTempFolder("roadsquad-flow-content-");
    std::filesystem::copy(ROADSQUAD_CONTENT_DIR, contentDir,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    const auto fixtures = contentDir / "resources" / "Levels" / "Fixtures";
    std::filesystem::create_directories(fixtures);
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(ROADSQUAD_TEST_FIXTURES) + "/game/levels"))
      std::filesystem::copy_file(entry.path(), fixtures / entry.path().filename());
    // The SDK starts at once, so the splash wait below is one frame.
    nlohmann::json settings = nlohmann::json::parse(ReadFile(contentDir / "sdk_settings.json"));
    settings["startupDelaySeconds"] = 0;
    WriteFile(contentDir / "sdk_settings.json", settings.dump());
    SetRemoteLevels({LEVEL_A, LEVEL_B});

    previousRoot = rs::Resources::root();
    rs::UserData::SetDirectoryOverride(userDir.string());
    rs::Resources::SetRoot(contentDir);
    rs::PreferenceStore::ResetInstanceForTests();
    SavedPlayerParametersManager::ResetForTests();
    previousSink = rs::Log::SetSink([this](rs::LogLevel level, std::string_view text) {
      logLines.emplace_back(level, std::string(text));
    });
    rs::RegisterEngineModules();
    RegisterGameModule();
  }

  void TearDown() override {
    for (rs::ListenerId id : levelCreatedListeners) LevelManager::OnLevelCreated.RemoveListener(id);
    TestWorld::TearDown();
    rs::PublisherSdk::Reset();
    rs::PreferenceStore::ResetInstanceForTests();
    SavedPlayerParametersManager::ResetForTests();
    rs::Log::SetSink(std::move(previousSink));
    rs::UserData::SetDirectoryOverride("");
    rs::Resources::SetRoot(previousRoot);
    std::error_code error;
    std::filesystem::remove_all(userDir, error);
    std::filesystem::remove_all(contentDir, error);
  }

  // The remote level order (resource paths), as the publisher would configure it.
  void SetRemoteLevels(const std::vector<std::string>& paths) {
    nlohmann::json levels = nlohmann::json::array();
    for (const auto& path : paths) levels.push_back({{"path", path}});
    SetRemoteLevelsText(nlohmann::json{{"levels", levels}}.dump());
  }
  void SetRemoteLevelsText(const std::string& text) {
    WriteFile(userDir / "remote_config.json", nlohmann::json{{"pregenerated_levels", text}}.dump());
  }

  // Start-up as on a device: the SDK starts, the splash waits for it, the game scene loads.
  void Launch() {
    StartGame();
    for (int i = 0; i < 100 && !rs::PublisherSdk::IsInitialized(); ++i) StepFrame();
    ASSERT_TRUE(rs::PublisherSdk::IsInitialized());
    levelCreatedListeners.push_back(LevelManager::OnLevelCreated.AddListener(
        [this](bool isNew) { levelsCreated.push_back(isNew); }));
    ASSERT_NE(rs::SceneManager::LoadSceneNow("SampleScene"), nullptr);
    StepFrame();  // Start: the level is created
    ASSERT_NE(Manager(), nullptr);
    ASSERT_NE(CurrentLevel(), nullptr);
  }

  // The process ends and starts again with the same data folder.
  void Restart() {
    for (rs::ListenerId id : levelCreatedListeners) LevelManager::OnLevelCreated.RemoveListener(id);
    levelCreatedListeners.clear();
    levelsCreated.clear();
    rs::Engine::Reset();
    rs::PublisherSdk::Reset();
    rs::PreferenceStore::ResetInstanceForTests();
    SavedPlayerParametersManager::ResetForTests();
    scene = rs::SceneManager::CreateScene("Test");
    Launch();
  }

  // --- The game as it runs ---

  // The game changes level through the world map from the second level on; tests of what
  // happens between two levels in the game scene itself keep the levels in one scene.
  void KeepLevelsInOneScene() { Manager()->showMapLevelIndex = 1000; }

  LevelManager* Manager() const { return LevelManager::Current(); }
  Level* CurrentLevel() const { return Manager() ? Manager()->CurrentLevel() : nullptr; }
  PlayerController* Crowd() const {
    return Manager() ? Manager()->CurrentPlayerController() : nullptr;
  }
  PointToFollow* Leader() const { return Crowd() ? Crowd()->MainPointToFollow() : nullptr; }
  CheckPoint* CheckPointAt(int index) const { return CurrentLevel()->GetCheckPoint(index); }

  // Puts the leader point's body at checkpoint `index` and lets physics report it.
  void DriveLeaderTo(rs::Vector3 position) {
    Leader()->PlaceAt(position);
    StepFrames(3);
  }
  void DriveLeaderToCheckPoint(int index) {
    DriveLeaderTo(CheckPointAt(index)->transform()->position());
  }
  // Out of every zone, between checkpoints 0 and 1.
  void DriveLeaderAside() { DriveLeaderTo({0, 0, 5}); }
  // Until the start helicopter has landed and the crowd stands ready.
  void WaitForLanding() {
    for (int i = 0; i < 600 && !Leader()->CanMove(); ++i) StepFrame();
    ASSERT_TRUE(Leader()->CanMove());
  }
  void KillWholeCrowd() {
    for (int alive = Crowd()->AliveCharacters(); alive > 0; --alive) Crowd()->KillPlayer();
  }

  // --- What the game kept ---

  static LevelSavedInfo StoredRecord() { return SaveManager::GetLevelSavedInfo(); }
  static std::string StoredRecordText() {
    return rs::PreferenceStore::Instance().GetString("SavedLevelInfo", "<none>");
  }

  std::vector<nlohmann::json> Analytics() const {
    std::vector<nlohmann::json> lines;
    std::istringstream text(ReadFile(userDir / rs::AnalyticsLog::kFileName));
    for (std::string line; std::getline(text, line);) {
      auto parsed = nlohmann::json::parse(line, nullptr, false);
      if (!parsed.is_discarded()) lines.push_back(std::move(parsed));
    }
    return lines;
  }
  // The level and chunk events only, in order.
  std::vector<nlohmann::json> FlowEvents() const {
    std::vector<nlohmann::json> flow;
    for (auto& line : Analytics()) {
      const std::string event = line.value("event", "");
      if (event.rfind("level_", 0) == 0 || event.rfind("chunk_", 0) == 0) flow.push_back(line);
    }
    return flow;
  }
  std::vector<nlohmann::json> EventsNamed(const std::string& name) const {
    std::vector<nlohmann::json> found;
    for (auto& line : Analytics())
      if (line.value("event", "") == name) found.push_back(line);
    return found;
  }
  static nlohmann::json ChunkStarted(const std::string& name, int sequence) {
    return {{"event", "chunk_started"}, {"name", name}, {"sequence", sequence}};
  }
  static nlohmann::json Event(const std::string& name) { return {{"event", name}}; }
  // `line` has every member of `expected` with the same value.
  static bool Matches(const nlohmann::json& line, const nlohmann::json& expected) {
    for (auto it = expected.begin(); it != expected.end(); ++it)
      if (!line.contains(it.key()) || line[it.key()] != it.value()) return false;
    return true;
  }
  ::testing::AssertionResult FlowEventsAre(const std::vector<nlohmann::json>& expected) const {
    const auto actual = FlowEvents();
    bool same = actual.size() == expected.size();
    for (size_t i = 0; same && i < actual.size(); ++i) same = Matches(actual[i], expected[i]);
    if (same) return ::testing::AssertionSuccess();
    std::string text;
    for (const auto& line : actual) text += "\n  " + line.dump();
    return ::testing::AssertionFailure() << "flow events were:" << text;
  }

  std::vector<std::string> ErrorLines() const {
    std::vector<std::string> errors;
    for (const auto& [level, text] : logLines)
      if (level == rs::LogLevel::Error) errors.push_back(text);
    return errors;
  }

  static std::filesystem::path MakeTempFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a temp folder";
    return pattern;
  }
  static void WriteFile(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
  }
  static std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path userDir;
  std::filesystem::path contentDir;
  std::vector<bool> levelsCreated;  // OnLevelCreated(isNewLevel), in order
  std::vector<std::pair<rs::LogLevel, std::string>> logLines;

 private:
  std::vector<rs::ListenerId> levelCreatedListeners;
  std::filesystem::path previousRoot;
  rs::LogSink previousSink;
};

}  // namespace roadsquad::test
