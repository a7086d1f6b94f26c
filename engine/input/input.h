#pragma once
// engine/input: touches, the mouse and keys as per-frame state the game reads in its updates.
//
// Coordinates: window pixels, origin at the BOTTOM-LEFT corner, y up (what the UI expects).
// Mouse positions (SDL: top-left, y down) and finger positions (SDL: 0..1 of the window) are
// converted with the screen size the window sets through Input::SetScreenSize.
//
// Frames: everything that happened since the previous frame (fed SDL events, injected
// events) is applied at the start of the next frame (EarlyFrame, before any FixedUpdate or
// Update), in arrival order. During that frame:
// - GetPointerDown(id) / GetPointerUp(id) / GetKeyDown / GetKeyUp tell what started or ended
//   in it; GetKey tells what is held; a press and release between two frames gives both Down
//   and Up in one frame.
// - pointers are listed in the order they went down; a pointer that ended or was cancelled
//   stays listed (phase Ended / Canceled) for that frame and is gone the next; an untouched
//   pointer is Stationary, a moved one Moved with its delta, a new one Began.
// Pointer ids: 0 is the mouse's left button; fingers get the smallest free id from 1; the
// desktop stand-in second finger is 99.
//
// Desktop stand-in for two-finger gestures: while the second-finger key (Left Alt by default)
// is held together with the left mouse button, pointer 99 mirrors the mouse through the
// window centre, so dragging makes pinch (toward / away from the centre) and twist (around it).
//
// Injection (tests, the autopilot) goes through exactly the same path as real events: an
// injected pointer 0 is the mouse, an injected key is a key.
//
// Example:
//   if (rs::Input::GetPointerDown()) joystick.Press(rs::Input::GetPointer(0).position);
//   for (int i = 0; i < rs::Input::pointerCount(); ++i) { const rs::Pointer& p =
//   rs::Input::GetPointer(i); ... } if (rs::Input::GetKeyDown(rs::KeyCode::Escape)) windows.Back();
//   rs::Input::InjectPointerDown(1, {270, 300});  // a test's finger

#include <vector>

#include "engine/core/math.h"
#include "engine/input/key_code.h"
#include "engine/input/pointer.h"

union SDL_Event;

namespace rs {

class Input {
 public:
  // The window's size in pixels (the window sets it; default 540 x 960).
  static void SetScreenSize(int width, int height);
  static Vector2 screenSize();

  // Feeds one SDL event (the window loop calls this for every event it polls).
  static void ProcessSdlEvent(const SDL_Event& event);

  // Pointers listed this frame.
  static int pointerCount();
  // The i-th listed pointer (0 <= index < pointerCount()); a blank pointer (id -1) otherwise.
  static const Pointer& GetPointer(int index);
  // The listed pointer with this id, or null.
  static const Pointer* FindPointer(int id);
  // A pointer went down / came up this frame: a given id, or any with -1.
  static bool GetPointerDown(int id = -1);
  static bool GetPointerUp(int id = -1);

  // The mouse, whether or not a button is held.
  static Vector2 mousePosition();
  static bool GetMouseButton(int button);  // 0 left, 1 right, 2 middle
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // Wheel movement this frame (y > 0: away from the user).
  static Vector2 mouseScrollDelta();

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool GetKey(int sdlKeycode) { return GetKey(static_cast<KeyCode>(sdlKeycode)); }
  static bool GetKeyDown(int sdlKeycode) { return GetKeyDown(static_cast<KeyCode>(sdlKeycode)); }
  static bool GetKeyUp(int sdlKeycode) { return GetKeyUp(static_cast<KeyCode>(sdlKeycode)); }
  static bool anyKey();      // some key held
  static bool anyKeyDown();  // some key pressed this frame

  // The key that turns on the mirrored second finger (KeyCode::None switches it off).
  static void SetSecondFingerKey(KeyCode key);

  // Injection: the same effect as the matching real events.
  static void InjectPointerDown(int id, Vector2 position);
  static void InjectPointerMove(int id, Vector2 position);
  static void InjectPointerUp(int id, Vector2 position);
  static void InjectPointerCancel(int id);
  static void InjectKey(KeyCode key, bool down);
  static void InjectMouseButton(int button, bool down, Vector2 position);
  static void InjectMouseMove(Vector2 position);
  static void InjectMouseWheel(Vector2 delta);

  // Drops all pointers, keys and queued events (tests; the engine's reset does it too).
  static void Reset();
};

}  // namespace rs
