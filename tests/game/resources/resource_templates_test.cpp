// The shipped item, building and boss chest templates: wired the way the code expects, and
// working end to end with the project's physics layers.

#include <algorithm>
#include <string>

#include "engine/physics/physics.h"
#include "game/level_objects/resources/boss_chest.h"
#include "game/level_objects/resources/chest_clock.h"
#include "game/level_objects/resources/resource.h"
#include "game/level_objects/resources/resource_magnet.h"
#include "game/level_objects/resources/resources_building.h"
#include "game/level_objects/triggers/collision_checker.h"
#include "game/persistence/currency_manager.h"
#include "game/persistence/save_manager.h"
#include "game/units/point_to_follow.h"
#include "tests/game/content_units/content_units_support.h"

namespace roadsquad::testing {
namespace {

// Loads the shipped templates by path and examines them in two ways: first the references and
// colliders inside the built objects, then what those objects do once physics steps run. Pointers
// that later lines dereference are checked with ASSERT, plain values with EXPECT, so a broken
// reference ends a test before it is used. The table tests run their rows in one scene, one after
// another, so a row that brings in a soldier or a leader removes it before the next row begins.
// Where a ProblemLog is kept, it must still be empty when the test ends.
class ResourceTemplatesTest : public ContentUnitsTest {};

// The type is what the template must declare; in the pick-up test it also selects the balance that
// has to grow.
struct ItemCase {
  const char* path;
  ResourceType type;
};
const ItemCase ITEMS[] = {{"Resources/Money", ResourceType::Money},
                          {"Resources/Oil", ResourceType::Oil},
                          {"Resources/Steel", ResourceType::Steel}};

TEST_F(ResourceTemplatesTest, ItemsAreWiredForThePickUpAndTheMagnet) {
  // Opened before the first Make, so that problems raised while a template is being built are
  // still in the log at the end.
  ProblemLog problems;
  for (const ItemCase& c : ITEMS) {
    SCOPED_TRACE(c.path);
    rs::GameObject* root = Make(c.path, {0, 1, 0});
    ASSERT_NE(root, nullptr);
    auto* item = root->GetComponent<Resource>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetResourceType(), c.type);
    ASSERT_NE(item->Rigidbody(), nullptr);
    EXPECT_EQ(item->Rigidbody()->gameObject(), root);
    ASSERT_TRUE(item->collisionChecker);
    ASSERT_TRUE(item->model);
    ResourceMagnet* magnet = item->resourceMagnet.Get();
    ASSERT_NE(magnet, nullptr);
    // The magnet must move the root, the object that holds the item's body. Moving a child would
    // pull it away from the rest of the item.
    EXPECT_EQ(magnet->transformToMove.Get(), root->transform());
    ASSERT_TRUE(magnet->pickUpCollider && magnet->resourceCollider);
    EXPECT_TRUE(magnet->pickUpCollider->isTrigger());
    // The checker and the pick-up trigger are wired through separate fields on two components, so
    // nothing else would show that they had drifted onto different objects.
    EXPECT_EQ(magnet->pickUpCollider->gameObject(), item->collisionChecker->gameObject());
    EXPECT_FALSE(magnet->resourceCollider->isTrigger());
    auto* reach = magnet->GetComponent<rs::SphereCollider>();
    ASSERT_NE(reach, nullptr);
    EXPECT_TRUE(reach->isTrigger());
    EXPECT_GT(reach->radius(), 2.0f);
    // Roughly half a metre across.
    const rs::Vector3 size = magnet->resourceCollider->bounds().size();
    // The longest side is judged, so a flat item passes on its width: 0.4 x 0.2 x 0.4 counts as
    // 0.4.
    EXPECT_GT(std::max({size.x, size.y, size.z}), 0.3f);
    EXPECT_LT(std::max({size.x, size.y, size.z}), 0.7f);
  }
  EXPECT_TRUE(problems.lines.empty()) << problems.Joined();
}

TEST_F(ResourceTemplatesTest, AnItemFallsRestsAndFliesIntoASoldier) {
  rs::GameObject* ground = rs::GameObject::Create("Ground");
  ground->SetLayer(Layer("Ground"));
  ground->transform()->SetPosition({0, -0.5f, 0});
  // One unit high and centred at -0.5, so the top face lies exactly at y = 0, the height the items
  // are expected to rest at.
  ground->AddComponent<rs::BoxCollider>()->SetSize({40, 1, 40});

  for (const ItemCase& c : ITEMS) {
    SCOPED_TRACE(c.path);
    Resource* item = Make(c.path, {0, 1, 0})->GetComponent<Resource>();
    item->Initialize(4);
    StepSteps(60);
    EXPECT_NEAR(item->transform()->position().y, 0.0f, 0.15f);  // on the ground, not through it

    // Made after the item has come to rest, so the fall is judged with no soldier near enough to
    // pull it.
    rs::GameObject* soldier = Make("Units/Soldier", {2.5f, 0, 0});
    // Stops at the first step that finds the item picked up. The flight may take any time up to
    // 300 steps, so tuning the magnet does not break the test.
    for (int i = 0; i < 300 && !item->IsPickedUp(); ++i) StepSteps(1);
    EXPECT_TRUE(item->IsPickedUp());
    // Exactly 4 holds because the rows use three different currencies; a second row of the same
    // type would find 8.
    EXPECT_EQ(CurrencyManager::Instance()->GetCurrency(c.type), 4);
    // The next item starts at the same spot, and a soldier left here would attract it while it is
    // still falling.
    rs::Destroy(soldier);
    StepSteps(40);
  }
}

// The item is a template path, compared with the path stored in the building's drop entries.
struct BuildingCase {
  const char* path;
  const char* item;
};
const BuildingCase BUILDINGS[] = {{"LevelObjects/Buildings/MoneyBuilding", "Resources/Money"},
                                  {"LevelObjects/Buildings/OilBuilding", "Resources/Oil"},
                                  {"LevelObjects/Buildings/SteelBuilding", "Resources/Steel"}};

TEST_F(ResourceTemplatesTest, BuildingsOpenForTheLeaderAndThrowTheirOwnCurrency) {
  ProblemLog problems;
  for (const BuildingCase& c : BUILDINGS) {
    SCOPED_TRACE(c.path);
    rs::GameObject* root = Make(c.path, {0, 0, 20});
    ASSERT_NE(root, nullptr);
    auto* building = root->GetComponent<ResourcesBuilding>();
    ASSERT_NE(building, nullptr);
    ASSERT_TRUE(building->openProgressImage);
    ASSERT_TRUE(building->dropPoint && building->directionPoint && building->openAnimator);
    ASSERT_FALSE(building->resourcesToDrop.empty());
    for (const ResourceToDrop& entry : building->resourcesToDrop) {
      EXPECT_EQ(entry.resourceToDrop.path(), c.item);
      EXPECT_GT(entry.resourceAmount, 0);
      EXPECT_GT(entry.resourcesToDrop, 0);
    }
    EXPECT_GT(building->rewardTimer, 0);
    EXPECT_GT(building->openTime, 0);
    // Thrown away from the building, over its pad.
    EXPECT_LT(building->DropRotation().z, -0.9f);
    // No advert step after opening, and MinValue stands for a building that has never dropped, so
    // no cooldown holds it shut.
    building->isNeedShowAdsAfterOpen = false;
    building->Initialize(0, DateTime::MinValue());

    // Starts ten metres short of the building, so that the later PlaceAt is a real entry into the
    // trigger.
    rs::GameObject* leader = Make("Players/LeaderPoint", {0, 0, 10});
    StepSteps(2);
    auto* trigger = root->GetComponent<rs::BoxCollider>();
    ASSERT_TRUE(trigger->isTrigger());
    // The target is read from the trigger itself, so the test keeps working if the pad is moved
    // within the template.
    const rs::ColliderBounds zone = trigger->bounds();
    leader->GetComponent<PointToFollow>()->PlaceAt({zone.center.x, 0, zone.center.z});
    StepSteps(3);
    EXPECT_TRUE(building->IsOpening());
    // The cast drops a part of a step; the ten spare steps make up for that and leave room for the
    // drop itself.
    StepSteps(static_cast<int>((building->openTime + building->resourcesDropDelay) / STEP) + 10);
    EXPECT_TRUE(building->HasEverDropped());
    EXPECT_TRUE(building->openAnimator->IsInState("Opened"));
    EXPECT_FLOAT_EQ(building->openProgressImage->fillAmount(), 1);
    int count = 0;
    // Entries can refer to items that are already gone, so the live ones are counted instead of
    // taking the list's size.
    for (auto& item : building->DroppedResources()) count += item ? 1 : 0;
    EXPECT_EQ(count, building->resourcesToDrop[0].resourcesToDrop);
    // The next building is placed at the same position, so this one, its leader and its thrown
    // items must be out of the way.
    rs::Destroy(leader);
    rs::Destroy(root);
    for (auto& item : building->DroppedResources())
      if (item) rs::Destroy(item->gameObject());
    StepSteps(2);
  }
  EXPECT_TRUE(problems.lines.empty()) << problems.Joined();
}

TEST_F(ResourceTemplatesTest, TheBossChestLiftsItsLidAndDropsEveryCurrency) {
  ProblemLog problems;
  rs::GameObject* root = Make("LevelObjects/BossChest", {0, 0, 0});
  ASSERT_NE(root, nullptr);
  auto* chest = root->GetComponent<BossChest>();
  ASSERT_NE(chest, nullptr);
  rs::Transform* lid = Find(root, "Model/LidHinge/Lid");
  ASSERT_NE(lid, nullptr);
  // Height of a point in front of the lid, taken before the chest can open. Comparing heights
  // shows the direction of the swing: a lid turning the wrong way would lower this point.
  const float closedFront = lid->TransformPoint({0, 0, -1}).y;
  chest->Initialize(0, DateTime::MinValue());
  chest->Activate();
  // Appears right at the chest, so no move is needed to set off the opening.
  Make("Players/LeaderPoint", {0, 0, 0});
  StepSteps(60);
  EXPECT_TRUE(chest->HasEverDropped());
  // The lid's front edge went up, not through the box.
  EXPECT_GT(lid->TransformPoint({0, 0, -1}).y, closedFront + 0.8f);
  // This test makes no soldier, so the balances have to rise without one collecting the items. The
  // amounts belong to the template, hence the check for more than zero.
  EXPECT_GT(SaveManager::GetMoney(), 0);
  EXPECT_GT(SaveManager::GetOil(), 0);
  EXPECT_GT(SaveManager::GetSteel(), 0);
  EXPECT_TRUE(problems.lines.empty()) << problems.Joined();
}

}  // namespace
}  // namespace roadsquad::testing
