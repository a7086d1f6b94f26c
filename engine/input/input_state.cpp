/*
 * Turns queued input events into the per-frame state of pointers, keys, buttons and wheel. Queue
 * only stores an event; BeginFrame first wipes what belonged to the last frame, then sends the
 * batch in arrival order through Apply to the pointer and key handlers. The left mouse button
 * lives as pointer 0, and the handlers keep buttons[0] in step with it. UpdateMirror runs after
 * each change that can start or end the second finger, so pointer 99 follows from pointer 0 and
 * the held keys.
 */
#include "engine/input/input_state.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/input/input_system.h"

namespace rs::detail {

InputState& InputState::Get() {
  static InputState state;
  // The system that advances frames joins the loop on first use of input (systems stay for
  // the life of the process).
  static bool joined = (Engine::RequireSystem<InputSystem>(), true);
  (void)joined;
  return state;
}

void InputState::Queue(const InputEvent& event) {
  queue_.push_back(event);
}

// Screen size, last mouse position, second-finger key and observer survive a clear.
void InputState::Clear() {
  pointers.clear();
  downs.clear();
  ups.clear();
  keysHeld.clear();
  keysDown.clear();
  keysUp.clear();
  std::fill(std::begin(buttons), std::end(buttons), false);
  std::fill(std::begin(buttonsDown), std::end(buttonsDown), false);
  std::fill(std::begin(buttonsUp), std::end(buttonsUp), false);
  wheel = Vector2(0.0f);
  queue_.clear();
}

void InputState::BeginFrame() {
  // Last frame's ended pointers leave; the rest start the frame standing still.
  pointers.erase(std::remove_if(pointers.begin(), pointers.end(),
                                [](const Pointer& p) { return !p.isDown(); }),
                 pointers.end());
  for (Pointer& p : pointers) {
    p.phase = PointerPhase::Stationary;
    p.delta = Vector2(0.0f);
  }
  downs.clear();
  ups.clear();
  keysDown.clear();
  keysUp.clear();
  std::fill(std::begin(buttonsDown), std::end(buttonsDown), false);
  std::fill(std::begin(buttonsUp), std::end(buttonsUp), false);
  wheel = Vector2(0.0f);
  std::vector<InputEvent> events;
  // Swapping empties the queue before anything runs, so an event queued by the observer waits for
  // the next frame instead of changing the batch being walked.
  events.swap(queue_);
  if (observer_) observer_(events);
  for (const InputEvent& e : events) Apply(e);
}

void InputState::Apply(const InputEvent& e) {
  using Kind = InputEvent::Kind;
  switch (e.kind) {
    case Kind::PointerDown:
      PointerDown(e.id, e.value);
      break;
    case Kind::PointerMove:
      PointerMove(e.id, e.value);
      break;
    case Kind::PointerUp:
      PointerEnd(e.id, e.value, false);
      break;
    case Kind::PointerCancel:
      PointerEnd(e.id, Vector2(0.0f), true);
      break;
    case Kind::Key:
      KeyChange(e.id, e.down);
      break;
    case Kind::MouseMove:
      mouse = e.value;
      // Hovering only updates the mouse position; with the button held the same event also drags
      // pointer 0 and its mirror.
      if (FindDown(Pointer::kMouseId)) PointerMove(Pointer::kMouseId, e.value);
      break;
    case Kind::MouseButton:
      mouse = e.value;
      if (e.id == 0) {
        // The left button is pointer 0, on exactly the path an injected pointer 0 takes.
        if (e.down)
          PointerDown(Pointer::kMouseId, e.value);
        else
          PointerEnd(Pointer::kMouseId, e.value, false);
      } else if (e.id > 0 && e.id < 3) {
        // Down and Up are set only on a real change, so a repeated press of a held button does not
        // report Down twice. Other button numbers are ignored, which keeps the index inside the
        // array.
        bool& held = buttons[e.id];
        if (e.down && !held) buttonsDown[e.id] = true;
        if (!e.down && held) buttonsUp[e.id] = true;
        held = e.down;
      }
      break;
    case Kind::Wheel:
      wheel += e.value;
      break;
    case Kind::FocusLost: {
      // KeyChange erases from keysHeld, so the loop walks a copy. Keys go first: if the
      // second-finger key was held, the mirror ends here as Ended, before pointer 0 is cancelled.
      std::vector<int32_t> held(keysHeld.begin(), keysHeld.end());
      for (int32_t key : held) KeyChange(key, false);
      if (FindDown(Pointer::kMouseId)) PointerEnd(Pointer::kMouseId, mouse, true);
      for (int b = 1; b < 3; ++b)
        if (buttons[b]) {
          buttons[b] = false;
          buttonsUp[b] = true;
        }
      break;
    }
  }
}

Pointer* InputState::FindDown(int id) {
  for (Pointer& p : pointers)
    if (p.id == id && p.isDown()) return &p;
  return nullptr;
}

void InputState::PointerDown(int id, Vector2 position) {
  if (FindDown(id)) {  // a repeated down: treat as a move
    PointerMove(id, position);
    return;
  }
  // A pointer that ended earlier this frame gives way to the new press of the same id.
  pointers.erase(std::remove_if(pointers.begin(), pointers.end(),
                                [id](const Pointer& p) { return p.id == id; }),
                 pointers.end());
  Pointer p;
  p.id = id;
  p.position = position;
  p.pressPosition = position;
  p.phase = PointerPhase::Began;
  p.pressTime = Time::unscaledTime();
  pointers.push_back(p);
  // An id that ended and went down again in one frame is in both ups and downs, though only the
  // new press is listed.
  downs.push_back(id);
  if (id == Pointer::kMouseId) {
    mouse = position;
    if (!buttons[0]) buttonsDown[0] = true;
    buttons[0] = true;
  }
  UpdateMirror();
}

void InputState::PointerMove(int id, Vector2 position) {
  Pointer* p = FindDown(id);
  if (!p) return;
  // Deltas add up over a frame's events: x going 100, 110, 105 gives 5. A pointer that began this
  // frame keeps the phase Began while its delta grows.
  p->delta += position - p->position;
  p->position = position;
  if (p->phase == PointerPhase::Stationary && p->delta != Vector2(0.0f))
    p->phase = PointerPhase::Moved;
  if (id == Pointer::kMouseId) {
    mouse = position;
    if (Pointer* mirror = FindDown(Pointer::kMirrorId)) {
      Vector2 to = Mirrored(position);
      mirror->delta += to - mirror->position;
      mirror->position = to;
      if (mirror->phase == PointerPhase::Stationary && mirror->delta != Vector2(0.0f))
        mirror->phase = PointerPhase::Moved;
    }
  }
}

void InputState::PointerEnd(int id, Vector2 position, bool canceled) {
  Pointer* p = FindDown(id);
  if (!p) return;
  // A cancel carries no usable position, so the pointer and the mouse stay where they were last
  // seen.
  if (!canceled) {
    p->delta += position - p->position;
    p->position = position;
  }
  p->phase = canceled ? PointerPhase::Canceled : PointerPhase::Ended;
  ups.push_back(id);
  if (id == Pointer::kMouseId) {
    if (!canceled) mouse = position;
    if (buttons[0]) buttonsUp[0] = true;
    buttons[0] = false;
  }
  UpdateMirror();
}

void InputState::KeyChange(int32_t key, bool down) {
  if (down) {
    // insert reports whether the key was new, so auto-repeat gives no second Down; a release of a
    // key that is not held is ignored as well.
    if (keysHeld.insert(key).second) keysDown.insert(key);
  } else if (keysHeld.erase(key)) {
    keysUp.insert(key);
  }
  if (key == static_cast<int32_t>(secondFingerKey)) UpdateMirror();
}

void InputState::UpdateMirror() {
  Pointer* mouse0 = FindDown(Pointer::kMouseId);
  bool wanted = secondFingerKey != KeyCode::None && mouse0 &&
                keysHeld.count(static_cast<int32_t>(secondFingerKey)) > 0;
  Pointer* mirror = FindDown(Pointer::kMirrorId);
  if (wanted && !mirror) {
    // The position is taken before the erase and push_back below, which can move the vector's
    // elements and leave mouse0 dangling. On a 540 x 960 screen a mouse at (100, 200) puts the
    // mirror at (440, 760).
    Vector2 at = Mirrored(mouse0->position);
    pointers.erase(std::remove_if(pointers.begin(), pointers.end(),
                                  [](const Pointer& p) { return p.id == Pointer::kMirrorId; }),
                   pointers.end());
    Pointer p;
    p.id = Pointer::kMirrorId;
    p.position = at;
    p.pressPosition = at;
    p.phase = PointerPhase::Began;
    p.pressTime = Time::unscaledTime();
    pointers.push_back(p);
    downs.push_back(Pointer::kMirrorId);
  } else if (!wanted && mirror) {
    mirror->phase = PointerPhase::Ended;
    ups.push_back(Pointer::kMirrorId);
  }
}

}  // namespace rs::detail
