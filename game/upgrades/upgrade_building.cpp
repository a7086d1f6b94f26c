/*
 * Opens and closes the upgrade popup as the leader point enters and leaves the building's trigger.
 * The trigger handlers filter the colliders, then OpenPopup finds the level's controller, creates
 * the popup and shows it, and ClosePopup hides it. The upgradePopup reference is the shared state:
 * while it is set, a second open does nothing, and the callback at the end of hiding reads it
 * before switching touches off.
 */
#include "game/upgrades/upgrade_building.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/data/instantiate.h"
#include "engine/ui/graphic_raycaster.h"
#include "game/common/custom_debug.h"
#include "game/ui/upgrades/upgrade_popup.h"
#include "game/ui/upgrades/upgrade_popup_info.h"
#include "game/units/point_to_follow.h"
#include "game/upgrades/level_upgrades_controller.h"

namespace roadsquad {

UpgradePopup* UpgradeBuilding::Popup() const {
  return upgradePopup.Get();
}

LevelUpgradesController* UpgradeBuilding::Controller() const {
  if (LevelUpgradesController* own = levelUpgradesController.Get()) return own;
  return LevelUpgradesController::For(this);
}

void UpgradeBuilding::SetRaycasterActive(bool active) {
  if (rs::GraphicRaycaster* raycaster = graphicRaycaster.Get())
    raycaster->gameObject()->SetActive(active);
}

void UpgradeBuilding::Start() {
  SetRaycasterActive(false);
}

void UpgradeBuilding::OnTriggerEnter(rs::Collider* other) {
  // A collider that yields no leader point is ignored, so the crowd cannot open the popup.
  if (!PointToFollow::FromCollider(other)) return;
  OpenPopup();
}

void UpgradeBuilding::OnTriggerExit(rs::Collider* other) {
  if (!PointToFollow::FromCollider(other)) return;
  ClosePopup();
}

void UpgradeBuilding::OpenPopup() {
  if (upgradePopup) return;
  LevelUpgradesController* controller = Controller();
  if (!controller) {
    CustomDebug::LogWarning("UpgradeBuilding '", gameObject()->name(),
                            "': no LevelUpgradesController in the level");
    return;
  }
  controller->ChangeCurrentBuilding(this);
  SetRaycasterActive(true);
  // Without a set parent the popup goes under the building itself, and popupOffset is then
  // relative to the building.
  rs::Transform* parent = upgradePopupParent ? upgradePopupParent.Get() : transform();
  rs::GameObject* copy = rs::Instantiate(upgradePopupTemplate, parent);
  UpgradePopup* popup = copy ? copy->GetComponent<UpgradePopup>() : nullptr;
  if (!popup) {
    CustomDebug::LogError("UpgradeBuilding '", gameObject()->name(),
                          "': the popup template has no UpgradePopup");
    // The copy already exists in the scene here, so it is destroyed and the canvas switched off
    // again.
    if (copy) rs::Destroy(copy);
    SetRaycasterActive(false);
    return;
  }
  copy->transform()->SetLocalPosition(popupOffset);
  upgradePopup = popup;
  auto info = std::make_shared<UpgradePopupInfo>();
  info->levelUpgradesController = controller;
  popup->Show(info);
}

void UpgradeBuilding::ClosePopup() {
  UpgradePopup* popup = upgradePopup.Get();
  // Cleared before Hide, so the leader can come back and open a new popup while the old one is
  // still hiding.
  upgradePopup.Reset();
  if (!popup) return;
  // The callback may run after the building is gone, so it holds a reference it can test, not a
  // bare this.
  rs::Ref<UpgradeBuilding> self(this);
  popup->Hide(
      [self] {
        // A popup opened again while this one was hiding keeps its canvas touchable.
        if (self && !self->upgradePopup) self->SetRaycasterActive(false);
      },
      true);
}

void UpgradeBuilding::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("popupOffset", popupOffset);
  v.Field("upgradePopupTemplate", upgradePopupTemplate);
  v.Field("upgradePopupParent", upgradePopupParent);
  v.Field("graphicRaycaster", graphicRaycaster);
  v.Field("levelUpgradesController", levelUpgradesController);
}

}  // namespace roadsquad
