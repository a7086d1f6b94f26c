#pragma once
// ColorAnimation: shows a UI graphic by tinting it to endColor and hides it by tinting it back
// to startColor. On creation the designer's `color` becomes the end (isEndColor) or the start
// (the graphic then takes it at once), and the graphic's own colour the other end. Works on the
// linked graphic, or on its own object's.

#include "engine/core/color.h"
#include "engine/ui/graphic.h"
#include "game/common/animation/base_animation.h"

namespace roadsquad {

class ColorAnimation : public BaseAnimation {
  RS_COMPONENT(ColorAnimation)

 public:
  rs::Color color = rs::Color::White();
  bool isEndColor = false;
  rs::Ref<rs::Graphic> graphic;
  rs::Color startColor = rs::Color::White();
  rs::Color endColor = rs::Color::White();

  void Show(bool isImmediately, AnimationCallback callback) override;
  void Hide(bool isImmediately, AnimationCallback callback) override;

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;

 private:
  rs::Graphic* Target() const;
  void PlaySide(rs::Color target, const AnimationInfo& info, bool isImmediately,
                AnimationCallback callback);
};

}  // namespace roadsquad
