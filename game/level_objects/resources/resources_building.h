#pragma once
// ResourcesBuilding: a building that opens while the leader point stands in its trigger for
// openTime seconds, then drops its resources (followed by an interstitial unless switched
// off). It refills after rewardTimer seconds of wall-clock time, judged when the leader point
// comes back, also across restarts; a one-off building drops once and starts opened after a
// restart.

#include "engine/core/field_visitor.h"
#include "game/level_objects/resources/base_chest.h"

namespace roadsquad {

class ResourcesBuilding : public BaseChest {
  RS_COMPONENT(ResourcesBuilding)

 public:
  static constexpr float DELAY_FOR_SHOW_INTERSTITIAL = 0.5f;

  float rewardTimer = 0.0f;  // seconds of wall-clock cooldown
  bool isOneOff = false;
  float openTime = 1.0f;  // seconds the leader point must stay
  bool isNeedShowAdsAfterOpen = true;

  // 0..1 of the opening while the leader point stays.
  float OpenProgress() const;
  bool IsOpening() const { return canUpdate; }

  void Initialize(int index, DateTime dropTime) override;
  void DropResources() override;

  void VisitFields(rs::FieldVisitor& v) override;
  void Update() override;
  void OnTriggerEnter(rs::Collider* other) override;
  void OnTriggerExit(rs::Collider* other) override;

 private:
  float currentOpenTime = 0.0f;
  bool canUpdate = false;
};

}  // namespace roadsquad
