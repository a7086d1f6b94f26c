// Upgrade tables: which entry is the next upgrade, and what an entry sets.

#include "game/upgrades/character_upgrades.h"

#include <gtest/gtest.h>

#include "game/persistence/saved_player_parameters_manager.h"
#include "game/upgrades/character_parameter_info.h"
#include "tests/game/persistence/persistence_test_support.h"

namespace roadsquad {
namespace {

// Checks how a kind's saved upgrade level picks an entry from its upgrade table, and how the
// values in an entry replace the current ones. The fixture builds one Soldier table in memory and
// owns a private save folder, so a level written by SetLevel is what GetNextUpgradeByCharacter
// reads back. The entries are told apart by their money price of 10, 20 or 30. The parameter tests
// at the end work on plain values and need neither the table nor the save folder.
UpgradeSettings Entry(UpgradeType type, int money) {
  UpgradeSettings settings;
  settings.upgradeType = type;
  settings.price = {{ResourceType::Money, money}};
  return settings;
}

class CharacterUpgradesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CharacterUpgradesList soldier;
    // Spawn appears twice, so the type alone doesn't identify an entry. Keep the three prices
    // different when changing this list.
    soldier.upgrades = {Entry(UpgradeType::Spawn, 10), Entry(UpgradeType::CharacterLevel, 20),
                        Entry(UpgradeType::Spawn, 30)};
    upgrades.upgradesSettingsByCharacterType[CharacterType::Soldier] = soldier;
  }
  void SetLevel(CharacterType type, int level) {
    // Assigns through the returned reference. A test that needs the level after a restart also
    // calls SaveCurrentCharacterParameters.
    SavedPlayerParametersManager::GetSavedCharacterParameters(type).upgradeLevelNumber = level;
  }

  test::SaveFolder saves;
  CharacterUpgrades upgrades;
};

TEST_F(CharacterUpgradesTest, LevelNumbersCountFromOne) {
  // Level number n means index n - 1, so with three entries 0, -1 and 4 all fall outside the table
  // and give null. A kind without a table gives null too, and a count of 0.
  EXPECT_EQ(upgrades.GetCharacterUpgradeByLevelNumber(CharacterType::Soldier, 0), nullptr);
  EXPECT_EQ(upgrades.GetCharacterUpgradeByLevelNumber(CharacterType::Soldier, -1), nullptr);
  EXPECT_EQ(
      upgrades.GetCharacterUpgradeByLevelNumber(CharacterType::Soldier, 1)->price[0].currencyValue,
      10);
  EXPECT_EQ(
      upgrades.GetCharacterUpgradeByLevelNumber(CharacterType::Soldier, 3)->price[0].currencyValue,
      30);
  EXPECT_EQ(upgrades.GetCharacterUpgradeByLevelNumber(CharacterType::Soldier, 4), nullptr);
  EXPECT_EQ(upgrades.GetCharacterUpgradeByLevelNumber(CharacterType::Tank, 1), nullptr);
  EXPECT_EQ(upgrades.UpgradeCount(CharacterType::Soldier), 3);
  EXPECT_EQ(upgrades.UpgradeCount(CharacterType::Tank), 0);
}

TEST_F(CharacterUpgradesTest, NextUpgradeFollowsTheSavedLevel) {
  // Compares pointers: both lookups must return the same stored entry. No level has been set here,
  // so the saved level is 0.
  EXPECT_EQ(upgrades.GetNextUpgradeByCharacter(CharacterType::Soldier),
            upgrades.GetCharacterUpgradeByLevelNumber(CharacterType::Soldier,
                                                      1));  // level 0 asks entry 0
  // Two upgrades are owned, so the next one is number 3, at index 2, with price 30.
  SetLevel(CharacterType::Soldier, 2);
  EXPECT_EQ(upgrades.GetNextUpgradeByCharacter(CharacterType::Soldier)->price[0].currencyValue, 30);
  SetLevel(CharacterType::Soldier, 3);
  EXPECT_EQ(upgrades.GetNextUpgradeByCharacter(CharacterType::Soldier), nullptr);  // fully upgraded
  EXPECT_EQ(upgrades.GetNextUpgradeByCharacter(CharacterType::Sniper), nullptr);   // no list
}

TEST_F(CharacterUpgradesTest, NextUpgradeReadsTheStoredLevelAfterARestart) {
  // After one upgrade the next entry is the CharacterLevel one, the only entry of that type. If
  // the restart lost the level, the answer would be the first Spawn entry.
  SetLevel(CharacterType::Soldier, 1);
  SavedPlayerParametersManager::SaveCurrentCharacterParameters(CharacterType::Soldier);
  saves.Restart();
  EXPECT_EQ(upgrades.GetNextUpgradeByCharacter(CharacterType::Soldier)->upgradeType,
            UpgradeType::CharacterLevel);
}

TEST(UpgradedParameterInfoTest, UpgradesSetAbsoluteValues) {
  UpgradedParameterInfo health;
  health.characterParameterType = CharacterParameterType::Health;
  health.newHealth = 150;
  // Set although the type is Health: the type decides which field is read, so 99 must not show up.
  health.newDamage = 99;
  EXPECT_EQ(health.GetResultValue(10), 150);
  EXPECT_EQ(health.GetResultValue(1000), 150);
  // Without a parameter type the result is -1, even though a damage value is filled in.
  UpgradedParameterInfo none;
  none.newDamage = 5;
  EXPECT_EQ(none.GetResultValue(3), -1);
  UpgradedParameterInfo crit;
  crit.characterParameterType = CharacterParameterType::CriticalChance;
  crit.newCritChance = 0.15f;
  EXPECT_EQ(crit.GetResultValue(0), 0.15f);
}

TEST(CharacterParameterInfoTest, ApplyOnlyMatchingTypes) {
  CharacterParameterInfo damage(CharacterParameterType::Damage, 10);
  damage.TryApplyParameters(CharacterParameterInfo(CharacterParameterType::Health, 200));
  EXPECT_EQ(damage.value, 10);
  damage.TryApplyParameters(CharacterParameterInfo(CharacterParameterType::Damage, 12));
  EXPECT_EQ(damage.value, 12);

  UpgradedParameterInfo upgrade;
  upgrade.characterParameterType = CharacterParameterType::Damage;
  upgrade.newDamage = 14;
  damage.TryApplyParameters(upgrade);
  EXPECT_EQ(damage.value, 14);
  // The same object now carries both a damage and a health value. With the type switched to
  // Health, the 300 must not reach the damage parameter.
  upgrade.characterParameterType = CharacterParameterType::Health;
  upgrade.newHealth = 300;
  damage.TryApplyParameters(upgrade);
  EXPECT_EQ(damage.value, 14);

  CharacterParameterInfo none;
  UpgradedParameterInfo noneUpgrade;
  none.TryApplyParameters(noneUpgrade);
  EXPECT_EQ(none.value, -1);
}

}  // namespace
}  // namespace roadsquad
