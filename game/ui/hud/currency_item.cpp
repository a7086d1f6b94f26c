/*
 * Fills an icon and a label from one currency value and lays both out at once. The item may be
 * initialized again with another currency, so the template's icon colour is remembered and put
 * back whenever a real icon is found.
 */
#include "game/ui/hud/currency_item.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/upgrades/common_objects_data.h"

namespace roadsquad {

void CurrencyItem::Initialize(const CurrencyValue& currencyValue, float size) {
  value = currencyValue;
  if (rs::UiImage* icon = image.Get()) {
    // Captured once, on the first call with an image; read later, it could be the tint of a
    // fallback icon.
    if (!hasTemplateLook) {
      hasTemplateLook = true;
      templateColor = icon->color();
    }
    const CommonCollectableResourceData& data =
        CommonObjectsData::GetCollectableResourceData(currencyValue.currencyType);
    icon->SetEnabled(true);
    icon->SetSpritePath(data.mainIcon);
    if (icon->sprite()) {
      icon->SetColor(templateColor);
    } else {
      // No picture for the currency: a coin in its colour still tells the currencies apart.
      icon->SetSpritePath(FALLBACK_ICON);
      icon->SetColor(data.notificationColor);
    }
  }
  if (rs::Text* label = text.Get()) {
    // The size is rounded to a whole number, so 47.6 becomes 48; 0 or a negative size leaves the
    // font as it is.
    if (size > 0) label->SetFontSize(static_cast<int>(std::lround(size)));
    label->SetText(std::to_string(currencyValue.currencyValue));
    if (auto* rect = label->GetComponent<rs::RectTransform>())
      rs::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
  }
  if (auto* rect = GetComponent<rs::RectTransform>())
    rs::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

void CurrencyItem::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("image", image);
  v.Field("text", text);
}

}  // namespace roadsquad
