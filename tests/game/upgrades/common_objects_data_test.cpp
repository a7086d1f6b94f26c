// Display data of kinds, parameters and currencies.

#include "game/upgrades/common_objects_data.h"

#include <gtest/gtest.h>

#include "game/common/custom_debug.h"
#include "tests/game/persistence/persistence_test_support.h"

namespace roadsquad {
namespace {

// Checks two lookups of display data: the upgrade icon for a level, and the records given for
// entries that don't exist. The icon tests fill a record by hand and ask GetUpgradeSprite, which
// walks the level-keyed icons and keeps the last one reached before a key above the level. The
// last test swaps the shared data asset loader for a stub, so it resets the loaded assets before
// and after to keep the two sets of data apart.
TEST(CommonCharacterDataTest, UpgradeIconChangesAtTheListedLevels) {
  CommonCharacterData data;
  data.defaultUpgradeIconSprite = "default";
  data.alternativeDefaultUpgradeIconSprite = "default-alt";
  data.upgradeIconsByUpgradeLevel[2] = {"two", "two-alt"};
  data.upgradeIconsByUpgradeLevel[5] = {"five", "five-alt"};

  // The per-level icons are ignored while isDifferentUpgradeIcons is off, though level 3 is past
  // the key 2.
  EXPECT_EQ(data.GetUpgradeSprite(3, false), "default");  // one icon for all levels
  EXPECT_EQ(data.GetUpgradeSprite(3, true), "default-alt");

  data.isDifferentUpgradeIcons = true;
  // A key is the first level that shows its icon. Level 4 passes key 2, stops at key 5 and so
  // keeps "two"; level 5 moves on to "five".
  const char* expected[] = {"default", "default", "two", "two", "two", "five", "five", "five"};
  for (int level = 0; level < 8; ++level)
    EXPECT_EQ(data.GetUpgradeSprite(level, false), expected[level]) << level;
  EXPECT_EQ(data.GetUpgradeSprite(1, true), "default-alt");
  EXPECT_EQ(data.GetUpgradeSprite(4, true), "two-alt");
  EXPECT_EQ(data.GetUpgradeSprite(9, true), "five-alt");
}

TEST(CommonCharacterDataTest, IconsAreWalkedInStoredOrder) {
  CommonCharacterData data;
  data.isDifferentUpgradeIcons = true;
  data.defaultUpgradeIconSprite = "default";
  data.upgradeIconsByUpgradeLevel[5] = {"five", ""};
  data.upgradeIconsByUpgradeLevel[2] = {"two", ""};
  // The walk stops at the first key above the level, so a level-5 entry stored first hides
  // the level-2 entry for levels below 5.
  EXPECT_EQ(data.GetUpgradeSprite(3, false), "default");
  // At level 6 neither key stops the walk. It takes "five" first and then "two", and the last one
  // taken wins.
  EXPECT_EQ(data.GetUpgradeSprite(6, false), "two");
}

TEST(CommonObjectsDataTest, MissingEntriesGiveAnEmptyRecordAndAWarning) {
  rs::DataAssets::ResetAll();
  rs::DataAssets::SetLoader([](rs::DataAsset& asset, const std::string&) {
    auto& data = static_cast<CommonObjectsData&>(asset);
    data.charactersData[CharacterType::Soldier].name = "Soldier";
    return true;
  });
  // Made before the lookups so that it catches their warnings.
  test::LogCapture log;
  EXPECT_EQ(CommonObjectsData::GetCharactersData(CharacterType::Soldier).name, "Soldier");
  EXPECT_EQ(CommonObjectsData::GetCharactersData(CharacterType::Tank).name, "");
  EXPECT_EQ(CommonObjectsData::GetCollectableResourceData(ResourceType::Oil).notificationColor,
            rs::Color::White());
  EXPECT_EQ(CommonObjectsData::GetParameterData(CharacterParameterType::Damage).name, "");
  if (!CustomDebug::IsReleaseBuild()) {
    EXPECT_TRUE(log.Contains("CommonObjectsData has no unit kind data"));
  }
  rs::DataAssets::SetLoader(nullptr);
  rs::DataAssets::ResetAll();
}

}  // namespace
}  // namespace roadsquad
