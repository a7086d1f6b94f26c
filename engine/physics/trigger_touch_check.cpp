/*
 * Runs two collision algorithms on the same pair and counts the measurements where they disagree
 * about touching. Wrap builds a CheckedAlgorithm that takes over the pair's own algorithm and a
 * second one from the reference dispatcher. Each processCollision runs both and passes them to
 * Compare, which boils their manifolds down to sorted touch keys. Wrappers hold plain references
 * to the check and its dispatcher, so the check must outlive every wrapper it made.
 */
#include "engine/physics/trigger_touch_check.h"

#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>

#include <algorithm>
#include <array>
#include <new>
#include <tuple>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"

namespace rs::detail {
namespace {

// The first few differences are logged with enough to replay them.
constexpr uint64_t kLoggedDifferences = 20;

// A manifold's touch as the step's events read it: its first point at distance 0 or less,
// named by the two objects and the compound children it joins (sides ordered).
using TouchKey = std::tuple<const void*, int, const void*, int>;

// Gives at most one key per manifold. The result is sorted because the two algorithms may list
// their manifolds in different orders, and Compare tests the lists element by element.
std::vector<TouchKey> TouchesOf(btCollisionAlgorithm& algorithm) {
  btManifoldArray manifolds;
  algorithm.getAllContactManifolds(manifolds);
  std::vector<TouchKey> touches;
  for (int m = 0; m < manifolds.size(); ++m) {
    const btPersistentManifold& manifold = *manifolds[m];
    for (int p = 0; p < manifold.getNumContacts(); ++p) {
      const btManifoldPoint& point = manifold.getContactPoint(p);
      // A held point may still be apart: 0.01 is passed over, while 0 or -0.3 counts as a touch.
      if (point.getDistance() > 0) continue;
      TouchKey key{manifold.getBody0(), point.m_index0, manifold.getBody1(), point.m_index1};
      // The algorithms may store the two bodies in opposite order. With A at the lower address,
      // (B, 2, A, 0) becomes (A, 0, B, 2), each child index moving along with its object.
      if (std::get<2>(key) < std::get<0>(key))
        key = {std::get<2>(key), std::get<3>(key), std::get<0>(key), std::get<1>(key)};
      touches.push_back(key);
      // One touching point settles the manifold, so differing numbers of points do not count as a
      // difference.
      break;
    }
  }
  std::sort(touches.begin(), touches.end());
  return touches;
}

// The distances of the points each manifold holds, for the log.
std::string PointsOf(btCollisionAlgorithm& algorithm) {
  btManifoldArray manifolds;
  algorithm.getAllContactManifolds(manifolds);
  std::string text;
  for (int m = 0; m < manifolds.size(); ++m) {
    text += "[";
    for (int p = 0; p < manifolds[m]->getNumContacts(); ++p)
      text += (p ? " " : "") + std::to_string(manifolds[m]->getContactPoint(p).getDistance());
    text += "]";
  }
  // "none" means no manifold at all; a manifold without points shows as "[]", and one with two as,
  // say, "[-0.010000 0.005000]".
  return text.empty() ? "none" : text;
}

// Falls back to "?" as soon as a link from the wrapper to its game object is null, so logging a
// difference never depends on a complete object.
std::string NameOf(const btCollisionObjectWrapper* wrapper) {
  const auto* object =
      static_cast<const PhysObject*>(wrapper->getCollisionObject()->getUserPointer());
  const ColliderEntry* entry = object ? object->ColliderAt(wrapper->m_index) : nullptr;
  if (!entry || !entry->collider || !entry->collider->gameObject()) return "?";
  return entry->collider->gameObject()->name();
}

// Bullet's own algorithms, asking the world's dispatcher which pairs need contacts (static
// triggers sleep, and Bullet alone would give two sleeping objects no manifold).
class ReferenceDispatcher : public btCollisionDispatcher {
 public:
  ReferenceDispatcher(btCollisionConfiguration& configuration, btDispatcher& world)
      : btCollisionDispatcher(&configuration), world_(world) {
    // Bullet's default flag would lower the contact breaking threshold for small shapes, and the
    // two sides would then hold points by different rules.
    setDispatcherFlags(0);  // the world's 2 cm contact margin for every shape
  }
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    return world_.needsCollision(a, b);
  }

