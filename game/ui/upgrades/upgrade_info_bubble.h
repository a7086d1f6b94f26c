#pragma once
// UpgradeInfoBubble: the bubble an upgrade offer opens from its info button, one row per
// parameter the offered level sets: icon, name, the kind's current value and what the level
// adds. Rows are made on the first showing and reused afterwards; their values are refreshed at
// every showing, so an offer moved on to the next level shows that level's changes.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/data/asset_ref.h"
#include "engine/data/template.h"
#include "game/common/animation/base_animation_extensions.h"
#include "game/common/character_type.h"
#include "game/upgrades/upgrade_settings.h"

namespace roadsquad {

class UiUpgradedParameter;

class UpgradeInfoBubble : public rs::Component {
  RS_COMPONENT(UpgradeInfoBubble)

 public:
  rs::AssetRef<rs::Template> uiUpgradedParameterTemplate;
  AnimationList showHideAnimations;
  // Where rows go; the bubble itself when not set.
  rs::Ref<rs::Transform> parametersRoot;

  bool IsActive() const { return isActive; }
  void Show(const UpgradeSettings& settings, CharacterType type);
  void Hide();

  // The rows in use, in the order of the level's parameters.
  std::vector<UiUpgradedParameter*> Rows() const;
  // How many rows were ever made (rows are reused, never rebuilt).
  int CreatedRowCount() const { return static_cast<int>(existedParameters.size()); }

  void VisitFields(rs::FieldVisitor& v) override;

 private:
  std::vector<rs::Ref<UiUpgradedParameter>> existedParameters;
  int usedRows = 0;
  bool isActive = false;
};

}  // namespace roadsquad
