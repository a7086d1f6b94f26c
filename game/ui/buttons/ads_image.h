#pragma once
// AdsImage: the ad badge on a rewarded button. While the SDK has a rewarded ad ready for its
// place it shows the ad picture; otherwise it spins a loader with a countdown from 9 and asks
// again every `checkDelay` seconds until one is ready. After any rewarded ad closes it counts
// from 9 again.

#include <string>

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace roadsquad {

class AdsImage : public rs::Component {
  RS_COMPONENT(AdsImage)

 public:
  static constexpr int SECONDS_COUNT = 9;

  rs::Ref<rs::GameObject> adsImage;    // shown while an ad is ready
  rs::Ref<rs::GameObject> noAdsGroup;  // shown while none is
  rs::Ref<rs::RectTransform> loadImageRectTransform;
  rs::Ref<rs::Text> timerText;
  float rotationSpeed = -200.0f;  // degrees per second
  float checkDelay = 1.0f;
  std::string adsPlaceName;
  bool isAdsAvailable = true;
  float deltaTimeAmount = 0.0f;

  void CheckAvailability();
  void QuilloController_OnRewardClose(bool isSuccess);
  bool IsSpinning() const { return spinning; }

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowAvailability();
  void ScheduleCheck();

  bool spinning = false;
  int waitingId = 0;  // its address is the id of the pending check
};

}  // namespace roadsquad
