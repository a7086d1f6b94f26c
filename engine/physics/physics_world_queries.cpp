// Ray casts and sphere overlaps against the world, filtered by layer mask and trigger rule.

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"

namespace rs::detail {
namespace {

// Caps the ray so that an infinite maxDistance still gives a finite end point. Hit points are
// interpolated between the two ends, and an infinite end would turn them into NaN.
constexpr float kLongestRay = 1.0e5f;

// The cast is unchecked, so a collision object with a user pointer must point to a PhysObject. An
// object without one, such as the probe of OverlapSphere, gives null, which callers test for.
PhysObject* ObjectOf(const btCollisionObject* object) {
  return object ? static_cast<PhysObject*>(object->getUserPointer()) : nullptr;
}

// Which colliders a query may report. Layers and flags are read live, so a collider switched
// to another layer this frame answers by its new layer.
struct QueryFilter {
  uint32_t mask;
  bool triggers;

  // The final word on one collider. It takes null and entries that have lost their collider, so
  // callers can pass on a failed lookup without testing it first.
  bool Accepts(const ColliderEntry* e) const {
    if (!e || !e->collider) return false;
    const Collider* c = e->collider;
    if (c->IsDestroyed()) return false;
    // The & 31 keeps the shift within the 32 bits of the mask. With mask 8 and layer 3, 8 >> 3
    // leaves bit 0 set and the collider passes; on layer 2 the result is 2, whose bit 0 is clear.
    if (!((mask >> (c->gameObject()->layer() & 31)) & 1u)) return false;
    return triggers || !c->isTrigger();
  }
  // A coarse test on the whole object: one acceptable collider lets it through. A body may also
  // carry colliders the query must not report, so the result callbacks call Accepts again on the
  // collider that was really hit.
  bool MayHit(const btBroadphaseProxy* proxy) const {
    PhysObject* o = ObjectOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!o || !o->inWorld) return false;
    for (const ColliderEntry* e : o->colliders)
      if (Accepts(e)) return true;
    return false;
  }
};

// Finds which collider of the hit object the ray met. Objects that are not bodies use index 0
// whatever Bullet reports, because for a mesh m_triangleIndex is a face number. The result can be
// null, which Accepts refuses.
ColliderEntry* HitEntry(const btCollisionWorld::LocalRayResult& r) {
  PhysObject* o = ObjectOf(r.m_collisionObject);
  if (!o) return nullptr;
  int index = (o->kind == PhysObject::Kind::Body && r.m_localShapeInfo)
                  ? r.m_localShapeInfo->m_triangleIndex
                  : 0;
  return o->ColliderAt(index);
}

// Bullet gives the normal in world space or in the object's space, as the flag says. Only the
// basis is applied, since a direction must not be translated. A near-zero normal is returned as it
// is, because normalising it would divide by almost zero.
btVector3 WorldNormal(const btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
  btVector3 n = normalInWorldSpace
                    ? r.m_hitNormalLocal
                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
  return n.fuzzyZero() ? n : n.normalized();
}

// A hit as the callbacks store it; FillHit turns it into a RaycastHit. The fraction runs from 0 at
// the ray's start to 1 at its end, and the entry is borrowed, not owned.
struct RayHitRecord {
  float fraction;
  ColliderEntry* entry;
  btVector3 normal;
};

// Keeps the nearest accepted hit. m_closestHitFraction is shared with Bullet, which uses it to
// skip farther shapes, and it carries over when Raycast uses the same callback again for the grid
// triggers. A trigger behind a wall already found is therefore not reported.
struct ClosestRay : btCollisionWorld::RayResultCallback {
  QueryFilter filter;
  // A null entry means nothing was hit; Raycast decides its result by it.
  RayHitRecord best{1.0f, nullptr, btVector3(0, 0, 0)};
  explicit ClosestRay(QueryFilter f) : filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.MayHit(proxy); }
  // The returned fraction is how far Bullet still has to look. A refused hit returns the old
  // limit, so the ray goes on through it: with a filtered trigger at 0.2 and a wall at 0.6, the
  // limit stays 1.0 after the trigger and drops to 0.6 at the wall.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    ColliderEntry* e = HitEntry(r);
    // A ray starting inside a shape doesn't report it.
    if (!filter.Accepts(e) || r.m_hitFraction <= 0.0f || r.m_hitFraction > m_closestHitFraction)
      return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    best = {r.m_hitFraction, e, WorldNormal(r, normalInWorldSpace)};
    return r.m_hitFraction;
  }
};

