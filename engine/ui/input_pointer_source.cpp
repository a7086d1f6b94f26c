#include "engine/ui/input_pointer_source.h"

#include "engine/input/input.h"
#include "engine/ui/ui_keyboard.h"

namespace rs {
namespace {
struct MouseSeen {
  bool seen = false;
  Vector2 first{0.0f};
  bool haveFirst = false;
};
MouseSeen& Mouse() {
  static MouseSeen mouse;
  return mouse;
}
}  // namespace

void InputPointerSource::Read(std::vector<PointerSample>& out) {
  out.clear();
  bool mouseListed = false;
  for (int i = 0; i < Input::pointerCount(); ++i) {
    const Pointer& p = Input::GetPointer(i);
    PointerSample s;
    s.pointerId = p.id;
    s.position = p.position;
    s.pressed = p.isDown();
    // A press and release between two frames shows as one Ended pointer that also went down.
    s.pressedThisFrame = p.phase == PointerPhase::Began || Input::GetPointerDown(p.id);
    s.releasedThisFrame = p.phase == PointerPhase::Ended || p.phase == PointerPhase::Canceled;
    s.hovers = p.id == Pointer::kMouseId;
    mouseListed = mouseListed || s.hovers;
    out.push_back(s);
  }
  // The mouse hovers between presses once it has moved: a headless run or a touch screen
  // never gets a phantom pointer in the corner.
  MouseSeen& mouse = Mouse();
  Vector2 position = Input::mousePosition();
  if (!mouse.haveFirst) {
    mouse.first = position;
    mouse.haveFirst = true;
  }
  if (mouseListed || position != mouse.first) mouse.seen = true;
  if (!mouseListed && mouse.seen) {
    PointerSample hover;
    hover.pointerId = Pointer::kMouseId;
    hover.position = position;
    hover.hovers = true;
    out.push_back(hover);
  }
}

void InputPointerSource::ForwardKeys() {
  struct Mapping {
    KeyCode key;
    UiKey ui;
  };
  static const Mapping KEYS[] = {
      {KeyCode::Backspace, UiKey::Backspace},
      {KeyCode::Delete, UiKey::Delete},
      {KeyCode::Return, UiKey::Enter},
      {KeyCode::Escape, UiKey::Escape},
      {KeyCode::Left, UiKey::Left},
      {KeyCode::Right, UiKey::Right},
      {KeyCode::Tab, UiKey::Tab},
  };
  if (!UiKeyboard::textInputRequested()) return;
  for (const Mapping& m : KEYS)
    if (Input::GetKeyDown(m.key)) UiKeyboard::PushKey(m.ui);
}

void InputPointerSource::Reset() {
  Mouse() = MouseSeen{};
}

}  // namespace rs
