#pragma once
// CurrencyCounter: a currency icon beside a "paid/required" label ("120/300"), as the gate
// popup shows one per currency the gate asks for. The label is rich text; after every change
// the counter's own rectangle is laid out again at once, so its width follows the text in the
// same frame (rows of counters stay centred).
//
//   counter->Initialize(ResourceType::Money, moneyIcon, 120, 300);  // "120/300"
//   counter->UpdateCounter(150);                                     // "150/300"

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/common/resource_type.h"

namespace roadsquad {

class CurrencyCounter : public rs::Component {
  RS_COMPONENT(CurrencyCounter)

 public:
  rs::Ref<rs::UiImage> currencyItem;  // the icon
  rs::Ref<rs::Text> currencyText;
  rs::Ref<rs::RectTransform> rectTransform;  // the counter's own rectangle; its object's when unset
  int maxValue = 0;

  ResourceType GetResourceType() const { return resourceType; }
  void SetResourceType(ResourceType type) { resourceType = type; }

  // Takes the icon at its native size (a missing icon keeps the template's picture) and shows
  // currentValue out of maxValue.
  void Initialize(ResourceType type, rs::SpritePtr sprite, int currentValue, int maxValue);
  void UpdateCounter(int currentValue);

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;

 private:
  ResourceType resourceType = ResourceType::None;
};

}  // namespace roadsquad
