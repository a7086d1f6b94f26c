#pragma once
// ResourcesBuilding: a building that opens while the leader point stands in its trigger for
// openTime seconds (a world-space progress image fills), then drops its resources, followed by
// an interstitial unless switched off. Leaving early empties the progress. It refills after
// rewardTimer seconds of wall-clock time, judged when the leader point comes back, also across
// restarts; a one-off building drops once and starts opened after a restart.

#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "game/level_objects/resources/base_chest.h"

namespace rs {
class UiImage;
}

namespace roadsquad {

class ResourcesBuilding : public BaseChest {
  RS_COMPONENT(ResourcesBuilding)

 public:
  static constexpr float DELAY_FOR_SHOW_INTERSTITIAL = 0.5f;

  float rewardTimer = 0.0f;  // seconds of wall-clock cooldown
  bool isOneOff = false;
  float openTime = 1.0f;                   // seconds the leader point must stay
  rs::Ref<rs::UiImage> openProgressImage;  // optional; its fill shows the opening
  bool isNeedShowAdsAfterOpen = true;

  // 0..1 of the opening while the leader point stays.
  float OpenProgress() const;
  bool IsOpening() const { return canUpdate; }
  // Whether the building would start opening if the leader point walked in now.
  bool IsReady() const;

  void Initialize(int index, DateTime dropTime) override;
  void DropResources() override;

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
  void OnTriggerEnter(rs::Collider* other) override;
  void OnTriggerExit(rs::Collider* other) override;

 private:
  void SetProgressFill(float amount);

  float currentOpenTime = 0.0f;
  bool canUpdate = false;
};

}  // namespace roadsquad
