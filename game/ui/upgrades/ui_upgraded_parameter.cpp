/*
 * Fills one upgrade row with an icon, a localised name, a current value and a gain. Both
 * Initialize variants set the icon and name first, then format the numbers through the static text
 * functions. Those treat critical chance as a fraction shown in percent and other parameters as
 * plain units. Labels that are not set are skipped.
 */
#include "game/ui/upgrades/ui_upgraded_parameter.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/ui/localization/localized_text.h"
#include "game/upgrades/common_objects_data.h"

namespace roadsquad {
namespace {

// Whole units, dropping the fraction. Values computed in floats land a hair under a whole
// number (0.15 - 0.1 is 0.0499999...), which must still read as that number.
int Truncated(double value) {
  // The nudge points away from zero, so 4.99999 becomes 5 and -4.99999 becomes -5, while 4.9 still
  // reads 4.
  constexpr double NEAR_WHOLE = 1e-4;
  return static_cast<int>(std::trunc(value + std::copysign(NEAR_WHOLE, value)));
}

// Up to seven significant digits without trailing zeros, with a point: float steps such as
// 15 - 12.9 read "2.1", not "2.1000004".
std::string GeneralText(float value) {
  // Seven digits with sign, point and exponent fit well within 32 characters.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
  return buffer;
}

void SetText(const rs::Ref<rs::Text>& label, const std::string& text) {
  if (rs::Text* live = label.Get()) live->SetText(text);
}

}  // namespace

std::string UiUpgradedParameter::CurrentValueText(CharacterParameterType type, float current) {
  if (type == CharacterParameterType::CriticalChance)
    return std::to_string(Truncated(static_cast<double>(current) * 100.0)) + "%";
  return std::to_string(Truncated(current));
}

std::string UiUpgradedParameter::AddedValueText(CharacterParameterType type, float current,
                                                float newValue) {
  // Subtracts in double before scaling: 0.1 to 0.15 reads "+5".
  if (type == CharacterParameterType::CriticalChance)
    return "+" + std::to_string(Truncated((static_cast<double>(newValue) - current) * 100.0));
  return "+" + GeneralText(newValue - current);
}

void UiUpgradedParameter::SetIconAndName(const UpgradedParameterInfo& info) {
  const CommonCharacterParameterData& data =
      CommonObjectsData::GetParameterData(info.characterParameterType);
  if (rs::UiImage* icon = iconImage.Get()) {
    icon->SetSpritePath(data.upgradeIconSprite);
    // Without a picture the row's own marker behind the icon shows.
    icon->SetEnabled(icon->sprite() != nullptr);
    // The native size comes from the picture, so it is applied only once one has loaded.
    if (icon->sprite()) icon->SetNativeSize();
  }
  SetText(parameterNameText,
          LocalizedParameterName(static_cast<int>(info.characterParameterType), data.name));
}

void UiUpgradedParameter::Initialize(const UpgradedParameterInfo& info, float currentValue) {
  SetIconAndName(info);
  const CharacterParameterType type = info.characterParameterType;
  SetText(currentValueText, CurrentValueText(type, currentValue));
  // GetResultValue gives the value after the upgrade, not the gain: 100 with a result of 115 reads
  // "100" and "+15".
  SetText(addedValueText, AddedValueText(type, currentValue, info.GetResultValue(currentValue)));
}

void UiUpgradedParameter::InitializeNewValueOnly(const UpgradedParameterInfo& info) {
  SetIconAndName(info);
  // Starting from 0 makes the level's result the whole value shown.
  SetText(currentValueText, CurrentValueText(info.characterParameterType, info.GetResultValue(0)));
  // Rows are reused, so a gain left from an earlier showing has to be cleared.
  SetText(addedValueText, "");
}

void UiUpgradedParameter::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("iconImage", iconImage);
  v.Field("parameterNameText", parameterNameText);
  v.Field("currentValueText", currentValueText);
  v.Field("addedValueText", addedValueText);
}

}  // namespace roadsquad
