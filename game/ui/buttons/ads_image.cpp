/*
 * Keeps a badge in step with whether a rewarded ad is available for its place. CheckAvailability
 * is the centre: enabling the badge, the close of a rewarded ad and a delayed callback all lead to
 * it, and it books the next delayed check while no ad is available. Update only turns the loader
 * and writes the countdown, which has no influence on the checks.
 */
#include "game/ui/buttons/ads_image.h"

#include <cmath>
#include <string>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "game/ads/quillo_controller.h"

namespace roadsquad {

void AdsImage::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("adsImage", adsImage);
  v.Field("noAdsGroup", noAdsGroup);
  v.Field("loadImageRectTransform", loadImageRectTransform);
  v.Field("timerText", timerText);
  v.Field("rotationSpeed", rotationSpeed);
  v.Field("checkDelay", checkDelay);
  v.Field("adsPlaceName", adsPlaceName);
  v.Field("isAdsAvailable", isAdsAvailable);
}

void AdsImage::Awake() {
  QuilloController::OnRewardClose.Add(this, &AdsImage::QuilloController_OnRewardClose);
}

void AdsImage::OnDestroy() {
  // The event is static and outlives the badge, so the handler has to be removed here.
  QuilloController::OnRewardClose.RemoveAll(this);
  rs::Tweens::Kill(&waitingId);
}

void AdsImage::OnEnable() {
  // Starting from true makes a missing ad count as a change in the check below, and that change
  // starts the loader.
  isAdsAvailable = true;
  ShowAvailability();
  CheckAvailability();
}

void AdsImage::ShowAvailability() {
  if (rs::GameObject* ready = adsImage.Get()) ready->SetActive(isAdsAvailable);
  if (rs::GameObject* waiting = noAdsGroup.Get()) waiting->SetActive(!isAdsAvailable);
}

void AdsImage::CheckAvailability() {
  const bool available = QuilloController::IsRewardedAvailable(adsPlaceName);
  if (available != isAdsAvailable) {
    isAdsAvailable = available;
    ShowAvailability();
    if (available) {
      spinning = false;
      rs::Tweens::Kill(&waitingId);
    } else {
      spinning = true;
      ScheduleCheck();
    }
  } else if (!available) {
    // Still no ad: the visuals are already right, so only the next check is booked. While an ad
    // stays available nothing is booked.
    ScheduleCheck();
  }
}

void AdsImage::ScheduleCheck() {
  rs::Ref<AdsImage> self(this);
  rs::Tweens::CreateSequence().SetId(&waitingId).AppendInterval(checkDelay).AppendCallback([self] {
    if (AdsImage* badge = self.Get()) badge->CheckAvailability();
  });
}

void AdsImage::QuilloController_OnRewardClose(bool) {
  // The pending check is dropped first, otherwise it would go on beside the one booked below.
  rs::Tweens::Kill(&waitingId);
  deltaTimeAmount = 0.0f;
  CheckAvailability();
}

void AdsImage::Update() {
  if (!spinning) return;
  const float dt = rs::Time::deltaTime();
  if (rs::RectTransform* loader = loadImageRectTransform.Get())
    loader->Rotate({0.0f, 0.0f, rotationSpeed * dt});
  deltaTimeAmount += dt;
  if (rs::Text* timer = timerText.Get()) {
    // After 2.4 seconds 6.6 is left and the text shows 7. Past 9 seconds it goes blank while the
    // loader keeps turning.
    if (deltaTimeAmount <= SECONDS_COUNT)
      timer->SetText(std::to_string(static_cast<int>(
          std::nearbyint(static_cast<float>(SECONDS_COUNT) - deltaTimeAmount))));
    else
      timer->SetText("");
  }
}

}  // namespace roadsquad
