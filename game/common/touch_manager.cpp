/*
 * Switches pointer input off while at least one owner asks for it. Owners are kept as plain
 * addresses in one list: DisableInput adds an owner, and EnableInput removes it and turns input on
 * again once the list is empty. Without a manager or a live dispatcher both calls do nothing, and
 * the list stays as it was.
 */
#include "game/common/touch_manager.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/scene.h"

namespace roadsquad {

void TouchManager::Awake() {
  // An owner left over from earlier would keep the list from emptying and so hold input off.
  disableObjects_.clear();
  if (!mainEventSystem()) {
    for (rs::Component* component : rs::FindObjectsOfType<rs::Component>()) {
      if (auto* dispatcher = dynamic_cast<InputSwitch*>(component)) {
        SetMainEventSystem(dispatcher);
        break;
      }
    }
  }
}

void TouchManager::VisitFields(rs::FieldVisitor& v) {
  Singleton::VisitFields(v);
  v.Field("isInputDisableByFingers", isInputDisableByFingers);
}

void TouchManager::SetMainEventSystem(InputSwitch* dispatcher) {
  dispatcher_ = dispatcher;
  // A dispatcher need not be an engine object; when it is one, the reference kept here lets
  // mainEventSystem notice its destruction.
  auto* object = dynamic_cast<rs::Object*>(dispatcher);
  dispatcherIsObject_ = object != nullptr;
  dispatcherObject_ = object;
}

InputSwitch* TouchManager::mainEventSystem() const {
  if (!dispatcher_) return nullptr;
  if (dispatcherIsObject_) {
    rs::Object* object = dispatcherObject_.Get();
    if (!object || object->IsDestroyed()) return nullptr;
  }
  return dispatcher_;
}

void TouchManager::DisableInput(const void* owner) {
  TouchManager* manager = InstanceIfExists();
  InputSwitch* dispatcher = manager ? manager->mainEventSystem() : nullptr;
  if (!dispatcher) return;
  // An owner is listed once however often it asks, so a single EnableInput releases it.
  if (std::find(disableObjects_.begin(), disableObjects_.end(), owner) == disableObjects_.end())
    disableObjects_.push_back(owner);
  dispatcher->SetEnabled(false);
}

void TouchManager::EnableInput(const void* owner) {
  TouchManager* manager = InstanceIfExists();
  InputSwitch* dispatcher = manager ? manager->mainEventSystem() : nullptr;
  if (!dispatcher) return;
  auto found = std::find(disableObjects_.begin(), disableObjects_.end(), owner);
  // An owner that holds no block must not switch input on.
  if (found == disableObjects_.end()) return;
  disableObjects_.erase(found);
  if (disableObjects_.empty()) dispatcher->SetEnabled(true);
}

}  // namespace roadsquad
