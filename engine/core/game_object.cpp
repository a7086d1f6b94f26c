/*
 * Creates game objects, keeps their active flags in step with the hierarchy and times their
 * components' Awake, enable and disable callbacks. A component added to an active object wakes at
 * once, unless the object was created in an open batch; then the destructor of the outermost
 * CreationBatch wakes it. A change of active state first updates the flags of the whole subtree
 * and then runs callbacks, because callbacks may change the tree again.
 */
#include "engine/core/game_object.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace rs {
namespace {
int openBatches = 0;
// Ids rather than pointers, so an object freed before the batch closes is simply not found.
std::vector<ObjectId> batchObjects;
}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)) {
  auto transform = std::make_unique<Transform>();
  transform->gameObject_ = this;
  transform_ = transform.get();
  // The transform goes in first, at index 0, where AddComponent expects it when replacing it.
  components_.push_back(std::move(transform));
  detail::ListComponent(transform_);
  transform_->awoken_ = true;
  transform_->enableDelivered_ = true;
  transform_->started_ = true;
}

GameObject::~GameObject() {
  // Free components in reverse order of adding, the transform last.
  while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::CreateInScene(Scene& scene, std::string name) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* object = owned.get();
  scene.Adopt(std::move(owned));
  scene.AddRoot(object);
  // Suspended before the caller can add components, so none of them wakes early.
  if (openBatches > 0) {
    object->awakeSuspended_ = true;
    batchObjects.push_back(object->id());
  }
  return object;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  Scene* scene = parent ? parent->gameObject()->scene() : SceneManager::GetActiveScene();
  if (!scene) scene = SceneManager::CreateScene("Untitled");
  GameObject* object = CreateInScene(*scene, std::move(name));
  if (parent) object->transform_->SetParent(parent, false);
  return object;
}

GameObject* GameObject::Find(std::string_view name) {
  size_t slash = name.find('/');
  std::string_view head = name.substr(0, slash);
  GameObject* found = nullptr;
  detail::ForEachObject([&](GameObject* object) {
    // A path whose head matches but whose child is missing leaves found null, so a later object
    // with the same name is still tried. "A/B/C" splits into "A" and "B/C".
    if (found || !object->activeInHierarchy() || object->IsDestroyed() || object->name() != head) return;
    if (slash == std::string_view::npos) {
      found = object;
    } else if (Transform* t = object->transform()->Find(name.substr(slash + 1)); t && t->gameObject()->activeInHierarchy()) {
      found = t->gameObject();
    }
  });
  return found;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  if (!component) return nullptr;
  Component* raw = component.get();
  raw->gameObject_ = this;
  detail::ListComponent(raw);
  if (auto* newTransform = dynamic_cast<Transform*>(raw)) {
    // A RectTransform (or other Transform kind) takes the place of the plain transform.
    Transform* old = transform_;
    // The hierarchy must move first: the next assignment frees the old transform, and pointers to
    // it dangle from then on.
    old->MoveHierarchyTo(*newTransform);
    components_[0] = std::move(component);
    transform_ = newTransform;
    newTransform->awoken_ = true;
    newTransform->enableDelivered_ = true;
    newTransform->started_ = true;
    newTransform->MarkDirty();
    return raw;
  }
  components_.push_back(std::move(component));
  if (raw->callbackMask() != 0) Engine::RegisterBehaviour(raw);
  // When skipped here, Awake comes later, from RefreshActiveInHierarchy or the closing batch.
  if (!awakeSuspended_ && activeInHierarchy_) raw->DeliverAwake();
  return raw;
}

void GameObject::Awaken(Component* component) { component->DeliverAwake(); }

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
}

void GameObject::CollectActivationChanges(std::vector<GameObject*>& changed) {
  bool parentActive = !transform_->parent() || transform_->parent()->gameObject()->activeInHierarchy_;
  bool now = activeSelf_ && parentActive;
  if (now == activeInHierarchy_) return;  // children follow this object; nothing changes below
  // Set before descending, since each child reads its parent's flag. A child with activeSelf_
  // false stays inactive when its parent is switched on, and the walk stops there.
  activeInHierarchy_ = now;
  changed.push_back(this);
  for (Transform* child : transform_->children()) child->gameObject()->CollectActivationChanges(changed);
}

void GameObject::RefreshActiveInHierarchy() {
  std::vector<GameObject*> changed;
  CollectActivationChanges(changed);
  // Callbacks may destroy objects further down the list, so each is looked up again on its turn.
  std::vector<Ref<GameObject>> refs(changed.begin(), changed.end());
  for (const auto& ref : refs) {
    GameObject* object = ref.Get();
    if (!object || object->IsDestroyed() || object->awakeSuspended_) continue;
    // Callbacks may toggle things again; each step re-checks the current state.
    for (size_t i = 0; i < object->components_.size(); ++i) {
      // Indexing survives a callback that adds components and so reallocates the vector.
      Component* c = object->components_[i].get();
      if (object->activeInHierarchy_) {
        if (!c->awoken_)
          c->DeliverAwake();
        else if (c->enabled_)
          c->DeliverEnable();
      } else {
        c->DeliverDisable();
      }
    }
  }
}

void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (Transform* child : transform_->children()) child->gameObject()->SetSceneRecursive(scene);
}

CreationBatch::CreationBatch() { ++openBatches; }

CreationBatch::~CreationBatch() {
  if (--openBatches > 0) return;
  std::vector<ObjectId> created;
  // Emptied before any Awake runs, so a batch opened by a callback starts its own list.
  created.swap(batchObjects);
  // All flags clear before the first Awake, so a callback that activates or extends a later object
  // finds it no longer suspended.
  for (ObjectId id : created)
    if (auto* object = dynamic_cast<GameObject*>(ObjectRegistry::Find(id))) object->awakeSuspended_ = false;
  for (ObjectId id : created) {
    auto* object = dynamic_cast<GameObject*>(ObjectRegistry::Find(id));
    // Inactive objects keep awoken_ false and wake on their first activation.
    if (!object || object->IsDestroyed() || !object->activeInHierarchy()) continue;
    for (size_t i = 0; i < object->components().size(); ++i) object->Awaken(object->components()[i].get());
  }
}

}  // namespace rs
