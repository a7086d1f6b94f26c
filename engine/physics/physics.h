#pragma once
// engine/physics: rigid bodies, colliders, triggers, layers and scene queries (on Bullet).
//
// Types:
// - Rigidbody (rigidbody.h): mass, drag, gravity, kinematic, constraints, forces in four
//   modes, explosion force, velocity, MovePosition / MoveRotation, sleeping.
// - BoxCollider, SphereCollider, CapsuleCollider, MeshCollider (collider.h and friends): shapes
//   on a body's object or its children (one compound body), or static without a body.
// - Collision, ContactPoint (collision.h); Ray, RaycastHit (raycast_hit.h).
// - LayerMask (layer_mask.h) and PhysicsSettings (physics_settings.h): 32 named layers, a
//   collision matrix, gravity, read from content/project_settings.json.
// - Physics (below): gravity, ray casts, sphere overlaps, the layer matrix.
//
// The step: the world steps once per fixed step (Time::fixedDeltaTime()), in the FixedStep
// phase after the scripts' FixedUpdate. Before the step, static and kinematic colliders are
// read from their transforms (and a dynamic body whose transform was set is teleported);
// after it, dynamic bodies write their pose to their transforms, then the callbacks run.
// Runs with the same inputs give the same results (one thread, fixed order everywhere).
//
// Callbacks (Component virtuals), after each step, in this order: trigger exits, trigger
// enters, collision exits, collision enters; within a group in the creation order of the
// colliders and bodies involved. Each goes to the enabled components of the collider's own
// object and, when the collider belongs to a body on another object, of the body's object.
// - A trigger pairs with a body, not with each of its colliders: however many solid colliders
//   of one body overlap a trigger, it reports one enter (carrying the body's collider that
//   touched first, the lowest in creation order when several touch in the same step) and one
//   exit when the last of them has left (carrying the same collider). Trigger colliders, and
//   colliders without a body, pair on their own.
// - Two solid sides pair body with body likewise (at least one side must be a dynamic body);
//   Collision holds all contact points between them from the step the contact began.
// - Disabling a collider or a body, deactivating its object or destroying it ends its pairs at
//   once (the same frame): the other side gets the exit; the side that went away gets it too
//   when only the collider or body component was switched off.
// - Triggers report every collider they overlap, static ones included: a static trigger zone
//   resting in the ground meets the ground. Keep such pairs apart with the layer matrix.
// - Entering and leaving within one step reports nothing. Overlap means the shapes intersect;
//   solid contacts count from 2 cm apart (the contact margin) so resting bodies don't flicker.
//
// Crowds: sphere triggers on the settings' grid trigger layers (a crowd's zones and detection
// spheres) stay out of Bullet's broadphase and are paired before each step through a grid on
// the ground plane (with a neighbour list, so a standing crowd's pairs are not searched for
// again every step); pairs with other objects still go through Bullet's narrowphase. They report
// the same pairs in the same order as any trigger, and queries see them (by testing each one).
//
// Trigger pairs are measured for touching only: in closed form for spheres, boxes and capsules,
// by closest points for hulls and mesh triangles, never with Bullet's penetration depth. They
// touch when Bullet's contact manifold would hold a point of overlap for them, and for as long
// (a touch outlasts a slow sideways parting by up to 2 cm, as Bullet's contact points do); only
// on boxes hundreds of metres long, where Bullet's closest-point search is a centimetre out,
// the closed form gives the true answer. The settings' fullTriggerContacts gives them Bullet's
// whole narrowphase again.
//
// Queries see colliders added, removed, switched or resized at once, and moved transforms of
// static and kinematic colliders as of the last step (Physics::SyncTransforms reads them now).
// Ray casts don't report a collider whose shape contains the ray's origin; meshes are hit from
// both faces. RaycastAll hits come nearest first; overlap results in the creation order of
// the colliders (so a capped buffer keeps the same ones every run).
//
// Settings: the world reads the layer names and the "physics" section of the project settings
// on first use (PhysicsSettings); Engine::Reset returns to them. The application calls
// RegisterPhysicsComponents() at start-up so templates can name the components.
//
// Example:
//   auto* crate = rs::GameObject::Create("Crate");
//   crate->AddComponent<rs::BoxCollider>()->SetSize({1, 1, 1});
//   auto* body = crate->AddComponent<rs::Rigidbody>();
//   body->AddForce({0, 0, 500}, rs::ForceMode::Impulse);
//   rs::RaycastHit hit;
//   if (rs::Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 10.0f, rs::LayerMask::GetMask("Ground")))
//     rs::Log::Info("ground at ", hit.distance);
//   std::array<rs::Collider*, 20> near;
//   int count = rs::Physics::OverlapSphereNonAlloc(hit.point, 3.0f, near.data(), 20);

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_bounds.h"
#include "engine/physics/collision.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace rs {

