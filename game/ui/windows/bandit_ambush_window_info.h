#pragma once
// BanditAmbushWindowInfo: what an ambush hands its window: the two answers and the toll.

#include <functional>
#include <utility>

#include "game/common/resource_type.h"
#include "game/ui/base_window_info.h"

namespace roadsquad {

struct BanditAmbushWindowInfo : BaseWindowInfo {
  std::function<void()> onPay;
  std::function<void()> onFight;
  ResourceType resourceType = ResourceType::None;
  int price = 0;

  BanditAmbushWindowInfo(std::function<void()> pay, std::function<void()> fight,
                         ResourceType type, int toll)
      : onPay(std::move(pay)), onFight(std::move(fight)), resourceType(type), price(toll) {}
};

}  // namespace roadsquad
