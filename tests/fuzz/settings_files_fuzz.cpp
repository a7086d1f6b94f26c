// Fuzz target: the files in the player's folder and the remote configuration. The input is
// written as the file the first byte picks (ads.json, remote_config.json, sdk_settings.json or
// a localisation table) and read the way the game reads it at start-up; a remote configuration
// then fills the game's configuration record, whose level list is read too.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/core.h"
#include "engine/core/user_data_dir.h"
#include "engine/data/resources.h"
#include "engine/sdk/ad_settings.h"
#include "engine/sdk/localization.h"
#include "engine/sdk/remote_config.h"
#include "engine/sdk/sdk_settings.h"
#include "game/flow/level_path_list.h"
#include "game/persistence/json_helper.h"
#include "game/persistence/remote/quillo_game_config.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

std::filesystem::path Folder() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("roadsquad-fuzz-settings-" + std::to_string(getpid()));
    std::filesystem::create_directories(path / "localization");
    return path;
  }();
  return folder;
}

void Write(const std::filesystem::path& file, std::string_view text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rs::Log::SetMinimumLevel(rs::LogLevel::Error);
  rs::Log::SetSink([](rs::LogLevel, std::string_view) {});
  rs::UserData::SetDirectoryOverride(Folder().string());
  rs::Resources::SetRoot(ROADSQUAD_CONTENT_DIR);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace roadsquad;
  const fuzz::Chosen input = fuzz::Choose(data, size, 4);
  const std::filesystem::path folder = Folder();
  switch (input.choice) {
    case 0: {
      Write(folder / rs::AdSettings::kFileName, input.text);
      const rs::AdSettings ads = rs::AdSettings::LoadGameFile();
      (void)ads.IsPlaceUnavailable("ad_interstitial_lose");
      break;
    }
    case 1: {
      Write(folder / rs::RemoteConfig::kFileName, input.text);
      const rs::RemoteConfig remote = rs::RemoteConfig::LoadGameFiles();
      const QuilloGameConfig config = QuilloGameConfig::FromRemote(remote);
      (void)JsonHelper::GetFromJson(config.pregenerated_levels, LevelPathList());
      (void)JsonHelper::GetFromJson(config.pregenerated_bonus_levels, LevelPathList());
      break;
    }
    case 2: {
      Write(folder / "sdk_settings.json", input.text);
      (void)rs::SdkSettings::Load();
      break;
    }
    default: {
      Write(folder / "localization" / "en.json", input.text);
      rs::Localization texts;
      texts.Load(folder / "localization", "", "en");
      (void)texts.Get("play");
      break;
    }
  }
  return 0;
}
