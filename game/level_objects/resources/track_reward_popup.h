#pragma once
// TrackRewardPopup: the rewarded truck's offer over the road: the currencies the truck carries
// and a claim button that plays a rewarded ad. Each showing reports the offer to analytics;
// a watched ad raises OnRewardGot and hides the popup, a failed or skipped one leaves it as it
// was. The currency labels are built on the first showing: one currency alone, two side by
// side in a row, three as the largest amount on top and the other two in a row beneath.

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/data/asset_ref.h"
#include "engine/data/template.h"
#include "engine/ui/button.h"
#include "game/common/resource_type.h"
#include "game/persistence/ordered_dictionary.h"

namespace roadsquad {

class BaseAnimation;
class CurrencyItem;

class TrackRewardPopup : public rs::Component {
  RS_COMPONENT(TrackRewardPopup)

 public:
  rs::Event<> OnRewardGot;

  rs::Ref<rs::Button> claimButton;
  rs::Ref<rs::Transform> currencyRoot;
  rs::AssetRef<rs::Template> horizontalGroup;
  rs::AssetRef<rs::Template> currencyItemTemplate;
  rs::Ref<BaseAnimation> showAnimation;
  float largeFontSize = 49.0f;

  void Show(const OrderedDictionary<ResourceType, int>& amounts);
  void Hide(std::function<void()> callback);
  void ClaimButton_OnClick();

  bool IsInitialized() const { return isInitialized; }
  bool IsAdRunning() const { return isAdRunning; }
  const std::vector<rs::Ref<CurrencyItem>>& Items() const { return items; }

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  CurrencyItem* AddItem(rs::Transform* parent, ResourceType type, int amount);
  rs::Transform* AddRow();

  std::vector<rs::Ref<CurrencyItem>> items;
  bool isInitialized = false;
  bool isAdRunning = false;
};

}  // namespace roadsquad
