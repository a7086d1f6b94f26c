#include "game/level_objects/resources/resources_building.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "game/ads/quillo_controller.h"
#include "game/persistence/remote/quillo_app.h"
#include "game/units/point_to_follow.h"

namespace roadsquad {

float ResourcesBuilding::OpenProgress() const {
  return openTime > 0 ? std::clamp(currentOpenTime / openTime, 0.0f, 1.0f) : 1.0f;
}

void ResourcesBuilding::Initialize(int chestIndex, DateTime dropTime) {
  BaseChest::Initialize(chestIndex, dropTime);
  if (isOneOff && HasEverDropped()) FireOpen();
}

void ResourcesBuilding::OnTriggerEnter(rs::Collider* other) {
  if (!PointToFollow::FromCollider(other)) return;
  if (isOneOff && HasEverDropped()) return;
  if (DateTime::SecondsBetween(lastDropTime, DateTime::Now()) > rewardTimer) {
    canUpdate = true;
    currentOpenTime = 0.0f;
  }
}

void ResourcesBuilding::OnTriggerExit(rs::Collider* other) {
  if (!PointToFollow::FromCollider(other)) return;
  canUpdate = false;
  currentOpenTime = 0.0f;
}

void ResourcesBuilding::Update() {
  if (!canUpdate) return;
  if (currentOpenTime < openTime) {
    currentOpenTime += rs::Time::deltaTime();
    return;
  }
  DropResources();
  canUpdate = false;
  currentOpenTime = 0.0f;
}

void ResourcesBuilding::DropResources() {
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
  v.Field("isNeedShowAdsAfterOpen", isNeedShowAdsAfterOpen);
}

}  // namespace roadsquad
