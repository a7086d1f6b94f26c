/*
 * Runs a timed opening that starts on entry and is cancelled on exit. canUpdate and
 * currentOpenTime carry the state: entering arms them, Update advances the time and clears both
 * after the drop, and leaving clears them early. IsReady is asked only on entry, so a leader point
 * already standing inside when the cooldown ends has to walk out and back in.
 */
#include "game/level_objects/resources/resources_building.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_image.h"
#include "game/ads/quillo_controller.h"
#include "game/level_objects/resources/chest_clock.h"
#include "game/persistence/remote/quillo_app.h"
#include "game/units/point_to_follow.h"

namespace roadsquad {

float ResourcesBuilding::OpenProgress() const {
  // Half a second into a 2 s openTime gives 0.25. An openTime of zero or less counts as complete,
  // which also avoids dividing by zero.
  return openTime > 0 ? std::clamp(currentOpenTime / openTime, 0.0f, 1.0f) : 1.0f;
}

bool ResourcesBuilding::IsReady() const {
  if (isOneOff && HasEverDropped()) return false;
  if (IsDropPending()) return false;
  // The comparison is strict: with a rewardTimer of 60, exactly 60 seconds is still too early.
  return DateTime::SecondsBetween(lastDropTime, ChestClock::Now()) > rewardTimer;
}

void ResourcesBuilding::Awake() {
  BaseChest::Awake();
  SetProgressFill(0.0f);
}

void ResourcesBuilding::SetProgressFill(float amount) {
  if (rs::UiImage* image = openProgressImage.Get()) image->SetFillAmount(amount);
}

void ResourcesBuilding::Initialize(int chestIndex, DateTime dropTime) {
  BaseChest::Initialize(chestIndex, dropTime);
  if (isOneOff && HasEverDropped()) FireOpen();
}

void ResourcesBuilding::OnTriggerEnter(rs::Collider* other) {
  if (!PointToFollow::FromCollider(other)) return;
  // A drop on its way has not stamped its time yet: walking out and back in must not open
  // the building a second time.
  if (!IsReady()) return;
  canUpdate = true;
  currentOpenTime = 0.0f;
}

void ResourcesBuilding::OnTriggerExit(rs::Collider* other) {
  if (!PointToFollow::FromCollider(other)) return;
  canUpdate = false;
  currentOpenTime = 0.0f;
  SetProgressFill(0.0f);
}

void ResourcesBuilding::Update() {
  if (!canUpdate) return;
  SetProgressFill(OpenProgress());
  // The frame that brings the time up to openTime only adds to it; the next frame draws the full
  // image and then drops.
  if (currentOpenTime < openTime) {
    currentOpenTime += rs::Time::deltaTime();
    return;
  }
  DropResources();
  canUpdate = false;
  currentOpenTime = 0.0f;
}

void ResourcesBuilding::DropResources() {
  // The ad is only scheduled here and shows 0.5 s later, so the drop below starts before it.
  if (isNeedShowAdsAfterOpen)
    rs::Tweens::DelayedCall(
        DELAY_FOR_SHOW_INTERSTITIAL,
        [] { QuilloController::ShowInterstitial(QuilloApp::AD_INTERSTITIAL_OPEN_CHEST); }, true)
        .SetId(this);
  BaseChest::DropResources();
}

void ResourcesBuilding::VisitFields(rs::FieldVisitor& v) {
  BaseChest::VisitFields(v);
  v.Field("rewardTimer", rewardTimer);
  v.Field("isOneOff", isOneOff);
  v.Field("openTime", openTime);
  v.Field("openProgressImage", openProgressImage);
  v.Field("isNeedShowAdsAfterOpen", isNeedShowAdsAfterOpen);
}

}  // namespace roadsquad
