// A soldier template names every unit component and link by data, the way content does.

#include "tests/game/units/units_test_support.h"

namespace roadsquad::testing {
namespace {

// Builds a complete soldier from JSON and checks that component fields, enum names and links
// arrive in the instantiated copy, then that Initialize turns the loaded fields into working
// parameters. A second test asks the component registry about the inheritance between unit types.
class UnitTemplateTest : public UnitsTest {};

TEST_F(UnitTemplateTest, SoldierTemplateLoadsFieldsAndLinks) {
  // Link paths start at the template's root, even for components on children: the "." in Zone
  // means the soldier, and Model/Data is spelled out in full on the Data node itself.
  auto soldierTemplate = MakeTemplate(R"({"root": {
    "name": "Soldier", "layer": 8,
    "components": [
      {"type": "Rigidbody", "useGravity": false},
      {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]},
      {"type": "FollowerPlayer", "rigidbody": ".", "collider": ".",
       "characterDataBehaviour": "Model/Data", "model": "Model",
       "rotationTransform": "Model/Body", "bulletController": "Model/Body/Muzzle",
       "playerActivator": "Activator",
       "healthSettings": {"healthPoints": 120, "healDelay": 2, "healingTime": 4,
                          "respawnTime": 3, "canRespawn": false},
       "characterType": "Sniper", "fireRate": 0.5, "bulletDamage": 40, "bulletRange": 30,
       "criticalChance": 0.1, "criticalDamageCoefficient": 2.5, "useFirstShotDelay": true,
       "firstShotDelay": 0.7, "respawnOffset": 6, "limitedSpeed": 5,
       "distanceToMove": 0.4, "distanceForTeleport": 12, "canShowDamageNotifications": true}
    ],
    "children": [
      {"name": "Model", "children": [
        {"name": "Body", "children": [
          {"name": "Muzzle", "components": [{"type": "BulletController", "bulletsCount": 1}]}]},
        {"name": "Data", "components": [
          {"type": "Animator"},
          {"type": "CharacterDataBehaviour", "animator": "Model/Data"}]}]},
      {"name": "Zone", "layer": 11, "components": [
        {"type": "SphereCollider", "isTrigger": true, "radius": 0.5},
        {"type": "UnitZone", "baseUnit": ".", "unitType": "Friendly"}]},
      {"name": "Activator", "layer": 12, "components": [
        {"type": "SphereCollider", "isTrigger": true, "radius": 10},
        {"type": "PlayerActivator", "raycastLayerMask": {"value": 1024}}]}
    ]}})",
                                      "Soldier");
  rs::GameObject* copy = rs::Instantiate(*soldierTemplate, {2, 0, 0}, rs::math::kIdentity);
  ASSERT_NE(copy, nullptr);
  auto* soldier = copy->GetComponent<FollowerPlayer>();
  ASSERT_NE(soldier, nullptr);
  // Links must lead to the components of this copy; one still pointing into the template would be
  // shared by all soldiers made from it.
  EXPECT_EQ(soldier->rigidbody.Get(), copy->GetComponent<rs::Rigidbody>());
  EXPECT_EQ(soldier->model.Get(), copy->transform()->Find("Model")->gameObject());
  ASSERT_NE(soldier->characterDataBehaviour.Get(), nullptr);
  EXPECT_NE(soldier->characterDataBehaviour->Animator(), nullptr);
  ASSERT_NE(soldier->playerActivator.Get(), nullptr);
  EXPECT_EQ(soldier->playerActivator->raycastLayerMask.value, 1024);
  EXPECT_EQ(soldier->GetCharacterType(), CharacterType::Sniper);
  EXPECT_FLOAT_EQ(soldier->healthSettings.respawnTime, 3);
  EXPECT_FALSE(soldier->healthSettings.canRespawn);
  EXPECT_FLOAT_EQ(soldier->distanceForTeleport, 12);
  EXPECT_FLOAT_EQ(soldier->limitedSpeed, 5);
  // The template does not mention deathForce, so loading must leave the member's initial value in
  // place.
  EXPECT_FLOAT_EQ(soldier->deathForce, 100) << "code default kept";

  auto* zone = copy->transform()->Find("Zone")->gameObject()->GetComponent<UnitZone>();
  ASSERT_NE(zone, nullptr);
  EXPECT_EQ(zone->GetBaseUnit(), soldier);
  EXPECT_EQ(zone->GetUnitType(), UnitType::Friendly);

  // The loaded fields reach the parameter getters only through Initialize. The copy serves as its
  // own leader with a zero offset, which is enough as no step runs.
  soldier->Initialize({0, 0, 0}, copy->transform());
  EXPECT_FLOAT_EQ(soldier->HealthPoints(), 120);
  EXPECT_FLOAT_EQ(soldier->Damage(), 40);
  EXPECT_FLOAT_EQ(soldier->CriticalChance(), 0.1f);
  // With useFirstShotDelay on, the first wait is the 0.7 s from the template and not an interval
  // based on the fire rate, which at 0.5 shots per second would be about 2 s.
  EXPECT_FLOAT_EQ(soldier->RandomizedFireDelay(), 0.7f) << "first shot delay";
  // The template links only from the soldier to the activator; the link back is in place after
  // Initialize.
  EXPECT_EQ(soldier->playerActivator->character.Get(), soldier);
}

TEST_F(UnitTemplateTest, RegistryKnowsTheUnitTree) {
  EXPECT_TRUE(rs::ComponentRegistry::IsA("TankUnit", "FollowerPlayer"));
  // The relation is followed over several levels: a TankUnit is a FollowerPlayer and therefore
  // also a BaseUnit.
  EXPECT_TRUE(rs::ComponentRegistry::IsA("TankUnit", "BaseUnit"));
  EXPECT_TRUE(rs::ComponentRegistry::IsA("Enemy", "BaseCharacter"));
  // Enemies and players branch apart below their common base, so one must not pass for the other.
  EXPECT_FALSE(rs::ComponentRegistry::IsA("Enemy", "BasePlayer"));
  // The registry knows the name as a base type but refuses to create it from data, answering with
  // null.
  EXPECT_EQ(rs::ComponentRegistry::Create("BaseUnit"), nullptr) << "abstract";
}

}  // namespace
}  // namespace roadsquad::testing
