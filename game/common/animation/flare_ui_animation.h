#pragma once
// FlareUiAnimation: a glint that sweeps across a button: the flare rectangle jumps to the
// corner (min x, min y) and slides to (max x, max y), again and again. Tweens rather than a
// routine, so it also plays on real time when its info says so. On its first frame it starts
// after startDelay seconds (when beginOnStart).

#include "engine/ui/rect_transform.h"
#include "game/common/animation/base_loop_animation.h"
#include "game/common/min_max_value.h"

namespace roadsquad {

class FlareUiAnimation : public BaseLoopAnimation {
  RS_COMPONENT(FlareUiAnimation)

 public:
  rs::Ref<rs::RectTransform> flareRectTransform;
  float startDelay = 0.0f;
  AnimationInfo animationInfo;
  MinMaxValue minMaxPositionX;
  MinMaxValue minMaxPositionY;

  void StartAnimation() override;
  // Jumps the sweep to its end without starting the next one.
  void StopAnimation() override;

  void VisitFields(rs::FieldVisitor& v) override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace roadsquad
