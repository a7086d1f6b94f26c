/*
 * Initialize stores the maximum and the currency, sets the icon, then hands over to UpdateCounter,
 * which writes the label and lays it out again. Later updates reuse the stored maximum, so
 * Initialize, or the template's maxValue, has to supply it first.
 */
#include "game/ui/hud/currency_counter.h"

#include <string>

#include "engine/ui/layout_rebuilder.h"

namespace roadsquad {

void CurrencyCounter::Awake() {
  if (!rectTransform) rectTransform = GetComponent<rs::RectTransform>();
}

void CurrencyCounter::Initialize(ResourceType type, rs::SpritePtr sprite, int currentValue,
                                 int max) {
  maxValue = max;
  resourceType = type;
  if (rs::UiImage* icon = currencyItem.Get(); icon && sprite) {
    icon->SetSprite(std::move(sprite));
    icon->SetNativeSize();
  }
  UpdateCounter(currentValue);
}

void CurrencyCounter::UpdateCounter(int currentValue) {
  rs::Text* text = currencyText.Get();
  if (!text) return;
  text->SetText(std::to_string(currentValue) + "/" + std::to_string(maxValue));
  // The label is laid out before the counter around it, so the outer pass can use the label's new
  // size. Without a label nothing is rebuilt.
  if (auto* textRect = text->GetComponent<rs::RectTransform>())
    rs::LayoutRebuilder::ForceRebuildLayoutImmediate(textRect);
  if (rs::RectTransform* own = rectTransform.Get())
    rs::LayoutRebuilder::ForceRebuildLayoutImmediate(own);
}

void CurrencyCounter::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("currencyItem", currencyItem);
  v.Field("currencyText", currencyText);
  v.Field("rectTransform", rectTransform);
  v.Field("maxValue", maxValue);
  v.Field("resourceType", resourceType);
}

}  // namespace roadsquad
