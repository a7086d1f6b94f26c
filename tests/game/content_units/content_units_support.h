#pragma once
// Shared fixture of the unit content tests: the real component registrations and the real
// content folder, a private save folder (friendly units read their kind's saved upgrades), the
// project's physics layers, and helpers to instantiate the shipped templates and look inside.
//
// One frame is one physics step (StepFrame(0.02)), so unit logic and animators advance together.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/anim.h"
#include "engine/core/core.h"
#include "engine/core/user_data_dir.h"
#include "engine/data/data.h"
#include "engine/physics/physics.h"
#include "engine/platform/engine_modules.h"
#include "engine/platform/haptics.h"
#include "engine/pool/pool.h"
#include "engine/prefs/prefs.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "game/game_module.h"
#include "game/persistence/saved_player_parameters_manager.h"
#include "tests/support/test_world.h"

namespace roadsquad::testing {

inline constexpr float STEP = 0.02f;

// The friendly kinds and their templates.
struct UnitKind {
  const char* name;  // CharacterType name and template name
  bool isTank;
};
inline constexpr UnitKind UNIT_KINDS[] = {{"Soldier", false},
                                          {"Sniper", false},
                                          {"Shotgun", false},
                                          {"RocketBomber", false},
                                          {"Tank", true}};

inline std::string KindName(const ::testing::TestParamInfo<UnitKind>& info) {
  return info.param.name;
}
inline void PrintTo(const UnitKind& kind, std::ostream* out) {
  *out << kind.name;
}

// Collects log lines of warning level and above.
class ProblemLog {
 public:
  ProblemLog() {
    previous_ = rs::Log::SetSink([this](rs::LogLevel level, std::string_view text) {
      if (level >= rs::LogLevel::Warning) lines.emplace_back(text);
    });
  }
  ~ProblemLog() { rs::Log::SetSink(std::move(previous_)); }
  ProblemLog(const ProblemLog&) = delete;
  ProblemLog& operator=(const ProblemLog&) = delete;

  std::string Joined() const {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
  }

  std::vector<std::string> lines;

 private:
  rs::LogSink previous_;
};

class ContentUnitsTest : public rs::testing::TestWorld {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "roadsquad-content-units-XXXXXX").string();
    if (mkdtemp(pattern.data())) saveFolder_ = pattern;
    rs::UserData::SetDirectoryOverride(saveFolder_.string());
    rs::PreferenceStore::ResetInstanceForTests();
    SavedPlayerParametersManager::ResetForTests();

    rs::Resources::SetRoot(ROADSQUAD_CONTENT_DIR);
    rs::Resources::ClearCache();
    rs::RegisterEngineModules();
    RegisterGameModule();
    rs::Haptics::SetDeviceSearch(false);
    TestWorld::SetUp();
    rs::Physics::LoadProjectSettings();
    rs::Pool::Clear();
  }

  void TearDown() override {
    rs::Pool::Clear();
    TestWorld::TearDown();
    rs::PreferenceStore::ResetInstanceForTests();
    SavedPlayerParametersManager::ResetForTests();
    rs::UserData::SetDirectoryOverride("");
    std::error_code error;
    if (!saveFolder_.empty()) std::filesystem::remove_all(saveFolder_, error);
  }

  static std::shared_ptr<const rs::Template> Load(const std::string& path) {
    return rs::Resources::Load<rs::Template>(path);
  }

  // A copy of a shipped template at `position`, facing +z; fails the test when it cannot be made.
  static rs::GameObject* Make(const std::string& path, rs::Vector3 position = {0, 0, 0}) {
    std::shared_ptr<const rs::Template> original = Load(path);
    EXPECT_NE(original, nullptr) << path;
    if (!original) return nullptr;
    return rs::Instantiate(*original, position, rs::math::kIdentity);
  }

  static rs::Transform* Find(rs::GameObject* root, const char* path) {
    rs::Transform* found = root->transform()->Find(path);
    EXPECT_NE(found, nullptr) << root->name() << " has no " << path;
    return found;
  }

  static int Layer(const char* name) { return rs::LayerMask::NameToLayer(name); }

  void StepSteps(int steps) { StepFrames(steps, STEP); }

 private:
  std::filesystem::path saveFolder_;
};

}  // namespace roadsquad::testing
