#pragma once
// PhysicsWorld: the engine system behind engine/physics (module-internal; game code uses
// physics.h). It owns the Bullet world and mirrors the enabled colliders and bodies in it:
//
// - every enabled Rigidbody is one btRigidBody whose compound shape holds its solid
//   colliders (those on its object and children down to the next body);
// - every other enabled collider is its own collision object: static solids, and triggers
//   (static, or following the body they belong to);
// - changes (enable, disable, shape fields, layers, kinematic...) are flagged and applied by
//   SyncStructure() before the next step or query; transforms are read before each step.
//
// Pair bookkeeping (triggers and contacts) lives in physics_world_events.cpp, queries in
// physics_world_queries.cpp, shapes and mass in physics_world_shapes.cpp.

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_grid.h"
#include "engine/physics/sphere_neighbour_list.h"

namespace rs::detail {

struct BodyEntry;
struct ColliderEntry;
class TriggerTouchCheck;

inline btVector3 ToBt(Vector3 v) {
  return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quaternion q) {
  return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
  return Quaternion(q.w(), q.x(), q.y(), q.z());
}

// One collision object in the Bullet world.
struct PhysObject {
  enum class Kind { Body, Static, Trigger };
  Kind kind = Kind::Static;
  btCollisionObject* object = nullptr;    // the btRigidBody for a body
  BodyEntry* body = nullptr;              // Body: its body; Trigger: the body it follows, if any
  std::vector<ColliderEntry*> colliders;  // Body: compound children by index; else one
  uint32_t layerBits = 0;                 // layers of its colliders
  uint32_t collidesWith = 0;              // layers any of its colliders collide with
  bool mixedLayers = false;               // a body whose solid colliders sit on different layers
  bool inWorld = false;
  bool inGrid = false;    // a sphere trigger paired through the trigger grid, not by Bullet
  bool moved = true;      // pose or shape changed since the last contact detection
  uint64_t addOrder = 0;  // when it (last) entered the world: Bullet orders a pair's sides by it

  bool Active() const { return inWorld || inGrid; }

  // The collider a contact's shape index names (compound child, or the only one).
  ColliderEntry* ColliderAt(int index) const {
    if (kind == Kind::Body) {
      if (index >= 0 && index < static_cast<int>(colliders.size()))
        return colliders[static_cast<size_t>(index)];
      return colliders.size() == 1 ? colliders[0] : nullptr;
    }
    return colliders.empty() ? nullptr : colliders[0];
  }
  // The key this object's side of a pair goes by: the body, or the collider on its own.
  uint64_t SideKey(const ColliderEntry* entry) const;
};

// The Bullet mesh of a MeshCollider, with the arrays Bullet points into.
struct MeshStorage {
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> arrays;
};

struct ColliderEntry {
  Collider* collider = nullptr;
  uint64_t serial = 0;
  BodyEntry* body = nullptr;        // attached body, null for static
  PhysObject* object = nullptr;     // where its shape lives (a body's, or `own`)
  std::unique_ptr<PhysObject> own;  // its own collision object when not a compound child
  std::unique_ptr<btCollisionObject> ownObject;
  int child = -1;  // index in the body's compound
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<MeshStorage> mesh;
  bool concave = false;  // a triangle-mesh surface (never a compound child)
  btTransform local;     // shape pose in the body object's frame (compound children)
  uint64_t seenVersion = ~0ull;
  Vector3 seenScale{1.0f};
  int layer = 0;
  bool trigger = false;
  bool needsAttach = true;
  bool shapeDirty = true;
  uint64_t queryStamp = 0;
  bool inGridPair = false;  // has been a side of a grid pair: its removal looks there too
};

struct BodyEntry {
  Rigidbody* rigidbody = nullptr;
  uint64_t serial = 0;
  std::unique_ptr<btRigidBody> rb;
  std::unique_ptr<btCompoundShape> compound;
  PhysObject object;
  std::vector<ColliderEntry*> solids;     // by serial
  std::vector<ColliderEntry*> followers;  // its trigger colliders
  Vector3 centerOfMass{0.0f};             // local, in the object's frame
  uint64_t writtenVersion = ~0ull;
  bool dirty = true;
  bool kinematic = false;
  bool hasMove = false;
  bool hasTurn = false;
  Vector3 movePosition{0.0f};
  Quaternion moveRotation{1, 0, 0, 0};
  bool movedThisStep = false;  // kinematic moved by MovePosition / MoveRotation
  bool asleepWritten = false;  // the pose it fell asleep in is on the transform
  bool inGridPair = false;     // has been a side of a grid pair: its removal looks there too
  Vector3 preVelocity{0.0f};   // before the step, for collision reports
  btTransform preTransform;    // before the step, for frozen axes
};

// A side of a reported pair.
struct PairSide {
  uint64_t key = 0;
  Ref<Collider> collider;  // the collider reported to the other side
  Ref<Rigidbody> body;     // the body whose object also hears of it
};

struct PairState {
  PairSide side[2];
  bool alive = true;
  bool entered = false;
};

// A grid trigger and a collision object of Bullet's world close enough to be a pair: the
// narrowphase Bullet would run for them, kept from step to step as Bullet keeps its pairs (its
// contact points last while they stay within the contact margin).
struct GridContact {
  btCollisionAlgorithm* algorithm = nullptr;
  const btCollisionObject* sides[2] = {nullptr, nullptr};  // as the algorithm was made
  uint64_t addOrders[2] = {0, 0};  // a side that left and re-entered the world is a new pair
  uint64_t seenStep = 0;
};

// Two sides found touching this step, ordered by key, with the collider each side reports.
struct PairTouch {
  uint64_t key[2];
  ColliderEntry* first[2];
  BodyEntry* body[2];
};

class PhysicsWorld : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  // The world, created on first use.
  static PhysicsWorld& Get();
  // The world if it exists (no creation), for teardown paths.
  static PhysicsWorld* Find();

