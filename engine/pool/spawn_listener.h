#pragma once
// SpawnListener: an optional interface for components of pooled objects. A component that also
// derives from it hears when its object is taken from the pool (after OnEnable) and when it is
// handed back (before OnDisable), so it can reset its state for the next use:
//
//   class Bullet : public rs::Component, public rs::SpawnListener {
//     RS_COMPONENT(Bullet)
//    public:
//     void OnSpawned() override { travelled = 0; }
//     void OnDespawned() override { rs::Tweens::Kill(this); }
//   };
//
// Every component of the object's tree that derives from it is told, parents first.

namespace rs {

class SpawnListener {
 public:
  virtual ~SpawnListener() = default;
  // Taken from the pool (a new copy or a reused one), placed and active.
  virtual void OnSpawned() {}
  // About to be deactivated and parked in the pool.
  virtual void OnDespawned() {}
};

}  // namespace rs
