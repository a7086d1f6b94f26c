// Upgrade tables: which entry is the next upgrade, and what an entry sets.

#include "game/upgrades/character_upgrades.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>
#include <vector>

#include "game/persistence/saved_player_parameters_manager.h"
#include "game/upgrades/character_parameter_info.h"
#include "tests/game/persistence/persistence_test_support.h"

namespace roadsquad {
namespace {

// Checks how an upgrade entry is found by level number or by saved level, how an upgrade changes a
// parameter value, and how a saved record is cut back to fit the upgrade data. The lookup tests
// share a fixture whose Soldier list holds three entries priced 10, 20 and 30, so the price shows
// which entry came back. Saved levels go through the static SavedPlayerParametersManager, which is
// why the fixture also holds a SaveFolder. The LimitSaved test runs from a table of records, each
// with the level, parameters and return value expected after the call has edited it in place.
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
    // The two Spawn entries differ only in price, while the middle one can also be told by its
    // type, which the restart test relies on.
    soldier.upgrades = {Entry(UpgradeType::Spawn, 10), Entry(UpgradeType::CharacterLevel, 20),
                        Entry(UpgradeType::Spawn, 30)};
    upgrades.upgradesSettingsByCharacterType[CharacterType::Soldier] = soldier;
  }
  void SetLevel(CharacterType type, int level) {
    SavedPlayerParametersManager::GetSavedCharacterParameters(type).upgradeLevelNumber = level;
  }

  // GoogleTest builds a new fixture object for each test, so a level set in one test uses that
  // test's own save folder.
  test::SaveFolder saves;
  CharacterUpgrades upgrades;
};

TEST_F(CharacterUpgradesTest, LevelNumbersCountFromOne) {
  EXPECT_EQ(upgrades.GetCharacterUpgradeByLevelNumber(CharacterType::Soldier, 0), nullptr);
  EXPECT_EQ(upgrades.GetCharacterUpgradeByLevelNumber(CharacterType::Soldier, -1), nullptr);
  EXPECT_EQ(
      upgrades.GetCharacterUpgradeByLevelNumber(CharacterType::Soldier, 1)->price[0].currencyValue,
      10);
  EXPECT_EQ(
      upgrades.GetCharacterUpgradeByLevelNumber(CharacterType::Soldier, 3)->price[0].currencyValue,
      30);
  // Number 3 is index 2, the last entry; 4 is past the end and gives null instead of the last
  // entry again.
  EXPECT_EQ(upgrades.GetCharacterUpgradeByLevelNumber(CharacterType::Soldier, 4), nullptr);
  // Tank has no key in the map, which must read as an empty list: null here and a count of 0
  // below.
  EXPECT_EQ(upgrades.GetCharacterUpgradeByLevelNumber(CharacterType::Tank, 1), nullptr);
  EXPECT_EQ(upgrades.UpgradeCount(CharacterType::Soldier), 3);
  EXPECT_EQ(upgrades.UpgradeCount(CharacterType::Tank), 0);
}

TEST_F(CharacterUpgradesTest, NextUpgradeFollowsTheSavedLevel) {
  // Compares pointers, so both lookups must return the same stored entry and not equal copies.
  EXPECT_EQ(upgrades.GetNextUpgradeByCharacter(CharacterType::Soldier),
            upgrades.GetCharacterUpgradeByLevelNumber(CharacterType::Soldier,
                                                      1));  // level 0 asks entry 0
  SetLevel(CharacterType::Soldier, 2);
  EXPECT_EQ(upgrades.GetNextUpgradeByCharacter(CharacterType::Soldier)->price[0].currencyValue, 30);
  SetLevel(CharacterType::Soldier, 3);
  EXPECT_EQ(upgrades.GetNextUpgradeByCharacter(CharacterType::Soldier), nullptr);  // fully upgraded
  EXPECT_EQ(upgrades.GetNextUpgradeByCharacter(CharacterType::Sniper), nullptr);   // no list
}

