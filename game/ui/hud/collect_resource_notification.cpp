/*
 * Initialize dresses a notification for one currency and starts its flight, Update moves and fades
 * it, and BackToPool ends it. An object switched off gets no more updates, so OnDisable schedules
 * the same return by a delayed call. The flag isNeedReturnInPool tells such an interruption from a
 * return already under way.
 */
#include "game/ui/hud/collect_resource_notification.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/pool/pool.h"
#include "engine/tween/tween.h"
#include "engine/ui/sprite_assets.h"
#include "game/persistence/utf8_text.h"
#include "game/upgrades/common_objects_data.h"

namespace roadsquad {

void CollectResourceNotification::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("rectTransform", rectTransform);
  v.Field("resourceImage", resourceImage);
  v.Field("textSizeByOneSymbol", textSizeByOneSymbol);
  v.Field("text", text);
  v.Field("moveTransform", moveTransform);
  v.Field("moveOffset", moveOffset);
  v.Field("duration", duration);
  v.Field("spawnOffset", spawnOffset);
  v.Field("fadeGroup", fadeGroup);
  v.Field("fadeAnimationCurve", fadeAnimationCurve);
  v.Field("maxFade", maxFade);
  v.Field("resourceType", resourceType);
}

void CollectResourceNotification::Awake() {
  if (rs::Transform* moving = moveTransform.Get()) moveStart = moving->localPosition();
}

void CollectResourceNotification::Initialize(
    ResourceType type, int amount, std::function<void(ResourceType)> onNotificationDestroyed) {
  currentAmount = amount;
  resourceType = type;
  const CommonCollectableResourceData& data = CommonObjectsData::GetCollectableResourceData(type);
  if (rs::UiImage* icon = resourceImage.Get()) {
    if (rs::SpritePtr sprite = rs::SpriteAssets::Load(data.mainIcon)) {
      icon->SetSprite(std::move(sprite));
      icon->SetNativeSize();
    }
  }
  // The offset is added to the current position, so the owner has to place the object before
  // calling Initialize.
  transform()->SetLocalPosition(transform()->localPosition() + spawnOffset);
  if (rs::Text* label = text.Get()) label->SetColor(data.notificationColor);
  isNeedReturnInPool = true;
  SetText(std::to_string(amount));
  // A reused copy starts from the template's place, not where its last flight ended.
  if (rs::Transform* moving = moveTransform.Get()) moving->SetLocalPosition(moveStart);
  timeFactor = 0.0f;
  isAnimationStarted = true;
  // Invisible until the first Update sets the alpha from the curve.
  if (rs::CanvasGroup* group = fadeGroup.Get()) group->SetAlpha(0.0f);
  callback = std::move(onNotificationDestroyed);
}

void CollectResourceNotification::SetText(const std::string& value) {
  rs::Text* label = text.Get();
  if (!label) return;
  label->SetText(value);
  auto* rect = dynamic_cast<rs::RectTransform*>(label->transform());
  if (!rect) return;
  // The width follows the character count, not the bytes: at the default 40 per character, "125"
  // gets 120 units.
  const float width = textSizeByOneSymbol * static_cast<float>(Utf8Text::Decode(value).size());
  if (rect->rect().width != width)
    rect->SetSizeWithCurrentAnchors(rs::RectTransform::Axis::Horizontal, width);
}

// The running flight is not restarted, so a late pickup changes the number but gains no extra time
// on screen: 10 and then 5 shows "15".
void CollectResourceNotification::IncreaseAmount(int amount) {
  currentAmount += amount;
  SetText(std::to_string(currentAmount));
}

void CollectResourceNotification::Update() {
  if (!isAnimationStarted) return;
  // The end is checked before the step. With a duration of 1 and frames of 0.4 seconds the factor
  // goes 0.4, 0.8, 1.2, and the fourth update returns the item.
  if (timeFactor >= 1.0f) {
    BackToPool();
    return;
  }
  // A duration of 0 or less makes one full step, which avoids the division and ends the flight on
  // the next update.
  const float step = duration > 0.0f ? rs::Time::deltaTime() / duration : 1.0f;
  if (rs::Transform* moving = moveTransform.Get())
    moving->SetLocalPosition(moving->localPosition() + moveOffset * step);
  if (rs::CanvasGroup* group = fadeGroup.Get())
    group->SetAlpha(fadeAnimationCurve.Evaluate(timeFactor) * maxFade);
  timeFactor += step;
}

void CollectResourceNotification::BackToPool() {
  // Both flags are cleared before the despawn, so an OnDisable that it sets off does not schedule
  // a second return. Kill drops a delayed return still waiting.
  isAnimationStarted = false;
  isNeedReturnInPool = false;
  rs::Tweens::Kill(this);
  // The callback is moved out before it runs, so it is called at most once for each Initialize;
  // the explicit reset is needed because a moved-from function has no guaranteed state.
  if (auto done = std::move(callback)) {
    callback = nullptr;
    done(resourceType);
  }
  rs::Pool::Despawn(gameObject());
}

void CollectResourceNotification::OnDisable() {
  if (!isNeedReturnInPool) return;
  // The reference is checked when the call fires, since the object may be gone by then.
  rs::Ref<CollectResourceNotification> self(this);
  rs::Tweens::DelayedCall(
      TIME_FOR_DESPAWN,
      [self] {
        if (CollectResourceNotification* item = self.Get()) item->BackToPool();
      },
      true)
      .SetId(this);
}

void CollectResourceNotification::OnDestroy() {
  rs::Tweens::Kill(this);
}

}  // namespace roadsquad
