// Contact enter / exit between solid colliders: a box dropped on the ground, points, normals,
// relative velocity, who hears what, and no flicker while resting.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/physics/physics_test_support.h"

namespace rs::testing {
namespace {

using ::testing::ElementsAre;

class ContactTest : public PhysicsTest {
 protected:
  GameObject* MakeGround() {
    // The box is 1 thick and centred at -0.5, so its top face lies at y = 0. The heights in these
    // tests count from there.
    GameObject* ground = Make("Ground", {0, -0.5f, 0});
    Add<BoxCollider>(ground)->SetSize({20, 1, 20});
    Listen(ground);
    return ground;
  }
  // A crate of side 1 rests with its centre at y = 0.5, so tests that want contact at once start
  // it there.
  GameObject* MakeCrate(Vector3 position) {
    GameObject* crate = Make("Crate", position);
    Add<BoxCollider>(crate)->SetSize({1, 1, 1});
    Add<Rigidbody>(crate)->SetMass(2.0f);
    Listen(crate);
    return crate;
  }
  // Returns the first match, or null when there is none. The result points into events, so it must
  // not be used after the list is cleared or grows with further steps.
  const PhysicsEvent* Find(const std::string& listener, const std::string& kind) const {
    for (const auto& e : events)
      if (e.listener == listener && e.kind == kind) return &e;
    return nullptr;
  }
};

TEST_F(ContactTest, DroppedBoxReportsEnterWithPointsAndNormalsOnBothSides) {
  MakeGround();
  GameObject* crate = MakeCrate({0, 2, 0});
  StepSeconds(2.0, Time::fixedDeltaTime());

  EXPECT_THAT(Lines(), ElementsAre("Ground:CollisionEnter:Crate", "Crate:CollisionEnter:Ground"));
  const PhysicsEvent* onCrate = Find("Crate", "CollisionEnter");
  const PhysicsEvent* onGround = Find("Ground", "CollisionEnter");
  ASSERT_TRUE(onCrate && onGround);
  const Collision& c = onCrate->collision;
  ASSERT_GE(c.contactCount(), 1);
  for (const ContactPoint& p : c.contacts) {
    EXPECT_NEAR(p.point.y, 0.0f, 0.05f);
    // Half the crate's width is 0.5, with a little room for the solver.
    EXPECT_LE(std::abs(p.point.x), 0.55f);
    EXPECT_LE(std::abs(p.point.z), 0.55f);
    EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f) << "from the ground toward the crate";
    EXPECT_EQ(p.thisCollider, crate->GetComponent<BoxCollider>());
  }
  EXPECT_EQ(c.collider->gameObject()->name(), "Ground");
  // The ground has a collider but no Rigidbody, so the other body is null. On the ground's side
  // the same field names the crate's body.
  EXPECT_EQ(c.rigidbody, nullptr);
  EXPECT_EQ(c.thisRigidbody, crate->GetComponent<Rigidbody>());
  // It fell 1.5 m: about 5.4 m/s, seen by the crate as the ground coming up.
  EXPECT_GT(c.relativeVelocity.y, 4.0f);
  EXPECT_GT(c.impulse.y, 0.0f);

  const Collision& g = onGround->collision;
  ASSERT_EQ(g.contactCount(), c.contactCount());
  // Each listener gets the contact from its own side, so normal and relative velocity change sign
  // between the two.
  for (const ContactPoint& p : g.contacts) EXPECT_NEAR(p.normal.y, -1.0f, 1e-3f);
  EXPECT_EQ(g.rigidbody, crate->GetComponent<Rigidbody>());
  EXPECT_LT(g.relativeVelocity.y, -4.0f);

  // Resting on the ground for a while: no exit, no second enter.
  StepSeconds(3.0, Time::fixedDeltaTime());
  // Still the two enters from the landing, as the list was not cleared.
  EXPECT_EQ(events.size(), 2u);
  EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);
}

TEST_F(ContactTest, LiftingTheBoxOffReportsExitWithoutPoints) {
  MakeGround();
  GameObject* crate = MakeCrate({0, 0.5f, 0});
  Step(5);
  // Drops the enter events of the first steps, leaving only what the lift causes.
  events.clear();
  auto* rb = crate->GetComponent<Rigidbody>();
  // Without gravity the upward speed is not eaten away, so the crate clears the ground within the
  // ten steps.
  rb->SetUseGravity(false);
  rb->SetVelocity({0, 3, 0});
  Step(10);
  EXPECT_THAT(Lines(), ElementsAre("Ground:CollisionExit:Crate", "Crate:CollisionExit:Ground"));
  for (const auto& e : events) EXPECT_EQ(e.collision.contactCount(), 0);
}

