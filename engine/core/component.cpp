/*
 * Moves components through awake, enable and disable, with flags that stop a callback from being
 * delivered twice in a row, and searches an object, its children and its parents for components.
 * SetEnabled and DeliverAwake both lead into DeliverEnable, which queues Start if it has not run
 * yet. Listed components sit in one list per concrete class, where classSlot_ must match the
 * component's place. Routines are tied to their component by RoutineOwnerKey and are stopped on
 * disable and destruction.
 */
#include "engine/core/component.h"

#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"

namespace rs {

int detail::ComponentTypeIndex(const std::type_info& type) {
  // Never freed: components may still ask during exit.
  static auto* indices = new std::unordered_map<std::type_index, int>();
  // The size is read before the insert, so the first class gets 0 and the next 1; a class already
  // known keeps its number.
  auto [entry, added] = indices->try_emplace(std::type_index(type), static_cast<int>(indices->size()));
  return entry->second;
}

Component::Component() = default;

namespace {
std::vector<std::vector<Component*>>& ClassLists() {
  // Never freed: components freed during exit still leave their list safely.
  static auto* lists = new std::vector<std::vector<Component*>>();
  return *lists;
}
}  // namespace

const std::vector<std::vector<Component*>>& detail::ComponentsByClass() {
  return ClassLists();
}

// Call only on a fully constructed object: typeIndex() caches typeid, which during a base
// constructor would still name the base class. A second call does nothing.
void detail::ListComponent(Component* component) {
  if (!component || component->classSlot_ >= 0) return;
  auto& lists = ClassLists();
  const size_t index = static_cast<size_t>(component->typeIndex());
  if (index >= lists.size()) lists.resize(index + 1);
  component->classSlot_ = static_cast<int>(lists[index].size());
  lists[index].push_back(component);
}

void detail::UnlistComponent(Component* component) {
  if (!component || component->classSlot_ < 0) return;
  // Reads the cached typeIndex_, since inside ~Component typeid no longer gives the derived class.
  std::vector<Component*>& list = ClassLists()[static_cast<size_t>(component->typeIndex_)];
  Component* last = list.back();
  // The last entry fills the gap: removing A from [A, B, C] leaves [C, B]. A component that is
  // itself last is written over itself, so its slot may be cleared only after these steps.
  list[static_cast<size_t>(component->classSlot_)] = last;
  last->classSlot_ = component->classSlot_;
  list.pop_back();
  component->classSlot_ = -1;
}

Component::~Component() {
  detail::UnlistComponent(this);
  RoutineScheduler::StopAll(RoutineOwnerKey());
  Engine::UnregisterBehaviour(this);
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

std::string Component::GetName() const { return gameObject_ ? gameObject_->name() : std::string(); }

uint64_t Component::RoutineOwnerKey() const {
  return (static_cast<uint64_t>(id().index) << 32) | id().generation;
}

Component* Component::FindOnObject(Match match) const {
  if (!gameObject_) return nullptr;
  for (const auto& c : gameObject_->components())
    if (!c->IsDestroyed() && match(c.get())) return c.get();
  return nullptr;
}

Component* Component::FindInChildren(Match match, bool includeInactive) const {
  if (!gameObject_) return nullptr;
  std::vector<const GameObject*> pending{gameObject_};
  // Depth first in sibling order, the object itself first, like GameObject's own search.
  while (!pending.empty()) {
    const GameObject* object = pending.back();
    pending.pop_back();
    if (!includeInactive && !object->activeInHierarchy()) continue;
    for (const auto& c : object->components())
      if (!c->IsDestroyed() && match(c.get())) return c.get();
    const auto& children = object->transform()->children();
    // Pushed in reverse so the first child is popped first and its whole subtree is searched
    // before the next sibling.
    for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back((*it)->gameObject());
  }
  return nullptr;
}

Component* Component::FindInParents(Match match) const {
  for (Transform* t = transform(); t; t = t->parent())
    for (const auto& c : t->gameObject()->components())
      if (!c->IsDestroyed() && match(c.get())) return c.get();
  return nullptr;
}

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  OnEnabledFlagOrDestroyMark();
  if (!gameObject_ || !awoken_ || IsDestroyed()) return;
  if (value && gameObject_->activeInHierarchy())
    DeliverEnable();
  else if (!value)
    DeliverDisable();
}

void Component::DeliverAwake() {
  if (awoken_) return;
  // Set before the call, so SetEnabled inside Awake can already deliver; DeliverEnable's own flag
  // then prevents a second OnEnable below.
  awoken_ = true;
  Engine::Invoke(this, "Awake", [this] { Awake(); });
  if (enabled_ && gameObject_->activeInHierarchy() && !IsDestroyed()) DeliverEnable();
}

void Component::DeliverEnable() {
  if (enableDelivered_ || IsDestroyed()) return;
  // Set first so that OnEnable can already start routines, which StartRoutine refuses while this
  // is false.
  enableDelivered_ = true;
  Engine::Invoke(this, "OnEnable", [this] {
    OnEnableHook();
    OnEnable();
  });
  if (!started_ && !startQueued_) Engine::QueueStart(this);
}

void Component::DeliverDisable() {
  if (!enableDelivered_) return;
  // Cleared first, so a routine started from OnDisable is refused instead of outliving the
  // disable.
  enableDelivered_ = false;
  RoutineScheduler::StopAll(RoutineOwnerKey());
  Engine::Invoke(this, "OnDisable", [this] { OnDisable(); });
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!isActiveAndEnabled()) {
    Log::Warning("routine not started: ", GetTypeName(), " on '", GetName(), "' is inactive");
    return {};
  }
  return RoutineScheduler::Start(RoutineOwnerKey(), std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { RoutineScheduler::Stop(handle); }
void Component::StopAllRoutines() { RoutineScheduler::StopAll(RoutineOwnerKey()); }

}  // namespace rs