  // Counts behind Physics::BodyPlacementStamp: steps taken, and bodies placed per layer.
  static void NoteBodyPlaced(int layer) { ++placedOnLayer_[static_cast<size_t>(layer & 31)]; }
  static uint64_t PlacementStamp(uint32_t layerMask) {
    uint64_t stamp = steps_;
    for (int layer = 0; layer < kLayerCount; ++layer)
      if ((layerMask >> layer) & 1u) stamp += placedOnLayer_[static_cast<size_t>(layer)];
    return stamp;
  }

  const char* Name() const override { return "Physics"; }
  int Order() const override { return 0; }
  void FixedStep() override;
  void OnObjectDestroyed(Object& object) override;
  void OnReset() override;

  // Components.
  void AddCollider(Collider* collider);
  // notify: deliver the exits of its pairs (not from destructors, where objects are half gone).
  void RemoveCollider(Collider* collider, bool notify = true);
  void ColliderChanged(Collider* collider);
  void AddBody(Rigidbody* body);
  void RemoveBody(Rigidbody* body, bool notify = true);
  void BodyChanged(Rigidbody* body);
  void PlaceBody(Rigidbody* body);  // its transform was set through the body: follow at once

  // Settings.
  const PhysicsSettings& settings() const { return settings_; }
  void ApplySettings(const PhysicsSettings& settings, bool makeDefault);
  void SetGravity(Vector3 gravity);
  void SetQueriesHitTriggers(bool hit) { settings_.queriesHitTriggers = hit; }
  void SetSolverIterations(int iterations);
  void SetLayersCollide(int a, int b, bool collide);

