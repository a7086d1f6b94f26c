#pragma once
// TouchManager: the input blocker. Windows, coin flights and cut scenes block the player's
// touches while they run; each blocks as its own owner, so input comes back only when the
// last owner has released it.
//
//   TouchManager::DisableInput(this);   // window opens
//   TouchManager::EnableInput(this);    // window closes; input returns if nobody else blocks

#include <vector>

#include "engine/core/event.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"
#include "game/common/input_switch.h"

namespace roadsquad {

class TouchManager : public rs::Singleton<TouchManager> {
  RS_COMPONENT(TouchManager)

 public:
  static inline rs::Event<> OnDebug;

  // Adds the owner (once) and switches the dispatcher off, even when the owner was already
  // listed. Does nothing without a touch manager or a dispatcher.
  static void DisableInput(const void* owner);
  // Removes the owner and switches the dispatcher on when no owner is left. Does nothing
  // without a touch manager or dispatcher, or for an owner that never blocked.
  static void EnableInput(const void* owner);

  // The dispatcher to switch; when none is set, the first component of the scene that is an
  // InputSwitch is taken on creation. A dispatcher that is a scene object is forgotten when
  // it is destroyed.
  void SetMainEventSystem(InputSwitch* dispatcher);
  InputSwitch* mainEventSystem() const;

  // The owners blocking input now.
  static const std::vector<const void*>& disableObjects() { return disableObjects_; }
  const std::vector<const void*>& localDisableObject() const { return disableObjects_; }

  bool isInputDisableByFingers = false;  // kept for the designers' data; not read

  void Awake() override;
  void VisitFields(rs::FieldVisitor& v) override;

 private:
  static inline std::vector<const void*> disableObjects_;
  InputSwitch* dispatcher_ = nullptr;
  // Set when the dispatcher is an engine object, so a destroyed one reads as missing.
  rs::Ref<rs::Object> dispatcherObject_;
  bool dispatcherIsObject_ = false;
};

}  // namespace roadsquad
