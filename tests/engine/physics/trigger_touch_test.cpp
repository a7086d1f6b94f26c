// Trigger pairs measured for touching only: the measurement against Bullet's own closest points
// and penetration depths, and scripted moves whose touch, step by step, must be what Bullet's
// full contact manifolds say (the world's check runs both) and whose enter and exit reports
// must not change when the full contacts are switched back on.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletCollisionCommon.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/physics/shape_proximity.h"
#include "tests/engine/physics/physics_test_support.h"

namespace rs::testing {
namespace {

using detail::MeasureProximity;
using detail::ShapeProximity;

// --- The measurement alone ------------------------------------------------------------------

// What Bullet's convex narrowphase finds for two shapes: closest points with margins, and its
// penetration solver's depth when they overlap.
bool BulletMeasure(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                   const btTransform& poseB, btScalar reach, ShapeProximity& out) {
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver depth;
  btGjkPairDetector detector(&a, &b, &simplex, &depth);
  btGjkPairDetector::ClosestPointInput input;
  input.m_transformA = poseA;
  input.m_transformB = poseB;
  // Bullet searches between the cores, the shapes without their margins, so the limit has to cover
  // both margins on top of the reach. For a sphere of radius 0.5, whose margin is its radius, and
  // a box with margin 0.04, a reach of 0.02 gives 0.56. With the bare reach, pairs whose margins
  // already overlap would be cut off.
  const btScalar far = a.getMargin() + b.getMargin() + reach;
  input.m_maximumDistanceSquared = far * far;
  btPointCollector result;
  detector.getClosestPoints(input, result, nullptr);
  // The collector stays without a result when the detector reports nothing. The distance it holds
  // has the margins taken off, so it compares directly with reach and is negative in an overlap.
  // On a miss, out keeps whatever it held before.
  if (!result.m_hasResult || result.m_distance > reach) return false;
  out.distance = result.m_distance;
  out.normalOnB = result.m_normalOnBInWorld;
  out.pointOnB = result.m_pointInWorld;
  return true;
}

// The shapes come from factories because a test parameter must be copyable and a unique_ptr is
// not. Each test calls them once and owns the shapes it gets.
struct PairCase {
  const char* name;
  std::function<std::unique_ptr<btConvexShape>()> first;
  std::function<std::unique_ptr<btConvexShape>()> second;
  float spread;  // the first shape is placed within [-spread, spread] of the second
};

// On a box the margin goes inwards: setMargin keeps the outer half extents and shrinks the core. A
// half extent of 1.0 with margin 0.04 leaves a core of 0.96, so the margin changes how Bullet
// searches but not how big the box is.
std::unique_ptr<btConvexShape> Box(btVector3 half, btScalar margin) {
  auto box = std::make_unique<btBoxShape>(half);
  box->setMargin(margin);
  return box;
}

// A lopsided solid of six points, so that a swapped axis or sign shows in the results. Unlike the
// box, a hull grows by its margin: its surface lies 0.01 outside these points.
std::unique_ptr<btConvexShape> Hull() {
  auto hull = std::make_unique<btConvexHullShape>();
  for (btVector3 p : {btVector3(1, 0, 0), btVector3(-1, 0, 0), btVector3(0, 1.5f, 0),
                      btVector3(0, -0.5f, 0), btVector3(0, 0, 0.8f), btVector3(0.2f, 0, -0.8f)})
    hull->addPoint(p, false);
  // Passing false to addPoint put off the bounds update for each point, so it has to be done here
  // once all the points are in.
  hull->recalcLocalAabb();
  hull->setMargin(0.01f);
  return hull;
}

class ProximityTest : public ::testing::TestWithParam<PairCase> {};

// Places the first shape at random around the second and asks both measurements the same question.
// They must agree on whether the pair is within reach and on which side of touching it is; how
// closely the numbers must match depends on how deep the overlap goes.
TEST_P(ProximityTest, FindsWhatBulletFinds) {
  const PairCase& c = GetParam();
  const auto a = c.first();
  const auto b = c.second();
  // The seed is fixed, so a case number printed by a failure names the same placement when the
  // same build runs again.
  std::mt19937 random(77);
  std::uniform_real_distribution<float> place(-c.spread, c.spread);
  std::uniform_real_distribution<float> angle(-3.1f, 3.1f);
  const btScalar reach = 0.02f;
  int near = 0, deep = 0;
  for (int i = 0; i < 3000; ++i) {
    btTransform poseA(
        btQuaternion(btVector3(place(random), place(random), place(random)).normalized(),
                     angle(random)),
        btVector3(place(random), place(random), place(random)));
    // The second shape only turns, about one slanted axis, and sits off the origin, so neither
    // pose is ever the identity. The first shape's range is centred on the origin, not on this
    // point.
    btTransform poseB(btQuaternion(btVector3(0.3f, 1, -0.2f).normalized(), angle(random)),
                      btVector3(0.5f, -0.2f, 0.1f));
    ShapeProximity ours, bullets;
    const bool ourNear = MeasureProximity(*a, poseA, *b, poseB, reach, ours);
    const bool bulletNear = BulletMeasure(*a, poseA, *b, poseB, reach, bullets);
    // Knife edges aside (where either answer is within rounding of the reach), the two agree.
    const btScalar edge = ourNear ? ours.distance : bulletNear ? bullets.distance : 1;
    // The distance comes from whichever side found the pair. At 0.01995 it is 0.00005 from the
    // reach of 0.02 and the case is skipped, since rounding alone could decide it. When both miss,
    // the stand-by value 1 is far from the reach, so the case goes on and the two misses are
    // compared.
    if (std::abs(edge - reach) < 1e-4f) continue;
    ASSERT_EQ(ourNear, bulletNear)
        << "case " << i << " ours " << ours.distance << " Bullet's " << bullets.distance;
    // From here on both sides have an answer, because the assertion above has shown them equal.
    // Reading the distances of a miss would compare values nobody wrote.
    if (!ourNear) continue;
    ++near;
    // The sign is what tells overlap from mere nearness, so it is compared apart from the
    // distance, whose tolerance would let a small gap pass for a small overlap.
    EXPECT_EQ(ours.distance <= 0, bullets.distance <= 0) << "case " << i;
    // Down to this depth the cores are still apart and the closest points are well defined. For
    // the sphere of radius 0.5 and the box with margin 0.04 the limit is -0.54, which is where the
    // sphere's centre reaches the box's core.
    if (ours.distance > -(a->getMargin() + b->getMargin())) {
      // Shallow: the same closest points.
      EXPECT_NEAR(ours.distance, bullets.distance, 2e-4f) << "case " << i;
      // A dot product of 0.999 allows the two unit normals to differ by about 2.5 degrees.
      EXPECT_GT(ours.normalOnB.dot(bullets.normalOnB), 0.999f) << "case " << i;
      // Within a millimetre of the cores touching Bullet hands over to its penetration solver,
      // whose witness points sit a margin deeper along the same normal.
      if (ours.distance + a->getMargin() + b->getMargin() > 1e-3f)
        EXPECT_LT((ours.pointOnB - bullets.pointOnB).length(), 2e-3f) << "case " << i;
    } else {
      ++deep;
      // Deep: only that it is deep matters; boxes, spheres and capsules also get the depth.
      EXPECT_LE(ours.distance, -(a->getMargin() + b->getMargin()) + 1e-4f) << "case " << i;
      // A pair with a hull in it is held only to the bound above, so its depth may differ from
      // Bullet's as long as it counts as deep.
      if (a->getShapeType() != CONVEX_HULL_SHAPE_PROXYTYPE &&
          b->getShapeType() != CONVEX_HULL_SHAPE_PROXYTYPE)
        EXPECT_NEAR(ours.distance, bullets.distance, 2e-3f) << "case " << i;
    }
  }
  // Without these two counts the test would pass even if no placement came near the other shape. A
  // new case needs a spread small enough to give more than 100 near and more than 20 deep
  // placements out of 3000.
  EXPECT_GT(near, 100) << "the placements reach the shapes";
  EXPECT_GT(deep, 20) << "and overlap them deeply";
}

// Spheres and capsules meet boxes in both orders, because the normal and the point are given on
// the second shape and so change when the arguments swap.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ProximityTest,
    ::testing::Values(
        PairCase{"SphereBox", [] { return std::make_unique<btSphereShape>(0.5f); },
                 [] {
                   return Box({1.0f, 0.5f, 2.0f}, 0.04f);
                 },
                 2.6f},
        PairCase{"BoxSphere",
                 [] {
                   return Box({1.2f, 0.3f, 0.6f}, 0.04f);
                 },
                 [] { return std::make_unique<btSphereShape>(0.3f); }, 2.0f},
        PairCase{"CapsuleBox", [] { return std::make_unique<btCapsuleShapeX>(0.26f, 1.2f); },
                 [] {
                   return Box({1.5f, 0.2f, 0.8f}, 0.04f);
                 },
                 2.4f},
        PairCase{"BoxCapsule",
                 [] {
                   // A thin plate: the half depth of 0.05 less the margin of 0.025 leaves a core
                   // only 0.05 thick, and a capsule of radius 0.4 can reach out of both faces at
                   // once.
                   return Box({2.0f, 1.0f, 0.05f}, 0.025f);
                 },
                 [] { return std::make_unique<btCapsuleShape>(0.4f, 1.0f); }, 2.4f},
        PairCase{"TinyCapsuleBigBox", [] { return std::make_unique<btCapsuleShapeZ>(0.1f, 0.0f); },
                 [] {
                   return Box({3.0f, 3.0f, 3.0f}, 0.04f);
                 },
                 3.5f},
        PairCase{"SphereHull", [] { return std::make_unique<btSphereShape>(0.4f); }, Hull, 2.2f},
        PairCase{"HullBox", Hull,
                 [] {
                   return Box({1.0f, 1.0f, 1.0f}, 0.04f);
                 },
                 2.8f},
        PairCase{"CapsuleHull", [] { return std::make_unique<btCapsuleShape>(0.3f, 1.0f); }, Hull,
                 2.5f}),
    [](const ::testing::TestParamInfo<PairCase>& p) { return std::string(p.param.name); });

// The level's ground is one box hundreds of metres long. Bullet's closest-point search loses
// about a centimetre on it (it saw a pick-up sunk 9 mm into the ground as 1 mm above it); the
// closed form stays exact wherever on the box the shape rests.
TEST(ProximityExactnessTest, AShapeRestingOnAWideGroundIsMeasuredExactly) {
  // The top face lies at y = -0.075 + 0.05 = -0.025, and the box runs from z = -10 to z = 790. The
  // z values below all rest on that face, from near one end to near the other.
  const auto ground = Box({30.0f, 0.05f, 400.0f}, 0.04f);
  const btTransform groundPose(btQuaternion::getIdentity(), btVector3(-5, -0.075f, 390));
  const btSphereShape pickUp(0.45f);
  const btCapsuleShape unit(0.26f, 1.2f);
  for (float z : {10.0f, 126.74f, 386.2f, 780.0f}) {
    // The depth below the top face, so the expected distance is its negative: -0.009 leaves a gap
    // of 9 mm, still within the reach of 0.02, 0 just touches, and 0.004 overlaps by 4 mm.
    for (float sunk : {-0.009f, 0.0f, 0.004f}) {
      ShapeProximity near;
      const btTransform sphereAt(btQuaternion::getIdentity(),
                                 btVector3(11.1f, -0.025f + 0.45f - sunk, z));
      ASSERT_TRUE(MeasureProximity(pickUp, sphereAt, *ground, groundPose, 0.02f, near));
      EXPECT_NEAR(near.distance, -sunk, 1e-5f) << "sphere at z " << z;
      EXPECT_NEAR(near.normalOnB.y(), 1.0f, 1e-5f);
      // A unit tipped over by 1.2 radians, its low end sunk as far.
      const btScalar lift = std::cos(1.2f) * 0.6f + 0.26f;
      // The low cap's centre lies cos(1.2) * 0.6, about 0.217, below the capsule's middle, and its
      // radius adds 0.26. Raising the middle by that 0.477 puts the lowest point on the face
      // before sunk is taken off.
      const btTransform unitAt(btQuaternion(btVector3(0, 0, 1), 1.2f),
                               btVector3(-20.0f, -0.025f + lift - sunk, z));
      ASSERT_TRUE(MeasureProximity(unit, unitAt, *ground, groundPose, 0.02f, near));
      EXPECT_NEAR(near.distance, -sunk, 1e-5f) << "capsule at z " << z;
    }
  }
}

// A comparison with a value that is not a number is false, so a test such as "distance > reach"
// would not reject it and the pair would count as near. Both argument orders are tried because
// either pose may be the broken one, and one bad coordinate must be enough.
TEST(ProximityExactnessTest, ABrokenPoseTouchesNothing) {
  const auto box = Box({1, 1, 1}, 0.04f);
  const btSphereShape sphere(0.5f);
  const btScalar nan = std::numeric_limits<btScalar>::quiet_NaN();
  const btScalar inf = std::numeric_limits<btScalar>::infinity();
  for (btVector3 where : {btVector3(nan, 0, 0), btVector3(0, inf, 0), btVector3(0, 0, -inf)}) {
    ShapeProximity near;
    EXPECT_FALSE(MeasureProximity(sphere, btTransform(btQuaternion::getIdentity(), where), *box,
                                  btTransform::getIdentity(), 0.02f, near));
    EXPECT_FALSE(MeasureProximity(*box, btTransform::getIdentity(), sphere,
                                  btTransform(btQuaternion::getIdentity(), where), 0.02f, near));
  }
}

// --- Scripted moves in the world ----------------------------------------------------------

// One collider of a side: its shape and where it sits on the side's object.
struct Part {
  ColliderShapeKind kind;
  Vector3 size;  // box: size; sphere: x = radius; capsule: x = radius, y = height, z = axis
  // Read only for the parts after the first, relative to the side's object. The first part sits on
  // the object itself and takes its pose.
  Vector3 offset{0.0f};
  Vector3 euler{0.0f};
  bool convexMesh = false;  // Mesh: its hull instead of its triangles
};

struct Side {
  std::vector<Part> parts;  // the first on the object, the rest on children
  bool trigger = false;
  bool body = false;  // a kinematic body: the parts make one compound
  Vector3 scale{1.0f};
};

struct MoveCase {
  const char* name;
  Side mover;
  Side still;
  Vector3 stillEuler;
  Vector3 from, to;  // the mover goes from -> to -> from
  Vector3 turn;      // degrees per step
  int steps;
};

// A block with a slope on one side (a ramp); as a mesh, triangles or hull.
void RampMesh(std::vector<Vector3>& vertices, std::vector<int>& indices) {
  // Corners 0 to 3 are the base and 4 to 7 lie above them in the same order. The top rises along x
  // from 0.2 to 1.
  vertices = {{-1, 0, -1},    {1, 0, -1}, {1, 0, 1}, {-1, 0, 1},
              {-1, 0.2f, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 0.2f, 1}};
  // Two triangles for each of the six faces, so the mesh is closed.
  indices = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
             3, 7, 6, 3, 6, 2, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5};
}

