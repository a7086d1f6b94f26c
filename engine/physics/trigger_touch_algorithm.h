#pragma once
// TriggerTouchAlgorithm: the narrowphase of a pair where one side is a trigger (module-internal).
//
// A trigger only asks whether the two shapes touch this step, yet Bullet's general convex
// narrowphase measures a deep overlap (a unit inside a checkpoint box, a detection sphere inside
// the camera's view box) with its expanding-polytope solver every step, for a depth nobody reads.
// This algorithm measures the pair through ShapeProximity instead and hands the result to the
// pair's contact manifold exactly as Bullet's convex algorithm does, so "touching" keeps its
// meaning to the letter:
//
// - a pair touches while its manifold holds a point at distance 0 or less;
// - a new point is kept when the shapes are at most the contact breaking threshold (2 cm)
//   apart; it replaces a held point within 2 cm of it, else joins them (four at most);
// - every step the held points are carried along with the two objects and dropped once they
//   are more than 2 cm apart or have slid more than 2 cm sideways.
//
// That last rule is Bullet's hysteresis: a trigger that slides out of a box sideways, slower
// than 2 cm per step, goes on touching through a point of the last overlap until it has slid
// 2 cm. The manifold is Bullet's own, created at the first measurement and released with the
// algorithm (the same moments as Bullet's), so the events read it as before and the order of
// the world's manifolds, which orders the solver's contacts, does not change.
//
// Pairs Bullet already settles in closed form (sphere-sphere, box-box, capsule-capsule,
// capsule-sphere, sphere-triangle) keep Bullet's algorithms; compound bodies keep Bullet's
// compound algorithm, whose children come here.

#include <btBulletCollisionCommon.h>

namespace rs::detail {

class TriggerTouchAlgorithm : public btCollisionAlgorithm {
 public:
  // For a pair of shape types ProximityServes accepts. `shared`: a manifold owned by the caller
  // (a mesh's triangles share the mesh pair's), or null for one of its own.
  static btCollisionAlgorithm* Create(btDispatcher& dispatcher, btPersistentManifold* shared);

  TriggerTouchAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                        btPersistentManifold* shared);
  ~TriggerTouchAlgorithm() override;

  void processCollision(const btCollisionObjectWrapper* body0,
                        const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                        btManifoldResult* result) override;
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;  // triggers never stop anything early
  }
  void getAllContactManifolds(btManifoldArray& manifolds) override;

 private:
  btPersistentManifold* manifold_ = nullptr;
  bool ownManifold_ = false;
};

}  // namespace rs::detail
