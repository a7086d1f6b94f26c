/*
 * Forwards the static Pool calls to the one PoolSystem. The overloads that take an AssetRef first
 * resolve it to a shared pointer, and log an error and stop if there is none. They pass that
 * pointer on as the owner, which lets the system notice later that the template was freed; a plain
 * Template comes with a null owner and adds no such check.
 */
#include "engine/pool/pool.h"

namespace rs {

GameObject* Pool::Spawn(const Template& original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
  return PoolSystem::Get().Spawn(original, nullptr, position, rotation, parent);
}

GameObject* Pool::Spawn(const AssetRef<Template>& original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
  std::shared_ptr<const Template> asset = original.Shared();
  if (!asset) {
    Log::Error("pool: template '", original.path(), "' is not set or missing; nothing spawned");
    return nullptr;
  }
  // The local shared pointer keeps the template alive while the copy is made.
  return PoolSystem::Get().Spawn(*asset, asset, position, rotation, parent);
}

void Pool::Despawn(GameObject* object, float delay, bool ignoreTimeScale) {
  PoolSystem::Get().Despawn(object, delay, ignoreTimeScale);
}

bool Pool::IsSpawned(const GameObject* object) {
  return PoolSystem::Get().IsSpawned(object);
}

void Pool::Prewarm(const Template& original, int count) {
  PoolSystem::Get().Prewarm(original, nullptr, count);
}

void Pool::Prewarm(const AssetRef<Template>& original, int count) {
  std::shared_ptr<const Template> asset = original.Shared();
  if (!asset) {
    Log::Error("pool: template '", original.path(), "' is not set or missing; nothing prewarmed");
    return;
  }
  PoolSystem::Get().Prewarm(*asset, asset, count);
}

int Pool::IdleCount(const Template& original) {
  return PoolSystem::Get().IdleCount(original);
}
int Pool::SpawnedCount(const Template& original) {
  return PoolSystem::Get().SpawnedCount(original);
}
void Pool::Clear() {
  PoolSystem::Get().Clear();
}

}  // namespace rs
