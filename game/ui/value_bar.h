#pragma once
// ValueBar: a counter at the screen edge (the player's coins) that flying coins land on. It
// waits off screen, slides in by xOffset when shown and back out when hidden (and is switched
// off while hidden, unless told otherwise), shows a whole number, and bounces each time a
// flying value lands on it. The window manager makes the bars and places them one under
// another.
//
// The bar's position as made (its anchored position in the template) is its hidden place;
// designers put it just outside the right edge of the screen, anchored to the top-right corner.
//
//   bar->ChangeCount(125);
//   bar->Show();
//   bar->ValueCollected();  // a coin arrived

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/common/animation/animation_info.h"

namespace roadsquad {

class ValueBar : public rs::Component {
  RS_COMPONENT(ValueBar)

 public:
  rs::Ref<rs::Text> coinText;
  rs::Ref<rs::Transform> coinTransform;
  float endScale = 1.2f;
  AnimationInfo bounceAnimationInfo;
  AnimationInfo bounceHideAnimationInfo;
  AnimationInfo showAnimationInfo;
  rs::Ref<rs::RectTransform> rectTransform;  // the bar's own when unset
  rs::Ref<rs::RectTransform> coinRectTransform;
  float xOffset = 0.0f;
  bool isNeedDisableOnHide = true;

  rs::Vector2 BeginPosition() const { return beginPosition; }
  bool IsShowed() const { return isShowed; }
  // World position of the coin icon (the bar itself without one).
  rs::Vector3 CoinPosition() const;
  // Where the coin icon is on the root canvas, in 0..1 of its width and height, with the bar at
  // its shown place (whether it is shown now or not). z is 0.
  rs::Vector3 CoinViewPortPosition();
  rs::RectTransform* CoinTransform() const { return coinRectTransform.Get(); }
  rs::RectTransform* RectTransform() const;

  // The label becomes the number in plain decimal, without separators.
  void ChangeCount(int count);
  void Show();
  // Slides out; at once (its end steps included) when isImmediately.
  virtual void Hide(bool isImmediately);
  // The bounce of a landing coin.
  virtual void ValueCollected();

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  rs::Vector2 beginPosition{0.0f};
  bool isShowed = false;
  // Id of the bounce tweens, apart from the slide's (the bar itself).
  int coinCollectedId = 0;
};

}  // namespace roadsquad
