/*
 * Forwards gravity, layer rules and scene queries to the one physics world, so game code needs no
 * handle to it. Reads come from the world's current settings, while setters go through the world
 * so that live Bullet objects are updated along with the stored value. Queries differ mainly in
 * how results are handed back: one hit, a fresh vector, or a caller's buffer filled from a reused
 * scratch list.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"

namespace rs {
namespace {
// Looked up on each call instead of being cached, because the world is an engine system that can
// be destroyed and made again.
detail::PhysicsWorld& World() {
  return detail::PhysicsWorld::Get();
}
}  // namespace

Vector3 Physics::gravity() {
  return World().settings().gravity;
}
void Physics::SetGravity(Vector3 gravity) {
  World().SetGravity(gravity);
}
bool Physics::queriesHitTriggers() {
  return World().settings().queriesHitTriggers;
}
void Physics::SetQueriesHitTriggers(bool hit) {
  World().SetQueriesHitTriggers(hit);
}
int Physics::solverIterations() {
  return World().settings().solverIterations;
}
void Physics::SetSolverIterations(int iterations) {
  World().SetSolverIterations(iterations);
}

// The cast keeps the bit pattern, so kAllLayers (-1) becomes 0xFFFFFFFF and covers all 32 layers.
uint64_t Physics::BodyPlacementStamp(int layerMask) {
  return detail::PhysicsWorld::PlacementStamp(static_cast<uint32_t>(layerMask));
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  // Checked here so the caller gets a warning; PhysicsSettings::SetLayersCollide drops a bad layer
  // silently.
  if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) {
    Log::Warning("Physics::IgnoreLayerCollision: layers must be 0..31, got ", layerA, " and ",
                 layerB);
    return;
  }
  World().SetLayersCollide(layerA, layerB, !ignore);
}

// A layer outside 0..31 collides with nothing in LayersCollide, so it is reported as ignored here.
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  return !World().settings().LayersCollide(layerA, layerB);
}

bool Physics::LoadProjectSettings() {
  // Starts from default settings, with every pair colliding, so pairs switched off earlier by code
  // do not survive a reload.
  PhysicsSettings settings;
  std::vector<std::string> errors;
  settings.ReadFromProjectSettings(errors);
  for (const std::string& e : errors) Log::Error("physics settings: ", e);
  ApplySettings(settings);
  return errors.empty();
}

void Physics::ApplySettings(const PhysicsSettings& settings) {
  // The true also stores the settings as the defaults that OnReset goes back to.
  World().ApplySettings(settings, true);
}
const PhysicsSettings& Physics::settings() {
  return World().settings();
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
  return World().Raycast(origin, direction, maxDistance, layerMask, triggers, &hit);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  // The null hit tells the world that only the yes or no answer is wanted.
  return World().Raycast(origin, direction, maxDistance, layerMask, triggers, nullptr);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  return World().Raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers, &hit);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits;
  World().RaycastAll(origin, direction, maxDistance, layerMask, triggers, hits);
  return hits;
}

int Physics::RaycastNonAlloc(Vector3 origin, Vector3 direction, RaycastHit* results, int capacity,
                             float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  if (!results || capacity <= 0) return 0;
  // Static so its memory is reused between calls. All callers share it, which relies on queries
  // coming from one thread.
  static std::vector<RaycastHit> scratch;
  World().RaycastAll(origin, direction, maxDistance, layerMask, triggers, scratch);
  // The list is ordered before it is cut: with 12 hits and a capacity of 8, the 8 nearest are
  // copied and 8 is returned.
  int count = std::min(capacity, static_cast<int>(scratch.size()));
  std::copy(scratch.begin(), scratch.begin() + count, results);
  return count;
}

int Physics::OverlapSphereNonAlloc(Vector3 center, float radius, Collider** results, int capacity,
                                   int layerMask, QueryTriggerInteraction triggers) {
  if (!results || capacity <= 0) return 0;
  static std::vector<Collider*> scratch;
  World().OverlapSphere(center, radius, layerMask, triggers, scratch);
  // Cutting from the front keeps the colliders created first, so a full buffer holds the same ones
  // on each run.
  int count = std::min(capacity, static_cast<int>(scratch.size()));
  std::copy(scratch.begin(), scratch.begin() + count, results);
  return count;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
  std::vector<Collider*> found;
  World().OverlapSphere(center, radius, layerMask, triggers, found);
  return found;
}

bool Physics::CheckSphere(Vector3 center, float radius, int layerMask,
                          QueryTriggerInteraction triggers) {
  static std::vector<Collider*> scratch;
  return World().OverlapSphere(center, radius, layerMask, triggers, scratch) > 0;
}

void Physics::SyncTransforms() {
  World().SyncTransforms();
}

void Physics::SetTriggerTouchCheck(bool on) {
  World().SetTriggerTouchCheck(on);
}

TriggerTouchCheckCounts Physics::triggerTouchCheckCounts() {
  return World().TriggerTouchCheckTotals();
}

}  // namespace rs