  // Queries (physics_world_queries.cpp).
  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
               QueryTriggerInteraction triggers, RaycastHit* hit);
  int RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers, std::vector<RaycastHit>& out);
  int OverlapSphere(Vector3 center, float radius, int layerMask, QueryTriggerInteraction triggers,
                    std::vector<Collider*>& out);
  bool RaycastCollider(const ColliderEntry& entry, const Ray& ray, float maxDistance,
                       RaycastHit& hit);
  void SyncTransforms();
  void SyncStructure();

  // Shapes (physics_world_shapes.cpp).
  static btTransform ColliderPose(const Collider& collider);  // world pose of the shape
  static ColliderBounds BoundsOf(const ColliderEntry& entry);
  static Vector3 ClosestPointOf(const ColliderEntry& entry, Vector3 point);

  // The team check of trigger narrowphases against Bullet's (trigger_touch_check.h): pairs made
  // while it is on are measured both ways. Counts add up over the whole run.
  void SetTriggerTouchCheck(bool on);
  TriggerTouchCheck* touchCheck() const { return touchCheckOn_ ? touchCheck_.get() : nullptr; }
  TriggerTouchCheckCounts TriggerTouchCheckTotals() const;

  bool HitsTriggers(QueryTriggerInteraction triggers) const {
    return triggers == QueryTriggerInteraction::Collide ||
           (triggers == QueryTriggerInteraction::UseGlobal && settings_.queriesHitTriggers);
  }
  bool ObjectsMayPair(const PhysObject& a, const PhysObject& b) const;
  uint32_t CollidesWith(int layer) const {
    return settings_.collisionMasks[static_cast<size_t>(layer & 31)];
  }
  bool LayersCollide(int a, int b) const { return (CollidesWith(a) >> (b & 31)) & 1u; }

 private:
  // physics_world.cpp
  void CreateBulletWorld();
  void DestroyBulletWorld();
  void SyncTransformsBeforeStep(bool forStep);
  void WriteBackAfterStep(float dt);
  void RebuildBody(BodyEntry& body);
  void AttachCollider(ColliderEntry& entry);
  void DetachCollider(ColliderEntry& entry);
  void AddOwnObject(ColliderEntry& entry);
  void RemoveOwnObject(ColliderEntry& entry);
  void UpdateOwnPose(ColliderEntry& entry);
  void Refilter(ColliderEntry& entry);  // new layer or layer rules: same shape, new pairing
  void ApplyBodySettings(BodyEntry& body);
  void RefreshChildVersions(BodyEntry& body);
  BodyEntry* FindBodyFor(const Collider& collider) const;
  void RemoveColliderEntry(ColliderEntry* entry);
  void RemoveBodyEntry(BodyEntry* body);
  void RemoveDestroyed();

  // physics_world_shapes.cpp
  bool BuildShape(ColliderEntry& entry);
  void ComputeMass(BodyEntry& body);

  // physics_world_events.cpp
  void CollectAndDeliverEvents();
  // withGrid: the side may be in a grid pair (a bullet, say, never is: no need to look).
  void EndPairsOf(uint64_t key, const Collider* collider, bool notify, bool withGrid);
  void DeliverTriggerExit(PairState& pair);
  void DeliverCollisionExit(PairState& pair);

  // physics_world_grid.cpp
  bool ServedByGrid(const ColliderEntry& entry) const;
  // The touching pairs of grid triggers, from the poses the step starts from (where Bullet
  // finds its own pairs), in key order.
  void CollectGridTouches();
  void GridPartnerTouches(const PhysObject& partner, std::vector<PairTouch>& out);
  // The pair's touch this step, when its narrowphase finds one.
  bool GridContactTouch(ColliderEntry& sphere, const PhysObject& partner, uint64_t partnerKey,
                        PairTouch& touch);
  void FreeGridContact(GridContact& contact);
  // Frees the grid contacts not met this step (all of them with `all`).
  void DropGridContacts(bool all);

  uint64_t NextSerial() { return ++serialCounter_; }

  static inline uint64_t steps_ = 0;
  static inline std::array<uint64_t, kLayerCount> placedOnLayer_{};

  PhysicsSettings settings_;
  PhysicsSettings defaults_;
  uint64_t serialCounter_ = 0;
  uint64_t queryCounter_ = 0;
  // The layers some registered collider is on now (read live), refreshed when a collider came
  // or went or any object changed layer. A query on none of them cannot hit anything.
  uint32_t PopulatedLayers();
  uint32_t populatedLayers_ = 0;
  uint64_t colliderSetVersion_ = 0;
  uint64_t populatedAtVersion_ = ~0ull;
  uint64_t populatedAtLayerChanges_ = ~0ull;
  bool structureDirty_ = false;

  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<TriggerTouchCheck> touchCheck_;  // made with the world while the check is on
  bool touchCheckOn_ = false;
  TriggerTouchCheckCounts touchCheckDone_;  // of worlds already torn down

  std::vector<std::unique_ptr<ColliderEntry>> colliders_;         // by serial
  std::vector<std::unique_ptr<BodyEntry>> bodies_;                // by serial
  std::vector<std::unique_ptr<btCollisionShape>> retiredShapes_;  // freed after the next rebuild
  std::vector<std::unique_ptr<btCompoundShape>> retiredCompounds_;
  std::vector<std::unique_ptr<MeshStorage>> retiredMeshes_;

  std::vector<PairState> triggerPairs_;  // sorted by (side[0].key, side[1].key)
  std::vector<PairState> contactPairs_;
  // Pairs with a grid trigger on either side, kept apart from Bullet's (never the same pair).
  std::vector<PairState> gridPairs_;
  std::vector<PairTouch> gridTouches_;       // this step's, sorted by key
  std::vector<ColliderEntry*> gridSpheres_;  // by serial
  std::vector<SphereGrid> layerGrids_;       // one per layer, filled for the grid's layers
  std::vector<std::vector<uint32_t>>
      layerMembers_;  // each layer's spheres, as gridSpheres_ indices
  SphereNeighbourList gridNeighbours_;  // the grid spheres' pairs near enough to touch
  std::vector<SphereNeighbourList::Sphere> neighbourSpheres_;
  std::map<std::pair<uint64_t, uint64_t>, GridContact> gridContacts_;  // (sphere, partner key)
  uint64_t gridStep_ = 0;
  uint64_t addCounter_ = 0;
  std::vector<ColliderEntry*> queryScratch_;
};

}  // namespace rs::detail
