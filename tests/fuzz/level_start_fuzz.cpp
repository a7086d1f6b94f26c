// Fuzz target: a whole level start from a store the input writes. Each input line sets one of
// the game's keys: the first byte picks the key, the second the type ('i' int, 'f' float, any
// other a string), the rest is the value. The game scene then starts headless and plays a few
// seconds: whatever the store holds, the game must start a level (or stop with a message),
// never crash or hang.

#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/user_data_dir.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"
#include "engine/sdk/sdk.h"
#include "game/game_module.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

constexpr const char* KEYS[] = {
    "SavedLevelIndex",          "SavedLevelInfo",         "Money",
    "Oil",                      "Steel",                  "SpawnedCharacters",
    "SpawnedTechnique",         "WasRateUsShown",         "LevelTime",
    "UnitUpgradeLevelSoldier",  "UnitUpgradeLevelSniper", "UnitUpgradeLevelShotgun",
    "UnitUpgradeLevelRocketBomber", "UnitUpgradeLevelTank", "is_first_loading",
    "last_started_level",
};
constexpr int KEY_COUNT = static_cast<int>(sizeof KEYS / sizeof KEYS[0]);

std::filesystem::path Folder() {
  static const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                              ("roadsquad-fuzz-level-" + std::to_string(getpid()));
  return folder;
}

void WriteStore(std::string_view text) {
  rs::PreferenceStore& store = rs::PreferenceStore::Instance();
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.size() < 2) continue;
    const std::string key = KEYS[static_cast<unsigned char>(line[0]) % KEY_COUNT];
    const char type = line[1];
    const std::string_view value = line.substr(2);
    if (type == 'i') {
      int number = 0;
      std::from_chars(value.data(), value.data() + value.size(), number);
      store.SetInt(key, number);
    } else if (type == 'f') {
      float number = 0;
      std::from_chars(value.data(), value.data() + value.size(), number);
      store.SetFloat(key, number);
    } else {
      store.SetString(key, std::string(value));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rs::Log::SetMinimumLevel(rs::LogLevel::Error);
  rs::Log::SetSink([](rs::LogLevel, std::string_view) {});
  rs::RegisterEngineModules();
  roadsquad::RegisterGameModule();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::error_code error;
  std::filesystem::remove_all(Folder(), error);
  std::filesystem::create_directories(Folder(), error);
  rs::UserData::SetDirectoryOverride(Folder().string());
  rs::PreferenceStore::ResetInstanceForTests();
  WriteStore(roadsquad::fuzz::AsText(data, size));
  rs::PreferenceStore::ResetInstanceForTests();

  rs::AppOptions options;
  options.headless = true;
  options.scene = "SampleScene";
  options.seconds = 3.0;
  options.dataDir = Folder().string();
  options.contentDir = ROADSQUAD_CONTENT_DIR;
  rs::Application::Run(options, [] { roadsquad::StartGame(); });

  rs::Engine::Reset();
  rs::PublisherSdk::Reset();
  rs::PreferenceStore::ResetInstanceForTests();
  return 0;
}
