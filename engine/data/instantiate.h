#pragma once
// Instantiate: deep copies of templates and of live object trees.
//
// The copy is built inside a CreationBatch: every object and component is created and every
// field set (links included) before any Awake / OnEnable runs; then they run in creation order
// (parents before children, components in their order). Links that point inside the copied
// tree point at the copies; links to anything outside stay as they were. The copy's root is
// named "<name>(Clone)". With a position and rotation they are the root's world pose, else the
// root keeps its local values under `parent` (null: a root of the active scene).
//
//   rs::GameObject* soldier = rs::Instantiate(*soldierTemplate, spawnPoint, rs::math::kIdentity);
//   Gate* gate = rs::InstantiateAs<Gate>(*gateTemplate, position, rotation, level->transform());

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/data/asset_ref.h"
#include "engine/data/template.h"

namespace rs {

// Suffix the engine gives to instantiated roots.
inline constexpr const char* CLONE_SUFFIX = "(Clone)";

GameObject* Instantiate(const Template& original, Transform* parent = nullptr);
GameObject* Instantiate(const Template& original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
// From a template field: null and a log line when the asset is not set or missing.
GameObject* Instantiate(const AssetRef<Template>& original, Transform* parent = nullptr);
GameObject* Instantiate(const AssetRef<Template>& original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);

// The root's component T of a new copy; when the root has none, the copy is destroyed and the
// result is null (with a log line).
template <class T>
T* InstantiateAs(const Template& original, Vector3 position, Quaternion rotation,
                 Transform* parent = nullptr) {
  GameObject* copy = Instantiate(original, position, rotation, parent);
  if (!copy) return nullptr;
  if (T* component = copy->GetComponent<T>()) return component;
  Log::Error("template '", original.resourcePath(), "': root has no ", T::kTypeName,
             "; copy destroyed");
  DestroyImmediate(copy);
  return nullptr;
}
template <class T>
T* InstantiateAs(const Template& original, Transform* parent = nullptr) {
  GameObject* copy = Instantiate(original, parent);
  if (!copy) return nullptr;
  if (T* component = copy->GetComponent<T>()) return component;
  Log::Error("template '", original.resourcePath(), "': root has no ", T::kTypeName,
             "; copy destroyed");
  DestroyImmediate(copy);
  return nullptr;
}

// Builds a scene-shaped (or template) tree's roots into `scene`, names unchanged (the scene-file
// loader). Returns the roots made.
std::vector<GameObject*> InstantiateInScene(const Template& tree, Scene& scene);

}  // namespace rs
