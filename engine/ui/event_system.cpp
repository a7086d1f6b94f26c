/*
 * Turns pointer samples and queued keyboard input into handler calls on UI objects, once per
 * Update. Each sample is raycast against the drawing roots, and the front hit then drives press,
 * release, hover and drag, in that order. The entries of pointers_ carry what was pressed, dragged
 * and hovered from frame to frame; a pointer missing from the samples is released and erased.
 * Keyboard input goes last, to the selected object. Disabling the system marks held pointers
 * stale, and they have to lift before they count again.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/scripted_action.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_walker.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/input_pointer_source.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_keyboard.h"

namespace rs {
namespace {

// As a function-local static, the source exists from the first call on, whatever the order of
// static initialisation.
EventSystem::PointerSource& SourceSlot() {
  static EventSystem::PointerSource source = &InputPointerSource::Read;
  return source;
}

// Tests the point in the mask's own space. A mask without a rectangle clips nothing, while a point
// that can't be converted to that space counts as outside.
bool InsideMask(const RectMask& mask, Vector2 screen, const RenderCamera* cam) {
  RectTransform* rect = mask.rectTransform();
  if (!rect) return true;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screen, cam, local))
    return false;
  return mask.ClipRect().Contains(local);
}

// Climbs from `a` to the first transform that `b` lies under. Null when either object is missing
// or they share no ancestor, which lets the caller's climb run up to the top of the hierarchy.
Transform* CommonRoot(GameObject* a, GameObject* b) {
  if (!a || !b) return nullptr;
  for (Transform* t = a->transform(); t; t = t->parent())
    if (b->transform()->IsChildOf(t)) return t;
  return nullptr;
}

}  // namespace

// Null while the system is disabled or inactive, so callers have to check even when an instance
// exists.
EventSystem* EventSystem::current() {
  EventSystem* system = InstanceIfExists();
  return system && system->isActiveAndEnabled() ? system : nullptr;
}

void EventSystem::SetPointerSource(PointerSource source) {
  // An empty function restores the default reader instead of leaving the slot empty.
  SourceSlot() = source ? std::move(source) : PointerSource(&InputPointerSource::Read);
}
void EventSystem::ResetInputHooks() {
  SourceSlot() = &InputPointerSource::Read;
  InputPointerSource::Reset();
  UiKeyboard::Clear();
}

// Replaces the contents of `out` with the hits under `screen`, front first. Roots without a
// raycaster are skipped, and so are roots that need a camera and have none.
void EventSystem::RaycastAll(Vector2 screen, std::vector<RaycastResult>& out) {
  out.clear();
  std::vector<Canvas*> roots;
  CanvasWalker::DrawingRoots(roots);
  for (Canvas* root : roots) {
    const GraphicRaycaster* raycaster = root->raycaster();
    if (!raycaster) continue;
    RenderMode mode = root->effectiveRenderMode();
    std::optional<RenderCamera> camera;
    if (mode != RenderMode::ScreenSpaceOverlay) {
      camera = root->renderCamera();
      if (!camera) continue;
    }
    const RenderCamera* cam = CameraPtr(camera);
    int sortingOrder = root->sortingOrder();
    CanvasWalker::Walk(*root, [&](const GraphicVisit& visit) {
      Graphic* graphic = visit.graphic;
      if (!visit.blocksRaycasts || !graphic->raycastTarget()) return;
      RectTransform* rect = graphic->rectTransform();
      if (!rect) return;
      // The screen point is projected onto the graphic's plane, then taken back to local space, so
      // the box test also holds for rotated and scaled rectangles.
      Vector3 world;
      if (!RectTransformUtility::ScreenPointToWorldPointInRectangle(*rect, screen, cam, world))
        return;
      if (!rect->rect().Contains(Vector2(rect->InverseTransformPoint(world)))) return;
      // Every enclosing mask must contain the point; a row scrolled out of its list's mask can't
      // be hit although its own box does contain the point.
      for (RectMask* mask : *visit.masks)
        if (!InsideMask(*mask, screen, cam)) return;
      if (!graphic->IsRaycastLocationValid(screen, cam)) return;
      float distance = 0;
      if (cam) {
        // Forward vectors pointing the same way mean the graphic faces the camera. Turned by 180
        // degrees the dot product is -1, edge-on it is 0, and both are rejected.
        if (raycaster->ignoreReversedGraphics() &&
            glm::dot(cam->Forward(), rect->forward()) <= 0.0f)
          return;
        // Measured along the view axis rather than along the ray, so points on a plane parallel to
        // the screen share one distance. Negative means behind the camera; overlay hits keep 0.
        distance = glm::dot(world - cam->position, cam->Forward());
        if (distance < 0) return;
      }
      RaycastResult r;
      r.gameObject = graphic->gameObject();
      r.graphic = graphic;
      r.canvas = root;
      r.camera = camera;
      r.distance = distance;
      r.sortingOrder = sortingOrder;
      r.depth = visit.depth;
      r.screenPosition = screen;
      r.worldPosition = world;
      out.push_back(std::move(r));
    });
  }
  std::stable_sort(out.begin(), out.end(), [](const RaycastResult& a, const RaycastResult& b) {
    // A hit without a camera comes from an overlay canvas, which goes in front of camera canvases
    // whatever their sorting order.
    bool aOverlay = !a.camera, bOverlay = !b.camera;
    if (aOverlay != bOverlay) return aOverlay;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    // Distance is compared only between different canvases. Within one canvas draw order decides,
    // since `depth` counts from 0 again in each root's walk.
    if (a.canvas.Get() != b.canvas.Get() && a.distance != b.distance)
      return a.distance < b.distance;
    return a.depth > b.depth;
  });
}

// Answers from the raycast stored by the last processing, without casting again. An id of -2 asks
// about all pointers at once.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  for (const auto& [id, state] : pointers_) {
    if (pointerId != -2 && id != pointerId) continue;
    if (state.data.pointerCurrentRaycast.isValid()) return true;
  }
  return false;
}

// The result points into pointers_, whose entry is erased when the pointer goes away, so don't
// keep it across frames.
const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second.data;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
  GameObject* old = selected_.Get();
  if (old == object) return;
  // Stored before the handlers run, so that a handler asking for the selection sees the new one.
  // OnDeselect may itself select something else; the check below then withholds the outdated
  // OnSelect.
  selected_ = object;
  if (old)
    ExecuteEvents::Execute<IDeselectHandler>(old, "OnDeselect",
                                             [](IDeselectHandler& h) { h.OnDeselect(); });
  if (object && selected_.Get() == object)
    ExecuteEvents::Execute<ISelectHandler>(object, "OnSelect",
                                           [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::Update() {
  samples_.clear();
  if (SourceSlot()) SourceSlot()(samples_);
  Process(samples_);
}

void EventSystem::Process(std::span<const PointerSample> samples) {
  // What pointers and keys make happen here a replay repeats through the same input.
  ScriptedActions::Scope fromInput;
  std::vector<int> seen;
  for (const PointerSample& sample : samples) {
    seen.push_back(sample.pointerId);
    auto [it, added] = pointers_.try_emplace(sample.pointerId);
    PointerState& state = it->second;
    // Seeding the position makes a new pointer's first delta zero instead of a jump from the
    // default position.
    if (added) {
      state.data.pointerId = sample.pointerId;
      state.data.isTouch = !sample.hovers;
      state.data.position = sample.position;
    }
    state.hovers = sample.hovers;
    ProcessPointer(state, sample);
  }
  // A pointer the source no longer reports has lifted.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    if (std::find(seen.begin(), seen.end(), it->first) != seen.end()) {
      ++it;
      continue;
    }
    PointerState& state = it->second;
    if (state.wasPressed && !state.stale) {
      // There is no new sample to raycast with, so the release lands on what the pointer was last
      // over.
      GameObject* over = state.data.pointerCurrentRaycast.gameObject.Get();
      ProcessRelease(state, over);
    }
    // Sent before the entry is erased, because the list of hovered objects is lost with it.
    HandlePointerExitAndEnter(state.data, nullptr);
    it = pointers_.erase(it);
  }
  DeliverKeyboard();
}

void EventSystem::ProcessPointer(PointerState& state, const PointerSample& sample) {
  PointerEventData& data = state.data;
  data.delta = sample.position - data.position;
  data.position = sample.position;

  std::vector<RaycastResult> hits;
  RaycastAll(sample.position, hits);
  data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
  GameObject* over = data.pointerCurrentRaycast.gameObject.Get();

  if (state.stale && sample.pressedThisFrame) state.stale = false;  // lifted and pressed again
  // Both edges are also derived from the held state, in case the source reports only `pressed`. A
  // tap that begins and ends within one frame sets both flags, and press then runs before release
  // below.
  bool press = sample.pressedThisFrame || (sample.pressed && !state.wasPressed);
  bool release = sample.releasedThisFrame || (!sample.pressed && state.wasPressed);
  if (state.stale) {
    // A finger that was already down when we started listening: let it lift first.
    if (!sample.pressed || sample.releasedThisFrame) state.stale = false;
    // Suppresses both edges, so a stale pointer presses, drags and clicks nothing. One that hovers
    // still sends enter and exit.
    press = release = false;
    state.wasPressed = false;
    if (state.hovers) ProcessMove(state, over);
    return;
  }

  if (press) ProcessPress(state, over);
  if (release) {
    ProcessRelease(state, over);
    state.wasPressed = false;
  } else {
    state.wasPressed = sample.pressed || press;
  }
  // A lifted touch gets no further move. For a hovering pointer the drag step returns at once
  // after a release, because wasPressed is already false.
  if (!release || state.hovers) {
    if (state.hovers || state.wasPressed) ProcessMove(state, over);
    ProcessDrag(state);
  }
  if (release && !state.hovers) {
    // A lifted finger leaves everything it was over.
    HandlePointerExitAndEnter(data, nullptr);
  }
}

void EventSystem::ProcessPress(PointerState& state, GameObject* over) {
  PointerEventData& data = state.data;
  data.eligibleForClick = true;
  data.delta = Vector2(0.0f);
  data.dragging = false;
  data.useDragThreshold = true;
  data.pressPosition = data.position;
  data.pointerPressRaycast = data.pointerCurrentRaycast;
  data.Reset();

  // Pressing something that can't be selected clears the selection.
  GameObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(over);
  // This only clears; selecting the pressed object is left to its handlers.
  if (selectable != selected_.Get()) SetSelectedGameObject(nullptr);

  // A touch has no hover before its press, so enter is sent here to arrive ahead of OnPointerDown.
  if (data.pointerEnter.Get() != over) HandlePointerExitAndEnter(data, over);

  GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
      over, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  // With no handler for the press itself, the click handler is remembered, so that the release can
  // still match it and click.
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);

  double now = Time::unscaledTime();
  // Each press is measured from the one before. Presses on one object at 1.00, 1.25 and 1.50 s
  // count 1, 2 and 3; another at 1.90 s starts again at 1.
  if (pressed && pressed == data.lastPress.Get() && now - data.clickTime < 0.3)
    ++data.clickCount;
  else
    data.clickCount = 1;
  data.clickTime = now;

  data.pointerPress = pressed;
  data.rawPointerPress = over;
  // Chosen once at the press, so the drag stays with this object when the pointer leaves it. It
  // may differ from the pressed one, as with a button inside a scrolling list.
  data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
  if (GameObject* drag = data.pointerDrag.Get()) {
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        drag, "OnInitializePotentialDrag",
        [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
  }
}

// Sends up first, then click or drop, then end of drag. The press and drag fields are cleared only
// after the handlers that may read them.
void EventSystem::ProcessRelease(PointerState& state, GameObject* over) {
  PointerEventData& data = state.data;
  data.Reset();
  if (GameObject* pressed = data.pointerPress.Get())
    ExecuteEvents::Execute<IPointerUpHandler>(pressed, "OnPointerUp",
                                              [&](IPointerUpHandler& h) { h.OnPointerUp(data); });

  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  // Read again because OnPointerUp received `data` and may have changed it. A click needs the
  // release to resolve to the same object as the press.
  GameObject* pressed = data.pointerPress.Get();
  if (pressed && pressed == clickHandler && data.eligibleForClick) {
    ExecuteEvents::Execute<IPointerClickHandler>(
        pressed, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  } else if (data.pointerDrag.Get() && data.dragging) {
    ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, "OnDrop",
                                                  [&](IDropHandler& h) { h.OnDrop(data); });
  }
  data.eligibleForClick = false;
  // Kept for the click count of the next press. It is null when a drag has taken the press away,
  // so that press can't become part of a double click.
  data.lastPress = data.pointerPress;
  data.pointerPress = nullptr;
  data.rawPointerPress = nullptr;
  if (GameObject* drag = data.pointerDrag.Get(); drag && data.dragging)
    ExecuteEvents::Execute<IEndDragHandler>(drag, "OnEndDrag",
                                            [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  data.pointerDrag = nullptr;
  data.dragging = false;
  if (state.hovers && over != data.pointerEnter.Get()) HandlePointerExitAndEnter(data, over);
}

void EventSystem::ProcessMove(PointerState& state, GameObject* over) {
  HandlePointerExitAndEnter(state.data, over);
}

void EventSystem::ProcessDrag(PointerState& state) {
  PointerEventData& data = state.data;
  GameObject* drag = data.pointerDrag.Get();
  if (!drag || !state.wasPressed || !data.IsPointerMoving()) return;
  if (!data.dragging) {
    // Compares squared lengths to avoid a root: with a threshold of 10, a move of (6, 8) gives 100
    // >= 100 and starts the drag. Clearing useDragThreshold starts it on the first movement.
    Vector2 moved = data.pressPosition - data.position;
    float threshold = static_cast<float>(pixelDragThreshold_);
    if (!data.useDragThreshold || glm::dot(moved, moved) >= threshold * threshold) {
      data.Reset();
      ExecuteEvents::Execute<IBeginDragHandler>(drag, "OnBeginDrag",
                                                [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
      // Set after OnBeginDrag, so that handler still sees `dragging` false. The first OnDrag
      // follows in the same call.
      data.dragging = true;
      data.eligibleForClick = false;  // a drag is not a click, even on the same object
    }
  }
  if (!data.dragging) return;
  // A drag takes the pointer from the pressed object: it gets up now and no click later.
  if (GameObject* pressed = data.pointerPress.Get(); pressed && pressed != drag) {
    ExecuteEvents::Execute<IPointerUpHandler>(pressed, "OnPointerUp",
                                              [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    data.eligibleForClick = false;
    // Cleared so that the release doesn't send this object a second OnPointerUp.
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
  }
  // Read again, since the handlers above may have changed the drag target.
  if (GameObject* target = data.pointerDrag.Get()) {
    data.Reset();
    ExecuteEvents::Execute<IDragHandler>(target, "OnDrag",
                                         [&](IDragHandler& h) { h.OnDrag(data); });
  }
}

void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter) {
  GameObject* oldEnter = data.pointerEnter.Get();
  // With nothing new to enter, or the old object gone, there is no pair of branches to compare, so
  // everything recorded as hovered gets its exit.
  if (!newEnter || !oldEnter) {
    std::vector<Ref<GameObject>> hovered;
    // Taken out of `data` first, so handlers that change the hovered list can't disturb the loop.
    hovered.swap(data.hovered);
    for (auto it = hovered.rbegin(); it != hovered.rend(); ++it) {
      if (GameObject* object = it->Get())
        ExecuteEvents::Execute<IPointerExitHandler>(
            object, "OnPointerExit", [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
    data.pointerEnter = nullptr;
    if (!newEnter) return;
    oldEnter = nullptr;
  }
  if (oldEnter == newEnter) return;

  // Ancestors common to both objects get neither event: moving from Panel/A to Panel/B exits A and
  // enters B, while Panel stays hovered.
  Transform* common = CommonRoot(oldEnter, newEnter);
  if (oldEnter) {
    for (Transform* t = oldEnter->transform(); t && t != common; t = t->parent()) {
      GameObject* object = t->gameObject();
      ExecuteEvents::Execute<IPointerExitHandler>(
          object, "OnPointerExit", [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
      std::erase_if(data.hovered,
                    [&](const Ref<GameObject>& r) { return r.Get() == object || !r; });
    }
  }
  data.pointerEnter = newEnter;
  // The chain is collected before any handler runs, so one that re-parents an object doesn't alter
  // the climb.
  std::vector<GameObject*> entered;
  for (Transform* t = newEnter->transform(); t && t != common; t = t->parent())
    entered.push_back(t->gameObject());
  for (GameObject* object : entered) {
    ExecuteEvents::Execute<IPointerEnterHandler>(
        object, "OnPointerEnter", [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    data.hovered.emplace_back(object);
  }
}

void EventSystem::DeliverKeyboard() {
  // Taken even when nothing is selected, so such input is dropped here rather than handed to a
  // later selection.
  std::vector<UiKeyboard::Input> inputs = UiKeyboard::Take();
  GameObject* target = selected_.Get();
  if (!target) return;
  for (const UiKeyboard::Input& input : inputs) {
    // A key may move or clear the selection; the remaining inputs follow it to the new object or
    // are dropped.
    target = selected_.Get();
    if (!target) break;
    ExecuteEvents::Execute<IKeyboardHandler>(target, "OnKeyboard", [&](IKeyboardHandler& h) {
      if (const auto* text = std::get_if<std::string>(&input))
        h.OnTextInput(*text);
      else
        h.OnKey(std::get<UiKey>(input));
    });
  }
}

void EventSystem::ForgetPointers() {
  for (auto& [id, state] : pointers_) HandlePointerExitAndEnter(state.data, nullptr);
  // Keep the entries of pointers that are down, marked stale, so that they are ignored until
  // they lift after the system is enabled again.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    PointerState& state = it->second;
    if (state.wasPressed) {
      // Starting from fresh data drops the press, drag and click state. The id, touch flag and
      // position are all that carry over.
      PointerEventData fresh;
      fresh.pointerId = state.data.pointerId;
      fresh.isTouch = state.data.isTouch;
      fresh.position = state.data.position;
      state.data = fresh;
      state.stale = true;
      state.wasPressed = false;
      ++it;
    } else {
      it = pointers_.erase(it);
    }
  }
}

void EventSystem::OnDisable() {
  ForgetPointers();
}

void EventSystem::ObserveWhileDisabled() {
  // While the system is enabled, Update reads the source, and this must not touch the live pointer
  // states.
  if (isActiveAndEnabled()) return;
  samples_.clear();
  if (SourceSlot()) SourceSlot()(samples_);
  // Fingers that go down while events are off are not presses when they come back on.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    bool present = std::any_of(samples_.begin(), samples_.end(), [&](const PointerSample& s) {
      return s.pointerId == it->first && s.pressed && !s.releasedThisFrame;
    });
    // A pointer that has lifted loses its entry, so its next press after enabling starts as a new
    // pointer.
    it = present ? std::next(it) : pointers_.erase(it);
  }
  for (const PointerSample& sample : samples_) {
    if (!sample.pressed || sample.releasedThisFrame) continue;
    // Creates the entry for a finger that went down while disabled, or refreshes a held one.
    // Tracking the position keeps the first delta after enabling from spanning the whole disabled
    // time.
    PointerState& state = pointers_[sample.pointerId];
    state.data.pointerId = sample.pointerId;
    state.data.isTouch = !sample.hovers;
    state.data.position = sample.position;
    state.hovers = sample.hovers;
    state.stale = true;
    state.wasPressed = false;
  }
}

void EventSystem::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  // The drag threshold is the one setting stored here; pointers and selection are runtime state.
  v.Field("pixelDragThreshold", pixelDragThreshold_);
}

}  // namespace rs
