#pragma once
// ReviveWindowInfo: what the percentage revive window is shown with: how far the level got
// (0..1), written into the window's percent label as a whole percentage.

#include "game/ui/base_window_info.h"

namespace roadsquad {

struct ReviveWindowInfo : BaseWindowInfo {
  float percent = 0.0f;
};

}  // namespace roadsquad