class TriggerTouchTest : public PhysicsTest {
 protected:
  // The check is switched for the whole physics world through a static call, so a test that stops
  // early must not leave it on for the next one.
  void TearDown() override {
    Physics::SetTriggerTouchCheck(false);
    PhysicsTest::TearDown();
  }

  // Adds the collider for one part and marks it as a trigger or solid once its shape is set. A new
  // shape kind needs a case of its own here, because the pointer is used after the switch.
  void AddPart(GameObject* o, const Part& part, bool trigger) {
    Collider* collider = nullptr;
    switch (part.kind) {
      case ColliderShapeKind::Box: {
        auto* box = Add<BoxCollider>(o);
        box->SetSize(part.size);
        collider = box;
        break;
      }
      case ColliderShapeKind::Sphere: {
        auto* sphere = Add<SphereCollider>(o);
        sphere->SetRadius(part.size.x);
        collider = sphere;
        break;
      }
      case ColliderShapeKind::Capsule: {
        auto* capsule = Add<CapsuleCollider>(o);
        capsule->SetRadius(part.size.x);
        capsule->SetHeight(part.size.y);
        capsule->SetDirection(static_cast<CapsuleDirection>(static_cast<int>(part.size.z)));
        collider = capsule;
        break;
      }
      case ColliderShapeKind::Mesh: {
        auto* mesh = Add<MeshCollider>(o);
        std::vector<Vector3> vertices;
        std::vector<int> indices;
        RampMesh(vertices, indices);
        // For a mesh, size is a factor on the ramp's corners: {2, 1, 1} gives a ramp from x = -2
        // to 2 with its height unchanged. The side's own scale comes on top through the transform.
        for (Vector3& v : vertices) v *= part.size;
        mesh->SetMesh(vertices, indices);
        mesh->SetConvex(part.convexMesh);
        collider = mesh;
        break;
      }
    }
    collider->SetIsTrigger(trigger);
  }

