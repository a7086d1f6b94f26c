/*
 * Keeps Bullet's world matched to the game's colliders and rigid bodies. Registration and change
 * calls mostly set flags; SyncStructure later turns those into shapes, compounds and Bullet
 * objects. FixedStep drives the rest: drop destroyed components, read transforms in, collect the
 * grid triggers' touches, step Bullet, write poses back, deliver events. Transform version numbers
 * tell the world's own writes from those of game code. Shapes that were replaced wait in retired
 * lists until no compound points at them.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/shape_proximity.h"
#include "engine/physics/trigger_touch_algorithm.h"
#include "engine/physics/trigger_touch_check.h"

namespace rs::detail {
namespace {

// Set by the constructor and cleared by the destructor, so Find can answer null without creating a
// world.
PhysicsWorld* gWorld = nullptr;

// The user pointer is set to the owning PhysObject when a Bullet object is made. Callers must
// handle null.
PhysObject* ObjectOf(const btCollisionObject* object) {
  return object ? static_cast<PhysObject*>(object->getUserPointer()) : nullptr;
}

// Pairs objects by the game's rules (layers, triggers, same body) instead of Bullet's
// static/dynamic groups, and skips contact updates between objects that did not move.
class Dispatcher : public btCollisionDispatcher {
 public:
  Dispatcher(btCollisionConfiguration* configuration, const PhysicsWorld* world)
      : btCollisionDispatcher(configuration), world_(world) {
    // A fixed 2 cm contact margin for every shape, whatever its size.
    setDispatcherFlags(0);
    // Bullet takes a plain function pointer here, so NearCallback is static and finds its data
    // through the pair.
    setNearCallback(&Dispatcher::NearCallback);
  }

  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    PhysObject* pa = ObjectOf(a);
    PhysObject* pb = ObjectOf(b);
    if (!pa || !pb) return false;
    // Bullet's own per-object ignore lists are asked from both sides, since either one may refuse.
    if (!a->checkCollideWith(b) || !b->checkCollideWith(a)) return false;
    return world_->ObjectsMayPair(*pa, *pb);
  }

  // Pairs with a trigger on either side only need to know whether they touch: they get the
  // cheap measurement (trigger_touch_algorithm.h) wherever it serves their shapes, unless the
  // settings ask for Bullet's full contacts. Compound bodies come back here for each child.
  btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* body0,
                                      const btCollisionObjectWrapper* body1,
                                      btPersistentManifold* shared,
                                      ebtDispatcherQueryType type) override {
    // Closest-point queries need real distances, so only contact queries may get the touch
    // measurement.
    if (type != BT_CONTACT_POINT_ALGORITHMS || !IsTriggerPair(body0, body1))
      return btCollisionDispatcher::findAlgorithm(body0, body1, shared, type);
    TriggerTouchCheck* check = world_->touchCheck();
    // Only whole pairs are wrapped: children of a compound have a parent or a shared manifold and
    // are measured inside the wrapped algorithm. checking_ lets the nested call below choose the
    // normal algorithm; without it the call would wrap itself endlessly.
    if (check && !shared && !body0->m_parent && !body1->m_parent && !checking_) {
      checking_ = true;
      btCollisionAlgorithm* own = findAlgorithm(body0, body1, shared, type);
      checking_ = false;
      return check->Wrap(*this, own, body0, body1);
    }
    // Shapes the touch measurement does not serve fall through to Bullet's algorithm at the end,
    // as does every trigger pair when fullTriggerContacts is on.
    if (!world_->settings().fullTriggerContacts &&
        ProximityServes(body0->getCollisionShape()->getShapeType(),
                        body1->getCollisionShape()->getShapeType()))
      return TriggerTouchAlgorithm::Create(*this, shared);
    return btCollisionDispatcher::findAlgorithm(body0, body1, shared, type);
  }

  // A new pair has no algorithm yet, so it is computed at least once even when both sides stand
  // still. After that, the moved flags decide, which is why each change of pose or filter in this
  // world must set moved.
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                           const btDispatcherInfo& info) {
    PhysObject* a = ObjectOf(static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject));
    PhysObject* b = ObjectOf(static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject));
    // Neither side moved: the contact points found last time still hold.
    if (pair.m_algorithm && a && b && !a->moved && !b->moved) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
  }

 private:
  static bool IsTriggerPair(const btCollisionObjectWrapper* body0,
                            const btCollisionObjectWrapper* body1) {
    const PhysObject* a = ObjectOf(body0->getCollisionObject());
    const PhysObject* b = ObjectOf(body1->getCollisionObject());
    return (a && a->kind == PhysObject::Kind::Trigger) ||
           (b && b->kind == PhysObject::Kind::Trigger);
  }

  const PhysicsWorld* world_;
  bool checking_ = false;  // making the algorithm the check wraps
};

// Bullet asks this when a pair is about to enter its cache. Pairs already cached are not asked
// about again, which is why Refilter takes objects out and puts them back.
class PairFilter : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const PhysicsWorld* world) : world_(world) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    PhysObject* a = ObjectOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    PhysObject* b = ObjectOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!a || !b) return false;
    return world_->ObjectsMayPair(*a, *b);
  }

 private:
  const PhysicsWorld* world_;
};

// Scale is left out because a Bullet transform holds only rotation and position.
btTransform PoseOf(const Transform& t) {
  return btTransform(ToBt(t.rotation()), ToBt(t.position()));
}

bool SamePose(const btTransform& a, const btTransform& b) {
  const float kEps = 1e-6f;
  if ((a.getOrigin() - b.getOrigin()).length2() > kEps * kEps) return false;
  btQuaternion qa = a.getRotation();
  btQuaternion qb = b.getRotation();
  // A quaternion and its negative are the same rotation, so a dot product of -1 counts as equal
  // just as +1 does.
  return std::abs(std::abs(qa.dot(qb)) - 1.0f) < 1e-7f;
}

bool SameScale(Vector3 a, Vector3 b) {
  return glm::all(glm::lessThan(glm::abs(a - b), Vector3(1e-6f)));
}

// Keeps lists in creation order even when colliders attach in another order. A collider that
// detaches and attaches again returns to its old place, which keeps results the same from run to
// run.
template <class T>
void InsertBySerial(std::vector<T*>& list, T* item) {
  auto it = std::lower_bound(list.begin(), list.end(), item,
                             [](T* x, T* y) { return x->serial < y->serial; });
  list.insert(it, item);
}

template <class T>
void Erase(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Gives 1 for a free axis and 0 for a frozen one, ready to multiply into a velocity or to hand to
// Bullet as a factor. Freezing only Y gives (1, 0, 1).
btVector3 FreezeMask(RigidbodyConstraints c, bool position) {
  using RC = RigidbodyConstraints;
  if (position)
    return {HasFlag(c, RC::FreezePositionX) ? 0.0f : 1.0f,
            HasFlag(c, RC::FreezePositionY) ? 0.0f : 1.0f,
            HasFlag(c, RC::FreezePositionZ) ? 0.0f : 1.0f};
  return {HasFlag(c, RC::FreezeRotationX) ? 0.0f : 1.0f,
          HasFlag(c, RC::FreezeRotationY) ? 0.0f : 1.0f,
          HasFlag(c, RC::FreezeRotationZ) ? 0.0f : 1.0f};
}

}  // namespace

// Names one side of a pair. Every solid collider of a body gives the body's serial, so together
// they count as one side; a trigger gives its own collider's serial even when it follows a body.
// Serials start above the 0 used for no collider only if NextSerial does so.
uint64_t PhysObject::SideKey(const ColliderEntry* entry) const {
  if (kind == Kind::Body && body) return body->serial;
  return entry ? entry->serial : 0;
}

PhysicsWorld::PhysicsWorld() {
  // Set before anything else so that a lookup made during construction finds this world.
  gWorld = this;
  std::vector<std::string> errors;
  defaults_.ReadFromProjectSettings(errors);
  for (const std::string& e : errors) Log::Error("physics settings: ", e);
  settings_ = defaults_;
  CreateBulletWorld();
}

PhysicsWorld::~PhysicsWorld() {
  // Components can outlive the world, so their back pointers are cleared before the entries go.
  // Entries must still exist during DestroyBulletWorld, which walks them.
  for (auto& e : colliders_)
    if (e->collider) e->collider->entry_ = nullptr;
  for (auto& b : bodies_)
    if (b->rigidbody) b->rigidbody->entry_ = nullptr;
  DestroyBulletWorld();
  if (gWorld == this) gWorld = nullptr;
}

PhysicsWorld& PhysicsWorld::Get() {
  if (gWorld) return *gWorld;
  // Reached when no world exists yet; the engine then supplies it and the constructor sets gWorld.
  return Engine::RequireSystem<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::Find() {
  return gWorld;
}

// Each part keeps pointers to those made before it, so the order matters and DestroyBulletWorld
// undoes it from the other end. Gravity and iterations are taken from settings_, which must be
// filled in first.
void PhysicsWorld::CreateBulletWorld() {
  configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<Dispatcher>(configuration_.get(), this);
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                     solver_.get(), configuration_.get());
  filter_ = std::make_unique<PairFilter>(this);
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  // Static objects are re-boxed when they move, not every step.
  world_->setForceUpdateAllAabbs(false);
  world_->setGravity(ToBt(settings_.gravity));
  world_->getSolverInfo().m_numIterations = settings_.solverIterations;
  if (touchCheckOn_)
    touchCheck_ = std::make_unique<TriggerTouchCheck>(*configuration_, *dispatcher_);
}

void PhysicsWorld::SetTriggerTouchCheck(bool on) {
  touchCheckOn_ = on;
  // Switching on twice keeps the existing check and its counts. Without a Bullet world only the
  // switch is stored, and CreateBulletWorld makes the check later.
  if (on && !touchCheck_ && configuration_)
    touchCheck_ = std::make_unique<TriggerTouchCheck>(*configuration_, *dispatcher_);
  // Pairs already checked keep their check until they end; new pairs follow the switch.
}

TriggerTouchCheckCounts PhysicsWorld::TriggerTouchCheckTotals() const {
  // Counts from checks of earlier Bullet worlds plus those of the live one, so totals carry on
  // across a reset.
  TriggerTouchCheckCounts totals = touchCheckDone_;
  if (touchCheck_) {
    totals.measurements += touchCheck_->counts().measurements;
    totals.differences += touchCheck_->counts().differences;
  }
  return totals;
}

void PhysicsWorld::DestroyBulletWorld() {
  if (!world_) return;
  // Objects are taken out before the world is deleted, and inWorld is cleared with each one so no
  // later call tries to remove it again.
  for (auto& b : bodies_)
    if (b->object.inWorld) {
      world_->removeRigidBody(b->rb.get());
      b->object.inWorld = false;
    }
  for (auto& e : colliders_)
    if (e->own && e->own->inWorld) {
      world_->removeCollisionObject(e->ownObject.get());
      e->own->inWorld = false;
    }
  for (auto& e : colliders_)
    if (e->own) e->own->inGrid = false;
  // Must come while the dispatcher still exists, as it is only released further down.
  DropGridContacts(true);
  gridSpheres_.clear();
  gridTouches_.clear();
  world_.reset();
  if (touchCheck_) {
    // An assignment, because the totals already include the old touchCheckDone_: 100 done and 20
    // live gives 120. Adding would count the 100 twice.
    touchCheckDone_ = TriggerTouchCheckTotals();
    touchCheck_.reset();  // after the world, whose pairs it checked
  }
  filter_.reset();
  solver_.reset();
  broadphase_.reset();
  dispatcher_.reset();
  configuration_.reset();
}

void PhysicsWorld::OnReset() {
  // Scenes are gone by now; anything left is dropped without callbacks.
  for (auto& e : colliders_)
    if (e->collider) e->collider->entry_ = nullptr;
  for (auto& b : bodies_)
    if (b->rigidbody) b->rigidbody->entry_ = nullptr;
  // The entries own the shapes and Bullet objects, so the Bullet world has to go before the lists
  // below are cleared.
  DestroyBulletWorld();
  colliders_.clear();
  bodies_.clear();
  retiredShapes_.clear();
  retiredCompounds_.clear();
  retiredMeshes_.clear();
  triggerPairs_.clear();
  contactPairs_.clear();
  gridPairs_.clear();
  // Serials start over so that the same set-up after a reset gets the same creation order.
  serialCounter_ = 0;
  queryCounter_ = 0;
  // Raised, not zeroed, so a version number remembered from before the reset cannot match the new,
  // empty set.
  ++colliderSetVersion_;
  structureDirty_ = false;
  // Restored before CreateBulletWorld, which copies gravity and the iteration count from it.
  settings_ = defaults_;
  CreateBulletWorld();
}

// The one pairing rule behind both Bullet filters. It must give the same answer with a and b
// swapped, since Bullet may present them either way round.
bool PhysicsWorld::ObjectsMayPair(const PhysObject& a, const PhysObject& b) const {
  if (&a == &b || !a.Active() || !b.Active()) return false;
  // A body's masks combine all its solid colliders, so this is a test of whole objects. A body
  // with children on layers 8 and 9 passes against something that collides only with 9.
  if ((a.layerBits & b.collidesWith) == 0 || (b.layerBits & a.collidesWith) == 0) return false;
  // Keeps a trigger that follows a body from meeting that body's solids or its other triggers.
  if (a.body && a.body == b.body) return false;
  if (a.kind != PhysObject::Kind::Body && b.kind != PhysObject::Kind::Body && !a.body && !b.body &&
      !a.colliders.empty() && !b.colliders.empty() && a.colliders[0]->collider &&
      b.colliders[0]->collider &&
      a.colliders[0]->collider->gameObject() == b.colliders[0]->collider->gameObject())
    return false;  // two colliders of one static object
  if (a.kind == PhysObject::Kind::Trigger || b.kind == PhysObject::Kind::Trigger) return true;
  // Two solid sides need at least one dynamic body; static against kinematic, or two kinematic
  // bodies, would have nothing to push.
  bool aDynamic = a.kind == PhysObject::Kind::Body && a.body && !a.body->kinematic;
  bool bDynamic = b.kind == PhysObject::Kind::Body && b.body && !b.body->kinematic;
  return aDynamic || bDynamic;
}

// --- Settings ---------------------------------------------------------------------------

void PhysicsWorld::ApplySettings(const PhysicsSettings& settings, bool makeDefault) {
  // Without makeDefault the settings last only until the next reset.
  if (makeDefault) defaults_ = settings;
  settings_ = settings;
  SetGravity(settings.gravity);
  SetSolverIterations(settings.solverIterations);
  // New layer rules: every object re-enters the broadphase (shapes stay).
  for (auto& e : colliders_) Refilter(*e);
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
  // Stored before the loop below, because ApplyBodySettings reads settings_.gravity for each body.
  // Bodies keep their own copy of gravity, so changing the world's value alone is not enough.
  settings_.gravity = gravity;
  if (!world_) return;
  world_->setGravity(ToBt(gravity));
  for (auto& b : bodies_) ApplyBodySettings(*b);
}

void PhysicsWorld::SetSolverIterations(int iterations) {
  // Values below 1 are raised to 1, so 0 or -5 both give one iteration.
  settings_.solverIterations = std::max(1, iterations);
  if (world_) world_->getSolverInfo().m_numIterations = settings_.solverIterations;
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
  settings_.SetLayersCollide(a, b, collide);
  // Objects carry copies of their layer masks, so a changed matrix takes effect only once each one
  // is filtered again.
  for (auto& e : colliders_) Refilter(*e);
}

// --- Registration -----------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider* collider) {
  // Adding twice is harmless: entry_ is set while the collider is registered and ends the second
  // call here.
  if (!collider || collider->entry_) return;
  auto entry = std::make_unique<ColliderEntry>();
  entry->collider = collider;
  entry->serial = NextSerial();
  entry->layer = collider->gameObject()->layer();
  entry->trigger = collider->isTrigger();
  collider->entry_ = entry.get();
  colliders_.push_back(std::move(entry));
  ++colliderSetVersion_;
  // Building is left to SyncStructure, so a collider added and then configured in the same frame
  // is built once.
  structureDirty_ = true;
}

void PhysicsWorld::RemoveCollider(Collider* collider, bool notify) {
  if (!collider || !collider->entry_) return;
  ColliderEntry* entry = collider->entry_;
  collider->entry_ = nullptr;
  // Copied out because RemoveColliderEntry frees the entry. The pairs end last, when the collider
  // is already gone from the world, so exit callbacks meet a consistent state.
  uint64_t serial = entry->serial;
  const bool withGrid = entry->inGridPair;
  RemoveColliderEntry(entry);
  EndPairsOf(serial, collider, notify, withGrid);
}

void PhysicsWorld::RemoveColliderEntry(ColliderEntry* entry) {
  DetachCollider(*entry);
  // A shape that belonged to a body was already retired by DetachCollider; this catches the shape
  // of a collider with its own object.
  if (entry->shape) retiredShapes_.push_back(std::move(entry->shape));
  if (entry->mesh) retiredMeshes_.push_back(std::move(entry->mesh));
  auto it = std::find_if(colliders_.begin(), colliders_.end(),
                         [entry](const auto& e) { return e.get() == entry; });
  if (it != colliders_.end()) colliders_.erase(it);
  ++colliderSetVersion_;
  structureDirty_ = true;
}

void PhysicsWorld::ColliderChanged(Collider* collider) {
  if (!collider || !collider->entry_) return;
  // Only flags are set, so several changes before the next sync cost one rebuild.
  collider->entry_->needsAttach = true;
  collider->entry_->shapeDirty = true;
  structureDirty_ = true;
}

void PhysicsWorld::AddBody(Rigidbody* rigidbody) {
  if (!rigidbody || rigidbody->entry_) return;
  auto body = std::make_unique<BodyEntry>();
  body->rigidbody = rigidbody;
  body->serial = NextSerial();
  body->compound = std::make_unique<btCompoundShape>();
  // The null motion state means Bullet does not push poses out by itself; WriteBackAfterStep does
  // that. The inertia of 1 is only a starting value, replaced when RebuildBody runs on a dynamic
  // body.
  btRigidBody::btRigidBodyConstructionInfo info(rigidbody->mass(), nullptr, body->compound.get(),
                                                btVector3(1, 1, 1));
  body->rb = std::make_unique<btRigidBody>(info);
  body->object.kind = PhysObject::Kind::Body;
  body->object.body = body.get();
  body->object.object = body->rb.get();
  body->rb->setUserPointer(&body->object);
  body->kinematic = rigidbody->isKinematic();
  rigidbody->entry_ = body.get();
  BodyEntry* raw = body.get();
  bodies_.push_back(std::move(body));
  // Colliders below it may now belong to it.
  std::vector<Collider*> below;
  // Marked colliders look for their body again in AttachCollider. The search takes the nearest
  // one, so a collider under a closer body stays with that.
  rigidbody->gameObject()->GetComponentsInChildren(below);
  for (Collider* c : below)
    if (c->entry_) c->entry_->needsAttach = true;
  // Velocity given to the component before it was registered carries over to the Bullet body.
  raw->rb->setLinearVelocity(ToBt(rigidbody->velocity_));
  raw->rb->setAngularVelocity(ToBt(rigidbody->angularVelocity_));
  structureDirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody* rigidbody, bool notify) {
  if (!rigidbody || !rigidbody->entry_) return;
  BodyEntry* body = rigidbody->entry_;
  rigidbody->entry_ = nullptr;
  // Cleared so that a body switched off and on again starts at rest.
  rigidbody->velocity_ = Vector3(0.0f);
  rigidbody->angularVelocity_ = Vector3(0.0f);
  uint64_t serial = body->serial;
  const bool withGrid = body->inGridPair;
  RemoveBodyEntry(body);
  EndPairsOf(serial, nullptr, notify, withGrid);
}

void PhysicsWorld::RemoveBodyEntry(BodyEntry* body) {
  if (body->object.inWorld) {
    world_->removeRigidBody(body->rb.get());
    body->object.inWorld = false;
  }
  // The solids lose all links to this body so that a later DetachCollider does not reach into a
  // freed entry. needsAttach then makes them static, or parts of a body further up.
  for (ColliderEntry* e : body->solids) {
    e->object = nullptr;
    e->child = -1;
    e->body = nullptr;
    e->needsAttach = true;
  }
  // Followers keep their own Bullet object for now, so only the pointers to the body are cleared.
  for (ColliderEntry* e : body->followers) {
    e->body = nullptr;
    if (e->own) e->own->body = nullptr;
    e->needsAttach = true;
  }
  // The compound points at the colliders' shapes; it goes before they might.
  retiredCompounds_.push_back(std::move(body->compound));
  auto it = std::find_if(bodies_.begin(), bodies_.end(),
                         [body](const auto& b) { return b.get() == body; });
  if (it != bodies_.end()) bodies_.erase(it);
  structureDirty_ = true;
}

void PhysicsWorld::BodyChanged(Rigidbody* rigidbody) {
  if (!rigidbody || !rigidbody->entry_) return;
  rigidbody->entry_->dirty = true;
  structureDirty_ = true;
}

void PhysicsWorld::PlaceBody(Rigidbody* rigidbody) {
  BodyEntry* body = rigidbody ? rigidbody->entry_ : nullptr;
  // A dirty body is skipped because RebuildBody will read the transform itself, and one outside
  // the world has no box to update.
  if (!body || body->dirty || !body->object.inWorld) return;
  Transform* t = rigidbody->transform();
  // Bullet places a body by its centre of mass, the game by its object origin. Unrotated at (0, 5,
  // 0) with a centre of (0, 1, 0), the Bullet pose is (0, 6, 0); multiplying by the inverse gives
  // back 5.
  btTransform com(btQuaternion::getIdentity(), ToBt(body->centerOfMass));
  body->rb->setCenterOfMassTransform(PoseOf(*t) * com);
  world_->updateSingleAabb(body->rb.get());
  // Records this version as handled, so the next sync does not take the same move for a new one.
  body->writtenVersion = t->version();
  body->object.moved = true;
  if (!body->kinematic) body->rb->activate(true);
  RefreshChildVersions(*body);
}

void PhysicsWorld::OnObjectDestroyed(Object& object) {
  if (auto* c = dynamic_cast<Collider*>(&object)) {
    RemoveCollider(c);
  } else if (auto* r = dynamic_cast<Rigidbody*>(&object)) {
    RemoveBody(r);
  }
}

void PhysicsWorld::RemoveDestroyed() {
  // Gathered first and removed afterwards, since each removal erases from the lists being walked.
  std::vector<Collider*> deadColliders;
  std::vector<Rigidbody*> deadBodies;
  for (auto& b : bodies_)
    if (b->rigidbody->IsDestroyed()) deadBodies.push_back(b->rigidbody);
  for (auto& e : colliders_)
    if (e->collider->IsDestroyed()) deadColliders.push_back(e->collider);
  // Each removal may run exit callbacks that remove more; Refs guard against freed ones.
  std::vector<Ref<Rigidbody>> bodyRefs(deadBodies.begin(), deadBodies.end());
  std::vector<Ref<Collider>> colliderRefs(deadColliders.begin(), deadColliders.end());
  for (auto& r : bodyRefs)
    if (Rigidbody* b = r.Get()) RemoveBody(b);
  for (auto& r : colliderRefs)
    if (Collider* c = r.Get()) RemoveCollider(c);
}

// --- Attachment ---------------------------------------------------------------------------

BodyEntry* PhysicsWorld::FindBodyFor(const Collider& collider) const {
  // Starts at the collider's own object and climbs, so the nearest registered body wins. A
  // Rigidbody without an entry is passed over and the search goes on to its parents.
  for (Transform* t = collider.transform(); t; t = t->parent()) {
    for (const auto& c : t->gameObject()->components())
      if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->entry_ && !rb->IsDestroyed())
        return rb->entry_;
  }
  return nullptr;
}

void PhysicsWorld::DetachCollider(ColliderEntry& entry) {
  if (entry.object && entry.object->kind == PhysObject::Kind::Body) {
    BodyEntry* body = entry.object->body;
    Erase(body->solids, &entry);
    // The slot is set to null, not erased, so the child indices of the body's other colliders stay
    // right until the rebuild.
    if (entry.child >= 0 && entry.child < static_cast<int>(body->object.colliders.size()))
      body->object.colliders[static_cast<size_t>(entry.child)] = nullptr;
    body->dirty = true;
    structureDirty_ = true;
    // The compound still points at this shape until the body is rebuilt.
    if (entry.shape) retiredShapes_.push_back(std::move(entry.shape));
    if (entry.mesh) retiredMeshes_.push_back(std::move(entry.mesh));
  }
  if (entry.body) Erase(entry.body->followers, &entry);
  RemoveOwnObject(entry);
  entry.object = nullptr;
  entry.child = -1;
  entry.body = nullptr;
}

void PhysicsWorld::AttachCollider(ColliderEntry& entry) {
  Collider& c = *entry.collider;
  // Always starts from a detached state, so attaching again after a change of trigger, layer or
  // parent needs no special case.
  DetachCollider(entry);
  entry.body = FindBodyFor(c);
  entry.trigger = c.isTrigger();
  // Keeps the layer within 0..31 for the shifts that follow; 40 would become 8.
  entry.layer = c.gameObject()->layer() & 31;
  entry.needsAttach = false;
  entry.shapeDirty = false;
  entry.seenVersion = c.transform()->version();
  entry.seenScale = c.transform()->lossyScale();
  if (entry.shape) retiredShapes_.push_back(std::move(entry.shape));
  if (entry.mesh) retiredMeshes_.push_back(std::move(entry.mesh));
  if (!BuildShape(entry)) return;  // nothing to collide with (an empty mesh)
  // Solid colliders of a body become children of its compound. Triggers and colliders without a
  // body get a Bullet object of their own, and a trigger under a body is also listed as its
  // follower so it moves along.
  if (entry.body && !entry.trigger) {
    InsertBySerial(entry.body->solids, &entry);
    entry.object = &entry.body->object;
    entry.body->dirty = true;
    structureDirty_ = true;
  } else {
    AddOwnObject(entry);
    if (entry.body) InsertBySerial(entry.body->followers, &entry);
  }
}

// Requires entry.shape to be built and entry.layer and entry.trigger to be current. User pointer
// and own entry refer to each other, so RemoveOwnObject takes the object out of the world before
// freeing both.
void PhysicsWorld::AddOwnObject(ColliderEntry& entry) {
  entry.own = std::make_unique<PhysObject>();
  PhysObject& own = *entry.own;
  own.kind = entry.trigger ? PhysObject::Kind::Trigger : PhysObject::Kind::Static;
  own.body = entry.trigger ? entry.body : nullptr;
  own.colliders = {&entry};
  own.layerBits = 1u << entry.layer;
  own.collidesWith = CollidesWith(entry.layer);
  entry.ownObject = std::make_unique<btCollisionObject>();
  btCollisionObject* object = entry.ownObject.get();
  own.object = object;
  object->setCollisionShape(entry.shape.get());
  object->setUserPointer(&own);
  // Contacts with a trigger are still found, but the solver does not push on them.
  int flags = entry.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
  // A trigger that follows a body is kinematic because it is moved by code along with that body;
  // everything else here is static.
  flags |= own.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  object->setCollisionFlags(flags);
  object->setFriction(0.6f);
  object->setWorldTransform(ColliderPose(*entry.collider));
  entry.object = &own;
  // Forces the first contact update in NearCallback for an object that has just appeared.
  own.moved = true;
  own.addOrder = ++addCounter_;  // where Bullet's broadphase would number it
  if (ServedByGrid(entry)) {
    own.inGrid = true;  // kept out of Bullet's broadphase; the grid pairs it each step
    return;
  }
  own.inWorld = true;
  world_->addCollisionObject(object, static_cast<int>(own.layerBits),
                             static_cast<int>(own.collidesWith));
  // Bullet leaves sleeping objects' boxes alone; this one is re-boxed when it moves.
  object->forceActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::RemoveOwnObject(ColliderEntry& entry) {
  if (!entry.own) return;
  if (entry.own->inWorld) world_->removeCollisionObject(entry.ownObject.get());
  entry.own->inWorld = false;
  entry.own->inGrid = false;
  entry.ownObject.reset();
  entry.own.reset();
}

void PhysicsWorld::UpdateOwnPose(ColliderEntry& entry) {
  if (!entry.own || !entry.own->Active()) return;
  entry.ownObject->setWorldTransform(ColliderPose(*entry.collider));
  // Grid triggers have no box in Bullet's broadphase, so for them the pose alone is enough.
  if (entry.own->inWorld) world_->updateSingleAabb(entry.ownObject.get());
  entry.own->moved = true;
}

void PhysicsWorld::Refilter(ColliderEntry& entry) {
  // Compares and stores the same masked layer as AttachCollider, so SyncTransformsBeforeStep sees
  // a difference only after a real change.
  entry.layer = entry.collider->gameObject()->layer() & 31;
  if (entry.object && entry.object->kind == PhysObject::Kind::Body) {
    entry.object->body->dirty = true;  // the body's layer sums are rebuilt with it
    structureDirty_ = true;
    return;
  }
  if (!entry.own || !entry.own->Active()) return;
  PhysObject& own = *entry.own;
  if (own.inGrid != ServedByGrid(entry)) {  // into or out of the grid: a new own object
    entry.needsAttach = true;
    structureDirty_ = true;
    return;
  }
  own.addOrder = ++addCounter_;
  if (own.inGrid) {
    own.layerBits = 1u << entry.layer;
    own.collidesWith = CollidesWith(entry.layer);
    return;
  }
  btCollisionObject* object = entry.ownObject.get();
  // Removing the object drops its cached pairs, and adding it again sends every overlap through
  // PairFilter with the new masks.
  world_->removeCollisionObject(object);
  own.layerBits = 1u << entry.layer;
  own.collidesWith = CollidesWith(entry.layer);
  world_->addCollisionObject(object, static_cast<int>(own.layerBits),
                             static_cast<int>(own.collidesWith));
  object->forceActivationState(ISLAND_SLEEPING);
  own.moved = true;
}

void PhysicsWorld::RefreshChildVersions(BodyEntry& body) {
  // Writing a body's transform also changes the versions seen by its children. Noting them here
  // stops the next sync from treating every child as moved on its own.
  for (ColliderEntry* e : body.solids) e->seenVersion = e->collider->transform()->version();
  for (ColliderEntry* e : body.followers) {
    // Follower triggers are separate Bullet objects, so they have to be carried along by hand.
    UpdateOwnPose(*e);
    e->seenVersion = e->collider->transform()->version();
  }
}

// --- Bodies -------------------------------------------------------------------------------

void PhysicsWorld::RebuildBody(BodyEntry& body) {
  btRigidBody* rb = body.rb.get();
  Rigidbody& r = *body.rigidbody;
  // Shape, mass and layer masks are about to change, and Bullet uses them when a body is added, so
  // it is taken out first and added again at the end.
  if (body.object.inWorld) {
    world_->removeRigidBody(rb);
    body.object.inWorld = false;
  }
  body.kinematic = r.isKinematic();
  Transform* t = r.transform();
  btTransform pose = PoseOf(*t);
  btTransform inverse = pose.inverse();

  body.object.colliders.clear();
  body.object.layerBits = 0;
  body.object.collidesWith = 0;
  for (size_t i = 0; i < body.solids.size(); ++i) {
    ColliderEntry* e = body.solids[i];
    // The pose relative to the object's origin. The shift to the centre of mass comes later, once
    // ComputeMass has run.
    e->local = inverse * ColliderPose(*e->collider);
    e->child = static_cast<int>(i);
    e->object = &body.object;
    body.object.colliders.push_back(e);
    // Colliders on layers 8 and 9 give 256 + 512 = 768.
    body.object.layerBits |= 1u << e->layer;
    body.object.collidesWith |= CollidesWith(e->layer);
  }
  // Subtracting 1 and masking clears the lowest set bit, so anything left means several layers:
  // 768 & 767 is 512, while 256 & 255 is 0.
  body.object.mixedLayers =
      body.object.layerBits != 0 && (body.object.layerBits & (body.object.layerBits - 1)) != 0;
  ComputeMass(body);

  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body.solids.size()));
  btTransform com(btQuaternion::getIdentity(), ToBt(body.centerOfMass));
  btTransform comInverse = com.inverse();
  for (ColliderEntry* e : body.solids)
    compound->addChildShape(comInverse * e->local, e->shape.get());
  // The body points at the new compound before the old one is retired, so it is never left with a
  // freed shape.
  rb->setCollisionShape(compound.get());
  retiredCompounds_.push_back(std::move(body.compound));
  body.compound = std::move(compound);

  // Both flags are cleared first, so a body that has just stopped being kinematic becomes dynamic.
  int flags = rb->getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (body.kinematic) {
    rb->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    rb->setMassProps(0.0f, btVector3(0, 0, 0));
    // Keeps a kinematic body from falling asleep, so it goes on being updated while it rests.
    rb->forceActivationState(DISABLE_DEACTIVATION);
    rb->setLinearVelocity(btVector3(0, 0, 0));
    rb->setAngularVelocity(btVector3(0, 0, 0));
  } else {
    rb->setCollisionFlags(flags);
    btVector3 inertia(0, 0, 0);
    float mass = r.mass();
    // Without shapes there is nothing to compute from. A solid ball has 2/5 of mass times radius
    // squared: with 0.5 m that is 0.1 times the mass, so a mass of 2 gives 0.2 on each axis.
    if (body.solids.empty())
      inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);  // a 0.5 m ball
    else
      body.compound->calculateLocalInertia(mass, inertia);
    rb->setMassProps(mass, inertia);
    rb->forceActivationState(ACTIVE_TAG);
    rb->activate(true);
  }
  rb->setFriction(0.6f);
  rb->setCenterOfMassTransform(pose * com);
  // The world-space inertia depends on the rotation set just above.
  rb->updateInertiaTensor();
  body.object.inWorld = true;
  body.object.addOrder = ++addCounter_;
  world_->addRigidBody(rb, static_cast<int>(body.object.layerBits),
                       static_cast<int>(body.object.collidesWith));
  // Comes after addRigidBody, which may set the world's gravity on the body, and after
  // setMassProps, because Bullet stores gravity as a force worked out from the mass.
  ApplyBodySettings(body);
  body.writtenVersion = t->version();
  body.asleepWritten = false;
  body.dirty = false;
  body.object.moved = true;
  RefreshChildVersions(body);
}

void PhysicsWorld::ApplyBodySettings(BodyEntry& body) {
  btRigidBody* rb = body.rb.get();
  Rigidbody& r = *body.rigidbody;
  rb->setDamping(0.0f, 0.0f);  // drag is applied by the game's rule after each step
  bool gravity = r.useGravity() && !body.kinematic;
  int flags = rb->getFlags();
  // Without this flag the world would hand its gravity back to a body that has useGravity off.
  rb->setFlags(gravity ? (flags & ~BT_DISABLE_WORLD_GRAVITY) : (flags | BT_DISABLE_WORLD_GRAVITY));
  rb->setGravity(gravity ? ToBt(settings_.gravity) : btVector3(0, 0, 0));
  rb->setLinearFactor(FreezeMask(r.constraints(), true));
  rb->setAngularFactor(FreezeMask(r.constraints(), false));
  rb->setSleepingThresholds(0.1f, 0.1f);
  if (r.collisionDetectionMode() == CollisionDetectionMode::Continuous && !body.solids.empty()) {
    btVector3 mn, mx;
    body.compound->getAabb(btTransform::getIdentity(), mn, mx);
    btVector3 half = (mx - mn) * 0.5f;
    // Half of the thinnest side. A 1 x 1 x 0.2 box has 0.1, so both values below become 0.05:
    // motion above 0.05 m in a step is swept with a 0.05 m sphere. The floor of 0.001 keeps a flat
    // shape from giving 0, which would turn the sweep off.
    float smallest = std::max(0.001f, std::min({half.x(), half.y(), half.z()}));
    rb->setCcdMotionThreshold(smallest * 0.5f);
    rb->setCcdSweptSphereRadius(smallest * 0.5f);
  } else {
    // A threshold of 0 switches continuous detection off, also for a body that used it before.
    rb->setCcdMotionThreshold(0.0f);
  }
}

// --- Stepping -----------------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() {
  // With false, pending MovePosition and MoveRotation targets wait for the real step, and boxes
  // are refreshed here because no step follows to do it.
  SyncTransformsBeforeStep(false);
}

void PhysicsWorld::SyncStructure() {
  if (!structureDirty_) return;
  // Colliders go first, because attaching one marks its body dirty for the second loop. Both loops
  // set structureDirty_ again along the way, so it is cleared once more afterwards.
  structureDirty_ = false;
  for (size_t i = 0; i < colliders_.size(); ++i) {
    ColliderEntry& e = *colliders_[i];
    if (e.needsAttach || e.shapeDirty) AttachCollider(e);
  }
  for (auto& b : bodies_)
    if (b->dirty) RebuildBody(*b);
  structureDirty_ = false;
  // By now every compound that used an old shape has been rebuilt, so nothing points at the
  // retired ones.
  retiredCompounds_.clear();
  retiredShapes_.clear();
  retiredMeshes_.clear();
}

void PhysicsWorld::SyncTransformsBeforeStep(bool forStep) {
  // Layers may change without notice; a changed layer re-enters the broadphase.
  for (auto& e : colliders_)
    if (!e->needsAttach && (e->collider->gameObject()->layer() & 31) != e->layer) Refilter(*e);
  SyncStructure();

  for (auto& bp : bodies_) {
    BodyEntry& b = *bp;
    if (b.dirty || !b.object.inWorld) continue;
    btRigidBody* rb = b.rb.get();
    Transform* t = b.rigidbody->transform();
    btTransform com(btQuaternion::getIdentity(), ToBt(b.centerOfMass));
    if (b.kinematic) {
      if (forStep && (b.hasMove || b.hasTurn)) {
        btTransform current = rb->getWorldTransform() * com.inverse();
        // With only a position or only a rotation requested, the other half is kept from the
        // current pose.
        Vector3 toPosition = b.hasMove ? b.movePosition : FromBt(current.getOrigin());
        Quaternion toRotation = b.hasTurn ? b.moveRotation : FromBt(current.getRotation());
        btTransform target = btTransform(ToBt(toRotation), ToBt(toPosition)) * com;
        // Only the world pose moves: Bullet takes the step's velocity from the difference to
        // the previous pose, so dynamic bodies in the way are pushed, not overlapped.
        rb->setWorldTransform(target);
        b.hasMove = b.hasTurn = false;
        b.movedThisStep = true;
        b.object.moved = true;
      } else if (t->version() != b.writtenVersion) {
        // The transform was set directly, so this is a jump: velocity is zeroed and dynamic bodies
        // are not pushed along by it.
        rb->setCenterOfMassTransform(PoseOf(*t) * com);
        if (!forStep) world_->updateSingleAabb(rb);
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
        b.writtenVersion = t->version();
        b.object.moved = true;
      } else if (forStep) {
        // No move this step, so the velocity left from an earlier one is cleared and stops acting
        // on bodies in contact.
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
      }
    } else if (t->version() != b.writtenVersion) {
      // Someone set the transform of a dynamic body: teleport, keep the velocity.
      rb->setCenterOfMassTransform(PoseOf(*t) * com);
      if (!forStep) world_->updateSingleAabb(rb);
      rb->activate(true);
      b.writtenVersion = t->version();
      b.asleepWritten = false;
      b.object.moved = true;
    }
    // An awake dynamic body will move during the step, so its contacts have to be updated even
    // though no code touched it.
    if (forStep && !b.kinematic && rb->isActive()) b.object.moved = true;

    // Colliders on children that moved relative to the body.
    btTransform inverse = PoseOf(*t).inverse();
    for (ColliderEntry* e : b.solids) {
      Transform* ct = e->collider->transform();
      if (ct->version() == e->seenVersion) continue;
      e->seenVersion = ct->version();
      // A new scale needs a new shape, and a collider no longer below this body needs another
      // owner; both go through AttachCollider.
      if (!SameScale(ct->lossyScale(), e->seenScale) || !ct->IsChildOf(t)) {
        e->needsAttach = true;
        structureDirty_ = true;
        continue;
      }
      // A collider on the body's own object moves exactly with it, so its local pose cannot have
      // changed.
      if (ct == t) continue;
      btTransform local = inverse * ColliderPose(*e->collider);
      // The version also changes when only the parent moved. Comparing local poses leaves the
      // compound alone in that case.
      if (SamePose(local, e->local)) continue;
      e->local = local;
      b.compound->updateChildTransform(e->child, com.inverse() * local);
      b.object.moved = true;
    }
  }

  // Static colliders and triggers on their own.
  for (auto& ep : colliders_) {
    ColliderEntry& e = *ep;
    if (!e.own || e.needsAttach) continue;
    Transform* ct = e.collider->transform();
    if (ct->version() == e.seenVersion) continue;
    e.seenVersion = ct->version();
    // A change of owner also needs a new attachment: a trigger that left its body, or a free
    // collider that now has a body above it. Plain movement only updates the pose.
    bool reattach = !SameScale(ct->lossyScale(), e.seenScale);
    if (e.body)
      reattach = reattach || !ct->IsChildOf(e.body->rigidbody->transform());
    else
      reattach = reattach || FindBodyFor(*e.collider) != nullptr;
    if (reattach) {
      e.needsAttach = true;
      structureDirty_ = true;
      continue;
    }
    UpdateOwnPose(e);
  }
  // Handles whatever the two loops above marked, so the step starts with nothing pending.
  SyncStructure();
}

void PhysicsWorld::WriteBackAfterStep(float dt) {
  for (auto& bp : bodies_) {
    BodyEntry& b = *bp;
    if (!b.object.inWorld) continue;
    btRigidBody* rb = b.rb.get();
    Rigidbody& r = *b.rigidbody;
    Transform* t = r.transform();
    btTransform comInverse =
        btTransform(btQuaternion::getIdentity(), ToBt(b.centerOfMass)).inverse();
    if (!b.kinematic) {
      if (!rb->isActive()) {
        // A body that has just fallen asleep is written once more for its final pose, then skipped
        // until it wakes. This leaves its transform version alone while it rests.
        if (b.asleepWritten) continue;
        b.asleepWritten = true;
      } else {
        b.asleepWritten = false;
        btVector3 linearMask = FreezeMask(r.constraints(), true);
        btVector3 angularMask = FreezeMask(r.constraints(), false);
        // Dividing keeps the speed from changing sign however large the drag: drag 5 at 0.02 s
        // gives 1 / 1.1, so 10 m/s becomes about 9.09. The mask then zeroes frozen axes.
        rb->setLinearVelocity(rb->getLinearVelocity() * (1.0f / (1.0f + r.drag() * dt)) *
                              linearMask);
        rb->setAngularVelocity(rb->getAngularVelocity() * (1.0f / (1.0f + r.angularDrag() * dt)) *
                               angularMask);
        btTransform wt = rb->getWorldTransform();
        bool changed = false;
        // The velocity factors alone do not stop the solver's position changes, so frozen axes are
        // put back to where they were before the step.
        if (linearMask != btVector3(1, 1, 1)) {
          btVector3 o = wt.getOrigin();
          btVector3 before = b.preTransform.getOrigin();
          for (int axis = 0; axis < 3; ++axis)
            if (linearMask[axis] == 0.0f) o[axis] = before[axis];
          wt.setOrigin(o);
          changed = true;
        }
        // The rotation is restored only when all three axes are frozen; with fewer, the velocity
        // mask alone holds them.
        if (angularMask == btVector3(0, 0, 0)) {
          wt.setBasis(b.preTransform.getBasis());
          changed = true;
        }
        if (changed) {
          rb->setWorldTransform(wt);
          rb->setInterpolationWorldTransform(wt);
        }
      }
    } else if (!b.movedThisStep) {
      // A kinematic body that was not moved by MovePosition or MoveRotation takes its pose from
      // the transform, so there is nothing to write back.
      continue;
    }
    b.movedThisStep = false;
    btTransform pose = rb->getWorldTransform() * comInverse;
    t->SetPositionAndRotation(FromBt(pose.getOrigin()),
                              math::Normalize(FromBt(pose.getRotation())));
    // Marks the write as the world's own; otherwise the next sync would see a changed version and
    // teleport the body.
    b.writtenVersion = t->version();
    RefreshChildVersions(b);
  }
}

void PhysicsWorld::FixedStep() {
  const float dt = Time::fixedDeltaTime();
  // With no time to simulate, the whole step is skipped, events included.
  if (dt <= 0.0f) return;
  ++steps_;
  RemoveDestroyed();
  SyncTransformsBeforeStep(true);
  // Taken after the transforms are read in and before Bullet runs, so WriteBackAfterStep can
  // restore frozen axes from the pose the step began with.
  for (auto& b : bodies_) {
    b->preVelocity = FromBt(b->rb->getLinearVelocity());
    b->preTransform = b->rb->getWorldTransform();
  }
  CollectGridTouches();
  // With 0 substeps Bullet advances once by exactly dt and does not interpolate or carry time
  // over, so each call is one step.
  world_->stepSimulation(dt, 0, dt);
  // Cleared before the write-back, not after: there the follower triggers are moved with their
  // bodies and marked again, and that mark must last into the next step.
  for (auto& b : bodies_) b->object.moved = false;
  for (auto& e : colliders_)
    if (e->own) e->own->moved = false;
  WriteBackAfterStep(dt);
  // Last, so that callbacks see the transforms as they are after this step.
  CollectAndDeliverEvents();
}

}  // namespace rs::detail
