#pragma once
// Component: the base of all behaviour attached to a GameObject.
//
// Lifecycle, per component: Awake (once, when its object is first active), OnEnable (each time
// it becomes active and enabled), Start (once, before its first FixedUpdate or Update), then
// every physics step FixedUpdate, every frame Update and LateUpdate; OnDisable when it stops
// being active and enabled; OnDestroy when it is freed (only if it was ever awake).
// A component added during an update is started and first updated on the next frame.
// Components that override none of FixedUpdate / Update / LateUpdate cost nothing per frame.
//
// Every component class starts with RS_COMPONENT(ClassName) so the engine knows its name:
//   class Gate : public rs::Component {
//     RS_COMPONENT(Gate)
//    public:
//     void Update() override;
//   };

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/object.h"

namespace rs {

class GameObject;
class Transform;
class Collider;
struct Collision;
class FieldVisitor;
class Routine;
struct RoutineHandle;

#define RS_COMPONENT(Type)                                            \
 public:                                                              \
  static constexpr const char* kTypeName = #Type;                     \
  const char* GetTypeName() const override { return kTypeName; }      \
                                                                      \
 private:

class Component;

namespace detail {
// A dense number for each concrete component class, handed out the first time one is asked
// about. Lookups answer "is this component a T" from a table indexed by it, so a dynamic_cast
// runs once per (T, class) pair instead of once per component per lookup.
int ComponentTypeIndex(const std::type_info& type);
// The live components attached to objects, one list per concrete class (by class index), in
// no particular order: scene searches for a type read these instead of walking every object.
const std::vector<std::vector<Component*>>& ComponentsByClass();
void ListComponent(Component* component);
void UnlistComponent(Component* component);
template <class T>
struct ComponentKinship {
  // Per concrete class index: 0 not yet known, 1 is a T, 2 is not.
  static inline std::vector<uint8_t> known;
};
}  // namespace detail

enum ComponentCallback : uint32_t {
  kCallbackFixedUpdate = 1u << 0,
  kCallbackUpdate = 1u << 1,
  kCallbackLateUpdate = 1u << 2,
};

class Component : public Object {
 public:
  static constexpr const char* kTypeName = "Component";
  virtual const char* GetTypeName() const { return kTypeName; }

  Component();
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  // The dense number of this component's concrete class (see detail::ComponentTypeIndex).
  int typeIndex() const {
    if (typeIndex_ < 0) typeIndex_ = detail::ComponentTypeIndex(typeid(*this));
    return typeIndex_;
  }
  std::string GetName() const override;

  // The designer's enabled flag.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // True while the component is enabled on an active object and OnEnable has run.
  bool isActiveAndEnabled() const { return enableDelivered_; }
  // True once Start has run.
  bool hasStarted() const { return started_; }

  // Components of the same object, of its children or of its parents. Defined here (not with
  // GameObject) so that every file using a component can call them.
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Runs a routine owned by this component; it stops when the component is disabled or
  // destroyed. The routine runs at once up to its first wait.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Designer-set fields, visited for loading, cloning and dumps. Overrides call the base first.
  virtual void VisitFields(FieldVisitor& visitor) {}

  // Lifecycle callbacks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationQuit() {}

  // Physics callbacks, delivered after each physics step to the components of both objects.
  virtual void OnTriggerEnter(Collider* other) {}
  virtual void OnTriggerExit(Collider* other) {}
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnCollisionExit(const Collision& collision) {}

  uint32_t callbackMask() const { return callbackMask_; }
  void SetCallbackMask(uint32_t mask) { callbackMask_ = mask; }

 private:
  using Match = bool (*)(const Component*);
  // The first component that `match` accepts; the template callers cast it to their type.
  Component* FindOnObject(Match match) const;
  Component* FindInChildren(Match match, bool includeInactive) const;
  Component* FindInParents(Match match) const;

 protected:
  // For engine base classes (singletons): run before OnEnable / after OnDestroy without relying
  // on derived classes calling their base.
  virtual void OnEnableHook() {}
  virtual void OnDestroyHook() {}
  // For engine classes that cache what their neighbours are: the enabled flag changed (even on
  // an inactive object, where no OnEnable or OnDisable follows) or Destroy marked the component,
  // after which lookups such as GetComponent no longer find it.
  virtual void OnEnabledFlagOrDestroyMark() {}

 private:
  friend class GameObject;
  friend class Engine;
  friend void detail::ListComponent(Component* component);
  friend void detail::UnlistComponent(Component* component);
  void DeliverAwake();
  void DeliverEnable();
  void DeliverDisable();
  uint64_t RoutineOwnerKey() const;

  GameObject* gameObject_ = nullptr;
  mutable int typeIndex_ = -1;
  int classSlot_ = -1;  // place in the list of live components of its class, -1 when unlisted
  uint32_t callbackMask_ = 0;
  int behaviourSlot_ = -1;  // index in the engine's per-frame list, -1 when not listed
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enableDelivered_ = false;
};

// The component as a T, or null when it is not one: the answer per concrete class is looked up
// in a table after the first time (interfaces that are no Component still need one cast on a
// match, to find their place in the object).
template <class T>
T* ComponentAs(const Component* c) {
  if (!c) return nullptr;
  if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
    return const_cast<Component*>(c);
  } else {
    std::vector<uint8_t>& known = detail::ComponentKinship<std::remove_cv_t<T>>::known;
    const size_t index = static_cast<size_t>(c->typeIndex());
    if (index >= known.size()) known.resize(index + 1, 0);
    if (known[index] == 0) known[index] = dynamic_cast<const T*>(c) ? 1 : 2;
    if (known[index] == 2) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>)
      return static_cast<T*>(const_cast<Component*>(c));
    else
      return dynamic_cast<T*>(const_cast<Component*>(c));
  }
}

template <class T>
T* Component::GetComponent() const {
  return ComponentAs<T>(FindOnObject([](const Component* c) { return ComponentAs<T>(c) != nullptr; }));
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return ComponentAs<T>(
      FindInChildren([](const Component* c) { return ComponentAs<T>(c) != nullptr; }, includeInactive));
}
template <class T>
T* Component::GetComponentInParent() const {
  return ComponentAs<T>(FindInParents([](const Component* c) { return ComponentAs<T>(c) != nullptr; }));
}

// Which per-frame callbacks a component type overrides, found at compile time.
template <class T>
constexpr uint32_t CallbackMaskOf() {
  uint32_t mask = 0;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) mask |= kCallbackFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= kCallbackUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= kCallbackLateUpdate;
  return mask;
}

}  // namespace rs
