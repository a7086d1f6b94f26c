#pragma once
// LoopLocalMoveUiAnimation: a UI rectangle that sways: its anchored position is the position it
// had when the loop started plus offset times the info's curve, cycle after cycle (a hand
// pointing at a button). Works on the linked rectangle, or on its own object's.

#include "engine/ui/rect_transform.h"
#include "game/common/animation/base_loop_animation.h"

namespace roadsquad {

class LoopLocalMoveUiAnimation : public BaseLoopAnimation {
  RS_COMPONENT(LoopLocalMoveUiAnimation)

 public:
  rs::Vector2 offset{0.0f};
  AnimationInfo animationInfo;
  // Read again at every start.
  rs::Vector2 beginPosition{0.0f};
  rs::Vector2 endPosition{0.0f};
  rs::Ref<rs::RectTransform> rectTransform;

  void StartAnimation() override;
  void StopAnimation() override;
  bool IsRunning() const { return IsRoutineRunning(); }

  void VisitFields(rs::FieldVisitor& v) override;

 private:
  rs::RectTransform* Rect() const;
};

}  // namespace roadsquad
