/*
 * Plugs MeasureProximity into Bullet's dispatcher as a collision algorithm. Each processCollision
 * call adds at most one contact point to a manifold, which is either handed in at creation or
 * fetched from the dispatcher on the first call and kept for later ones. ownManifold_ records
 * which, and so decides whether this object refreshes, lists and releases it.
 */
#include "engine/physics/trigger_touch_algorithm.h"

#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>

#include <new>

#include "engine/physics/shape_proximity.h"

namespace rs::detail {

// The dispatcher hands out algorithms from a pool sized for Bullet's own, the convex one among
// them; a bigger one would overrun its slot.
static_assert(sizeof(TriggerTouchAlgorithm) <= sizeof(btConvexConvexAlgorithm));

btCollisionAlgorithm* TriggerTouchAlgorithm::Create(btDispatcher& dispatcher,
                                                    btPersistentManifold* shared) {
  btCollisionAlgorithmConstructionInfo info(&dispatcher, 0);
  info.m_manifold = shared;
  // The object lives in memory from the dispatcher, so it must be given back through the
  // dispatcher and not with delete.
  void* memory = dispatcher.allocateCollisionAlgorithm(sizeof(TriggerTouchAlgorithm));
  return new (memory) TriggerTouchAlgorithm(info, shared);
}

TriggerTouchAlgorithm::TriggerTouchAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                             btPersistentManifold* shared)
    : btCollisionAlgorithm(info), manifold_(shared) {}

TriggerTouchAlgorithm::~TriggerTouchAlgorithm() {
  if (ownManifold_ && manifold_) m_dispatcher->releaseManifold(manifold_);
}

void TriggerTouchAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                             const btCollisionObjectWrapper* body1,
                                             const btDispatcherInfo&, btManifoldResult* result) {
  if (!manifold_) {
    manifold_ =
        m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
    ownManifold_ = true;
  }
  // Has to come before addContactPoint, which writes into the manifold set here.
  result->setPersistentManifold(manifold_);
  const btScalar reach = manifold_->getContactBreakingThreshold();
  ShapeProximity near;
  // Both shapes must be convex and of a pair ProximityServes accepts, as the casts check nothing.
  // Shapes apart by no more than reach still give a point, with a positive distance.
  if (MeasureProximity(*static_cast<const btConvexShape*>(body0->getCollisionShape()),
                       body0->getWorldTransform(),
                       *static_cast<const btConvexShape*>(body1->getCollisionShape()),
                       body1->getWorldTransform(), reach, near))
    result->addContactPoint(near.normalOnB, near.pointOnB, near.distance);
  // A shared manifold is carried along by its owner once all its parts are measured.
  if (ownManifold_) result->refreshContactPoints();
}

void TriggerTouchAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
  if (manifold_ && ownManifold_) manifolds.push_back(manifold_);
}

}  // namespace rs::detail
