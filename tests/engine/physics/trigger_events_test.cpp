// Trigger enter / exit: one report per body, the creation-order rule for which collider is
// reported, exits when either side goes away, kinematic and static movers, layers.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "tests/engine/physics/physics_test_support.h"

namespace rs::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs one action from its Update and notes the frame.
class Actor : public Component {
  RS_COMPONENT(Actor)

 public:
  std::function<void()> action;
  uint64_t frame = 0;
  void Update() override {
    if (!action) return;
    frame = Time::frameCount();
    std::exchange(action, nullptr)();
  }
};

// Destroys its victim from FixedUpdate.
class Killer : public Component {
  RS_COMPONENT(Killer)

 public:
  GameObject* victim = nullptr;
  void FixedUpdate() override {
    if (victim) Destroy(std::exchange(victim, nullptr));
  }
};

// Switches off whatever enters its trigger.
class Switcher : public Component {
  RS_COMPONENT(Switcher)

 public:
  void OnTriggerEnter(Collider* other) override { other->SetEnabled(false); }
};

class TriggerTest : public PhysicsTest {
 protected:
  // A static trigger box of size 2 at x = 0.
  GameObject* MakeZone(const std::string& name = "Zone", Vector3 position = {0, 0, 0}) {
    GameObject* zone = Make(name, position);
    auto* box = Add<BoxCollider>(zone);
    box->SetSize({2, 2, 2});
    box->SetIsTrigger(true);
    Listen(zone);
    return zone;
  }
  // A floating dynamic body, gravity off.
  GameObject* MakeBody(const std::string& name, Vector3 position) {
    GameObject* o = Make(name, position);
    auto* rb = Add<Rigidbody>(o);
    rb->SetUseGravity(false);
    return o;
  }
};

TEST_F(TriggerTest, BodyWithTwoCollidersEntersAndLeavesOnce) {
  GameObject* zone = MakeZone();
  GameObject* body = MakeBody("Body", {-5, 0, 0});
  Add<SphereCollider>(body)->SetRadius(0.5f);
  // A tail box behind the sphere: the sphere touches first, the tail leaves last.
  GameObject* tail = Make("Tail", {-5.5f, 0, 0});
  tail->transform()->SetParent(body->transform());
  Add<BoxCollider>(tail)->SetSize({0.5f, 0.5f, 0.5f});
  Listen(body);
  Listen(tail);
  body->GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});

  StepFrames(150, Time::fixedDeltaTime());  // 3 s: crosses the zone from x=-5 to x=10

  // One enter when the sphere touches, one exit when the tail has left too; both carry the
  // sphere, so only the sphere's object (the body) hears back and the tail hears nothing.
  EXPECT_THAT(Lines(), ElementsAre("Zone:TriggerEnter:Body", "Body:TriggerEnter:Zone",
                                   "Zone:TriggerExit:Body", "Body:TriggerExit:Zone"));
  (void)zone;
  EXPECT_GT(body->transform()->position().x, 5.0f);
}

TEST_F(TriggerTest, ReportedColliderIsTheFirstToTouchAndItsObjectAndTheBodyHear) {
  MakeZone();
  GameObject* body = MakeBody("Body", {-5, 0, 0});
  Add<SphereCollider>(body)->SetRadius(0.2f);
  // The child box leads the way by 1.5 m, so it touches first although created later.
  GameObject* nose = Make("Nose", {-3.5f, 0, 0});
  nose->transform()->SetParent(body->transform());
  Add<BoxCollider>(nose)->SetSize({0.4f, 0.4f, 0.4f});
  Listen(body);
  Listen(nose);
  body->GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});

  StepFrames(150, Time::fixedDeltaTime());

  EXPECT_THAT(Lines(), ElementsAre("Zone:TriggerEnter:Nose", "Nose:TriggerEnter:Zone",
                                   "Body:TriggerEnter:Zone", "Zone:TriggerExit:Nose",
                                   "Nose:TriggerExit:Zone", "Body:TriggerExit:Zone"));
}

