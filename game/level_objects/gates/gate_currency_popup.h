#pragma once
// GateCurrencyPopup: the small panel over a gate that shows, while the leader point is near,
// how much of each currency has been paid and how much the gate asks for ("120/300" beside the
// currency's icon). The counters are built on the first Initialize, one per price entry in
// entry order; a gate asking for three currencies puts the most expensive one alone on the
// first line and the two others side by side below it.
//
//   popup->Initialize(gate->CurrentResourceAmount(), {{ResourceType::Money, 300}});
//   popup->UpdateValue(ResourceType::Money, 150);
//   popup->Hide(nullptr);

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/data/asset_ref.h"
#include "engine/data/template.h"
#include "engine/ui/rect_transform.h"
#include "game/common/resource_type.h"
#include "game/persistence/ordered_dictionary.h"

namespace roadsquad {

class BaseAnimation;
class CurrencyCounter;

class GateCurrencyPopup : public rs::Component {
  RS_COMPONENT(GateCurrencyPopup)

 public:
  using ResourceAmounts = OrderedDictionary<ResourceType, int>;

  rs::Ref<rs::RectTransform> currencyRoot;     // the column the counters go into
  rs::AssetRef<rs::Template> horizontalGroup;  // a row, for the second line of three
  rs::AssetRef<rs::Template> currencyCounter;  // a CurrencyCounter
  rs::Ref<BaseAnimation> showAnimation;

  // Shows the popup; the first call also builds one counter per required currency, showing
  // what `paid` holds for it (0 when absent).
  void Initialize(const ResourceAmounts& paid, const ResourceAmounts& required);
  void UpdateValue(ResourceType type, int amount);
  // Hides the popup; `callback` runs when it is hidden (at once without an animation).
  void Hide(std::function<void()> callback);

  bool IsInitialized() const { return isInitialized; }
  const std::vector<rs::Ref<CurrencyCounter>>& CurrencyCounters() const { return currencyCounters; }
  CurrencyCounter* FindCounter(ResourceType type) const;

  void VisitFields(rs::FieldVisitor& v) override;

 private:
  void BuildCounters(const ResourceAmounts& paid, const ResourceAmounts& required);
  void CreateCounter(rs::Transform* parent, ResourceType type, const ResourceAmounts& paid,
                     int required);

  std::vector<rs::Ref<CurrencyCounter>> currencyCounters;
  bool isInitialized = false;
};

}  // namespace roadsquad