// Gathers each accepted hit in the order Bullet finds them, which is not by distance, and may hold
// several for one mesh. RaycastAll sorts them and drops the repeats.
struct AllRay : btCollisionWorld::RayResultCallback {
  QueryFilter filter;
  std::vector<RayHitRecord> hits;
  explicit AllRay(QueryFilter f) : filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.MayHit(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    ColliderEntry* e = HitEntry(r);
    if (filter.Accepts(e) && r.m_hitFraction > 0.0f)
      hits.push_back({r.m_hitFraction, e, WorldNormal(r, normalInWorldSpace)});
    return m_closestHitFraction;  // keep looking along the whole ray
  }
};

// Gathers the colliders that touch the probe, each once. An entry that already carries this
// query's stamp has been added, so no marks need clearing between queries. RaycastAll marks the
// same field, so both must take their stamps from queryCounter_.
struct SphereOverlap : btCollisionWorld::ContactResultCallback {
  QueryFilter filter;
  const btCollisionObject* probe;
  uint64_t stamp;
  std::vector<ColliderEntry*>* found;
  SphereOverlap(QueryFilter f, const btCollisionObject* p, uint64_t s,
                std::vector<ColliderEntry*>* out)
      : filter(f), probe(p), stamp(s), found(out) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.MayHit(proxy); }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int,
                           int index0, const btCollisionObjectWrapper* w1, int,
                           int index1) override {
    // A positive distance is a gap between the shapes; exactly touching, at 0, counts as an
    // overlap.
    if (point.getDistance() > 0.0f) return 0;
    // The probe can be on either side of the pair, so both the object and the collider index must
    // come from the side that is not the probe: index1 when the probe is first, else index0.
    bool probeFirst = w0->getCollisionObject() == probe;
    const btCollisionObject* other =
        probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
    PhysObject* o = ObjectOf(other);
    if (!o) return 0;
    ColliderEntry* e = o->ColliderAt(probeFirst ? index1 : index0);
    if (!filter.Accepts(e) || e->queryStamp == stamp) return 0;
    e->queryStamp = stamp;
    found->push_back(e);
    return 0;
  }
};

// Needs an entry whose collider is not null, which Accepts or the check in RaycastCollider has
// ensured. The distance comes from the fraction: on a ray 50 long, a hit at 0.25 lies 12.5 from
// the start.
void FillHit(const RayHitRecord& record, const btVector3& from, const btVector3& to,
             RaycastHit& hit) {
  hit.point = FromBt(from.lerp(to, record.fraction));
  hit.normal = FromBt(record.normal);
  hit.distance = (to - from).length() * record.fraction;
  hit.collider = record.entry->collider;
  hit.rigidbody = record.entry->body ? record.entry->body->rigidbody : nullptr;
  hit.transform = hit.rigidbody ? hit.rigidbody->transform() : hit.collider->transform();
}

// Turns a ray into the two end points Bullet wants. It returns false, leaving both untouched, for
// a zero direction or a distance that is zero, negative or NaN; the negated comparison is what
// catches NaN. Direction (0, 0, 2) with distance 10 ends 10 from the origin, not 20.
bool RayEnds(Vector3 origin, Vector3 direction, float maxDistance, btVector3& from, btVector3& to) {
  Vector3 dir = math::Normalized(direction);
  if (dir == Vector3(0.0f) || !(maxDistance > 0.0f)) return false;
  float length = std::min(maxDistance, kLongestRay);
  from = ToBt(origin);
  to = ToBt(origin + dir * length);
  return true;
}

