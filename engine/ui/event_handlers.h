#pragma once
// The interfaces a component implements to hear pointer and keyboard events. The event
// system sends each event to the components of one object (pointer down goes up the hierarchy
// from the touched graphic to the first object that handles it; enter and exit go to every
// object entered or left). Only active and enabled components receive events.
//
//   class Joystick : public rs::Component, public rs::IPointerDownHandler, public rs::IDragHandler,
//                    public rs::IPointerUpHandler { ... };

#include <string>

#include "engine/ui/pointer_event_data.h"

namespace rs {

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
// Down and up on the same object without a drag in between.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
// Sent at the press to the object that would drag, before any movement.
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
// The object under a pointer released at the end of a drag.
class IDropHandler {
 public:
  virtual ~IDropHandler() = default;
  virtual void OnDrop(PointerEventData& eventData) = 0;
};
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
};
class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};

enum class UiKey { Backspace, Delete, Enter, Escape, Left, Right, Home, End, Tab };

// Keyboard input for the selected object (text fields).
class IKeyboardHandler {
 public:
  virtual ~IKeyboardHandler() = default;
  virtual void OnTextInput(const std::string& utf8) = 0;
  virtual void OnKey(UiKey key) = 0;
};

}  // namespace rs
