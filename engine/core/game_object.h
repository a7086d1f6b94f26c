#pragma once
// GameObject: a named thing in a scene with one Transform and a list of components.
// Scenes own their objects; create them with GameObject::Create and free them with Destroy.
// SetActive(false) switches the object and all its children off: their components get
// OnDisable, stop updating and stop their routines.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace rs {

class Scene;

class GameObject : public Object {
 public:
  // A new object in the active scene, or under `parent` (and in its scene).
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  // A new object in a given scene (at its root).
  static GameObject* CreateInScene(Scene& scene, std::string name);
  // The first active object with this name in the loaded scenes (a path "A/B" searches below A).
  static GameObject* Find(std::string_view name);

  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  std::string GetName() const override { return name_; }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) {
    if (layer_ == layer) return;
    layer_ = layer;
    ++layerChanges_;
  }
  // Counts the layer changes of every object: the physics world's queries notice from it,
  // without walking all colliders, that a collider may answer by a new layer.
  static uint64_t LayerChangeCount() { return layerChanges_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->SetCallbackMask(CallbackMaskOf<T>());
    T* raw = component.get();
    AddComponent(std::move(component));
    return raw;
  }
  // Adds a component made elsewhere (the data loader's factories). A Transform subclass
  // replaces the object's transform, keeping its place in the hierarchy.
  Component* AddComponent(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get()); t && !c->IsDestroyed()) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_->children())
      if (T* found = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (Transform* child : transform_->children())
      child->gameObject()->GetComponentsInChildren(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
      if (T* found = t->gameObject()->GetComponent<T>()) return found;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Engine;
  friend class Scene;
  friend class Transform;
  friend class CreationBatch;
  explicit GameObject(std::string name);

  void Awaken(Component* component);
  void RefreshActiveInHierarchy();
  void CollectActivationChanges(std::vector<GameObject*>& changed);
  void SetSceneRecursive(Scene* scene);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  static inline uint64_t layerChanges_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool awakeSuspended_ = false;  // created inside a creation batch that hasn't finished
  Scene* scene_ = nullptr;
  size_t sceneSlot_ = 0;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

// Objects created while a batch is open wake up (Awake, OnEnable) together, in creation
// order, when the outermost batch closes: the template instantiator builds a whole tree and
// links it before any of its components runs.
class CreationBatch {
 public:
  CreationBatch();
  ~CreationBatch();
  CreationBatch(const CreationBatch&) = delete;
  CreationBatch& operator=(const CreationBatch&) = delete;
};

}  // namespace rs
