/*
 * Slides a counter in and out along x and bounces it when a value lands. Awake records the
 * anchored position as the hidden place before anything moves the bar, and Show and Hide both aim
 * from that record, so an interrupted slide adds no drift. Slides are keyed by the bar itself and
 * bounces by the address of coinCollectedId, so one can be killed without stopping the other.
 * CoinViewPortPosition gives flights a target on the canvas that does not depend on how far the
 * bar has slid.
 */
#include "game/ui/value_bar.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_tweens.h"
#include "game/ui/window_manager.h"

namespace roadsquad {

rs::RectTransform* ValueBar::RectTransform() const {
  if (rs::RectTransform* rect = rectTransform.Get()) return rect;
  return dynamic_cast<rs::RectTransform*>(transform());
}

void ValueBar::Awake() {
  if (rs::RectTransform* rect = RectTransform()) beginPosition = rect->anchoredPosition();
  if (isNeedDisableOnHide) gameObject()->SetActive(false);
}

void ValueBar::OnDestroy() {
  rs::Tweens::Kill(this);
  rs::Tweens::Kill(&coinCollectedId);
}

rs::Vector3 ValueBar::CoinPosition() const {
  if (rs::Transform* coin = coinTransform.Get()) return coin->position();
  return transform()->position();
}

rs::Vector3 ValueBar::CoinViewPortPosition() {
  rs::RectTransform* rect = RectTransform();
  if (!rect) return {0, 0, 0};
  rs::RectTransform* canvasRect = nullptr;
  if (WindowManager* manager = WindowManager::InstanceIfExists())
    canvasRect = manager->CanvasRectTransform();
  if (!canvasRect)
    if (rs::Canvas* canvas = gameObject()->GetComponentInParent<rs::Canvas>())
      canvasRect = canvas->rectTransform();
  if (!canvasRect) return {0, 0, 0};

  // Read where the icon would be with the bar slid in, then put the bar back. Reading through
  // the transforms (rather than adding anchored positions) keeps it right when the bars sit
  // inside a safe-area panel or the icon is anchored away from the bar's pivot.
  const rs::Vector2 current = rect->anchoredPosition();
  // x alone is moved, since ShowValueBar may have given the bar another y. With a hidden x of 200
  // and an xOffset of 250 the bar is read at -50.
  rect->SetAnchoredPosition({beginPosition.x - xOffset, current.y});
  const rs::RectTransform* icon = coinRectTransform.Get();
  const rs::Vector3 world = icon ? icon->position() : CoinPosition();
  rect->SetAnchoredPosition(current);

  const rs::Vector3 local = canvasRect->InverseTransformPoint(world);
  const rs::Rect& area = canvasRect->rect();
  if (area.width <= 0 || area.height <= 0) return {0, 0, 0};
  // area.x and area.y are the canvas's lower corner in its own space. For a width of 1080 with
  // area.x at -540, a local x of 432 gives (432 + 540) / 1080 = 0.9.
  return {(local.x - area.x) / area.width, (local.y - area.y) / area.height, 0.0f};
}

void ValueBar::ChangeCount(int count) {
  if (rs::Text* text = coinText.Get()) text->SetText(std::to_string(count));
}

void ValueBar::Show() {
  gameObject()->SetActive(true);
  // Stops a hide in progress, which would pull x the other way and could switch the bar off at its
  // end.
  rs::Tweens::Kill(this);
  isShowed = true;
  if (rs::RectTransform* rect = RectTransform())
    showAnimationInfo.Setup(
        rs::UiTweens::AnchorPosX(rect, beginPosition.x - xOffset, showAnimationInfo.duration),
        this);
}

void ValueBar::Hide(bool isImmediately) {
  rs::Tweens::Kill(this);
  // Cleared as the slide starts, so ShowValueBar can bring the bar back while it is still moving
  // out.
  isShowed = false;
  rs::RectTransform* rect = RectTransform();
  if (!rect) return;
  rs::Ref<ValueBar> self(this);
  rs::Tween slide =
      showAnimationInfo
          .Setup(rs::UiTweens::AnchorPosX(rect, beginPosition.x, showAnimationInfo.duration), this)
          .OnComplete([self] {
            ValueBar* bar = self.Get();
            if (bar && bar->isNeedDisableOnHide) bar->gameObject()->SetActive(false);
          });
  if (isImmediately) slide.Complete();
}

void ValueBar::ValueCollected() {
  rs::Tweens::Kill(&coinCollectedId);
  rs::Ref<ValueBar> self(this);
  bounceAnimationInfo
      .Setup(rs::Tweens::Scale(transform(), endScale, bounceAnimationInfo.duration),
             &coinCollectedId)
      .OnComplete([self] {
        ValueBar* bar = self.Get();
        if (!bar) return;
        // The shrink uses the same id as the growth, so the next coin or OnDestroy stops whichever
        // half is running.
        bar->bounceHideAnimationInfo.Setup(
            rs::Tweens::Scale(bar->transform(), 1.0f, bar->bounceHideAnimationInfo.duration),
            &bar->coinCollectedId);
      });
}

void ValueBar::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("coinText", coinText);
  v.Field("coinTransform", coinTransform);
  v.Field("endScale", endScale);
  v.Field("bounceAnimationInfo", bounceAnimationInfo);
  v.Field("bounceHideAnimationInfo", bounceHideAnimationInfo);
  v.Field("showAnimationInfo", showAnimationInfo);
  v.Field("rectTransform", rectTransform);
  v.Field("coinRectTransform", coinRectTransform);
  v.Field("xOffset", xOffset);
  v.Field("isNeedDisableOnHide", isNeedDisableOnHide);
}

}  // namespace roadsquad
