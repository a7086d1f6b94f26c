#pragma once
// BaseWindow: the base of every window. Show plays the window's show animations and runs the
// info's onShowed when the longest has played; Hide plays the hide animations and then runs,
// in this order, the caller's callback, the static OnHided and the info's onHided, destroying
// the window first when asked. Side animations that take no time are not played, and a side
// that takes no time finishes before Show or Hide returns.
//
// While a side plays, the window blocks the player's touches as its own owner (when its flags
// say so) and releases its block when the side ends, when a hide cancels a pending show, and
// when the window is destroyed by any road, so a window never leaves input blocked.
//
// A window hidden without destroy stays listed by the window manager (and active: only its
// hide animations make it invisible) and shows again with its previous info.
//
// By default a window plays the same animation list to show and to hide (each member plays its
// show side or its hide side); SetShowAnimations / SetHideAnimations give a side its own list.
//
//   window->Show(info);                        // onShowed after the longest show animation
//   window->Hide([] { Next(); }, /*isNeedDestroy=*/true);

#include <functional>
#include <optional>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/field_visitor.h"
#include "game/common/animation/base_animation_extensions.h"
#include "game/ui/base_window_info.h"
#include "game/ui/window_type.h"

namespace roadsquad {

class BaseWindow : public rs::Component {
  RS_COMPONENT(BaseWindow)

 public:
  // Any window finished hiding.
  static inline rs::Event<BaseWindow*> OnHided;
  // Any window began to show (it is active and holds its info; its show animations start).
  static inline rs::Event<BaseWindow*> OnShown;

  WindowType windowType = WindowType::MenuScreen;
  AnimationList animations;
  bool isNeedDisableTouchOnShow = true;
  bool isNeedDisableTouchOnHide = true;

  WindowType GetWindowType() const { return windowType; }
  const WindowInfoPtr& CurrentWindowInfo() const { return currentWindowInfo; }
  bool IsHidden() const { return isHidden; }

  // Copies of `animations` until a side is given its own list.
  const AnimationList& ShowAnimations();
  const AnimationList& HideAnimations();
  void SetShowAnimations(AnimationList list) { showAnimations = std::move(list); }
  void SetHideAnimations(AnimationList list) { hideAnimations = std::move(list); }
  // The longest side among the lists (seconds; 0 when nothing plays).
  float ShowTime();
  float HideTime();

  virtual void Show(WindowInfoPtr screenInfo);
  virtual void Hide(std::function<void()> onComplete, bool isNeedDestroy);
  // Runs the info's onHided(true) and destroys the window now, without animations.
  void Destroy();
  // Editing aid: `animations` becomes every show/hide animation below the window.
  void FillAnimationDebug();

  void VisitFields(rs::FieldVisitor& v) override;
  void OnDestroy() override;

 protected:
  // A window that shows itself in steps (the scene-change cover) takes the new info before
  // its base show runs, also when it was hidden without destroy.
  void ReplaceWindowInfo(WindowInfoPtr info) {
    currentWindowInfo = std::move(info);
    isHidden = false;
  }

 private:
  void FinishShow();
  void FinishHide(std::function<void()> onComplete, bool isNeedDestroy);

  WindowInfoPtr currentWindowInfo;
  bool isHidden = false;
  std::optional<AnimationList> showAnimations;
  std::optional<AnimationList> hideAnimations;
};

}  // namespace roadsquad
