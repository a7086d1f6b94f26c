/*
 * Registers the component types behind a level's upgrades: the controller, the building, and the
 * popup with its item, bubble, parameter, button and currency widgets.
 */
#include "game/upgrades/level_upgrade_components.h"

#include "engine/data/component_registry.h"
#include "game/ui/base_window.h"
#include "game/ui/hud/currency_item.h"
#include "game/ui/upgrades/custom_button.h"
#include "game/ui/upgrades/ui_upgraded_parameter.h"
#include "game/ui/upgrades/upgrade_info_bubble.h"
#include "game/ui/upgrades/upgrade_item.h"
#include "game/ui/upgrades/upgrade_popup.h"
#include "game/upgrades/level_upgrades_controller.h"
#include "game/upgrades/upgrade_building.h"

namespace roadsquad {

void RegisterLevelUpgradeComponents() {
  using rs::ComponentRegistry;
  ComponentRegistry::Register<LevelUpgradesController>();
  ComponentRegistry::Register<UpgradeBuilding>();
  // The popup's registration also carries BaseWindow's type name, so a change to that constant
  // reaches this line too; the other calls pass no argument.
  ComponentRegistry::Register<UpgradePopup>(BaseWindow::kTypeName);
  ComponentRegistry::Register<UpgradeItem>();
  ComponentRegistry::Register<UpgradeInfoBubble>();
  ComponentRegistry::Register<UiUpgradedParameter>();
  ComponentRegistry::Register<CustomButton>();
  ComponentRegistry::Register<CurrencyItem>();
}

}  // namespace roadsquad