// Registers the physics component types with the data module's registry, so templates can
// make them. Call once at start-up; calling it again does nothing.
void RegisterPhysicsComponents();

// What the trigger touch check has compared so far (Physics::SetTriggerTouchCheck).
struct TriggerTouchCheckCounts {
  uint64_t measurements = 0;  // trigger pair narrowphases, each also run by Bullet's manifold
  uint64_t differences = 0;   // of them, those where the two disagreed on which pairs touch
};

// The physics world's facade: settings and scene queries.
class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  static constexpr int kAllLayers = LayerMask::kEverything;

  static Vector3 gravity();
  static void SetGravity(Vector3 gravity);
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  static int solverIterations();
  static void SetSolverIterations(int iterations);  // at least 1

  // Layer matrix (by layer number, 0..31).
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);

  // Reads the layer names and the "physics" section of the project settings again
  // (content/project_settings.json). The world reads them by itself on first use; on bad
  // entries the rest still applies, the problems are logged and false is returned.
  static bool LoadProjectSettings();
  // Uses these settings (they also become what Engine::Reset returns to).
  static void ApplySettings(const PhysicsSettings& settings);
  static const PhysicsSettings& settings();

  // The closest hit along the ray within maxDistance on layerMask. A zero direction hits nothing.
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                      float maxDistance = kInfinity, int layerMask = kAllLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                      int layerMask = kAllLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = kAllLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider on the ray (one hit each), nearest first.
  static std::vector<RaycastHit> RaycastAll(
      Vector3 origin, Vector3 direction, float maxDistance = kInfinity, int layerMask = kAllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Like RaycastAll into a caller's buffer: the nearest `capacity` hits; returns how many.
  static int RaycastNonAlloc(Vector3 origin, Vector3 direction, RaycastHit* results, int capacity,
                             float maxDistance = kInfinity, int layerMask = kAllLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Colliders whose shape intersects the sphere, in creation order, each once. The NonAlloc
  // form fills at most `capacity` slots of the caller's buffer (the first ones in that order),
  // never writes past them, and returns how many it filled.
  static int OverlapSphereNonAlloc(
      Vector3 center, float radius, Collider** results, int capacity, int layerMask = kAllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapSphere(
      Vector3 center, float radius, int layerMask = kAllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool CheckSphere(Vector3 center, float radius, int layerMask = kAllLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Reads moved transforms of static and kinematic colliders now instead of at the next step.
  static void SyncTransforms();

  // A team check (slow): trigger pairs that begin while it is on are also measured by Bullet's
  // full contact manifold every step, and each disagreement on touching is counted (the first
  // ones logged). Play is unchanged: only the world's own measurement feeds it.
  static void SetTriggerTouchCheck(bool on);
  static TriggerTouchCheckCounts triggerTouchCheckCounts();

  // A stamp of where the bodies on `layerMask` stand: it changes with every physics step and
  // whenever code places a body on one of those layers (Rigidbody::SetPosition, a dynamic
  // body's MovePosition). While it stays the same those bodies stand where they stood, so what
  // was worked out from their positions still holds. Transforms written directly (not through
  // the body) and bodies carried by a moving parent are not seen.
  static uint64_t BodyPlacementStamp(int layerMask);
};

}  // namespace rs
