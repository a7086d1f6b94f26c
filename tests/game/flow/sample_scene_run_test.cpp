// The game scene as the executable runs it: `roadsquad --headless --scene SampleScene
// --seconds 10` from an empty data folder creates the first level of the built-in list,
// stores its record and reports its start, and exits 0.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/core.h"
#include "engine/core/user_data_dir.h"
#include "engine/data/resources.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"
#include "engine/sdk/sdk.h"
#include "game/game_module.h"
#include "game/persistence/save_manager.h"

namespace roadsquad::test {
namespace {

class SampleSceneRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rs::Engine::Reset();
    rs::PublisherSdk::Reset();
    std::string pattern =
        (std::filesystem::temp_directory_path() / "roadsquad-flow-run-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dataDir = pattern;
    previousRoot = rs::Resources::root();
    rs::PreferenceStore::ResetInstanceForTests();
  }
  void TearDown() override {
    rs::Engine::Reset();
    rs::PublisherSdk::Reset();
    rs::PreferenceStore::ResetInstanceForTests();
    rs::UserData::SetDirectoryOverride("");
    rs::Resources::SetRoot(previousRoot);
    std::error_code error;
    std::filesystem::remove_all(dataDir, error);
  }

  std::filesystem::path dataDir;
  std::filesystem::path previousRoot;
};

TEST_F(SampleSceneRunTest, TenHeadlessSecondsFromAnEmptyDataFolderCreateTheFirstLevel) {
  rs::AppOptions options;
  options.headless = true;
  options.scene = "SampleScene";
  options.seconds = 10.0;
  options.dataDir = dataDir.string();
  options.contentDir = ROADSQUAD_CONTENT_DIR;
  rs::RegisterEngineModules();
  RegisterGameModule();

  EXPECT_EQ(rs::Application::Run(options, [] { StartGame(); }), 0);

  std::ifstream analytics(dataDir / rs::AnalyticsLog::kFileName);
  std::stringstream text;
  text << analytics.rdbuf();
  EXPECT_NE(text.str().find(R"("event":"level_started")"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find(R"("name":"check_point_0")"), std::string::npos) << text.str();
  rs::PreferenceStore::ResetInstanceForTests();  // read back what the run left on disk
  EXPECT_EQ(SaveManager::GetLevelSavedInfo().levelName, "level_1");
  EXPECT_EQ(SaveManager::GetSavedLevelIndex(), 0);
}

}  // namespace
}  // namespace roadsquad::test