  // Builds a side with its pose, scale and body in place before the first collider is added. Only
  // the root object listens, so the reports compared are the ones that reach the root, also for a
  // side of several parts.
  GameObject* MakeSide(const std::string& name, const Side& side, Vector3 position, Vector3 euler) {
    GameObject* o = Make(name, position);
    o->transform()->SetRotation(math::Euler(euler));
    o->transform()->SetLocalScale(side.scale);
    if (side.body) Add<Rigidbody>(o)->SetIsKinematic(true);
    for (size_t i = 0; i < side.parts.size(); ++i) {
      const Part& part = side.parts[i];
      GameObject* holder = o;
      if (i > 0) {
        holder = Make(name + "Part" + std::to_string(i), position);
        holder->transform()->SetParent(o->transform());
        // Set after the parenting, since these values are relative to the parent. The part then
        // follows the side's turning and scale.
        holder->transform()->SetLocalPosition(part.offset);
        holder->transform()->SetLocalRotation(math::Euler(part.euler));
      }
      AddPart(holder, part, side.trigger);
    }
    Listen(o);
    return o;
  }

  // The case's reports, a line per report with its step.
  std::vector<std::string> Run(const MoveCase& c, bool fullContacts) {
    // The current settings are copied and one flag is changed, so two runs of a case differ in
    // nothing else. They are applied before the sides exist, and the sides are made in the same
    // order each time because the order of the reports is compared too.
    PhysicsSettings settings = Physics::settings();
    settings.fullTriggerContacts = fullContacts;
    Physics::ApplySettings(settings);
    events.clear();
    GameObject* still = MakeSide("Still", c.still, {0, 0, 0}, c.stillEuler);
    GameObject* mover = MakeSide("Mover", c.mover, c.from, {0, 0, 0});
    std::vector<std::string> lines;
    // Both ends are included, so 60 steps give 121 world steps. The mover is at s = 0.5 on step
    // 30, at the far end on step 60, halfway back on step 90 and at the start again on step 120.
    for (int step = 0; step <= 2 * c.steps; ++step) {
      const float s = step <= c.steps ? float(step) / c.steps : float(2 * c.steps - step) / c.steps;
      // The turn follows the step and not s, so it keeps going on the way back and the mover meets
      // the shape at other angles than on the way out.
      mover->transform()->SetPositionAndRotation(c.from + (c.to - c.from) * s,
                                                 math::Euler(c.turn * float(step)));
      events.clear();
      Step();
      for (const PhysicsEvent& e : events)
        lines.push_back(std::to_string(step) + " " + e.listener + ":" + e.kind + ":" + e.other);
    }
    // The last step lets the world take in the removal, so that the next run starts without these
    // objects. Reports from it are not collected.
    Destroy(mover);
    Destroy(still);
    Step();
    return lines;
  }
};

