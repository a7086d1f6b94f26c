#pragma once
// Registers the level's upgrade controller, the upgrade buildings and the upgrade popup.

namespace roadsquad {

void RegisterLevelUpgradeComponents();

}  // namespace roadsquad
