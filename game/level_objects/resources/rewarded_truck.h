#pragma once
// RewardedTruck: a supply truck parked by the road whose load is dropped only for a watched
// rewarded ad. The leader point walking up to it opens its popup (TrackRewardPopup) with the
// currencies it carries; walking away closes it. A watched ad drops the load like any chest
// (the drop is saved, so after a restart the truck stands empty, with no cargo and no glow,
// and offers nothing). The remote switch for the truck removes it from the level.
//
// Each currency should appear once in resourcesToDrop; the popup shows item count x amount per
// entry.

#include <vector>

#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/data/asset_ref.h"
#include "engine/data/template.h"
#include "game/common/resource_type.h"
#include "game/level_objects/resources/base_chest.h"
#include "game/persistence/ordered_dictionary.h"

namespace rs {
class Collider;
class GameObject;
}  // namespace rs

namespace roadsquad {

class EffectHandler;
class TrackRewardPopup;

class RewardedTruck : public BaseChest {
  RS_COMPONENT(RewardedTruck)

 public:
  rs::Vector3 popupOffset{0, 0, 0};
  rs::Ref<rs::GameObject> graphicRaycaster;  // the input receiver of the popup's canvas
  rs::AssetRef<rs::Template> rewardPopupTemplate;
  rs::Ref<rs::Transform> upgradePopupParent;
  rs::Ref<EffectHandler> glowEffect;
  std::vector<rs::Ref<rs::GameObject>> visualResources;

  void Initialize(int index, DateTime dropTime) override;
  void DropResources() override;

  // Currency -> item count x amount, over the drop entries in order.
  OrderedDictionary<ResourceType, int> RewardAmounts() const;
  TrackRewardPopup* Popup() const { return rewardPopupPopup.Get(); }

  void VisitFields(rs::FieldVisitor& v) override;
  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter(rs::Collider* other) override;
  void OnTriggerExit(rs::Collider* other) override;

 private:
  void Popup_OnRewardGot();
  void ClosePopup();
  void SetRaycasterActive(bool isActive);

  rs::Ref<TrackRewardPopup> rewardPopupPopup;
};

}  // namespace roadsquad