TEST_F(CharacterUpgradesTest, NextUpgradeReadsTheStoredLevelAfterARestart) {
  // With level 1 the next entry is index 1, CharacterLevel. Had the level been lost and read as 0,
  // the Spawn entry would come back, so the type check proves the stored value was read.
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
  // Must be ignored: the parameter type selects which of the new values is returned.
  health.newDamage = 99;
  EXPECT_EQ(health.GetResultValue(10), 150);
  // The current value plays no part, so an upgrade can also lower it: 1000 becomes 150 just as 10
  // does.
  EXPECT_EQ(health.GetResultValue(1000), 150);
  UpgradedParameterInfo none;
  none.newDamage = 5;
  // Without a chosen parameter type the result is -1, even though newDamage is set.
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
  // The new value replaces the old one; adding would give 22.
  EXPECT_EQ(damage.value, 12);

  UpgradedParameterInfo upgrade;
  upgrade.characterParameterType = CharacterParameterType::Damage;
  upgrade.newDamage = 14;
  damage.TryApplyParameters(upgrade);
  EXPECT_EQ(damage.value, 14);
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

namespace roadsquad {
namespace {

// Saved upgrade records as a damaged or edited store leaves them, against a kind with three
// levels of which the second sets damage 20.
struct SavedCase {
  // Also becomes the test name suffix, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  int level;
  std::vector<CharacterParameterInfo> parameters;
  int expectedLevel;
  std::vector<CharacterParameterInfo> expectedParameters;
  bool changed;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SavedCase.
void PrintTo(const SavedCase& c, std::ostream* out) {
  *out << c.name;
}

class LimitSavedTest : public ::testing::TestWithParam<SavedCase> {};

TEST_P(LimitSavedTest, KeepsTheRecordWithinTheUpgradeData) {
  CharacterUpgrades upgrades;
  CharacterUpgradesList soldier;
  soldier.upgrades.resize(3);
  // Index 1 is level number 2, so records at level 2 or above have bought damage 20.
  soldier.upgrades[1].upgradeType = UpgradeType::CharacterLevel;
  UpgradedParameterInfo damage;
  damage.characterParameterType = CharacterParameterType::Damage;
  damage.newDamage = 20;
  soldier.upgrades[1].upgradedParametersInfos.infos = {damage};
  upgrades.upgradesSettingsByCharacterType[CharacterType::Soldier] = soldier;

  const SavedCase& c = GetParam();
  SavedCharacterParametersInfo info;
  info.upgradeLevelNumber = c.level;
  info.characterParametersInfos = c.parameters;
  EXPECT_EQ(upgrades.LimitSaved(CharacterType::Soldier, info), c.changed);
  EXPECT_EQ(info.upgradeLevelNumber, c.expectedLevel);
  // Stops the test before the dereferences below; even a record with no parameters left must keep
  // a list, only an empty one.
  ASSERT_TRUE(info.characterParametersInfos);
  ASSERT_EQ(info.characterParametersInfos->size(), c.expectedParameters.size());
  for (size_t i = 0; i < c.expectedParameters.size(); ++i) {
    EXPECT_EQ((*info.characterParametersInfos)[i].type, c.expectedParameters[i].type);
    EXPECT_EQ((*info.characterParametersInfos)[i].value, c.expectedParameters[i].value);
  }
}

using P = CharacterParameterType;
// Levels are clamped to 0 and the list size: -4 becomes 0 and INT_MAX becomes 3. At level 3 the
// damage upgrade is bought, so 1e30 goes back to 20. At level 1 it is not, so the infinite damage
// is dropped, as is the negative health. Of two Health values the first, 100, stays.
INSTANTIATE_TEST_SUITE_P(
    Records, LimitSavedTest,
    ::testing::Values(
        SavedCase{"sound", 2, {{P::Damage, 20}, {P::Health, 100}}, 2,
                  {{P::Damage, 20}, {P::Health, 100}}, false},
        SavedCase{"level_below_zero", -4, {{P::Health, 100}}, 0, {{P::Health, 100}}, true},
        SavedCase{"level_at_the_int_limit", INT_MAX, {}, 3, {}, true},
        SavedCase{"bought_value_edited", 3, {{P::Damage, 1e30f}}, 3, {{P::Damage, 20}}, true},
        SavedCase{"unbought_value_not_finite", 1,
                  {{P::Damage, std::numeric_limits<float>::infinity()}, {P::Health, -5}}, 1, {}, true},
        SavedCase{"unknown_and_repeated_parameters", 0,
                  {{static_cast<P>(9), 1}, {P::Health, 100}, {P::Health, 200}}, 0,
                  {{P::Health, 100}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace roadsquad
