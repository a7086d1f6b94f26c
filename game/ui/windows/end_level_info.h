#pragma once
// EndLevelInfo: what an end-of-level window (win, lose, bonus) is shown with: the reward, in
// coins, that it shows and flies to the coin bar when claimed.
//
//   auto info = std::make_shared<EndLevelInfo>();
//   info->coinsCount = 120;
//   WindowManager::Instance()->ShowWindow(WindowType::WinScreen, info);

#include "game/ui/base_window_info.h"

namespace roadsquad {

struct EndLevelInfo : BaseWindowInfo {
  int coinsCount = 0;
};

}  // namespace roadsquad
