#pragma once
// EventSystem: the scene's one dispatcher of pointer and keyboard events to the UI. Each frame
// it reads the pointers (fingers and the mouse) from its pointer source, raycasts each onto the
// graphics of the canvases that have a GraphicRaycaster (topmost first: overlays, then higher
// sortingOrder, nearer canvases, later draw order; transparency groups that don't block
// raycasts, graphics with raycastTarget off and what masks hide are passed through), and
// sends the handler interfaces their events:
//   enter / exit        as the pointer moves over objects (touches only while down);
//   down                to the first object up from the hit that handles it (or, failing
//                       that, the first that handles click), which then gets up;
//   click               on release over the same object that took the press, unless a drag
//                       took over;
//   begin drag / drag / end drag  once the pointer has moved pixelDragThreshold pixels from
//                       the press, to the first object that handles drag;
//   drop                to the object under a released drag.
// Keyboard input goes to the selected object.
//
// Disabling the component (SetEnabled(false): the game's input blocker does this while a
// window animates) stops all events; pointers are forgotten (hovered objects get exit, no up
// or click follows), and a finger still down when it is enabled again is ignored until it
// lifts.
//
//   GameObject::Create("EventSystem")->AddComponent<EventSystem>();  // reads rs::Input
//   EventSystem::Instance()->SetEnabled(false);                       // the input blocker

#include <functional>
#include <map>
#include <span>
#include <vector>

#include "engine/core/singleton.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/pointer_event_data.h"

namespace rs {

// One pointer as the input side sees it this frame.
struct PointerSample {
  int pointerId = 0;  // as the input module numbers them: 0 the mouse, fingers from 1
  Vector2 position{0.0f};
  bool pressed = false;            // down now
  bool pressedThisFrame = false;   // went down this frame (with releasedThisFrame: a quick tap)
  bool releasedThisFrame = false;  // came up this frame
  bool hovers = false;             // a mouse: moves over things without being pressed
};

class EventSystem : public Singleton<EventSystem> {
  RS_COMPONENT(EventSystem)

 public:
  using PointerSource = std::function<void(std::vector<PointerSample>& out)>;

  // The enabled event system of the scene, or null (never creates one).
  static EventSystem* current();
  // Where pointers come from each frame: the input module's pointers (InputPointerSource) unless
  // replaced; null restores them.
  static void SetPointerSource(PointerSource source);
  // Back to the input module's pointers, keyboard queue emptied (engine reset).
  static void ResetInputHooks();

  int pixelDragThreshold() const { return pixelDragThreshold_; }
  void SetPixelDragThreshold(int pixels) { pixelDragThreshold_ = pixels < 0 ? 0 : pixels; }

  GameObject* currentSelectedGameObject() const { return selected_.Get(); }
  // Deselects the old object (IDeselectHandler) and selects the new one (ISelectHandler).
  void SetSelectedGameObject(GameObject* object);

  // Everything under a screen point, topmost first.
  static void RaycastAll(Vector2 screenPosition, std::vector<RaycastResult>& out);
  // Whether the pointer (or any pointer, for -2) is over a UI object that took its raycast.
  bool IsPointerOverGameObject(int pointerId = -2) const;
  // The state of a pointer the system is following, or null.
  const PointerEventData* GetPointerData(int pointerId) const;

  // One round of event processing for these pointers (Update calls it with its source's).
  void Process(std::span<const PointerSample> samples);

  // While disabled: notes which pointers are down so they are not taken as presses when the
  // system is enabled again (the UI system calls it at the start of each frame).
  void ObserveWhileDisabled();

  void VisitFields(FieldVisitor& visitor) override;
  void Update() override;
  void OnDisable() override;

 private:
  struct PointerState {
    PointerEventData data;
    bool wasPressed = false;
    bool stale = false;  // down since before we saw it: ignored until it lifts
    bool hovers = false;
  };

  void ProcessPointer(PointerState& state, const PointerSample& sample);
  void ProcessPress(PointerState& state, GameObject* over);
  void ProcessRelease(PointerState& state, GameObject* over);
  void ProcessMove(PointerState& state, GameObject* over);
  void ProcessDrag(PointerState& state);
  void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter);
  void DeliverKeyboard();
  void ForgetPointers();

  int pixelDragThreshold_ = 10;
  Ref<GameObject> selected_;
  std::map<int, PointerState> pointers_;
  std::vector<PointerSample> samples_;
};

}  // namespace rs
