// How the friendly units look: every kind changes its look as it is upgraded (from its saved
// upgrade level, also when only Spawn upgrades raised it), and the blue unit set of the remote
// switch is the same kind in blue, used by both crowds when the switch is on. Every fighting
// unit, friend or enemy, shows damage numbers from a point over its head.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/render/mesh_filter.h"
#include "game/persistence/remote/ab_test_controller.h"
#include "game/persistence/remote/quillo_default_config.h"
#include "game/persistence/saved_player_parameters_manager.h"
#include "game/units/base_unit.h"
#include "game/units/follower_player.h"
#include "game/units/player_controller.h"
#include "game/units/presentation/upgraded_skin_component.h"
#include "tests/game/content_units/content_units_support.h"

namespace roadsquad::testing {
namespace {

// The kind a template is named after (the names are the enumeration's, in its order).
CharacterType KindType(const char* name) {
  for (int i = 0; i < rs::EnumNames<CharacterType>::count; ++i)
    if (std::string(rs::EnumNames<CharacterType>::values[i]) == name)
      return static_cast<CharacterType>(i);
  return CharacterType::None;
}

// Mesh path of every renderer the unit's skins change, by the renderer's object name path.
std::map<std::string, std::string> WornMeshes(const UpgradedSkinComponent& skins) {
  std::map<std::string, std::string> worn;
  for (const auto& [level, list] : skins.skinsByUpgradeInfo)
    for (const SkinInfo& skin : list.skins)
      if (rs::Renderer* renderer = skin.renderer.Get())
        if (auto* filter = renderer->GetComponent<rs::MeshFilter>())
          worn[renderer->gameObject()->name()] = filter->meshPath();
  return worn;
}

class UnitLooksTest : public ContentUnitsTest, public ::testing::WithParamInterface<UnitKind> {
 protected:
  // A unit of the kind set up as the crowd sets it up, its kind saved at `level` with no
  // parameters of its own (as after Spawn upgrades only).
  FollowerPlayer* UnitAt(const std::string& path, int level) {
    SavedPlayerParametersManager::ResetForTests();
    const CharacterType type = KindType(GetParam().name);
    EXPECT_NE(type, CharacterType::None);
    SavedPlayerParametersManager::GetSavedCharacterParameters(type).upgradeLevelNumber = level;
    rs::GameObject* root = Make(path, {3.0f * made++, 0, 0});
    if (!root) return nullptr;
    auto* unit = root->GetComponent<FollowerPlayer>();
    EXPECT_NE(unit, nullptr);
    if (!unit) return nullptr;
    rs::GameObject* leader = rs::GameObject::Create("Leader");
    unit->Initialize(rs::math::kZero, leader->transform());
    return unit;
  }
  std::map<std::string, std::string> LookAt(const std::string& path, int level) {
    FollowerPlayer* unit = UnitAt(path, level);
    if (!unit || !unit->upgradedSkinComponent) return {};
    return WornMeshes(*unit->upgradedSkinComponent);
  }
  std::string UnitPath() const { return std::string("Units/") + GetParam().name; }
  std::string BluePath() const { return std::string("Units/Alternative/") + GetParam().name; }

