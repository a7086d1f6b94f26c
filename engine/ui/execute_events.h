#pragma once
// ExecuteEvents: sending one event to the components of an object that implement its
// handler interface. A handler that throws is logged with its component's name and the other
// handlers still run; handlers may destroy objects or re-parent them while an event is sent.
//
//   ExecuteEvents::Execute<IPointerClickHandler>(button, [&](IPointerClickHandler& h) {
//     h.OnPointerClick(eventData);
//   });

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace rs::ExecuteEvents {

// Whether an active and enabled component of `object` implements H.
template <class H>
bool CanHandle(const GameObject* object) {
  if (!object || object->IsDestroyed() || !object->activeInHierarchy()) return false;
  for (const auto& c : object->components())
    if (!c->IsDestroyed() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
  return false;
}

// Calls `call(handler)` for each handling component; true when there was one.
template <class H, class Call>
bool Execute(GameObject* object, const char* eventName, Call&& call) {
  if (!CanHandle<H>(object)) return false;
  std::vector<Ref<Component>> handlers;
  for (const auto& c : object->components())
    if (!c->IsDestroyed() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get()))
      handlers.emplace_back(c.get());
  for (const Ref<Component>& ref : handlers) {
    Component* component = ref.Get();
    if (!component || component->IsDestroyed() || !component->isActiveAndEnabled()) continue;
    auto* handler = dynamic_cast<H*>(component);
    Engine::Invoke(component, eventName, [&] { call(*handler); });
  }
  return true;
}

// The first object from `object` up its parents that handles H.
template <class H>
GameObject* GetEventHandler(GameObject* object) {
  for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
    if (CanHandle<H>(t->gameObject())) return t->gameObject();
  return nullptr;
}

// Sends to the first object up the hierarchy that handles H; returns it.
template <class H, class Call>
GameObject* ExecuteHierarchy(GameObject* object, const char* eventName, Call&& call) {
  GameObject* target = GetEventHandler<H>(object);
  if (target) Execute<H>(target, eventName, call);
  return target;
}

}  // namespace rs::ExecuteEvents
