#pragma once
// CurrencyItem: a static price or reward label: the currency's icon and an amount. Gates'
// tolls, the rewarded truck and the upgrade offers build their price rows from it.
//
//   item->Initialize(CurrencyValue(ResourceType::Oil, 25), 48);  // 48 pt; -1 keeps the template's

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "game/persistence/currency_value.h"

namespace rs {
class Text;
class UiImage;
}  // namespace rs

namespace roadsquad {

class CurrencyItem : public rs::Component {
  RS_COMPONENT(CurrencyItem)

 public:
  // Drawn when the currency's icon is missing, tinted with its notification colour.
  static constexpr const char* FALLBACK_ICON = "Builtin/Circle64";

  rs::Ref<rs::UiImage> image;
  rs::Ref<rs::Text> text;

  // Shows the currency's icon and amount; a size above 0 becomes the font size. The label's
  // and the item's rectangles are laid out at once, so a row of items is right this frame.
  virtual void Initialize(const CurrencyValue& currencyValue, float size);

  const CurrencyValue& Value() const { return value; }

  void VisitFields(rs::FieldVisitor& v) override;

 private:
  CurrencyValue value;
  rs::Color templateColor = rs::Color::White();
  bool hasTemplateLook = false;
};

}  // namespace roadsquad
