// Gun: held guns sit on the hand without physics; a dropped gun is thrown back and up under
// physics; the muzzle flash is made once from the pool and handed back when asked.

#include <gtest/gtest.h>

#include "tests/game/weapons/weapons_test_support.h"

namespace roadsquad::testing {
namespace {

// The fixture hangs a rifle on the shooter's hand at an odd offset and turned by 40 degrees, so a
// test can tell whether Initialize really moved it. The links to the body and the box are set by
// hand here, and Initialize is left for each test to call.
class GunTest : public WeaponsTest {
 protected:
  void SetUp() override {
    WeaponsTest::SetUp();
    hand = Make("Hand", {0, 1, 0}, LAYER_UNITS, shooter->transform());
    rs::GameObject* model = Make("Rifle", {0.3f, 1.2f, 0.5f}, LAYER_UNITS, hand->transform());
    model->transform()->SetRotation(rs::math::Euler(0, 40, 0));
    auto* box = model->AddComponent<rs::BoxCollider>();
    box->SetSize({0.1f, 0.1f, 0.6f});
    gun = model->AddComponent<Gun>();
    gun->rigidbody = model->AddComponent<rs::Rigidbody>();
    gun->collider = box;
    gun->effectOffset = {0, 0.05f, 0.4f};
    gun->eulerAngles = {0, 90, 0};
  }
  rs::GameObject* hand = nullptr;
  Gun* gun = nullptr;
};

TEST_F(GunTest, HeldGunSitsOnTheHandWithoutPhysics) {
  // The body starts with a speed so that the zero expected below proves Initialize clears it; a
  // body at rest would pass either way.
  gun->rigidbody->SetVelocity({3, 0, 0});
  gun->Initialize();
  EXPECT_TRUE(gun->rigidbody->isKinematic());
  EXPECT_FALSE(gun->rigidbody->useGravity());
  EXPECT_FALSE(gun->collider->enabled());
  EXPECT_EQ(gun->rigidbody->velocity(), rs::math::kZero);
  EXPECT_EQ(gun->transform()->localPosition(), rs::math::kZero);
  EXPECT_EQ(gun->transform()->localRotation(), rs::math::kIdentity);
  StepSeconds(0.5);
  // The hand is 1 above the origin and the gun has no local offset. Half a second under gravity
  // would have pulled the gun well below that.
  EXPECT_TRUE(rs::math::NearlyEqual(gun->transform()->position(), {0, 1, 0}));
}

TEST_F(GunTest, DroppedGunIsThrownBackAndUp) {
  gun->Initialize();
  gun->transform()->SetParent(nullptr, true);
  gun->dropForce = 100.0f;
  gun->dropUpForce = 200.0f;
  gun->torgue = {0, 5, 0};
  gun->DropWeapon();
  EXPECT_FALSE(gun->rigidbody->isKinematic());
  EXPECT_TRUE(gun->rigidbody->useGravity());
  EXPECT_TRUE(gun->collider->enabled());
  // The throw shows in the velocity only after a physics step has applied the forces.
  Step();
  const rs::Vector3 v = gun->rigidbody->velocity();
  // Backwards along the gun's forward (scatter 0), and up despite gravity.
  const rs::Vector3 back = -gun->transform()->forward();
  // By the rate in BulletSettings (force 1000 gives 20 m/s) 100 gives about 2 m/s back and 200
  // about 4 m/s up, less one step of gravity. Clearing y keeps the upward speed out of the
  // backward check.
  EXPECT_GT(glm::dot(rs::Vector3(v.x, 0, v.z), back), 1.9f);
  EXPECT_GT(v.y, 3.0f);
  EXPECT_GT(gun->rigidbody->angularVelocity().y, 0.0f);
}

TEST_F(GunTest, MuzzleFlashIsMadeOnceAndHandedBack) {
  auto flash = EffectTemplate("Flash", true);
  gun->shotEffectTemplate.Set(flash);
  gun->Initialize();
  gun->SpawnShotEffect();
  gun->SpawnShotEffect();
  EXPECT_EQ(rs::Pool::SpawnedCount(*flash), 1);
  EffectHandler* made = gun->createdShotEffect.Get();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->transform()->parent(), gun->transform());
  EXPECT_TRUE(rs::math::NearlyEqual(made->transform()->localPosition(), gun->effectOffset));
  EXPECT_LT(rs::math::Angle(made->transform()->localRotation(), rs::math::Euler(0, 90, 0)), 0.01f);
  // The template's destroyDelay is 3 s by default, so 4 s would outlast a flash that ended by its
  // own timer.
  StepSeconds(4.0);
  EXPECT_EQ(rs::Pool::SpawnedCount(*flash), 1) << "a shot's flash stays for the next shot";

  gun->DeactivateObject();
  EXPECT_FALSE(gun->createdShotEffect);
  EXPECT_EQ(rs::Pool::IdleCount(*flash), 1);
  // Getting the same pointer back shows the pooled flash was reused, and it has to be put under
  // the gun again.
  gun->SpawnShotEffect();
  EXPECT_EQ(gun->createdShotEffect.Get(), made) << "taken from the pool again";
  EXPECT_EQ(made->transform()->parent(), gun->transform());
}

TEST_F(GunTest, NoFlashTemplateMeansNoFlash) {
  gun->Initialize();
  gun->SpawnShotEffect();
  EXPECT_FALSE(gun->createdShotEffect);
}

}  // namespace
}  // namespace roadsquad::testing