// The fixture already derives from the test class, so the parameter comes through
// WithParamInterface; TestWithParam would bring in that base a second time.
class TriggerMoveTest : public TriggerTouchTest, public ::testing::WithParamInterface<MoveCase> {};

// Runs the case twice. The first run uses the touch measurement with the world's check beside it,
// the second uses full contacts without the check, so that its counters cover the first run alone.
TEST_P(TriggerMoveTest, TouchesWhenBulletsManifoldWouldAndReportsTheSame) {
  const MoveCase& c = GetParam();
  Physics::SetTriggerTouchCheck(true);
  // The counters are read before and after and only the difference is used, so counts left by
  // earlier tests do not matter.
  const TriggerTouchCheckCounts before = Physics::triggerTouchCheckCounts();
  const std::vector<std::string> cheap = Run(c, false);
  const TriggerTouchCheckCounts after = Physics::triggerTouchCheckCounts();
  Physics::SetTriggerTouchCheck(false);
  const std::vector<std::string> full = Run(c, true);

  // For a case of 60 steps this asks for more than 30 measurements over its 121 world steps. A
  // mover that hardly comes near would otherwise show no differences simply because little was
  // compared.
  EXPECT_GT(after.measurements - before.measurements, static_cast<uint64_t>(c.steps / 2))
      << "the pair was measured while it was near";
  EXPECT_EQ(after.differences - before.differences, 0u)
      << "every step touches exactly when Bullet's manifold holds a point of overlap";
  // Each line carries its step number, so an enter or exit that comes one step late fails, as does
  // a changed order within a step.
  EXPECT_EQ(cheap, full);
  auto has = [&](const char* kind) {
    return std::any_of(cheap.begin(), cheap.end(),
                       [&](const std::string& l) { return l.find(kind) != std::string::npos; });
  };
  // Two empty lists would also be equal, so the case must show a real enter and a real exit.
  // Looking in one list is enough once they are known to match.
  EXPECT_TRUE(has(":TriggerEnter:")) << "the script crosses into the shape";
  EXPECT_TRUE(has(":TriggerExit:")) << "and out again";
}

