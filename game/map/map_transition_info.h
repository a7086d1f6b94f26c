#pragma once
// MapTransitionInfo: how the scene-change cover is asked to play: which way the game goes (the
// cover closes differently toward the map and back), whether a scene really loads, and what to
// do once the cover has opened again.

#include <functional>

#include "game/ui/base_window_info.h"

namespace roadsquad {

struct MapTransitionInfo : BaseWindowInfo {
  // true: from the map to the game scene; false: from the game scene to the map.
  bool fromMapToMainScene = false;
  // A cover that loads nothing (a look at the transition from the debug tools).
  bool isFake = false;
  // The cover has opened again and gone idle.
  std::function<void()> onOpened;
};

}  // namespace roadsquad
