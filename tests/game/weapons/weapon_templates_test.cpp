// Weapons as content: a unit's rifle, muzzle and rocket set from a template by the designers'
// field names, links inside the copy pointing at the copy's own parts.

#include <gtest/gtest.h>

#include <limits>

#include "tests/game/weapons/weapons_test_support.h"

namespace roadsquad::testing {
namespace {

// Nothing is added to the base fixture, but its SetUp is needed: it registers the component types
// that the JSON below names.
class WeaponTemplatesTest : public WeaponsTest {};

TEST_F(WeaponTemplatesTest, DesignerFieldsComeFromTheTemplate) {
  auto rifle = MakeTemplate(R"({"root": {"name": "Rifle", "components": [
      {"type": "Rigidbody", "isKinematic": true},
      {"type": "BoxCollider", "size": [0.1, 0.1, 0.6]},
      {"type": "Gun", "rigidbody": ".", "collider": ".", "effectOffset": [0, 0.1, 0.5],
       "eulerAngles": [0, 90, 0], "scatterAngle": 40, "dropForce": 120, "dropUpForce": 80,
       "torgue": [1, 2, 3]}],
    "children": [{"name": "Muzzle", "components": [
      {"type": "BulletController", "scatterAngle": 30, "bulletsCount": 3}]}]}})",
                            "Rifle");
  auto rocket = MakeTemplate(R"({"root": {"name": "Rocket", "components": [
      {"type": "Rigidbody"},
      {"type": "Bullet", "rigidbody": ".", "force": 900, "shouldExplode": true,
       "explosionRadius": 2.5, "explosionForce": 300, "explosionLayerMask": {"value": 768},
       "explodeDelay": 0.2, "bulletDestroyDelay": 1.5, "damageCurve": [[0, 1], [1, 0.25]],
       "shouldShakeCamera": true, "shakeTime": 0.3, "shakeAmplitude": 2}]}})",
                             "Rocket");
  rs::GameObject* gunObject = rs::Instantiate(*rifle);
  auto* gun = gunObject->GetComponent<Gun>();
  ASSERT_NE(gun, nullptr);
  // The link "." must resolve to the component on this very copy. Comparing addresses catches both
  // an empty link and one that points at another object.
  EXPECT_EQ(gun->rigidbody.Get(), gunObject->GetComponent<rs::Rigidbody>());
  EXPECT_EQ(gun->collider.Get(), gunObject->GetComponent<rs::BoxCollider>());
  EXPECT_EQ(gun->effectOffset, rs::Vector3(0, 0.1f, 0.5f));
  EXPECT_EQ(gun->eulerAngles, rs::Vector3(0, 90, 0));
  EXPECT_EQ(gun->scatterAngle, 40.0f);
  EXPECT_EQ(gun->dropForce, 120.0f);
  EXPECT_EQ(gun->dropUpForce, 80.0f);
  EXPECT_EQ(gun->torgue, rs::Vector3(1, 2, 3));
  // Gun and BulletController both have a scatterAngle, so the template gives them 40 and 30; a
  // value that reached the wrong component would show.
  auto* barrel =
      gunObject->transform()->Find("Muzzle")->gameObject()->GetComponent<BulletController>();
  ASSERT_NE(barrel, nullptr);
  EXPECT_EQ(barrel->scatterAngle, 30.0f);
  EXPECT_EQ(barrel->bulletsCount, 3);

  auto* shell = rs::InstantiateAs<Bullet>(*rocket, {0, 0, 0}, rs::math::kIdentity);
  ASSERT_NE(shell, nullptr);
  EXPECT_EQ(shell->rigidbody.Get(), shell->GetComponent<rs::Rigidbody>());
  EXPECT_EQ(shell->force, 900.0f);
  EXPECT_TRUE(shell->shouldExplode);
  EXPECT_EQ(shell->explosionRadius, 2.5f);
  EXPECT_EQ(shell->explosionForce, 300.0f);
  // 768 is 256 + 512, that is bits 8 and 9, which are LAYER_UNITS and LAYER_BULLETS in the
  // fixture.
  EXPECT_EQ(shell->explosionLayerMask.value, 768);
  EXPECT_EQ(shell->explodeDelay, 0.2f);
  EXPECT_EQ(shell->bulletDestroyDelay, 1.5f);
  // The curve's last key is time 1 with value 0.25. The comparison is loose because evaluating a
  // curve may round, while the plain fields above must match exactly.
  EXPECT_NEAR(shell->damageCurve.Evaluate(1.0f), 0.25f, 1e-5f);
  EXPECT_TRUE(shell->shouldShakeCamera);
  EXPECT_EQ(shell->shakeTime, 0.3f);
  EXPECT_EQ(shell->shakeAmplitude, 2.0f);
  // The template does not mention canCollide, so this checks the state a new copy starts in.
  EXPECT_TRUE(shell->canCollide);
}

TEST_F(WeaponTemplatesTest, UnsetFieldsKeepTheGameDefaults) {
  // Only the component's type is given, so every value checked below comes from Bullet itself and
  // not from JSON. Changing a default in the class changes all templates that leave that field
  // out, which is what this test guards.
  auto plain =
      MakeTemplate(R"({"root": {"name": "Plain", "components": [{"type": "Bullet"}]}})", "Plain");
  auto* bullet = rs::InstantiateAs<Bullet>(*plain, {0, 0, 0}, rs::math::kIdentity);
  ASSERT_NE(bullet, nullptr);
  EXPECT_EQ(bullet->shakeTime, 0.1f);
  EXPECT_EQ(bullet->shakeAmplitude, 1.5f);
  // The largest float means that a bullet has in effect no range limit unless a template sets one.
  EXPECT_EQ(bullet->bulletRange, std::numeric_limits<float>::max());
  // Two different times are sampled because a curve that merely starts at 1 would pass the first
  // check; both together point to a flat curve.
  EXPECT_EQ(bullet->damageCurve.Evaluate(0.0f), 1.0f);
  EXPECT_EQ(bullet->damageCurve.Evaluate(0.7f), 1.0f);
  EXPECT_EQ(bullet->hitAfterExplodeColliders, nullptr) << "a plain bullet needs no blast buffer";
}

}  // namespace
}  // namespace roadsquad::testing