TEST_F(TriggerTest, TriggerCollidersOfABodyPairOnTheirOwn) {
  MakeZone();
  GameObject* unit = MakeBody("Unit", {-5, 0, 0});
  Add<CapsuleCollider>(unit)->SetRadius(0.3f);
  GameObject* sensor = Make("Sensor", {-5, 0, 0});
  sensor->transform()->SetParent(unit->transform());
  auto* sensorCollider = Add<SphereCollider>(sensor);
  sensorCollider->SetRadius(0.4f);
  sensorCollider->SetIsTrigger(true);
  unit->GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});

  StepFrames(40, Time::fixedDeltaTime());  // inside the zone

  int zoneEnters = 0;
  std::vector<std::string> entered;
  for (const auto& e : events)
    if (e.listener == "Zone" && e.kind == "TriggerEnter") {
      ++zoneEnters;
      entered.push_back(e.other);
    }
  EXPECT_EQ(zoneEnters, 2);
  EXPECT_THAT(entered, ::testing::UnorderedElementsAre("Unit", "Sensor"));
}

TEST_F(TriggerTest, StaticTriggerOverlappingAtStartReportsEnterAfterFirstStep) {
  MakeZone();
  GameObject* body = MakeBody("Body", {0.5f, 0, 0});
  Add<SphereCollider>(body);
  Listen(body);
  EXPECT_THAT(Lines(), IsEmpty());
  Step();
  EXPECT_THAT(Lines(), ElementsAre("Zone:TriggerEnter:Body", "Body:TriggerEnter:Zone"));
  Step(10);
  EXPECT_EQ(events.size(), 2u);  // staying inside reports nothing more
}

// What goes away, and who must still hear the exit in the same frame.
struct GoneCase {
  const char* name;
  void (*act)(GameObject* zone, GameObject* body);
  std::vector<std::string> expected;
  std::vector<std::string> after = {};  // in the following steps
};

class TriggerGoneTest : public TriggerTest, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(TriggerGoneTest, ExitArrivesInTheSameFrame) {
  GameObject* zone = MakeZone();
  GameObject* body = MakeBody("Body", {0.5f, 0, 0});
  Add<SphereCollider>(body);
  Listen(body);
  Step();
  ASSERT_EQ(events.size(), 2u);
  events.clear();

  // The action happens inside an Update; the exit must be logged before the frame ends.
  GameObject* stage = Make("Stage", {50, 50, 50});
  auto* actor = stage->AddComponent<Actor>();
  actor->action = [&] { GetParam().act(zone, body); };
  StepFrame(Time::fixedDeltaTime() * 0.5f);  // no physics step in this frame

  EXPECT_EQ(Lines(), GetParam().expected);
  for (const auto& e : events) EXPECT_EQ(e.frame, actor->frame) << e.listener << " " << e.kind;
  events.clear();
  Step(3);
  EXPECT_EQ(Lines(), GetParam().after) << "no second exit";
}

