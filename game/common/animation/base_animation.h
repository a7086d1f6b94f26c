#pragma once
// BaseAnimation: a show/hide animation on a UI or world object. "Show" moves the object towards
// its shown state and "Hide" back, each side timed by its own AnimationInfo, with a callback
// when the side has played, or at once. Windows, popups and widgets are built from lists of
// them (BaseAnimationExtensions). Every tween of a member carries the member as its id, so
// Stop and Complete touch exactly its own tweens.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/tween/tween.h"
#include "game/common/animation/animation_info.h"

namespace roadsquad {

using AnimationCallback = std::function<void()>;

class BaseAnimation : public rs::Component {
  RS_COMPONENT(BaseAnimation)

 public:
  bool useShow = true;
  AnimationInfo showUiAnimationInfo;
  bool useHide = true;
  // The hide side plays with the show side's timing and ease.
  bool useAsShow = false;
  AnimationInfo hideUiAnimationInfo;

  // Whether the last side started was the show side.
  bool IsShow() const { return isShow_; }
  void SetIsShow(bool value) { isShow_ = value; }

  // Times use the fixed delay, also when a random delay is configured.
  float ShowTime() const;
  float ShowDelay() const;
  float HideTime() const;
  float HideDelay() const;
  const AnimationInfo& ShowUiAnimationInfo() const { return showUiAnimationInfo; }
  const AnimationInfo& HideUiAnimationInfo() const;

  virtual void Show(bool isImmediately, AnimationCallback callback) = 0;
  virtual void Hide(bool isImmediately, AnimationCallback callback) = 0;
  // Kills this member's tweens.
  virtual void Stop();
  // Jumps this member's tweens to their ends without running their callbacks.
  virtual void Complete();
  // There and back: shows, then hides.
  virtual void Play();

  template <class T>
  T SetInfo(const T& tween, const AnimationInfo& info) {
    return info.Setup(tween, this);
  }
  void AddDelay(float seconds) { showUiAnimationInfo.delay += seconds; }

  // Editing aids: play one side, not at once, without a callback.
  void TestShowAnimation() { Show(false, nullptr); }
  void TestHideAnimation() { Hide(false, nullptr); }

  void VisitFields(rs::FieldVisitor& v) override;
  void OnDestroy() override { Stop(); }

 private:
  bool isShow_ = false;
};

}  // namespace roadsquad
