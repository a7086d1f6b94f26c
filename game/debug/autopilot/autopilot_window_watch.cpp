/*
 * Keeps a list of shown windows by listening to the static show and hide events of BaseWindow. The
 * show handler adds, the hide handler removes, and Open filters the list through IsLive when
 * asked. A window shown before this object was constructed is missing until its next show event.
 */
#include "game/debug/autopilot/autopilot_window_watch.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace roadsquad {

AutopilotWindowWatch::AutopilotWindowWatch() {
  BaseWindow::OnShown.Add(this, &AutopilotWindowWatch::BaseWindow_OnShown);
  BaseWindow::OnHided.Add(this, &AutopilotWindowWatch::BaseWindow_OnHided);
}

AutopilotWindowWatch::~AutopilotWindowWatch() {
  // The events are static and hold this pointer, so the handlers must go before the object does.
  BaseWindow::OnShown.RemoveAll(this);
  BaseWindow::OnHided.RemoveAll(this);
}

bool AutopilotWindowWatch::IsLive(const BaseWindow& window) {
  const rs::GameObject* object = window.gameObject();
  return !window.IsDestroyed() && object && !object->IsDestroyed() &&
         object->activeInHierarchy() && window.enabled();
}

void AutopilotWindowWatch::BaseWindow_OnShown(BaseWindow* window) {
  std::erase_if(shown, [](const rs::Ref<BaseWindow>& ref) { return !ref; });
  // A window shown twice without hiding keeps its one entry and its first place.
  if (std::none_of(shown.begin(), shown.end(),
                   [window](const rs::Ref<BaseWindow>& ref) { return ref.Get() == window; }))
    shown.emplace_back(window);
}

void AutopilotWindowWatch::BaseWindow_OnHided(BaseWindow* window) {
  // Hidden windows are not answered; a window shown again is shown through its show event.
  std::erase_if(shown, [window](const rs::Ref<BaseWindow>& ref) {
    return !ref || ref.Get() == window;
  });
}

}  // namespace roadsquad