TEST_F(ContactTest, DestroyingTheBoxEndsTheContactInTheSameFrame) {
  MakeGround();
  GameObject* crate = MakeCrate({0, 0.5f, 0});
  Step(5);
  events.clear();
  Destroy(crate);
  // Half a fixed step is too short for physics to run, so the exit must come from the destruction
  // itself. Only the ground reports it, since the crate's listener is destroyed with it.
  StepFrame(Time::fixedDeltaTime() * 0.5f);  // the frame has no physics step
  EXPECT_THAT(Lines(), ElementsAre("Ground:CollisionExit:Crate"));
}

TEST_F(ContactTest, SleepingBodyInsideATriggerStaysInside) {
  MakeGround();
  // The zone is 2 high, so it spans y from 0.1 to 2.1. The crate starts inside it and still
  // overlaps it when resting between 0 and 1.
  GameObject* zone = Make("Zone", {0, 1.1f, 0});  // clear of the ground, which it would report too
  auto* box = Add<BoxCollider>(zone);
  box->SetSize({4, 2, 4});
  box->SetIsTrigger(true);
  Listen(zone);
  GameObject* crate = MakeCrate({0, 1.5f, 0});
  // Long enough for the crate to land, settle and fall asleep. Sleeping must not look like
  // leaving, so no TriggerExit may appear in the lines below.
  StepSeconds(6.0, Time::fixedDeltaTime());
  EXPECT_TRUE(crate->GetComponent<Rigidbody>()->IsSleeping());
  EXPECT_THAT(Lines(), ElementsAre("Zone:TriggerEnter:Crate", "Crate:TriggerEnter:Zone",
                                   "Ground:CollisionEnter:Crate", "Crate:CollisionEnter:Ground"));
  // The zone moving off the sleeping crate is still noticed.
  zone->transform()->SetPosition({10, 1.1f, 0});
  Step();
  EXPECT_EQ(events.back().kind, "TriggerExit");
}

TEST_F(ContactTest, ChildColliderContactsReachTheBodyObject) {
  MakeGround();
  GameObject* cart = Make("Cart", {0, 2, 0});
  // The cart has a body but no collider; its only shape is the wheel's sphere.
  Add<Rigidbody>(cart);
  GameObject* wheel = Make("Wheel", {0, 1.6f, 0});
  wheel->transform()->SetParent(cart->transform());
  Add<SphereCollider>(wheel)->SetRadius(0.4f);
  Listen(cart);
  Listen(wheel);
  StepSeconds(2.0, Time::fixedDeltaTime());
  // One contact is heard three times: by the ground, by the object with the collider and by the
  // object with the body. The ground names the wheel, not the cart, as the other object.
  EXPECT_THAT(Lines(), ElementsAre("Ground:CollisionEnter:Wheel", "Wheel:CollisionEnter:Ground",
                                   "Cart:CollisionEnter:Ground"));
  EXPECT_NEAR(wheel->transform()->position().y, 0.4f, 0.05f)
      << "the body settled on its child's sphere";
}

TEST_F(ContactTest, KinematicAndStaticSolidsDoNotReportContacts) {
  MakeGround();
  GameObject* platform = Make("Platform", {0, 0.5f, 0});
  Add<BoxCollider>(platform);
  // Neither side can be pushed: the platform is kinematic and the ground has no body. Such a pair
  // reports nothing.
  Add<Rigidbody>(platform)->SetIsKinematic(true);
  Listen(platform);
  Step(5);
  EXPECT_TRUE(events.empty());
}

TEST_F(ContactTest, KinematicPusherMovesDynamicBox) {
  MakeGround();
  GameObject* crate = MakeCrate({0, 0.5f, 0});
  GameObject* pusher = Make("Pusher", {-2, 0.5f, 0});
  Add<BoxCollider>(pusher);
  auto* rb = Add<Rigidbody>(pusher);
  rb->SetIsKinematic(true);
  for (int i = 0; i < 50; ++i) {
    // The target is set anew from the current position before each step, so 50 steps of 0.04 cover
    // 2 units, from x = -2 to 0.
    rb->MovePosition(pusher->transform()->position() + Vector3(0.04f, 0, 0));
    Step();
  }
  // The tight tolerance shows that the crate's resistance does not slow a kinematic body.
  EXPECT_NEAR(pusher->transform()->position().x, 0.0f, 1e-4f);
  EXPECT_GT(crate->transform()->position().x, 0.8f) << "pushed ahead of the pusher";
}

}  // namespace
}  // namespace rs::testing
