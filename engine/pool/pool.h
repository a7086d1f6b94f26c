#pragma once
// engine/pool: reuse of short-lived objects (bullets, hit effects, damage numbers, parachutes)
// instead of making and destroying a copy of their template every time.
//
// Types
// - Pool (below): Spawn, Despawn, IsSpawned, Prewarm, and counts for tests and the debug view.
// - SpawnListener (spawn_listener.h): optional OnSpawned / OnDespawned for components of pooled
//   objects.
// - PoolSystem (pool_system.h): the engine service that keeps the parked copies.
//
// Guarantees
// - Spawn(template, position, rotation, parent) hands out a parked copy of that same template
//   when there is one, else a new copy (Instantiate: Awake, OnEnable). A reused copy is taken
//   out of the pool still switched off, put under `parent` (null: a root of the active scene),
//   given the root's original scale and the world position and rotation, and switched on, so
//   its components get OnEnable again (Awake only ever once). Then every SpawnListener of its
//   tree hears OnSpawned. Spawn returns an active object (or null, with a log line, for a
//   missing or empty template).
// - Despawn(object) on a spawned copy: SpawnListeners hear OnDespawned, the copy is switched
//   off (OnDisable, its routines stop) and parked under "[Pool]", an inactive container in the
//   DontDestroyOnLoad scene, so parked copies survive scene loads and serve the next scene.
//   Despawning a parked copy again does nothing. Despawning an object the pool did not make
//   destroys it (with a debug log line), so code may hand back objects made elsewhere.
// - Despawn(object, delay) waits `delay` seconds of game time (or real time with
//   ignoreTimeScale), checked at the end of each frame. It is dropped when the object is
//   despawned or destroyed before then (or despawned and spawned again).
// - A destroyed copy, parked or out, is simply forgotten. Tweens are not the pool's business:
//   kill an object's tweens in OnDespawned (they target the object, and it lives on).
// - Templates are told apart by address: keep a template alive while copies of it are pooled
//   (templates from Resources and AssetRef stay cached for the run). Despawn the object that
//   Spawn returned, not a child of it (a child counts as not from the pool).
//
// Example (a muzzle firing pooled bullets):
//   Bullet* bullet = rs::Pool::SpawnAs<Bullet>(bulletTemplate, muzzle->position(),
//                                               math::LookRotation(direction));
//   if (bullet) bullet->Fire(direction, damage);
//   ...
//   rs::Pool::Despawn(gameObject(), destroyDelay);   // in the bullet, when it hits

#include "engine/core/game_object.h"
#include "engine/data/asset_ref.h"
#include "engine/data/template.h"
#include "engine/pool/pool_system.h"
#include "engine/pool/spawn_listener.h"

namespace rs {

class Pool {
 public:
  static GameObject* Spawn(const Template& original, Vector3 position, Quaternion rotation,
                           Transform* parent = nullptr);
  static GameObject* Spawn(const AssetRef<Template>& original, Vector3 position,
                           Quaternion rotation, Transform* parent = nullptr);
  // The spawned root's component T; null (and the copy handed back) when the root has none.
  template <class T>
  static T* SpawnAs(const AssetRef<Template>& original, Vector3 position, Quaternion rotation,
                    Transform* parent = nullptr) {
    return Root<T>(Spawn(original, position, rotation, parent));
  }
  template <class T>
  static T* SpawnAs(const Template& original, Vector3 position, Quaternion rotation,
                    Transform* parent = nullptr) {
    return Root<T>(Spawn(original, position, rotation, parent));
  }

  static void Despawn(GameObject* object, float delay = 0.0f, bool ignoreTimeScale = false);
  // True for a copy the pool made that is out (not parked, not destroyed).
  static bool IsSpawned(const GameObject* object);

  // Makes parked copies until `count` of this template wait in the pool.
  static void Prewarm(const Template& original, int count);
  static void Prewarm(const AssetRef<Template>& original, int count);

  static int IdleCount(const Template& original);
  static int SpawnedCount(const Template& original);
  // Destroys every parked copy (copies that are out stay and still come back).
  static void Clear();

 private:
  template <class T>
  static T* Root(GameObject* object) {
    if (!object) return nullptr;
    if (T* component = object->GetComponent<T>()) return component;
    Log::Error("pool: '", object->name(), "' has no ", T::kTypeName, " on its root; handed back");
    Despawn(object);
    return nullptr;
  }
};

}  // namespace rs
