/*
 * Builds an isolated run for each upgrade test and puts the shared engine state back afterwards.
 * SetUp points user data, content and the log at the test's own places and only then drops the
 * cached stores, so that they are opened again from the new folder. It resets the SDK but does not
 * start it: a test calls StartSdk() once ads.json is as it wants. Tests then write tables, saved
 * levels and balances, and make a controller to offer from them. Results are read back from the
 * managers or from the analytics log in the user folder.
 */
#pragma once
// LevelUpgradesWorld: the upgrade tests' world. The real content (templates of the popup, the
// offers and the building, display data), a private user data folder with its own preference
// store and ads.json, the publisher SDK started, and upgrade tables each test writes itself.
// Restart() closes the store as a quit would and opens it again, as the next run does.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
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
#include "game/game_module.h"
#include "game/persistence/currency_manager.h"
#include "game/persistence/save_manager.h"
#include "game/persistence/saved_player_parameters_manager.h"
#include "game/upgrades/character_upgrades.h"
#include "game/upgrades/level_upgrades_controller.h"
#include "tests/support/test_world.h"

namespace roadsquad::test {

// Upgrade table entries.
inline UpgradedParameterInfo Damage(float value) {
  // Sets just the field that belongs to the type; the other new values keep their defaults.
  UpgradedParameterInfo info;
  info.characterParameterType = CharacterParameterType::Damage;
  info.newDamage = value;
  return info;
}
inline UpgradedParameterInfo Health(float value) {
  UpgradedParameterInfo info;
  info.characterParameterType = CharacterParameterType::Health;
  info.newHealth = value;
  return info;
}
// The value is a fraction, not a percentage: 0.15 against a saved 0.1 is shown as "10%" and "+5".
inline UpgradedParameterInfo CritChance(float value) {
  UpgradedParameterInfo info;
  info.characterParameterType = CharacterParameterType::CriticalChance;
  info.newCritChance = value;
  return info;
}
// The price holds one entry per currency, and each entry must be covered before the offer can be
// bought. Tests that do not look at parameters get a damage upgrade to 12.
inline UpgradeSettings Level(std::vector<CurrencyValue> price,
                             std::vector<UpgradedParameterInfo> parameters = {Damage(12)}) {
  UpgradeSettings settings;
  settings.upgradeType = UpgradeType::CharacterLevel;
  settings.price = std::move(price);
  settings.upgradedParametersInfos.infos = std::move(parameters);
  return settings;
}
// Offers the unit itself rather than a level of it, so no parameter changes are filled in.
inline UpgradeSettings Spawn(std::vector<CurrencyValue> price) {
  UpgradeSettings settings;
  settings.upgradeType = UpgradeType::Spawn;
  settings.price = std::move(price);
  return settings;
}
inline CurrencyValue Money(int amount) {
  return {ResourceType::Money, amount};
}
inline CurrencyValue Oil(int amount) {
  return {ResourceType::Oil, amount};
}

class LevelUpgradesWorld : public rs::testing::TestWorld {
 protected:
  // The order matters: the folder and content root are set before the stores and data assets are
  // reset, so nothing read later comes from the previous test's places.
  void SetUp() override {
    TestWorld::SetUp();
    rs::PublisherSdk::Reset();
    userDir = MakeTempFolder("roadsquad-upgrades-user-");
    rs::UserData::SetDirectoryOverride(userDir.string());
    previousRoot = rs::Resources::root();
    rs::Resources::SetRoot(ROADSQUAD_CONTENT_DIR);
    rs::PreferenceStore::ResetInstanceForTests();
    SavedPlayerParametersManager::ResetForTests();
    // The sink captures this fixture, so TearDown must hand the old sink back before the fixture
    // is gone. The text is copied because a string_view does not own its characters.
    previousSink = rs::Log::SetSink([this](rs::LogLevel level, std::string_view text) {
      logLines.emplace_back(level, std::string(text));
    });
    rs::RegisterEngineModules();
    RegisterGameModule();
    rs::DataAssets::ResetAll();
    // Short ads so the tests wait a few frames for them.
    SetAds(R"({"rewardedDurationSeconds": 0.2})");
  }

  // The base world is taken down first, while the test's folder, content root and log sink are
  // still in force. The folder is deleted last, after the stores that use it are reset; the
  // error_code overload keeps a failed delete from throwing.
  void TearDown() override {
    TestWorld::TearDown();
    rs::PublisherSdk::Reset();
    rs::PreferenceStore::ResetInstanceForTests();
    SavedPlayerParametersManager::ResetForTests();
    rs::DataAssets::ResetAll();
    rs::Log::SetSink(std::move(previousSink));
    rs::UserData::SetDirectoryOverride("");
    rs::Resources::SetRoot(previousRoot);
    std::error_code error;
    std::filesystem::remove_all(userDir, error);
  }

  // ads.json of the ad simulator; read when the SDK starts.
  void SetAds(std::string_view json) { WriteFile(userDir / "ads.json", json); }

