// `roadsquad --watch`: a level saved with a broken value leaves the game running with the
// level it had and the error on screen; once fixed, the level is made again with the new value.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/core.h"
#include "engine/core/user_data_dir.h"
#include "engine/data/resources.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"
#include "engine/sdk/sdk.h"
#include "engine/ui/text.h"
#include "engine/watch/content_reloader.h"
#include "game/debug/live_level_reload.h"
#include "game/flow/level.h"
#include "game/flow/level_manager.h"
#include "game/game_module.h"
#include "game/level_objects/gates/gate.h"

namespace roadsquad::test {
namespace {

namespace fs = std::filesystem;

// Runs the whole application headless on a private copy of the content, so the engine, the
// publisher SDK and the preference store are reset both before and after each test.
class LiveLevelReloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rs::Engine::Reset();
    rs::PublisherSdk::Reset();
    // mkdtemp replaces the XXXXXX in place, so the string has to be writable, and it holds the
    // real folder's path only after the call.
    std::string pattern = (fs::temp_directory_path() / "roadsquad-live-reload-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    // A copy of the content, so the test can break one of its levels.
    fs::copy(ROADSQUAD_CONTENT_DIR, folder / "content", fs::copy_options::recursive);
    previousRoot = rs::Resources::root();
    rs::PreferenceStore::ResetInstanceForTests();
  }
  void TearDown() override {
    // The hook captures locals of the test body by reference, and those are gone by now, so it is
    // taken out first.
    rs::Application::SetFrameHook({});
    rs::Engine::Reset();
    rs::PublisherSdk::Reset();
    rs::PreferenceStore::ResetInstanceForTests();
    rs::UserData::SetDirectoryOverride("");
    rs::Resources::SetRoot(previousRoot);
    // With an error code, remove_all reports a failure instead of throwing, so a file that can't
    // be deleted does not fail the test.
    std::error_code error;
    fs::remove_all(folder, error);
  }

  // Sets the first gate's position in the first level's file, as the level tools would.
  void WriteGatePosition(const nlohmann::json& position) {
    // The position is passed as plain JSON so that the same helper can write a text that is no
    // position and, later, a proper vector.
    const fs::path file = folder / "content/resources/Levels/Level1.json";
    nlohmann::json level = nlohmann::json::parse(std::ifstream(file));
    for (nlohmann::json& child : level["root"]["children"])
      if (child["name"] == "Gates")
        child["children"][0]["overrides"]["."]["fields"]["Transform"]["localPosition"] = position;
    // The stream is a temporary, so the file is written out and closed by the end of this
    // statement.
    std::ofstream(file) << level.dump(1);
  }

  fs::path folder;
  fs::path previousRoot;
};

// The run is scripted by frame number: the level is broken at frame 120, the error is checked and
// the value fixed at 180, and the remade level is checked at 240. The 60 frames between steps give
// the watcher time to notice each save.
TEST_F(LiveLevelReloadTest, ABrokenValueIsShownAndTheFixedLevelIsMadeAgain) {
  rs::AppOptions options;
  options.headless = true;
  options.scene = "SampleScene";
  options.seconds = 9.0;
  options.watch = true;
  options.dataDir = (folder / "data").string();
  options.contentDir = (folder / "content").string();
  rs::RegisterEngineModules();
  RegisterGameModule();

  // A Ref reads as null once its object is destroyed, which is how frame 240 tells that the old
  // level is gone; a plain pointer would dangle there.
  rs::Ref<Level> firstLevel;
  // A failed ASSERT inside the hook leaves only that call of the hook, and the run goes on. These
  // flags, set after the checks of each step, show that both steps were reached and got through.
  bool brokenSeen = false, fixedSeen = false;
  std::string shownError;
  uint64_t frame = 0;
  rs::Application::SetFrameHook([&] {
    ++frame;
    // Looked up again on every frame, as there may be no manager yet and the level is replaced
    // during the run.
    LevelManager* manager = LevelManager::Current();
    Level* level = manager ? manager->CurrentLevel() : nullptr;
    if (frame == 120) {
      ASSERT_NE(level, nullptr);
      firstLevel = level;
      WriteGatePosition("far away");
    }
    if (frame == 180) {
      // Still the same level, the game running, the error named in the log's terms and shown.
      const auto& errors = rs::ContentReloader::Errors();
      ASSERT_FALSE(errors.empty());
      EXPECT_EQ(errors.front().file, "resources/Levels/Level1.json");
      EXPECT_EQ(errors.front().field, "Transform.localPosition");
      EXPECT_EQ(level, firstLevel.Get());
      // The panel is expected to be gone by the end of the run, so its text is copied now and
      // examined after Run returns.
      if (rs::GameObject* panel = rs::GameObject::Find("ContentErrors"))
        if (auto* text = panel->GetComponentInChildren<rs::Text>()) shownError = text->text();
      brokenSeen = true;
      // The x of 1.5 and z of 42 are the values looked for on the remade gate at frame 240.
      WriteGatePosition({1.5, 0, 42});
    }
    if (frame == 240) {
      EXPECT_TRUE(rs::ContentReloader::Errors().empty());
      EXPECT_FALSE(firstLevel) << "the old level is still there";
      ASSERT_NE(level, nullptr);
      ASSERT_FALSE(level->gates.empty());
      Gate* gate = level->gates.front().Get();
      ASSERT_NE(gate, nullptr);
      EXPECT_FLOAT_EQ(gate->transform()->localPosition().z, 42.0f);
      EXPECT_FLOAT_EQ(gate->transform()->localPosition().x, 1.5f);
      rs::GameObject* panel = rs::GameObject::Find("ContentErrors");
      EXPECT_EQ(panel, nullptr) << "the error panel stays up after the fix";
      fixedSeen = true;
    }
  });
  // Run returns only when the nine seconds are over, so the checks in the hook happen inside this
  // call.
  EXPECT_EQ(rs::Application::Run(options,
                                 [] {
                                   StartGame();
                                   StartLiveReload();
                                 }),
            0);
  EXPECT_TRUE(brokenSeen);
  EXPECT_TRUE(fixedSeen);
  EXPECT_NE(shownError.find("Level1.json"), std::string::npos) << shownError;
  EXPECT_NE(shownError.find("far away"), std::string::npos) << shownError;
}

}  // namespace
}  // namespace roadsquad::test
