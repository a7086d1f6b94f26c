#pragma once
// AutopilotWindowWatch: the windows on screen, for the autopilot to answer. It follows the
// windows' own show and hide events instead of searching the scenes every frame, and answers
// as such a search would: the windows of a class that are live, active and enabled, in the
// order they were shown.

#include <vector>

#include "engine/core/object.h"
#include "game/ui/base_window.h"

namespace roadsquad {

class AutopilotWindowWatch {
 public:
  AutopilotWindowWatch();
  ~AutopilotWindowWatch();
  AutopilotWindowWatch(const AutopilotWindowWatch&) = delete;
  AutopilotWindowWatch& operator=(const AutopilotWindowWatch&) = delete;

  template <class T>
  std::vector<T*> Open() const {
    std::vector<T*> found;
    for (const rs::Ref<BaseWindow>& ref : shown)
      if (BaseWindow* window = ref.Get(); window && IsLive(*window))
        if (T* typed = rs::ComponentAs<T>(window)) found.push_back(typed);
    return found;
  }

 private:
  static bool IsLive(const BaseWindow& window);
  void BaseWindow_OnShown(BaseWindow* window);
  void BaseWindow_OnHided(BaseWindow* window);

  std::vector<rs::Ref<BaseWindow>> shown;
};

}  // namespace roadsquad