  // Steps at most 200 frames, so a start that never completes fails instead of hanging. The ASSERT
  // leaves this function only: a caller in a test body carries on after a failure. To try other ad
  // settings, reset the SDK, call SetAds() and then start again.
  void StartSdk() {
    rs::PublisherSdk::Start({});
    for (int i = 0; i < 200 && !rs::PublisherSdk::IsInitialized(); ++i) StepFrame();
    ASSERT_TRUE(rs::PublisherSdk::IsInitialized());
  }

  // The upgrade lists of the kinds named; every other kind has none.
  static void SetTables(
      std::initializer_list<std::pair<CharacterType, std::vector<UpgradeSettings>>> tables) {
    // A reference to the shared instance, edited in place. It is emptied first, so a second call
    // replaces the earlier tables instead of adding to them.
    auto& dictionary = CharacterUpgrades::Instance()->upgradesSettingsByCharacterType;
    dictionary = {};
    for (const auto& [type, upgrades] : tables) {
      CharacterUpgradesList list;
      list.upgrades = upgrades;
      dictionary[type] = list;
    }
  }
  // The number counts the upgrades already taken: with 2 saved, the next offer reads "LEVEL 3".
  // The value is changed through the returned reference and then saved, so that it is also there
  // after Restart().
  static void SetSavedLevel(CharacterType type, int level) {
    SavedPlayerParametersManager::GetSavedCharacterParameters(type).upgradeLevelNumber = level;
    SavedPlayerParametersManager::SaveCurrentCharacterParameters(type);
  }
  static int SavedLevel(CharacterType type) {
    return SavedPlayerParametersManager::GetSavedCharacterParameters(type).upgradeLevelNumber;
  }
  // Changes the values held in memory and makes no save call, so do not count on them after
  // Restart().
  static void SetSavedParameters(CharacterType type, std::vector<CharacterParameterInfo> values) {
    SavedPlayerParametersManager::GetSavedCharacterParameters(type).characterParametersInfos =
        std::move(values);
  }

  // A balance as the player holds it: stored and visible.
  static void SetBalance(ResourceType type, int amount) {
    switch (type) {
      case ResourceType::Money:
        SaveManager::SetMoney(amount);
        break;
      case ResourceType::Oil:
        SaveManager::SetOil(amount);
        break;
      case ResourceType::Steel:
        SaveManager::SetSteel(amount);
        break;
      // Other resources have no stored balance here; just the visible one below is set.
      default:
        break;
    }
    CurrencyManager::Instance()->SetCurrency(type, amount);
  }

  // With countForOneUpgrade at 0 the popup shows two offers from the start; with 1 it shows a
  // single offer until a purchase is made. canBeTheSameType lets one kind fill both places. The
  // endless sequence is cleared so that offers come from the given sequence alone.
  LevelUpgradesController* MakeController(std::vector<CharacterType> sequence,
                                          int countForOneUpgrade = 0,
                                          bool canBeTheSameType = false) {
    auto* level = rs::GameObject::Create("Level");
    auto* controller = level->AddComponent<LevelUpgradesController>();
    controller->upgradesSequence = std::move(sequence);
    controller->infinityUpgradeSequence.clear();
    controller->upgradesCountForOneUpgrade = countForOneUpgrade;
    controller->canBeTheSameType = canBeTheSameType;
    return controller;
  }

  // The next run: the store is opened again from its file.
  static void Restart() {
    // Both must go: saved parameters still held in memory would hide what really reached the file.
    // Scene objects, the SDK and the visible balances stay as they are.
    rs::PreferenceStore::ResetInstanceForTests();
    SavedPlayerParametersManager::ResetForTests();
  }

  // Reads the log afresh on each call and keeps file order. Exceptions are off for parsing, so a
  // line that is not valid JSON is skipped; a valid line must be an object, since value() throws
  // on anything else. No log file yet gives an empty list.
  std::vector<nlohmann::json> EventsNamed(const std::string& name) const {
    std::vector<nlohmann::json> found;
    std::istringstream text(ReadFile(userDir / rs::AnalyticsLog::kFileName));
    for (std::string line; std::getline(text, line);) {
      auto parsed = nlohmann::json::parse(line, nullptr, false);
      if (!parsed.is_discarded() && parsed.value("event", "") == name) found.push_back(parsed);
    }
    return found;
  }
  // An event without a place still adds an empty entry, so the size equals the number of offers
  // reported.
  std::vector<std::string> RewardedOfferPlaces() const {
    std::vector<std::string> places;
    for (const auto& line : EventsNamed("rewarded_offer"))
      places.push_back(line.value("place", ""));
    return places;
  }

  static std::filesystem::path MakeTempFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    // mkdtemp replaces the six X characters in the buffer itself, so the pattern must be a
    // writable string ending in them, and it holds the real path afterwards.
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a temp folder";
    return pattern;
  }
  // Replaces the old content completely, and binary mode writes the text without newline
  // translation.
  static void WriteFile(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
  }
  // A file that cannot be opened reads as an empty string, not as an error.
  static std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path userDir;
  // Filled by the log sink in the order the lines were written.
  std::vector<std::pair<rs::LogLevel, std::string>> logLines;

 private:
  // What SetUp replaced, kept for TearDown to put back.
  std::filesystem::path previousRoot;
  rs::LogSink previousSink;
};

}  // namespace roadsquad::test
