#pragma once
// UiNotifications: the floating numbers of play: damage over a hit unit and "+amount" over a
// crowd member that picked up currency. One per scene.

#include "engine/core/math.h"
#include "engine/core/singleton.h"
#include "engine/core/transform.h"
#include "game/common/resource_type.h"

namespace roadsquad {

class BaseUnit;

class UiNotifications : public rs::Singleton<UiNotifications> {
  RS_COMPONENT(UiNotifications)

 public:
  void ShowDamageNotificationForUnit(BaseUnit* damagedUnit, rs::Transform* spawnTransform,
                                     int damage, bool isCritical);
  void ShowCollectResourceNotification(rs::Transform* parent, rs::Vector3 spawnPosition,
                                       ResourceType resourceType, int amount);
  void RemoveNotificationItem(ResourceType resourceType);
};

}  // namespace roadsquad
