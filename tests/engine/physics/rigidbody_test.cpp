// Rigidbody behaviour: force modes, explosion falloff, drag, constraints, gravity, kinematic
// moves, sleeping and the same result for the same inputs.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/engine/physics/physics_test_support.h"

namespace rs::testing {
namespace {

// Builds a tiny scene, drives it forward in fixed steps and compares the velocities, positions and
// logged events with values worked out by hand. The fixture supplies one standard ball, so the
// expected numbers depend only on the push, the mass and the 0.02 s step. Tests that read a value
// straight after a call check what takes effect at once, while those that step first check what
// waits for the simulation. The parameterised suites run one body over tables of force modes and
// explosions. The settings tests need no scene: they feed JSON to a PhysicsSettings, layer names
// first because later rules refer to them.
class RigidbodyTest : public PhysicsTest {
 protected:
  // A floating 2 kg ball, gravity off, no drag.
  Rigidbody* MakeBall(Vector3 position = {0, 0, 0}, float mass = 2.0f) {
    GameObject* o = Make("Ball", position);
    Add<SphereCollider>(o)->SetRadius(0.5f);
    auto* rb = Add<Rigidbody>(o);
    rb->SetMass(mass);
    rb->SetUseGravity(false);
    // Linear drag is left at the component's default. The force mode cases rely on that being
    // zero, since they expect the same speed after a further step.
    rb->SetAngularDrag(0.0f);
    return rb;
  }
};

struct ForceCase {
  const char* name;
  ForceMode mode;
  float expectedSpeed;  // after one 0.02 s step for 10 units of push on 2 kg
};

class ForceModeTest : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, VelocityAfterOneStep) {
  Rigidbody* ball = MakeBall();
  Step();
  ball->AddForce({10, 0, 0}, GetParam().mode);
  Step();
  EXPECT_NEAR(ball->velocity().x, GetParam().expectedSpeed, 1e-4f);
  EXPECT_NEAR(ball->velocity().y, 0.0f, 1e-6f);
  // Continuous forces last one step only.
  Step();
  // A force that stayed queued would add another 0.1 m/s in the Force case, and the speed would
  // read 0.2.
  EXPECT_NEAR(ball->velocity().x, GetParam().expectedSpeed, 1e-4f);
}

// Mass counts only for Force and Impulse, the step length only for Force and Acceleration. The
// same 10 units therefore give 0.1, 0.2, 5 and 10 m/s in the order listed.
INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModeTest,
    ::testing::Values(ForceCase{"Force", ForceMode::Force, 10.0f / 2.0f * 0.02f},
                      ForceCase{"Acceleration", ForceMode::Acceleration, 10.0f * 0.02f},
                      ForceCase{"Impulse", ForceMode::Impulse, 10.0f / 2.0f},
                      ForceCase{"VelocityChange", ForceMode::VelocityChange, 10.0f}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct ExplosionCase {
  const char* name;
  Vector3 ball;
  float upwards;
  // The falloff is linear in the distance to the ball's centre: 100 * (1 - distance / 10). At 2 m
  // that leaves 80, at 8 m 20, and from 10 m outwards nothing, never a pull. With 1 kg the impulse
  // equals the speed.
  float expectedSpeed;  // explosion force 100 impulse, radius 10, 1 kg
  Vector3 expectedDirection;
};

class ExplosionTest : public RigidbodyTest, public ::testing::WithParamInterface<ExplosionCase> {};

TEST_P(ExplosionTest, ImpulseDirectionAndFalloff) {
  Rigidbody* ball = MakeBall(GetParam().ball, 1.0f);
  Step();
  ball->AddExplosionForce(100.0f, {0, 0, 0}, 10.0f, GetParam().upwards, ForceMode::Impulse);
  // Read without a step in between, so an impulse has to show in the velocity as soon as it is
  // applied.
  Vector3 v = ball->velocity();
  EXPECT_NEAR(glm::length(v), GetParam().expectedSpeed, 1e-3f);
  // A zero vector has no direction and normalising it would give NaN, so the edge and outside
  // cases check the speed only.
  if (GetParam().expectedSpeed > 0.0f) {
    Vector3 d = glm::normalize(v);
    EXPECT_NEAR(d.x, GetParam().expectedDirection.x, 1e-3f);
    EXPECT_NEAR(d.y, GetParam().expectedDirection.y, 1e-3f);
    EXPECT_NEAR(d.z, GetParam().expectedDirection.z, 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExplosionTest,
    ::testing::Values(ExplosionCase{"Near", {2, 0, 0}, 0.0f, 80.0f, {1, 0, 0}},
                      ExplosionCase{"Far", {0, 0, 8}, 0.0f, 20.0f, {0, 0, 1}},
                      ExplosionCase{"AtTheEdge", {0, 0, 10}, 0.0f, 0.0f, {0, 0, 1}},
                      ExplosionCase{"Outside", {11, 0, 0}, 0.0f, 0.0f, {1, 0, 0}},
                      // The push comes from 2 m below the explosion: (4, 2, 0) normalised; the
                      // falloff still counts from the explosion itself.
                      ExplosionCase{
                          "UpwardsModifier", {4, 0, 0}, 2.0f, 60.0f, {0.894427f, 0.447214f, 0}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(RigidbodyTest, ExplosionWithZeroRadiusPushesAtAnyDistance) {
  Rigidbody* ball = MakeBall({100, 0, 0}, 1.0f);
  Step();
  // A radius of zero means no falloff, not an empty range: the full 5 units reach the 1 kg ball
  // 100 m away.
  ball->AddExplosionForce(5.0f, {0, 0, 0}, 0.0f, 0.0f, ForceMode::Impulse);
  EXPECT_NEAR(ball->velocity().x, 5.0f, 1e-4f);
}

TEST_F(RigidbodyTest, DragFollowsTheGameRuleAndBringsThePushedBodyToRest) {
  Rigidbody* ball = MakeBall();
  ball->SetDrag(2.0f);
  Step();
  ball->AddForce({4, 0, 0}, ForceMode::VelocityChange);
  Step();
  // Each step divides the speed by 1 + 2 * 0.02 = 1.04, including the step that applies the push:
  // 4 becomes 3.846, then 3.698.
  EXPECT_NEAR(ball->velocity().x, 4.0f / (1.0f + 2.0f * 0.02f), 1e-4f);
  Step();
  EXPECT_NEAR(ball->velocity().x, 4.0f / std::pow(1.0f + 2.0f * 0.02f, 2.0f), 1e-4f);
  StepSeconds(8.0, Time::fixedDeltaTime());
  // Division alone never reaches zero: after 8 s, or 400 steps, about 6e-7 m/s would be left. The
  // exact comparison holds only if falling asleep clears the velocity.
  EXPECT_EQ(ball->velocity(), Vector3(0.0f));
  EXPECT_TRUE(ball->IsSleeping());
  float restX = ball->transform()->position().x;
  // Total travel of the geometric series: v0 * (1 + d*dt) / (d*dt) * dt = v0 * (1 + d*dt) / d.
  EXPECT_NEAR(restX, 4.0f / 2.0f, 0.1f);
  Step(10);
  // Compared without tolerance, because a sleeping body must not creep at all.
  EXPECT_EQ(ball->transform()->position().x, restX);
  ball->AddForce({1, 0, 0}, ForceMode::Impulse);
  EXPECT_FALSE(ball->IsSleeping()) << "a push wakes it";
}

TEST_F(RigidbodyTest, GravityOnAndOff) {
  Rigidbody* falling = MakeBall({0, 10, 0});
  falling->SetUseGravity(true);
  Rigidbody* floating = MakeBall({5, 10, 0});
  StepSeconds(1.0, Time::fixedDeltaTime());
  EXPECT_NEAR(falling->velocity().y, -9.81f, 0.01f);
  // The tolerance covers stepwise integration. If each of the 50 steps updates the velocity before
  // the position, the fall is about 5.0 m instead of the exact 4.905 m.
  EXPECT_NEAR(falling->transform()->position().y, 10.0f - 0.5f * 9.81f, 0.15f);
  EXPECT_EQ(floating->transform()->position(), Vector3(5, 10, 0));
  Physics::SetGravity({0, 0, 0});
  // Removing gravity must keep the speed already gained, so the later value is compared with this
  // one and not with zero.
  Vector3 v = falling->velocity();
  Step(10);
  EXPECT_NEAR(falling->velocity().y, v.y, 1e-4f) << "no more pull";
  EXPECT_EQ(Physics::gravity(), Vector3(0.0f));
}

TEST_F(RigidbodyTest, ConstraintsHoldFrozenAxes) {
  GameObject* ground = Make("Ground", {0, -0.5f, 0});
  // The box is 1 m high and centred at -0.5, which puts its top face at y = 0.
  Add<BoxCollider>(ground)->SetSize({20, 1, 20});
  GameObject* o = Make("Unit", {0, 1, 0});
  Add<CapsuleCollider>(o);
  auto* rb = Add<Rigidbody>(o);
  rb->SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ |
                     RigidbodyConstraints::FreezePositionZ);
  Step();
  // A push high up on the side would topple it and drive it along z.
  rb->AddForceAtPosition({30, 0, 30}, {0, 1.8f, 0}, ForceMode::Impulse);
  // This turns about x and z, exactly the two frozen rotation axes, so any leak through the
  // constraints would tilt the up vector.
  rb->AddTorque({50, 0, 50}, ForceMode::Impulse);
  StepSeconds(2.0, Time::fixedDeltaTime());
  Vector3 up = o->transform()->up();
  EXPECT_NEAR(up.y, 1.0f, 1e-3f) << "still upright";
  EXPECT_NEAR(o->transform()->position().z, 0.0f, 1e-5f);
  EXPECT_GT(o->transform()->position().x, 1.0f) << "free axes still move";
  // The constraint also filters velocities set directly: the z part is gone at once, before any
  // step.
  rb->SetVelocity({0, 0, 5});
  EXPECT_EQ(rb->velocity().z, 0.0f);
}

TEST_F(RigidbodyTest, FreezeAllKeepsTheBodyInPlace) {
  Rigidbody* ball = MakeBall({1, 2, 3});
  ball->SetUseGravity(true);
  ball->SetConstraints(RigidbodyConstraints::FreezeAll);
  // Unfrozen, this would give the 2 kg ball 50 m/s and carry it 20 m in the 20 steps below.
  ball->AddForce({0, 0, 100}, ForceMode::Impulse);
  Step(20);
  EXPECT_EQ(ball->transform()->position(), Vector3(1, 2, 3));
}

TEST_F(RigidbodyTest, KinematicMovePositionArrivesAfterTheStepWithVelocity) {
  GameObject* o = Make("Lift", {0, 0, 0});
  Add<BoxCollider>(o);
  auto* rb = Add<Rigidbody>(o);
  rb->SetIsKinematic(true);
  Step();
  rb->MovePosition({0, 1, 0});
  rb->MoveRotation(math::Euler(0, 90, 0));
  // For a kinematic body both moves are only targets until the next step, so the transform must
  // still be at the start.
  EXPECT_EQ(o->transform()->position(), Vector3(0, 0, 0));
  Step();
  EXPECT_NEAR(o->transform()->position().y, 1.0f, 1e-5f);
  EXPECT_NEAR(math::Angle(o->transform()->rotation(), math::Euler(0, 90, 0)), 0.0f, 0.05f);
  // The velocity is derived from the move: 1 m in one 0.02 s step is 50 m/s.
  EXPECT_NEAR(rb->velocity().y, 50.0f, 1e-2f);
  Step();
  EXPECT_EQ(rb->velocity(), Vector3(0.0f)) << "not moved this step";
  EXPECT_NEAR(o->transform()->position().y, 1.0f, 1e-5f) << "kinematic bodies ignore gravity";
}

TEST_F(RigidbodyTest, DynamicMovePositionPlacesAtOnce) {
  Rigidbody* ball = MakeBall();
  ball->MovePosition({3, 0, 0});
  EXPECT_EQ(ball->transform()->position(), Vector3(3, 0, 0));
  // The jump must not be turned into a velocity, or this step would carry the ball past x = 3.
  Step();
  EXPECT_EQ(ball->transform()->position(), Vector3(3, 0, 0));
}

TEST_F(RigidbodyTest, SettingTheTransformTeleportsADynamicBody) {
  Rigidbody* ball = MakeBall();
  ball->SetVelocity({1, 0, 0});
  Step();
  ball->transform()->SetPosition({0, 5, 0});
  Step();
  EXPECT_NEAR(ball->transform()->position().y, 5.0f, 1e-5f);
  // The teleport put x back to 0, discarding the first step's travel. The kept velocity of 1 m/s
  // then adds 0.02 m in one step.
  EXPECT_NEAR(ball->transform()->position().x, 0.02f, 1e-5f);
  EXPECT_NEAR(ball->velocity().x, 1.0f, 1e-5f);
}

TEST_F(RigidbodyTest, BodyWithOnlyATriggerStillMovesAndSenses) {
  // The leader point: a pushed body whose only collider is a trigger.
  GameObject* zone = Make("Gate", {0, 0, 5});
  Add<BoxCollider>(zone)->SetIsTrigger(true);
  Listen(zone);
  GameObject* point = Make("Point", {0, 0, 0});
  auto* rb = Add<Rigidbody>(point);
  rb->SetUseGravity(false);
  auto* sphere = Add<SphereCollider>(point);
  sphere->SetIsTrigger(true);
  Step();
  rb->AddForce({0, 0, 5}, ForceMode::VelocityChange);
  StepSeconds(1.0, Time::fixedDeltaTime());
  EXPECT_NEAR(point->transform()->position().z, 5.0f, 0.15f);
  // Only the gate has a listener, so the point's own side is not logged. The point ends near the
  // gate's centre, still inside, hence no exit.
  EXPECT_THAT(Lines(), ::testing::ElementsAre("Gate:TriggerEnter:Point"));
  rb->SetUseGravity(true);
  StepSeconds(1.0, Time::fixedDeltaTime());
  EXPECT_LT(point->transform()->position().y, -4.0f) << "falls like any body";
}

TEST_F(RigidbodyTest, CentreOfMassFollowsColliders) {
  GameObject* o = Make("Hammer", {0, 0, 0});
  auto* rb = Add<Rigidbody>(o);
  rb->SetUseGravity(false);
  GameObject* head = Make("Head", {0, 2, 0});
  head->transform()->SetParent(o->transform());
  Add<BoxCollider>(head);
  // Read before any step: the centre already follows the child's collider, 2 m up in the parent's
  // space.
  EXPECT_NEAR(rb->centerOfMass().y, 2.0f, 1e-4f);
  // An explicit centre replaces the one computed from the colliders.
  rb->SetCenterOfMass({0, 0.5f, 0});
  EXPECT_EQ(rb->centerOfMass(), Vector3(0, 0.5f, 0));
  Step();
  EXPECT_EQ(o->transform()->position(), Vector3(0, 0, 0))
      << "a new centre of mass doesn't move the object";
}

TEST_F(RigidbodyTest, DeactivatingStopsTheBody) {
  Rigidbody* ball = MakeBall();
  ball->SetVelocity({3, 0, 0});
  Step();
  ball->gameObject()->SetActive(false);
  ball->gameObject()->SetActive(true);
  // No step runs between switching off and on, so deactivation itself must drop the velocity.
  EXPECT_EQ(ball->velocity(), Vector3(0.0f));
}

// A small pile: the same inputs give bit-identical results, run after run.
std::vector<Vector3> RunPile(PhysicsTest& test, int steps) {
  GameObject* ground = GameObject::Create("Ground");
  ground->transform()->SetPosition({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
  std::vector<Transform*> crates;
  for (int i = 0; i < 12; ++i) {
    GameObject* c = GameObject::Create("Crate");
    // The small offsets make the pile lean and collapse unevenly, giving many contacts whose order
    // could matter. Crate 4, for example, starts at (0.3, 5.0, 0), turned by 68 degrees.
    c->transform()->SetPosition({0.3f * (i % 3), 0.6f + 1.1f * i, 0.2f * (i % 2)});
    c->transform()->SetRotation(math::Euler(0, 17.0f * i, 0));
    c->AddComponent<BoxCollider>();
    c->AddComponent<Rigidbody>();
    crates.push_back(c->transform());
  }
  for (int s = 0; s < steps; ++s) Engine::Tick(Time::fixedDeltaTime());
  std::vector<Vector3> out;
  for (Transform* t : crates) out.push_back(t->position());
  (void)test;
  return out;
}

TEST_F(RigidbodyTest, SameInputsSameResults) {
  std::vector<Vector3> first = RunPile(*this, 200);
  Engine::Reset();
  // The reset comes first and the fixture's scene is replaced after it, so the second pile starts
  // in a new scene instead of landing among the first crates.
  scene = SceneManager::CreateScene("Test");
  std::vector<Vector3> second = RunPile(*this, 200);
  ASSERT_EQ(first.size(), second.size());
  // Exact equality is intended; a tolerance would hide small differences between the runs.
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "crate " << i;
}

TEST(PhysicsSettingsTest, ReadsLayersAndIgnoredPairsAndReportsBadEntries) {
  PhysicsSettings settings;
  std::vector<std::string> errors;
  // A name's position in the list is its layer number, so Player is 2 and Enemy is 3. The names
  // must be read before the pairs that use them.
  settings.ReadLayers(nlohmann::json::parse(R"(["Default", "", "Player", "Enemy"])"), errors);
  settings.ReadSection(nlohmann::json::parse(R"({
    "gravity": [0, -20, 0],
    "queriesHitTriggers": false,
    "solverIterations": 4,
    "ignoredLayerPairs": [["Player", "Enemy"], ["Player", "Nobody"], [3, 3], "oops"]
  })"),
                       errors);
  EXPECT_EQ(settings.gravity, Vector3(0, -20, 0));
  EXPECT_FALSE(settings.queriesHitTriggers);
  EXPECT_EQ(settings.solverIterations, 4);
  EXPECT_FALSE(settings.LayersCollide(2, 3));
  EXPECT_FALSE(settings.LayersCollide(3, 2));
  // Pairs may also be given as numbers, and a layer may be paired with itself. One bad entry does
  // not stop the others from being read.
  EXPECT_FALSE(settings.LayersCollide(3, 3));
  EXPECT_TRUE(settings.LayersCollide(2, 2));
  EXPECT_TRUE(settings.LayersCollide(0, 3));
  EXPECT_EQ(errors.size(), 2u) << "the unknown layer and the malformed pair";
  settings.ReadSection(nlohmann::json::parse(R"({"gravity": "down", "solverIterations": 0})"),
                       errors);
  EXPECT_EQ(settings.gravity, Vector3(0, -20, 0)) << "a bad value keeps the old one";
  // Errors accumulate across calls: the two from before, plus one each for the text gravity and
  // the zero iteration count.
  EXPECT_EQ(errors.size(), 4u);
}

TEST(PhysicsSettingsTest, MeetOnlyListsSeparateLayersAndNeverJoinIgnoredPairs) {
  PhysicsSettings settings;
  std::vector<std::string> errors;
  settings.ReadLayers(
      nlohmann::json::parse(R"(["Default", "Body", "Trigger", "Detector", "Zone", "Wall"])"),
      errors);
  settings.ReadSection(nlohmann::json::parse(R"({
    "ignoredLayerPairs": [["Detector", "Wall"]],
    "layersMeetOnly": {"Detector": ["Zone", "Trigger", "Wall"], "Zone": ["Detector", "Ghost"]}
  })"),
                       errors);
  EXPECT_TRUE(settings.LayersCollide(3, 4)) << "the detector still meets zones";
  EXPECT_TRUE(settings.LayersCollide(3, 2));
  EXPECT_FALSE(settings.LayersCollide(3, 3)) << "detectors pass through each other";
  EXPECT_FALSE(settings.LayersCollide(1, 3)) << "and through bodies, both ways";
  EXPECT_FALSE(settings.LayersCollide(3, 1));
  EXPECT_FALSE(settings.LayersCollide(3, 5)) << "a listed layer does not undo an ignored pair";
  // Had the Zone rule been applied without Ghost, Zone would meet only Detector and this pair
  // would be off.
  EXPECT_TRUE(settings.LayersCollide(4, 0)) << "a rule naming an unknown layer is skipped whole";
  EXPECT_TRUE(settings.LayersCollide(1, 2)) << "layers without a rule keep their pairs";
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Ghost"), std::string::npos);

  settings.ReadSection(nlohmann::json::parse(R"({"layersMeetOnly": ["Detector"]})"), errors);
  settings.ReadSection(nlohmann::json::parse(R"({"layersMeetOnly": {"Nobody": []}})"), errors);
  // Each of the two calls adds one error to the single one above.
  EXPECT_EQ(errors.size(), 3u) << "a list instead of an object, and an unknown layer";
}

TEST_F(RigidbodyTest, LayerMaskNamesComeFromTheSettings) {
  EXPECT_EQ(LayerMask::GetMask("Player", "Wall"), (1 << LAYER_PLAYER) | (1 << LAYER_WALL));
  EXPECT_EQ(LayerMask::NameToLayer("Enemy"), LAYER_ENEMY);
  EXPECT_EQ(LayerMask::NameToLayer("Nobody"), -1);
  // An unknown name contributes no bit to the mask, although its layer number is -1, which could
  // not be used as a shift count.
  EXPECT_EQ(LayerMask::GetMask("Nobody"), 0);
  EXPECT_EQ(LayerMask::LayerToName(LAYER_ZONE), "Zone");
}

}  // namespace
}  // namespace rs::testing
