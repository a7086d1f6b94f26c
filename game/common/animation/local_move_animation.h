#pragma once
// LocalMoveAnimation: shows a UI rectangle by sliding it to where the editor put it and hides
// it by sliding it `offset` away (a panel coming in from the side). The shown position is read
// on creation; ReCalculatePositions reads it again after a layout change. Works on the listed
// rectangle, or on its own object's.

#include "engine/ui/rect_transform.h"
#include "game/common/animation/base_animation.h"
#include "game/common/animation/base_loop_animation.h"

namespace roadsquad {

class LocalMoveAnimation : public BaseAnimation {
  RS_COMPONENT(LocalMoveAnimation)

 public:
  bool setInBegin = false;
  rs::Vector2 offset{0.0f};
  rs::Vector2 beginPosition{0.0f};
  rs::Ref<rs::RectTransform> rectTransform;
  LoopAnimationList loopAnimations;

  rs::Vector2 EndPosition() const { return endPosition_; }
  void SetEndPosition(rs::Vector2 position) { endPosition_ = position; }

  void Show(bool isImmediately, AnimationCallback callback) override;
  void Hide(bool isImmediately, AnimationCallback callback) override;
  // Reads the current position again: with setInBegin it becomes the shown one and the
  // rectangle jumps to its hidden place; without, the shown place is `offset` from it.
  void ReCalculatePositions();

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;

 private:
  rs::RectTransform* Rect() const;
  rs::Vector2 endPosition_{0.0f};
};

}  // namespace roadsquad
