#pragma once
// RushModeWindowInfo: what the rush mode controller hands its window: how far the running rush
// is (0 at its start, 1 at its end), the OK press, and the moment the rush has begun.

#include <functional>

#include "game/ui/base_window_info.h"

namespace roadsquad {

struct RushModeWindowInfo : BaseWindowInfo {
  std::function<float()> getCurrentTimeFactor;
  std::function<void()> onRushModeStarted;
  std::function<void()> onOkButtonClicked;
};

}  // namespace roadsquad
