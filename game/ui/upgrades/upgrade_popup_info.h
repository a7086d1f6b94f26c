#pragma once
// UpgradePopupInfo: what an upgrade building hands its popup when it opens it: the level's
// upgrade controller, which decides the offers and performs the purchases.

#include "engine/core/object.h"
#include "game/ui/base_window_info.h"

namespace roadsquad {

class LevelUpgradesController;

struct UpgradePopupInfo : BaseWindowInfo {
  rs::Ref<LevelUpgradesController> levelUpgradesController;
};

}  // namespace roadsquad