  int made = 0;
};

TEST_P(UnitLooksTest, TheLookChangesAsTheKindIsUpgraded) {
  FollowerPlayer* fresh = UnitAt(UnitPath(), 0);
  ASSERT_NE(fresh, nullptr);
  UpgradedSkinComponent* skins = fresh->upgradedSkinComponent.Get();
  ASSERT_NE(skins, nullptr) << "the unit is linked to its skins";
  ASSERT_GE(skins->skinsByUpgradeInfo.size(), 3u) << "a base look and at least two more";
  for (const auto& [level, list] : skins->skinsByUpgradeInfo) {
    ASSERT_FALSE(list.skins.empty()) << "level " << level;
    for (const SkinInfo& skin : list.skins) {
      ASSERT_NE(skin.renderer.Get(), nullptr) << "level " << level;
      ASSERT_TRUE(skin.skinMesh.IsSet());
      EXPECT_NE(skin.skinMesh.Get(), nullptr) << skin.skinMesh.path();
    }
  }
  const auto level0 = WornMeshes(*skins);

  // Level 1 still looks fresh; level 5 wears the armour of level 4 and a bigger gun or barrel.
  const auto level1 = LookAt(UnitPath(), 1);
  const auto level5 = LookAt(UnitPath(), 5);
  EXPECT_EQ(level1, level0);
  ASSERT_EQ(level5.size(), level0.size());
  int changed = 0;
  for (const auto& [renderer, mesh] : level5)
    if (mesh != level0.at(renderer)) ++changed;
  EXPECT_EQ(changed, static_cast<int>(level0.size())) << "every skinned part looks upgraded";
  EXPECT_NE(LookAt(UnitPath(), 2), level0);
}

TEST_P(UnitLooksTest, TheBlueUnitIsTheSameKindInBlueAndUpgradesInBlue) {
  ProblemLog problems;
  FollowerPlayer* blue = UnitAt(BluePath(), 0);
  ASSERT_NE(blue, nullptr);
  EXPECT_EQ(problems.Joined(), "");
  EXPECT_EQ(blue->characterType, KindType(GetParam().name));

  std::vector<rs::MeshFilter*> filters;
  blue->model->GetComponentsInChildren(filters, true);
  int bluePieces = 0;
  for (rs::MeshFilter* filter : filters) {
    const std::string& mesh = filter->meshPath();
    if (mesh.rfind("Units/Meshes/", 0) != 0 && mesh.rfind("Weapons/Meshes/", 0) != 0) continue;
    EXPECT_EQ(mesh.rfind("Units/Meshes/Blue/", 0), 0u) << filter->gameObject()->name() << ": " << mesh;
    ++bluePieces;
  }
  EXPECT_GT(bluePieces, 0);
  for (const auto& [renderer, mesh] : LookAt(BluePath(), 6))
    EXPECT_EQ(mesh.rfind("Units/Meshes/Blue/", 0), 0u) << renderer << ": " << mesh;
  EXPECT_NE(LookAt(BluePath(), 6), LookAt(BluePath(), 0));
}

INSTANTIATE_TEST_SUITE_P(FriendlyKinds, UnitLooksTest, ::testing::ValuesIn(UNIT_KINDS), KindName);

class CrowdUnitSetTest : public ContentUnitsTest,
                         public ::testing::WithParamInterface<const char*> {
 protected:
  void TearDown() override {
    QuilloDefaultConfig::Config() = QuilloGameConfig();
    ContentUnitsTest::TearDown();
  }
};

TEST_P(CrowdUnitSetTest, TheSwitchPicksTheBlueSetOfTheSameKinds) {
  std::shared_ptr<const rs::Template> crowd = Load(GetParam());
  ASSERT_NE(crowd, nullptr);
  auto* controller = rs::InstantiateAs<PlayerController>(*crowd);
  ASSERT_NE(controller, nullptr);
  ASSERT_EQ(controller->alternativeCharacters.size(), controller->characters.size());
  for (size_t i = 0; i < controller->characters.size(); ++i) {
    const rs::Template* normal = controller->characters[i].Get();
    const rs::Template* blue = controller->alternativeCharacters[i].Get();
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(blue, nullptr) << controller->alternativeCharacters[i].path();
  }
  EXPECT_EQ(&controller->Characters(), &controller->characters);
  AbTestController::SetIsAlternativeCharacters(true);
  EXPECT_EQ(&controller->Characters(), &controller->alternativeCharacters);
}

INSTANTIATE_TEST_SUITE_P(Crowds, CrowdUnitSetTest,
                         ::testing::Values("Players/PlayerController",
                                           "Players/TechniquePlayerController"));

class DamageNumberPointTest : public ContentUnitsTest,
                              public ::testing::WithParamInterface<const char*> {};

TEST_P(DamageNumberPointTest, HitsShowNumbersOverTheUnitsHead) {
  rs::GameObject* root = Make(GetParam());
  ASSERT_NE(root, nullptr);
  auto* unit = root->GetComponent<BaseUnit>();
  ASSERT_NE(unit, nullptr);
  EXPECT_TRUE(unit->canShowDamageNotifications);
  rs::Transform* point = unit->damageNotificationTransform.Get();
  ASSERT_NE(point, nullptr);
  EXPECT_TRUE(point->IsChildOf(root->transform()));
  EXPECT_GT(point->position().y, 2.0f) << "above the health bar's height, over the head";
}

INSTANTIATE_TEST_SUITE_P(Templates, DamageNumberPointTest,
                         ::testing::Values("Units/Soldier", "Units/Sniper", "Units/Shotgun",
                                           "Units/RocketBomber", "Units/Tank", "Enemies/Bandit",
                                           "Enemies/Kamikaze", "Enemies/EnemyTank"));

}  // namespace
}  // namespace roadsquad::testing
