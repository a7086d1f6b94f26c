// The shipped upgrade tables and display data, loaded the way the game loads them.

#include <gtest/gtest.h>

#include <set>

#include "engine/data/data.h"
#include "game/upgrades/character_upgrades.h"
#include "game/upgrades/common_objects_data.h"
#include "tests/game/persistence/persistence_test_support.h"

namespace roadsquad {
namespace {

// Loads the shipped upgrade tables and display data and checks them against general rules instead
// of exact numbers. SetUp points the resources at the content folder and drops loaded assets, so
// the first Instance() call in a test reads the files while the log capture is listening. Each
// test looks for logged warnings first and then walks the data kind by kind.
class UpgradeContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rs::Resources::SetRoot(ROADSQUAD_CONTENT_DIR);
    rs::RegisterDataModule();
    rs::DataAssets::ResetAll();
  }
  // Drops the shipped data again so that tests run later in the same process don't find it loaded.
  void TearDown() override { rs::DataAssets::ResetAll(); }
  test::LogCapture log;
};

// Both tests loop over this list, so a new kind is checked only once it is added here.
constexpr CharacterType KINDS[] = {CharacterType::Soldier, CharacterType::Sniper,
                                   CharacterType::Shotgun, CharacterType::RocketBomber,
                                   CharacterType::Tank};

TEST_F(UpgradeContentTest, EveryKindHasASensibleUpgradeList) {
  const CharacterUpgrades& upgrades = *CharacterUpgrades::Instance();
  // Must come after Instance(), since loading is what logs. A message at Warning level or above
  // fails the test with its own text.
  for (const auto& line : log.lines) EXPECT_LT(line.first, rs::LogLevel::Warning) << line.second;
  for (CharacterType kind : KINDS) {
    SCOPED_TRACE(CharacterTypeName(kind));
    const int count = upgrades.UpgradeCount(kind);
    EXPECT_GE(count, 4);
    int spawns = 0;
    int previousMoney = 0;
    // The last value seen for each parameter of this kind. A parameter not seen yet reads as 0
    // through operator[].
    std::map<CharacterParameterType, float> values;
    for (int level = 1; level <= count; ++level) {
      const UpgradeSettings& entry = *upgrades.GetCharacterUpgradeByLevelNumber(kind, level);
      EXPECT_NE(entry.upgradeType, UpgradeType::None);
      // Ends the whole test, not just this entry, so the kinds after it go unchecked.
      ASSERT_FALSE(entry.price.empty());
      // Stays 0 when the entry has no Money price, which fails the comparison below once an
      // earlier entry has cost money.
      int money = 0;
      std::set<ResourceType> currencies;
      for (const CurrencyValue& price : entry.price) {
        EXPECT_NE(price.currencyType, ResourceType::None);
        EXPECT_GT(price.currencyValue, 0);
        EXPECT_TRUE(currencies.insert(price.currencyType).second) << "a currency listed twice";
        if (price.currencyType == ResourceType::Money) money = price.currencyValue;
      }
      EXPECT_GE(money, previousMoney) << "prices do not fall";
      previousMoney = money;
      // A Spawn entry must change no parameters, and an entry of another type must change at least
      // one.
      if (entry.upgradeType == UpgradeType::Spawn) {
        ++spawns;
        EXPECT_TRUE(entry.upgradedParametersInfos.infos.empty());
      } else {
        EXPECT_FALSE(entry.upgradedParametersInfos.infos.empty());
      }
      for (const UpgradedParameterInfo& info : entry.upgradedParametersInfos.infos) {
        // The argument doesn't matter, as upgrades set absolute values. An entry without a
        // parameter type gives -1 and fails the next check.
        const float value = info.GetResultValue(0);
        EXPECT_GT(value, 0);
        if (info.characterParameterType == CharacterParameterType::CriticalChance) {
          EXPECT_LT(value, 1);
        }
        // Strictly greater, so repeating a value fails as well: damage 12 followed by 12 is an
        // error, 12 followed by 14 is not.
        EXPECT_GT(value, values[info.characterParameterType])
            << "an upgrade never lowers a parameter";
        values[info.characterParameterType] = value;
      }
    }
    EXPECT_GE(spawns, 1);
  }
}

TEST_F(UpgradeContentTest, DisplayDataCoversEveryKindParameterAndCurrency) {
  const CommonObjectsData& data = *CommonObjectsData::Instance();
  for (const auto& line : log.lines) EXPECT_LT(line.first, rs::LogLevel::Warning) << line.second;
  for (CharacterType kind : KINDS) {
    // Stops here on a missing kind, because the next lines dereference what Find returns.
    ASSERT_TRUE(data.charactersData.Find(kind)) << CharacterTypeName(kind);
    EXPECT_FALSE(data.charactersData.Find(kind)->name.empty());
    EXPECT_FALSE(data.charactersData.Find(kind)->GetUpgradeSprite(0, false).empty());
  }
  for (CharacterParameterType parameter :
       {CharacterParameterType::Damage, CharacterParameterType::Health,
        CharacterParameterType::CriticalChance}) {
    ASSERT_TRUE(data.characterParametersData.Find(parameter));
    EXPECT_FALSE(data.characterParametersData.Find(parameter)->name.empty());
  }
  for (ResourceType currency : {ResourceType::Money, ResourceType::Oil, ResourceType::Steel}) {
    ASSERT_TRUE(data.collectableResourcesData.Find(currency));
    EXPECT_FALSE(data.collectableResourcesData.Find(currency)->mainIcon.empty());
  }
  // White is the colour of an empty record, so Money must have been given its own.
  EXPECT_NE(data.collectableResourcesData.Find(ResourceType::Money)->notificationColor,
            rs::Color::White());
}

}  // namespace
}  // namespace roadsquad
