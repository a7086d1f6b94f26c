/*
 * Fills the bubble from an upgrade level's parameter list. existedParameters is a pool of rows
 * whose first usedRows entries belong to the latest showing. Show pairs each parameter with the
 * kind's saved value, fills a row, switches off the surplus and then starts the animations. Hide
 * leaves the rows in place for the next Show.
 */
#include "game/ui/upgrades/upgrade_info_bubble.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/data/instantiate.h"
#include "game/common/custom_debug.h"
#include "game/persistence/saved_player_parameters_manager.h"
#include "game/ui/upgrades/ui_upgraded_parameter.h"

namespace roadsquad {
namespace {

// The kind's saved value of the parameter, or null when its record has none yet.
const float* SavedValue(CharacterType type, CharacterParameterType parameter) {
  const SavedCharacterParametersInfo& saved =
      SavedPlayerParametersManager::GetSavedCharacterParameters(type);
  // A record without a list counts the same as a list lacking the parameter: both give null, and
  // the row then shows the new value alone.
  if (!saved.characterParametersInfos) return nullptr;
  for (const CharacterParameterInfo& info : *saved.characterParametersInfos)
    if (info.type == parameter) return &info.value;
  return nullptr;
}

}  // namespace

void UpgradeInfoBubble::Show(const UpgradeSettings& settings, CharacterType type) {
  isActive = true;
  gameObject()->SetActive(true);
  rs::Transform* root = parametersRoot ? parametersRoot.Get() : transform();
  const auto& infos = settings.upgradedParametersInfos.infos;
  usedRows = 0;
  for (const UpgradedParameterInfo& info : infos) {
    UiUpgradedParameter* row = nullptr;
    // With two pooled rows and three parameters, the first two rows are reused and the third is
    // instantiated, leaving usedRows at 3.
    if (usedRows < static_cast<int>(existedParameters.size())) {
      row = existedParameters[usedRows].Get();
    } else {
      rs::GameObject* copy = rs::Instantiate(uiUpgradedParameterTemplate, root);
      row = copy ? copy->GetComponent<UiUpgradedParameter>() : nullptr;
      if (!row) {
        // A copy without the row component is destroyed so it does not stay under the root. The
        // loop stops because the same template would fail for the next parameter too.
        if (copy) rs::Destroy(copy);
        CustomDebug::LogError("UpgradeInfoBubble: the row template has no UiUpgradedParameter");
        break;
      }
      existedParameters.emplace_back(row);
    }
    if (!row) continue;
    row->gameObject()->SetActive(true);
    if (const float* current = SavedValue(type, info.characterParameterType))
      row->Initialize(info, *current);
    else
      row->InitializeNewValueOnly(info);
    ++usedRows;
  }
  // If three rows exist and this level sets one parameter, rows 1 and 2 are switched off but stay
  // pooled.
  for (size_t i = usedRows; i < existedParameters.size(); ++i)
    if (UiUpgradedParameter* spare = existedParameters[i].Get())
      spare->gameObject()->SetActive(false);
  BaseAnimationExtensions::Show(showHideAnimations, false, {});
}

void UpgradeInfoBubble::Hide() {
  BaseAnimationExtensions::Hide(showHideAnimations, false, {});
  // The flag drops as soon as hiding starts, so IsActive tells what was last asked for, not
  // whether the animation has finished.
  isActive = false;
}

std::vector<UiUpgradedParameter*> UpgradeInfoBubble::Rows() const {
  std::vector<UiUpgradedParameter*> rows;
  for (int i = 0; i < usedRows && i < static_cast<int>(existedParameters.size()); ++i)
    if (UiUpgradedParameter* row = existedParameters[i].Get()) rows.push_back(row);
  return rows;
}

void UpgradeInfoBubble::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("uiUpgradedParameterTemplate", uiUpgradedParameterTemplate);
  v.Field("showHideAnimations", showHideAnimations);
  v.Field("parametersRoot", parametersRoot);
}

}  // namespace roadsquad
