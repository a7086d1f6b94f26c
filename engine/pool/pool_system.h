#pragma once
// PoolSystem: the engine service behind Pool (pool.h). It keeps, per template, the parked
// copies ready for reuse, a record of every copy it made, and the delayed despawns; it forgets
// a copy the moment the copy is destroyed (OnObjectDestroyed) and runs due despawns at the end
// of each frame.
//
// Parked copies live under one inactive container object, "[Pool]", kept in the
// DontDestroyOnLoad scene: they survive scene loads and are reused by the next scene, while
// copies out in a scene die with it like any other object.

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/data/template.h"

namespace rs {

class PoolSystem final : public EngineSystem {
 public:
  static PoolSystem& Get();

  const char* Name() const override { return "pool"; }
  void EndOfFrame() override;
  void OnObjectDestroyed(Object& object) override;
  void OnReset() override;

  // `owner` (may be empty) lets the pool notice that the template itself was freed.
  GameObject* Spawn(const Template& original, const std::shared_ptr<const Template>& owner,
                    Vector3 position, Quaternion rotation, Transform* parent);
  void Despawn(GameObject* object, float delay, bool ignoreTimeScale);
  bool IsSpawned(const GameObject* object) const;
  void Prewarm(const Template& original, const std::shared_ptr<const Template>& owner, int count);
  int IdleCount(const Template& original) const;
  int SpawnedCount(const Template& original) const;
  void Clear();

 private:
  struct Copy {
    const Template* original = nullptr;
    uint64_t serial = 0;  // grows at every spawn and despawn: stale delayed despawns don't match
    bool spawned = false;
    Vector3 scale{1.0f};  // the root's scale as made, restored at each reuse
  };
  struct Shelf {
    std::weak_ptr<const Template> owner;
    bool owned = false;
    std::vector<ObjectId> idle;  // parked copies, last parked on top
  };
  struct PendingDespawn {
    ObjectId object;
    uint64_t serial;
    double at;
    bool unscaled;
  };

  Shelf& ShelfFor(const Template& original, const std::shared_ptr<const Template>& owner);
  Transform* Container();
  GameObject* MakeCopy(const Template& original, Vector3 position, Quaternion rotation,
                       Transform* parent);
  void Park(GameObject* object, Copy& copy);
  void DespawnNow(GameObject* object, Copy& copy);
  Copy* Find(const GameObject* object);
  const Copy* Find(const GameObject* object) const;

  std::unordered_map<const Template*, Shelf> shelves_;
  std::unordered_map<uint64_t, Copy> copies_;  // by the root's object id
  std::vector<PendingDespawn> pending_;
  Ref<GameObject> container_;
};

}  // namespace rs