// Defined above the cases that copy it, since objects in one source file are initialised from top
// to bottom.
const Part kUnitCapsule{ColliderShapeKind::Capsule, {0.26f, 1.72f, 1}, {0, 0.86f, 0}};

// A side's braces give its parts, then trigger, body and scale. In each case at least one side is
// a trigger, and the path must both overlap the other shape and leave it. Some movers start
// inside: the detector sphere of radius 6 begins at the middle of its box, and at z = 26 its near
// side is at 20, past the box's end at about 15.
INSTANTIATE_TEST_SUITE_P(
    Moves, TriggerMoveTest,
    ::testing::Values(
        MoveCase{"SphereThroughTurnedBox",
                 {{{ColliderShapeKind::Sphere, {0.5f, 0, 0}}}, true},
                 {{{ColliderShapeKind::Box, {2, 2, 2}}}},
                 {0, 30, 0},
                 {-3, 0.3f, 0.2f},
                 {3, 0.3f, 0.2f},
                 {0, 0, 0},
                 60},
        MoveCase{"SphereGrazesARoundedCorner",
                 {{{ColliderShapeKind::Sphere, {0.3f, 0, 0}}}, true},
                 {{{ColliderShapeKind::Box, {2, 2, 2}}}, true},
                 {0, 0, 0},
                 {-2.5f, 1.25f, -1.4f},
                 {0.0f, 1.25f, 1.6f},
                 {0, 0, 0},
                 90},
        MoveCase{"DetectorSphereLeavesTheViewBox",
                 {{{ColliderShapeKind::Sphere, {6, 0, 0}}}, true},
                 {{{ColliderShapeKind::Box, {20, 10, 30}}}, true},
                 {0, 5, 0},
                 {0, 0, 0},
                 {0, 0, 26},
                 {0, 0, 0},
                 80},
        MoveCase{"TurningCapsuleAcrossAScaledBox",
                 {{{ColliderShapeKind::Capsule, {0.26f, 1.72f, 0}}}, true},
                 {{{ColliderShapeKind::Box, {1, 1, 1}}}, true, false, {3, 1, 0.5f}},
                 {10, 40, 0},
                 {-3, 0.2f, 0},
                 {3, 0.4f, 0.1f},
                 {0, 7, 3},
                 70},
        MoveCase{"UnitThroughAGate",
                 {{kUnitCapsule}, false, true},
                 {{{ColliderShapeKind::Box, {1, 2, 6}}}, true},
                 {0, 0, 0},
                 {-3, 0, 0.5f},
                 {3, 0, -0.5f},
                 {0, 2, 0},
                 60},
        MoveCase{"TurningCrateOfThreeShapes",
                 {{{ColliderShapeKind::Box, {0.6f, 0.6f, 0.6f}},
                   {ColliderShapeKind::Sphere, {0.3f, 0, 0}, {0.9f, 0, 0}},
                   {ColliderShapeKind::Capsule, {0.2f, 1.4f, 2}, {-0.2f, 0.5f, 0.7f}, {0, 20, 0}}},
                  false,
                  true},
                 {{{ColliderShapeKind::Box, {2, 1, 2}}}, true},
                 {0, 15, 0},
                 {-3, 0.4f, 0},
                 {3, 0.6f, 0.2f},
                 {5, 9, 0},
                 80},
        // Creeping sideways out of a box face it overlaps by 5 mm, 5 mm a step: Bullet's
        // points of the last overlap hold the touch until they have slid 2 cm.
        MoveCase{"CreepsOffTheEdgeOfAFace",
                 {{{ColliderShapeKind::Sphere, {0.5f, 0, 0}}}, true},
                 {{{ColliderShapeKind::Box, {2, 2, 2}}}},
                 {0, 0, 0},
                 {0, 1.495f, 0},
                 {1.8f, 1.495f, 0},
                 {0, 0, 0},
                 360},
        MoveCase{"UnitCreepsOutOfAZoneTurning",
                 {{kUnitCapsule}, false, true},
                 {{{ColliderShapeKind::Box, {2, 2, 2}}}, true},
                 {0, 0, 0},
                 {0.6f, 0, 0},
                 {1.5f, 0, 0},
                 {0, 0.7f, 0},
                 150},
        MoveCase{"BoxZoneOverAConvexRock",
                 {{{ColliderShapeKind::Box, {0.8f, 0.8f, 0.8f}}}, true},
                 {{{ColliderShapeKind::Mesh, {1.5f, 1.5f, 1.5f}, {}, {}, true}}},
                 {0, 25, 0},
                 {-3, 0.5f, 0.3f},
                 {3, 1.2f, -0.2f},
                 {0, 4, 2},
                 70},
        MoveCase{"SphereOverAConvexRock",
                 {{{ColliderShapeKind::Sphere, {0.4f, 0, 0}}}, true},
                 {{{ColliderShapeKind::Mesh, {1.5f, 1.5f, 1.5f}, {}, {}, true}}},
                 {0, 0, 0},
                 {-3, 1.0f, 0.3f},
                 {3, 1.2f, -0.2f},
                 {0, 0, 0},
                 70},
        MoveCase{"CapsuleZoneUpARamp",
                 {{{ColliderShapeKind::Capsule, {0.3f, 1.2f, 1}}}, true},
                 {{{ColliderShapeKind::Mesh, {2, 1, 1}}}},
                 {0, 10, 0},
                 {-3, 0.9f, 0},
                 {3, 1.4f, 0.3f},
                 {0, 3, 0},
                 80}),
    [](const ::testing::TestParamInfo<MoveCase>& p) { return std::string(p.param.name); });

TEST(TriggerTouchSettingsTest, ReadsFullTriggerContacts) {
  PhysicsSettings settings;
  std::vector<std::string> errors;
  EXPECT_FALSE(settings.fullTriggerContacts) << "the touch measurement by default";
  settings.ReadSection(nlohmann::json::parse(R"({"fullTriggerContacts": true})"), errors);
  EXPECT_TRUE(settings.fullTriggerContacts);
  // The same settings object is read again while it holds true. The default is false, so a value
  // that is still true afterwards was kept and not reset.
  settings.ReadSection(nlohmann::json::parse(R"({"fullTriggerContacts": "yes"})"), errors);
  EXPECT_TRUE(settings.fullTriggerContacts) << "a bad value keeps the old one";
  // Exactly one message over both reads also shows that the good value raised none. The assertion
  // stops the test here if the list is empty, before its first entry is read.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("fullTriggerContacts"), std::string::npos);
}

}  // namespace
}  // namespace rs::testing
