/*
 * Turns SDL events and Inject calls into entries on one InputState queue, and answers the game's
 * queries from that same store. Coordinates are converted when an event arrives, but pointers,
 * keys and buttons change later, when BeginFrame applies the queue, so a query made right after an
 * event still gives the current frame's answer. The screen size and the second-finger key skip the
 * queue and change at once. Finger ids are also handed out and freed on arrival, ahead of the
 * queued events that carry them.
 */
#include "engine/input/input.h"

#include <algorithm>

#include <SDL.h>

#include "engine/input/input_state.h"

namespace rs {
namespace {

using detail::InputEvent;
using detail::InputState;

// The first call also joins the input system to the frame loop, through InputState::Get.
InputState& State() {
  return InputState::Get();
}

void Queue(InputEvent::Kind kind, int id, bool down, Vector2 value) {
  State().Queue({kind, id, down, value});
}

// SDL's window coordinates are top-left, y down; the game's are bottom-left, y up.
Vector2 FromWindow(float x, float y) {
  // With a screen height of 960, a window y of 100 becomes 860. The height is read now, so a later
  // resize leaves queued positions as they are.
  return {x, State().screen.y - y};
}

// Fingers get small ids that the game can keep in an int; freed when the finger lifts.
struct FingerIds {
  std::vector<std::pair<SDL_FingerID, int>> live;

