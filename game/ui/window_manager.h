#pragma once
// WindowManager: owns the windows of a scene. ShowWindow creates a window from the template
// registered for its type, under the window root, and lists it until it is destroyed; a type
// already listed is not shown twice. Windows are independent: none hides another.
//
// Until the windows are built, a type without a registered template is answered by a stand-in
// instead of being ignored, so the game's flow can go on: the request is recorded
// (RequestedWindows), and the rate-us request, which the level change waits for, does what the
// rate-us window will do (marks the rate-us as shown) and hides at once, running onHided(true).
// The other stand-ins never hide, like a window waiting for the player.
//
//   auto info = std::make_shared<BaseWindowInfo>();
//   info->onHided = [](bool) { NextLevel(); };
//   WindowManager::Instance()->ShowWindow(WindowType::RateUs, info);

#include <functional>
#include <string>
#include <vector>

#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"
#include "engine/core/transform.h"
#include "game/ui/base_window.h"
#include "game/ui/base_window_info.h"
#include "game/ui/window_type.h"

namespace roadsquad {

// Which template serves a window type (an editor path or a resource path).
struct WindowByType {
  std::string windowPath;
  WindowType windowType = WindowType::MenuScreen;

  void VisitFields(rs::FieldVisitor& v) {
    v.Field("windowPath", windowPath);
    v.Field("windowType", windowType);
  }
};

class WindowManager : public rs::Singleton<WindowManager> {
  RS_COMPONENT(WindowManager)

 public:
  static constexpr const char* IS_RATE_US_SHOWED = "is_rate_us_showed";

  std::vector<WindowByType> windowTemplatePaths;
  // Parent of created windows; the manager's own object when not set.
  rs::Ref<rs::Transform> windowTransform;

  void ShowWindow(WindowType windowType, WindowInfoPtr windowInfo = nullptr);
  // Hides and destroys the active window of that type; runs onComplete at once when none is.
  void Hide(WindowType windowType, std::function<void()> onComplete = {});
  void ShowHiddenWindow(WindowType windowType);
  void HideAllActiveWindows();
  bool IsWindowActive(WindowType windowType) const;
  BaseWindow* GetActiveWindow(WindowType windowType) const;
  // The rate-us window once per installation; later calls answer false at once.
  void ShowRateUs(std::function<void(bool)> callback);

  // Every type asked for through ShowWindow, in order, shown or stood in for.
  const std::vector<WindowType>& RequestedWindows() const { return requestedWindows; }

  void VisitFields(rs::FieldVisitor& v) override;

 private:
  void StandInForMissingWindow(WindowType windowType, const WindowInfoPtr& windowInfo);

  std::vector<rs::Ref<BaseWindow>> activeWindows;
  std::vector<WindowType> requestedWindows;
};

}  // namespace roadsquad