 private:
  btDispatcher& world_;
};

// Our algorithm beside Bullet's; only ours feeds the world.
class CheckedAlgorithm : public btCollisionAlgorithm {
 public:
  CheckedAlgorithm(const btCollisionAlgorithmConstructionInfo& info, TriggerTouchCheck& check,
                   btCollisionAlgorithm* own, btCollisionAlgorithm* reference,
                   btDispatcher& referenceDispatcher)
      : btCollisionAlgorithm(info),
        check_(check),
        own_(own),
        reference_(reference),
        referenceDispatcher_(referenceDispatcher) {}
  // Both algorithms live in dispatcher memory, so each is destroyed by hand and its memory
  // returned to the dispatcher it came from; `delete` or the other dispatcher would corrupt the
  // pools.
  ~CheckedAlgorithm() override {
    own_->~btCollisionAlgorithm();
    m_dispatcher->freeCollisionAlgorithm(own_);
    if (reference_) {
      reference_->~btCollisionAlgorithm();
      referenceDispatcher_.freeCollisionAlgorithm(reference_);
    }
  }

  void processCollision(const btCollisionObjectWrapper* body0,
                        const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                        btManifoldResult* result) override {
    own_->processCollision(body0, body1, info, result);
    // Without a reference there is nothing to compare, and the measurement is not counted.
    if (!reference_) return;
    // A separate result keeps the reference's points out of the one the world passed in.
    btManifoldResult referenceResult(body0, body1);
    reference_->processCollision(body0, body1, info, &referenceResult);
    check_.Compare(*own_, *reference_, body0, body1);
  }
  btScalar calculateTimeOfImpact(btCollisionObject* body0, btCollisionObject* body1,
                                 const btDispatcherInfo& info, btManifoldResult* result) override {
    return own_->calculateTimeOfImpact(body0, body1, info, result);
  }
  void getAllContactManifolds(btManifoldArray& manifolds) override {
    own_->getAllContactManifolds(manifolds);
  }

 private:
  TriggerTouchCheck& check_;
  // Owned, and not null: Wrap returns early when there is no algorithm to wrap.
  btCollisionAlgorithm* own_;
  // Owned; null when the reference dispatcher offered no algorithm for the pair.
  btCollisionAlgorithm* reference_;
  btDispatcher& referenceDispatcher_;
};

// Made from the same pool as Bullet's own algorithms (see trigger_touch_algorithm.cpp).
static_assert(sizeof(CheckedAlgorithm) <= sizeof(btConvexConvexAlgorithm));

}  // namespace

TriggerTouchCheck::TriggerTouchCheck(btCollisionConfiguration& configuration, btDispatcher& world)
    : reference_(std::make_unique<ReferenceDispatcher>(configuration, world)) {}

TriggerTouchCheck::~TriggerTouchCheck() = default;

// Takes ownership of `own`, which must come from `dispatcher`, since the wrapper later frees it
// there. A null `own` is handed back unwrapped.
btCollisionAlgorithm* TriggerTouchCheck::Wrap(btDispatcher& dispatcher, btCollisionAlgorithm* own,
                                              const btCollisionObjectWrapper* body0,
                                              const btCollisionObjectWrapper* body1) {
  if (!own) return own;
  // The null manifold argument means none is shared with the reference, so its points stay apart
  // from those of `own`.
  btCollisionAlgorithm* reference =
      reference_->findAlgorithm(body0, body1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
  btCollisionAlgorithmConstructionInfo info(&dispatcher, 0);
  void* memory = dispatcher.allocateCollisionAlgorithm(sizeof(CheckedAlgorithm));
  return new (memory) CheckedAlgorithm(info, *this, own, reference, *reference_);
}

void TriggerTouchCheck::Compare(btCollisionAlgorithm& own, btCollisionAlgorithm& reference,
                                const btCollisionObjectWrapper* body0,
                                const btCollisionObjectWrapper* body1) {
  ++counts_.measurements;
  const std::vector<TouchKey> ours = TouchesOf(own);
  const std::vector<TouchKey> bullets = TouchesOf(reference);
  // Only touches are compared; points held at a positive distance may differ freely.
  if (ours == bullets) return;
  // Counts first, then checks the limit: differences 1 to 20 are logged, and from the 21st on they
  // are only counted.
  if (++counts_.differences > kLoggedDifferences) return;
  const btVector3 a = body0->getWorldTransform().getOrigin();
  const btVector3 b = body1->getWorldTransform().getOrigin();
  Log::Warning("trigger touch check: '", NameOf(body0), "' (shape ",
               body0->getCollisionShape()->getShapeType(), " at ", a.x(), " ", a.y(), " ", a.z(),
               ") and '", NameOf(body1), "' (shape ", body1->getCollisionShape()->getShapeType(),
               " at ", b.x(), " ", b.y(), " ", b.z(), "): ", ours.size(), " touching here, ",
               bullets.size(), " by Bullet's manifold; points ", PointsOf(own), " against ",
               PointsOf(reference));
}

}  // namespace rs::detail
