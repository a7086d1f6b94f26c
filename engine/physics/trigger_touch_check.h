#pragma once
// TriggerTouchCheck: the team's proof that trigger pairs touch when Bullet would say they do
// (module-internal; switched on through Physics::SetTriggerTouchCheck).
//
// While on, every new trigger pair's narrowphase is paired with Bullet's full contact manifold
// algorithm, run on the same poses in a dispatcher of its own (its manifolds never reach the
// events or the solver). After each measurement the two answers are compared: which collider
// pairs hold a point at distance 0 or less, as the step's events read them. It costs Bullet's
// whole narrowphase on top of ours, so it is for checks, never for play.

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/physics.h"

namespace rs::detail {

class TriggerTouchCheck {
 public:
  // `world`: the world's dispatcher, whose rules say which pairs need contacts.
  TriggerTouchCheck(btCollisionConfiguration& configuration, btDispatcher& world);
  ~TriggerTouchCheck();

  // Wraps the pair's own algorithm with Bullet's full one beside it.
  btCollisionAlgorithm* Wrap(btDispatcher& dispatcher, btCollisionAlgorithm* own,
                             const btCollisionObjectWrapper* body0,
                             const btCollisionObjectWrapper* body1);

  const TriggerTouchCheckCounts& counts() const { return counts_; }

  // Compares the two answers after a measurement (called by the wrapper).
  void Compare(btCollisionAlgorithm& own, btCollisionAlgorithm& reference,
               const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1);

 private:
  std::unique_ptr<btCollisionDispatcher> reference_;
  TriggerTouchCheckCounts counts_;
};

}  // namespace rs::detail
