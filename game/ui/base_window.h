#pragma once
// BaseWindow: the base of every window. Show stores the caller's info and runs its onShowed;
// Hide runs, in this order, the caller's callback, the static OnHided and the info's onHided,
// destroying the window first when asked. A window hidden without destroy stays listed by the
// window manager and shows again with its previous info.
//
// Show and hide take no time yet: the show/hide animation lists join when the animation
// components exist.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/field_visitor.h"
#include "game/ui/base_window_info.h"
#include "game/ui/window_type.h"

namespace roadsquad {

class BaseWindow : public rs::Component {
  RS_COMPONENT(BaseWindow)

 public:
  // Any window finished hiding.
  static inline rs::Event<BaseWindow*> OnHided;

  WindowType windowType = WindowType::MenuScreen;
  bool isNeedDisableTouchOnShow = true;
  bool isNeedDisableTouchOnHide = true;

  WindowType GetWindowType() const { return windowType; }
  const WindowInfoPtr& CurrentWindowInfo() const { return currentWindowInfo; }
  bool IsHidden() const { return isHidden; }

  virtual void Show(WindowInfoPtr screenInfo);
  virtual void Hide(std::function<void()> onComplete, bool isNeedDestroy);
  // Runs the info's onHided(true) and destroys the window now, without animations.
  void Destroy();

  void VisitFields(rs::FieldVisitor& v) override;

 private:
  WindowInfoPtr currentWindowInfo;
  bool isHidden = false;
};

}  // namespace roadsquad