// Grid triggers are not in Bullet's broadphase: a query that may see them tests each one.
// Queries on the crowd's zone and detector layers are rare; this keeps them complete.
template <class Test>
void ForEachGridTrigger(const std::vector<std::unique_ptr<ColliderEntry>>& colliders,
                        const QueryFilter& filter, uint32_t gridLayers, const Test& test) {
  // Leaves before the walk over all colliders unless the query wants triggers and its mask shares
  // a layer with the grid.
  if (!filter.triggers || (filter.mask & gridLayers) == 0) return;
  for (const auto& e : colliders)
    if (e->own && e->own->inGrid && filter.Accepts(e.get())) test(*e);
}

}  // namespace

// Returns a mask of the layers that hold a collider; colliders on layers 0 and 3 give 1 | 8 = 9.
// It is rebuilt only when the collider set or some object's layer has changed, so code that
// changes colliders_ must also move colliderSetVersion_, or queries may skip a layer that is in
// use.
uint32_t PhysicsWorld::PopulatedLayers() {
  const uint64_t layerChanges = GameObject::LayerChangeCount();
  if (populatedAtVersion_ == colliderSetVersion_ && populatedAtLayerChanges_ == layerChanges)
    return populatedLayers_;
  populatedLayers_ = 0;
  for (const auto& e : colliders_)
    if (e->collider && e->collider->gameObject())
      populatedLayers_ |= 1u << (e->collider->gameObject()->layer() & 31);
  populatedAtVersion_ = colliderSetVersion_;
  populatedAtLayerChanges_ = layerChanges;
  return populatedLayers_;
}

// When it returns false, hit is left as it was. Pass null for hit to ask only whether something is
// in the way.
bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers, RaycastHit* hit) {
  btVector3 from, to;
  if (!RayEnds(origin, direction, maxDistance, from, to)) return false;
  // Pending changes must be applied before PopulatedLayers and the ray test, which would otherwise
  // answer from the old set of colliders.
  SyncStructure();
  // Lines of sight ask about walls alone; in open ground there is nothing to walk the
  // broadphase for (and its crowd of big detection triggers makes that walk long).
  if ((static_cast<uint32_t>(layerMask) & PopulatedLayers()) == 0) return false;
  ClosestRay callback({static_cast<uint32_t>(layerMask), HitsTriggers(triggers)});
  world_->rayTest(from, to, callback);
  const btTransform fromT(btQuaternion::getIdentity(), from);
  const btTransform toT(btQuaternion::getIdentity(), to);
  ForEachGridTrigger(colliders_, callback.filter, settings_.gridTriggerLayers,
                     [&](ColliderEntry& e) {
                       // This tests the one shape directly without asking needsCollision, so the
                       // filtering rests on ForEachGridTrigger and on addSingleResult.
                       btCollisionWorld::rayTestSingle(fromT, toT, e.ownObject.get(), e.shape.get(),
                                                       e.ownObject->getWorldTransform(), callback);
                     });
  if (!callback.best.entry) return false;
  if (hit) FillHit(callback.best, from, to, *hit);
  return true;
}

int PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                             QueryTriggerInteraction triggers, std::vector<RaycastHit>& out) {
  // Cleared before the early returns, so a query that finds nothing leaves an empty list and not
  // the hits of the last one.
  out.clear();
  btVector3 from, to;
  if (!RayEnds(origin, direction, maxDistance, from, to)) return 0;
  SyncStructure();
  if ((static_cast<uint32_t>(layerMask) & PopulatedLayers()) == 0) return 0;
  AllRay callback({static_cast<uint32_t>(layerMask), HitsTriggers(triggers)});
  world_->rayTest(from, to, callback);
  const btTransform fromT(btQuaternion::getIdentity(), from);
  const btTransform toT(btQuaternion::getIdentity(), to);
  ForEachGridTrigger(colliders_, callback.filter, settings_.gridTriggerLayers,
                     [&](ColliderEntry& e) {
                       btCollisionWorld::rayTestSingle(fromT, toT, e.ownObject.get(), e.shape.get(),
                                                       e.ownObject->getWorldTransform(), callback);
                     });
  // Nearest first. Equal fractions fall back to the serial, which keeps the order independent of
  // how Bullet walked the world.
  std::sort(callback.hits.begin(), callback.hits.end(),
            [](const RayHitRecord& a, const RayHitRecord& b) {
              return a.fraction != b.fraction ? a.fraction < b.fraction
                                              : a.entry->serial < b.entry->serial;
            });
  // Stamping after the sort keeps the nearest hit of each collider. A mesh hit at 0.2 and 0.7 with
  // a wall at 0.5 gives the mesh at 0.2, then the wall.
  const uint64_t stamp = ++queryCounter_;
  for (const RayHitRecord& record : callback.hits) {
    if (record.entry->queryStamp == stamp) continue;  // a mesh hit on several faces counts once
    record.entry->queryStamp = stamp;
    RaycastHit hit;
    FillHit(record, from, to, hit);
    out.push_back(hit);
  }
  return static_cast<int>(out.size());
}

