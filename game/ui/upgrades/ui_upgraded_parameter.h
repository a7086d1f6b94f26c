#pragma once
// UiUpgradedParameter: one row of the upgrade info bubble: the parameter's icon and name, the
// kind's current value and what the offered level adds. Critical chance reads in percent
// ("10%", "+5"); damage and health read whole current values and the exact increase ("100",
// "+15", "+2.5").

#include <string>

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "game/upgrades/upgraded_parameter_info.h"

namespace rs {
class Text;
class UiImage;
}  // namespace rs

namespace roadsquad {

class UiUpgradedParameter : public rs::Component {
  RS_COMPONENT(UiUpgradedParameter)

 public:
  rs::Ref<rs::UiImage> iconImage;
  rs::Ref<rs::Text> parameterNameText;
  rs::Ref<rs::Text> currentValueText;
  rs::Ref<rs::Text> addedValueText;

  void Initialize(const UpgradedParameterInfo& info, float currentValue);
  // The kind has no saved value for the parameter yet: the row shows the new value alone.
  void InitializeNewValueOnly(const UpgradedParameterInfo& info);

  // The texts the row shows (for the labels and for tests).
  static std::string CurrentValueText(CharacterParameterType type, float current);
  static std::string AddedValueText(CharacterParameterType type, float current, float newValue);

  void VisitFields(rs::FieldVisitor& v) override;

 private:
  void SetIconAndName(const UpgradedParameterInfo& info);
};

}  // namespace roadsquad
