#include "game/ui/hud/ui_notifications.h"

namespace roadsquad {

void UiNotifications::ShowDamageNotificationForUnit(BaseUnit*, rs::Transform*, int, bool) {}

void UiNotifications::ShowCollectResourceNotification(rs::Transform*, rs::Vector3, ResourceType,
                                                      int) {}

void UiNotifications::RemoveNotificationItem(ResourceType) {}

}  // namespace roadsquad