INSTANTIATE_TEST_SUITE_P(
    Sides, TriggerGoneTest,
    ::testing::Values(
        GoneCase{
            "DisableTriggerCollider",
            [](GameObject* z, GameObject*) { z->GetComponent<BoxCollider>()->SetEnabled(false); },
            {"Zone:TriggerExit:Body", "Body:TriggerExit:Zone"}},
        GoneCase{"DeactivateTriggerObject",
                 [](GameObject* z, GameObject*) { z->SetActive(false); },
                 {"Body:TriggerExit:Zone"}},
        GoneCase{"DestroyTriggerObject",
                 [](GameObject* z, GameObject*) { Destroy(z); },
                 {"Body:TriggerExit:Zone"}},
        GoneCase{"DisableBodyCollider",
                 [](GameObject*, GameObject* b) {
                   b->GetComponent<SphereCollider>()->SetEnabled(false);
                 },
                 {"Zone:TriggerExit:Body", "Body:TriggerExit:Zone"}},
        // Without its body the sphere is a static collider, which meets the zone anew.
        GoneCase{
            "DisableRigidbody",
            [](GameObject*, GameObject* b) { b->GetComponent<Rigidbody>()->SetEnabled(false); },
            {"Zone:TriggerExit:Body", "Body:TriggerExit:Zone"},
            {"Zone:TriggerEnter:Body", "Body:TriggerEnter:Zone"}},
        GoneCase{"DeactivateBodyObject",
                 [](GameObject*, GameObject* b) { b->SetActive(false); },
                 {"Zone:TriggerExit:Body"}},
        GoneCase{"DestroyBodyObject",
                 [](GameObject*, GameObject* b) { Destroy(b); },
                 {"Zone:TriggerExit:Body"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(TriggerTest, DestroyedInFixedUpdateLeavesBeforeTheNextStepOfTheFrame) {
  MakeZone();
  GameObject* body = MakeBody("Body", {0.5f, 0, 0});
  Add<SphereCollider>(body);
  Step();
  events.clear();
  Make("Killer", {50, 0, 0})->AddComponent<Killer>()->victim = body;
  // Two steps in one frame: the destroyed body must not count in the second step either.
  StepFrame(Time::fixedDeltaTime() * 2.0f);
  EXPECT_THAT(Lines(), ElementsAre("Zone:TriggerExit:Body"));
}

TEST_F(TriggerTest, KinematicBodyMovedByItsTransformThroughStaticTrigger) {
  MakeZone();
  GameObject* mover = Make("Mover", {-3, 0, 0});
  Add<Rigidbody>(mover)->SetIsKinematic(true);
  GameObject* sensor = Make("Sensor", {-3, 0, 0});
  sensor->transform()->SetParent(mover->transform());
  auto* sphere = Add<SphereCollider>(sensor);
  sphere->SetRadius(0.25f);
  sphere->SetIsTrigger(true);
  Listen(mover);
  Step();
  EXPECT_THAT(Lines(), IsEmpty());

  mover->transform()->SetPosition({0, 0, 0});
  Step();
  EXPECT_THAT(Lines(), ElementsAre("Zone:TriggerEnter:Sensor", "Mover:TriggerEnter:Zone"));
  mover->transform()->SetPosition({3, 0, 0});
  Step();
  EXPECT_THAT(Lines(), ElementsAre("Zone:TriggerEnter:Sensor", "Mover:TriggerEnter:Zone",
                                   "Zone:TriggerExit:Sensor", "Mover:TriggerExit:Zone"));
}

TEST_F(TriggerTest, KinematicMovePositionEntersDuringTheNextStep) {
  MakeZone();
  GameObject* mover = Make("Mover", {-3, 0, 0});
  auto* rb = Add<Rigidbody>(mover);
  rb->SetIsKinematic(true);
  Add<SphereCollider>(mover)->SetRadius(0.25f);
  Step();
  rb->MovePosition({0, 0, 0});
  EXPECT_EQ(mover->transform()->position(), Vector3(-3, 0, 0))
      << "moves during the step, not before";
  Step();
  EXPECT_EQ(mover->transform()->position(), Vector3(0, 0, 0));
  EXPECT_THAT(Lines(), ElementsAre("Zone:TriggerEnter:Mover"));
}

TEST_F(TriggerTest, StaticColliderMovedThroughStaticTrigger) {
  MakeZone();
  GameObject* post = Make("Post", {-3, 0, 0});
  Add<BoxCollider>(post);
  Listen(post);
  Step();
  post->transform()->SetPosition({0, 0, 0});
  Step();
  post->transform()->SetPosition({0, 5, 0});
  Step();
  EXPECT_THAT(Lines(), ElementsAre("Zone:TriggerEnter:Post", "Post:TriggerEnter:Zone",
                                   "Zone:TriggerExit:Post", "Post:TriggerExit:Zone"));
}

TEST_F(TriggerTest, IgnoredLayerPairReportsNothing) {
  GameObject* zone = MakeZone();
  zone->SetLayer(LAYER_ZONE);
  GameObject* body = MakeBody("Body", {0, 0, 0});
  body->SetLayer(LAYER_WALL);
  Add<SphereCollider>(body);
  Physics::IgnoreLayerCollision(LAYER_ZONE, LAYER_WALL);
  Step(3);
  EXPECT_THAT(Lines(), IsEmpty());
  // Switching the body to a colliding layer is seen at the next step.
  body->SetLayer(LAYER_PLAYER);
  Step();
  EXPECT_THAT(Lines(), ElementsAre("Zone:TriggerEnter:Body"));
}

TEST_F(TriggerTest, HandlerDisablingTheOtherSideGetsNoExitBeforeItsEnter) {
  // Two zones overlap the body; the first zone's handler switches the body's collider off
  // while the second zone's enter is still pending: that enter is dropped, not inverted.
  GameObject* first = MakeZone("A", {0, 0, 0});
  first->AddComponent<Switcher>();
  MakeZone("B", {2.6f, 0, 0});                        // apart from A
  GameObject* body = MakeBody("Body", {1.3f, 0, 0});  // touching both
  Add<SphereCollider>(body);
  Step();
  // A hears the enter and, through its own handler, the exit; B hears nothing at all.
  EXPECT_THAT(Lines(), ElementsAre("A:TriggerEnter:Body", "A:TriggerExit:Body"));
}

}  // namespace
}  // namespace rs::testing
