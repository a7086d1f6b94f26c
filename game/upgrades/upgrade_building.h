#pragma once
// UpgradeBuilding: a roadside barracks where the crowd buys upgrades. When the leader point
// walks into its trigger, the upgrade popup opens over the building (created under
// upgradePopupParent at popupOffset) and the building's popup canvas starts taking touches;
// when the leader point leaves, the popup hides and is destroyed, and the canvas stops taking
// touches again. The level's LevelUpgradesController decides what the popup offers.
//
// Only the leader point opens it: crowd members walking through the zone do nothing.

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/data/asset_ref.h"
#include "engine/data/template.h"

namespace rs {
class Collider;
class GraphicRaycaster;
}  // namespace rs

namespace roadsquad {

class LevelUpgradesController;
class UpgradePopup;

class UpgradeBuilding : public rs::Component {
  RS_COMPONENT(UpgradeBuilding)

 public:
  rs::Vector3 popupOffset{0.0f};
  rs::AssetRef<rs::Template> upgradePopupTemplate;
  rs::Ref<rs::Transform> upgradePopupParent;
  // The input receiver of the building's popup canvas: its object is active only while a
  // popup is open.
  rs::Ref<rs::GraphicRaycaster> graphicRaycaster;
  // The controller to ask; the level's own when not set.
  rs::Ref<LevelUpgradesController> levelUpgradesController;

  // The open popup, or null.
  UpgradePopup* Popup() const;
  LevelUpgradesController* Controller() const;

  // The leader point came in / went out (the trigger calls these).
  void OpenPopup();
  void ClosePopup();

  void VisitFields(rs::FieldVisitor& v) override;
  void Start() override;
  void OnTriggerEnter(rs::Collider* other) override;
  void OnTriggerExit(rs::Collider* other) override;

 private:
  void SetRaycasterActive(bool active);

  rs::Ref<UpgradePopup> upgradePopup;
};

}  // namespace roadsquad
