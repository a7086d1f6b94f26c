#pragma once
// InputState: the module's one store of pointers, keys and queued events (internal; game code
// uses Input). Events queue up between frames and are applied by BeginFrame, which the input
// system runs at the start of every frame.

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include "engine/input/input.h"

namespace rs::detail {

struct InputEvent {
  enum class Kind {
    PointerDown,
    PointerMove,
    PointerUp,
    PointerCancel,
    Key,
    MouseButton,
    MouseMove,
    Wheel,
    FocusLost
  };
  Kind kind;
  int id = 0;  // pointer id, key code or mouse button
  bool down = false;
  Vector2 value{0.0f};  // position or wheel delta
};

class InputState {
 public:
  static InputState& Get();

  void Queue(const InputEvent& event);
  void BeginFrame();
  void Clear();
  // Sees each frame's events as BeginFrame applies them (a replay's recorder), even none.
  using FrameObserver = std::function<void(const std::vector<InputEvent>&)>;
  void SetFrameObserver(FrameObserver observer) { observer_ = std::move(observer); }

  Vector2 screen{540.0f, 960.0f};
  std::vector<Pointer> pointers;  // in the order they went down
  std::vector<int> downs;         // pointer ids that went down this frame
  std::vector<int> ups;           // pointer ids that ended or were cancelled this frame
  std::set<int32_t> keysHeld, keysDown, keysUp;
  bool buttons[3] = {false, false, false};
  bool buttonsDown[3] = {false, false, false};
  bool buttonsUp[3] = {false, false, false};
  Vector2 mouse{0.0f};
  Vector2 wheel{0.0f};
  KeyCode secondFingerKey = KeyCode::LeftAlt;

 private:
  void Apply(const InputEvent& event);
  Pointer* FindDown(int id);
  void PointerDown(int id, Vector2 position);
  void PointerMove(int id, Vector2 position);
  void PointerEnd(int id, Vector2 position, bool canceled);
  void KeyChange(int32_t key, bool down);
  void UpdateMirror();
  Vector2 Mirrored(Vector2 p) const { return screen - p; }

  std::vector<InputEvent> queue_;
  FrameObserver observer_;
};

}  // namespace rs::detail