int PhysicsWorld::OverlapSphere(Vector3 center, float radius, int layerMask,
                                QueryTriggerInteraction triggers, std::vector<Collider*>& out) {
  out.clear();
  // Refuses negative and NaN radii. Zero is allowed and becomes a tiny sphere below, so it works
  // as a point test.
  if (!(radius >= 0.0f)) return 0;
  SyncStructure();
  btSphereShape sphere(std::max(radius, 1e-4f));
  // The probe is never added to the world; contactTest takes it as an argument, so it can live on
  // the stack along with its shape.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  // The scratch list is a member, so its memory is reused from call to call. A second overlap
  // query must not start while this one is still filling or reading it.
  queryScratch_.clear();
  SphereOverlap callback({static_cast<uint32_t>(layerMask), HitsTriggers(triggers)}, &probe,
                         ++queryCounter_, &queryScratch_);
  world_->contactTest(&probe, callback);
  // The same callback and stamp are used as in contactTest, so a collider is listed once even if
  // both passes meet it.
  ForEachGridTrigger(
      colliders_, callback.filter, settings_.gridTriggerLayers,
      [&](ColliderEntry& e) { world_->contactPairTest(&probe, e.ownObject.get(), callback); });
  std::sort(queryScratch_.begin(), queryScratch_.end(),
            [](const ColliderEntry* a, const ColliderEntry* b) { return a->serial < b->serial; });
  for (ColliderEntry* e : queryScratch_) out.push_back(e->collider);
  return static_cast<int>(out.size());
}

// Casts against one collider only, with no layer or trigger filter, so nothing else can block the
// ray. It returns false for an entry without a shape, a collider or a Bullet object.
bool PhysicsWorld::RaycastCollider(const ColliderEntry& entry, const Ray& ray, float maxDistance,
                                   RaycastHit& hit) {
  btVector3 from, to;
  if (!RayEnds(ray.origin, ray.direction, maxDistance, from, to)) return false;
  SyncStructure();
  if (!entry.shape || !entry.collider) return false;
  const btCollisionObject* object =
      entry.ownObject ? entry.ownObject.get()
      : entry.body    ? static_cast<const btCollisionObject*>(entry.body->rb.get())
                      : nullptr;
  if (!object) return false;
  btCollisionWorld::ClosestRayResultCallback callback(from, to);
  btTransform fromT(btQuaternion::getIdentity(), from);
  btTransform toT(btQuaternion::getIdentity(), to);
  // Uses the entry's own shape at the collider's own pose, not the shape of the whole body, so
  // other colliders of the same body are not tested.
  btCollisionWorld::rayTestSingle(fromT, toT, const_cast<btCollisionObject*>(object),
                                  entry.shape.get(), ColliderPose(*entry.collider), callback);
  if (!callback.hasHit() || callback.m_closestHitFraction <= 0.0f) return false;
  RayHitRecord record{callback.m_closestHitFraction, const_cast<ColliderEntry*>(&entry),
                      callback.m_hitNormalWorld.fuzzyZero()
                          ? callback.m_hitNormalWorld
                          : callback.m_hitNormalWorld.normalized()};
  FillHit(record, from, to, hit);
  return true;
}

}  // namespace rs::detail