  // Asking again for a live finger returns the id it already has.
  int Take(SDL_FingerID finger) {
    for (auto& [f, id] : live)
      if (f == finger) return id;
    // Tries 1, 2, 3 and so on until no live finger holds the number: with 1 and 3 taken the result
    // is 2. The mirror's id is skipped so that a real finger can't be confused with it.
    int id = 1;
    while (std::any_of(live.begin(), live.end(), [id](const auto& e) { return e.second == id; }) ||
           id == Pointer::kMirrorId)
      ++id;
    live.emplace_back(finger, id);
    return id;
  }
  int Find(SDL_FingerID finger) const {
    for (const auto& [f, id] : live)
      if (f == finger) return id;
    return -1;
  }
  void Release(SDL_FingerID finger) {
    live.erase(std::remove_if(live.begin(), live.end(),
                              [finger](const auto& e) { return e.first == finger; }),
               live.end());
  }
};
FingerIds& Fingers() {
  static FingerIds fingers;
  return fingers;
}

// Key codes are cast between KeyCode and SDL keycodes without a table, so the numbers must be
// equal. These samples stop the build if the checked values drift apart.
static_assert(static_cast<int32_t>(KeyCode::Escape) == SDLK_ESCAPE);
static_assert(static_cast<int32_t>(KeyCode::Space) == SDLK_SPACE);
static_assert(static_cast<int32_t>(KeyCode::Return) == SDLK_RETURN);
static_assert(static_cast<int32_t>(KeyCode::A) == SDLK_a);
static_assert(static_cast<int32_t>(KeyCode::Z) == SDLK_z);
static_assert(static_cast<int32_t>(KeyCode::Alpha9) == SDLK_9);
static_assert(static_cast<int32_t>(KeyCode::F1) == SDLK_F1);
static_assert(static_cast<int32_t>(KeyCode::F12) == SDLK_F12);
static_assert(static_cast<int32_t>(KeyCode::Left) == SDLK_LEFT);
static_assert(static_cast<int32_t>(KeyCode::Right) == SDLK_RIGHT);
static_assert(static_cast<int32_t>(KeyCode::Up) == SDLK_UP);
static_assert(static_cast<int32_t>(KeyCode::Down) == SDLK_DOWN);
static_assert(static_cast<int32_t>(KeyCode::LeftAlt) == SDLK_LALT);
static_assert(static_cast<int32_t>(KeyCode::RightShift) == SDLK_RSHIFT);
static_assert(static_cast<int32_t>(KeyCode::Delete) == SDLK_DELETE);

}  // namespace

// Sizes below 1 are raised to 1, so a 0 x 0 window is stored as 1 x 1.
void Input::SetScreenSize(int width, int height) {
  State().screen =
      Vector2(static_cast<float>(std::max(1, width)), static_cast<float>(std::max(1, height)));
}

Vector2 Input::screenSize() {
  return State().screen;
}

void Input::ProcessSdlEvent(const SDL_Event& e) {
  const Vector2 screen = State().screen;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Without this test one finger would press both its own pointer and pointer 0.
      if (e.button.which == SDL_TOUCH_MOUSEID) return;  // SDL's copy of a finger
      // SDL numbers the middle button before the right one, so the mapping is spelled out. Extra
      // buttons give -1 and are dropped.
      int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                   : e.button.button == SDL_BUTTON_RIGHT  ? 1
                   : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                          : -1;
      if (button < 0) return;
      Queue(InputEvent::Kind::MouseButton, button, e.type == SDL_MOUSEBUTTONDOWN,
            FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      return;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      Queue(InputEvent::Kind::MouseMove, 0, false,
            FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      return;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
      // SDL negates the amounts when the direction is flipped; multiplying by -1 restores the
      // usual sign.
      float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      Queue(InputEvent::Kind::Wheel, 0, false, Vector2(e.wheel.preciseX, e.wheel.preciseY) * flip);
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // SDL's copy of the mouse
      // Normalised 0..1 from the top-left corner to window pixels from the bottom-left.
      Vector2 position(e.tfinger.x * screen.x, (1.0f - e.tfinger.y) * screen.y);
      if (e.type == SDL_FINGERDOWN) {
        Queue(InputEvent::Kind::PointerDown, Fingers().Take(e.tfinger.fingerId), true, position);
      } else if (e.type == SDL_FINGERMOTION) {
        // A finger with no id, such as one still touching after Reset, is ignored until it goes
        // down again.
        int id = Fingers().Find(e.tfinger.fingerId);
        if (id >= 0) Queue(InputEvent::Kind::PointerMove, id, false, position);
      } else {
        int id = Fingers().Find(e.tfinger.fingerId);
        if (id >= 0) Queue(InputEvent::Kind::PointerUp, id, false, position);
        // The id is free at once, although its PointerUp is still queued. A new finger may reuse
        // it in the same frame, because its PointerDown is queued after that PointerUp.
        Fingers().Release(e.tfinger.fingerId);
      }
      return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Once focus loss has released a held key, an auto-repeat let through here would count as a
      // new press.
      if (e.key.repeat) return;
      Queue(InputEvent::Kind::Key, static_cast<int>(e.key.keysym.sym), e.type == SDL_KEYDOWN,
            Vector2(0.0f));
      return;
    case SDL_WINDOWEVENT:
      // Releases that happen while another window has focus may not arrive here, so losing focus
      // is queued as an event that lets go of keys and mouse buttons.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        Queue(InputEvent::Kind::FocusLost, 0, false, Vector2(0.0f));
      return;
    default:
      return;
  }
}

int Input::pointerCount() {
  return static_cast<int>(State().pointers.size());
}

// The reference points into the live list, which the next frame or Reset changes, so copy the
// pointer to keep it longer.
const Pointer& Input::GetPointer(int index) {
  static const Pointer blank;
  auto& pointers = State().pointers;
  if (index < 0 || index >= static_cast<int>(pointers.size())) return blank;
  return pointers[static_cast<size_t>(index)];
}

// Pointers that ended this frame are found too; check isDown() when only held ones matter.
const Pointer* Input::FindPointer(int id) {
  for (const Pointer& p : State().pointers)
    if (p.id == id) return &p;
  return nullptr;
}

// A pointer pressed and lifted within one frame still counts, as its id stays in downs until the
// next frame.
bool Input::GetPointerDown(int id) {
  const auto& downs = State().downs;
  return id < 0 ? !downs.empty() : std::find(downs.begin(), downs.end(), id) != downs.end();
}

bool Input::GetPointerUp(int id) {
  const auto& ups = State().ups;
  return id < 0 ? !ups.empty() : std::find(ups.begin(), ups.end(), id) != ups.end();
}

Vector2 Input::mousePosition() {
  return State().mouse;
}
bool Input::GetMouseButton(int button) {
  // The range test comes first, so a bad button number gives false without indexing the array.
  return button >= 0 && button < 3 && State().buttons[button];
}
bool Input::GetMouseButtonDown(int button) {
  return button >= 0 && button < 3 && State().buttonsDown[button];
}
bool Input::GetMouseButtonUp(int button) {
  return button >= 0 && button < 3 && State().buttonsUp[button];
}
Vector2 Input::mouseScrollDelta() {
  return State().wheel;
}

bool Input::GetKey(KeyCode key) {
  return State().keysHeld.count(static_cast<int32_t>(key)) > 0;
}
bool Input::GetKeyDown(KeyCode key) {
  return State().keysDown.count(static_cast<int32_t>(key)) > 0;
}
bool Input::GetKeyUp(KeyCode key) {
  return State().keysUp.count(static_cast<int32_t>(key)) > 0;
}
// Counts keys alone; held mouse buttons make no difference.
bool Input::anyKey() {
  return !State().keysHeld.empty();
}
bool Input::anyKeyDown() {
  return !State().keysDown.empty();
}

void Input::SetSecondFingerKey(KeyCode key) {
  State().secondFingerKey = key;
}

// Injected positions are already in bottom-left pixels, so they skip FromWindow, and ids are used
// as given, without the finger table.
void Input::InjectPointerDown(int id, Vector2 position) {
  Queue(InputEvent::Kind::PointerDown, id, true, position);
}
void Input::InjectPointerMove(int id, Vector2 position) {
  Queue(InputEvent::Kind::PointerMove, id, false, position);
}
void Input::InjectPointerUp(int id, Vector2 position) {
  Queue(InputEvent::Kind::PointerUp, id, false, position);
}
void Input::InjectPointerCancel(int id) {
  Queue(InputEvent::Kind::PointerCancel, id, false, Vector2(0.0f));
}
void Input::InjectKey(KeyCode key, bool down) {
  Queue(InputEvent::Kind::Key, static_cast<int>(key), down, Vector2(0.0f));
}
// Button 0 takes the pointer 0 path when applied. A number outside 0 to 2 still moves the mouse
// position but presses nothing.
void Input::InjectMouseButton(int button, bool down, Vector2 position) {
  Queue(InputEvent::Kind::MouseButton, button, down, position);
}
void Input::InjectMouseMove(Vector2 position) {
  Queue(InputEvent::Kind::MouseMove, 0, false, position);
}
void Input::InjectMouseWheel(Vector2 delta) {
  Queue(InputEvent::Kind::Wheel, 0, false, delta);
}

void Input::Reset() {
  // The screen size, mouse position and second-finger key survive this.
  State().Clear();
  // Forgetting live fingers as well makes the next touch start again from id 1.
  Fingers().live.clear();
}

}  // namespace rs
