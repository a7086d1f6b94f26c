/*
 * Enters the game screen's component types in the component registry, then calls the registration
 * functions for the common and button components that the screen also uses. One call to
 * RegisterHudComponents does all of this. It deals in types alone: no window, counter or
 * notification is made here.
 */
#include "game/ui/hud/hud_components.h"

#include "engine/data/component_registry.h"
#include "game/ui/hud/announcer.h"
#include "game/ui/hud/base_pointer.h"
#include "game/ui/hud/base_progress_bar.h"
#include "game/ui/hud/boss_progress_bar.h"
#include "game/ui/hud/collect_resource_notification.h"
#include "game/ui/hud/damage_notification_item.h"
#include "game/ui/hud/game_window.h"
#include "game/ui/hud/game_window_currency_item.h"
#include "game/common/common_components.h"
#include "game/ui/buttons/button_components.h"
#include "game/ui/hud/transform_joined_button.h"
#include "game/ui/hud/transform_joined_ui_item.h"
#include "game/ui/hud/ui_notifications.h"

namespace roadsquad {

void RegisterHudComponents() {
  // The string is the name of the class GameWindow derives from, so it has to change if that base
  // does.
  rs::ComponentRegistry::Register<GameWindow>("BaseWindow");
  rs::ComponentRegistry::Register<GameWindowCurrencyItem>();
  rs::ComponentRegistry::Register<BossProgressBar>();
  rs::ComponentRegistry::Register<BaseProgressBar>();
  rs::ComponentRegistry::Register<UiNotifications>();
  rs::ComponentRegistry::Register<DamageNotificationItem>();
  rs::ComponentRegistry::Register<CollectResourceNotification>();
  rs::ComponentRegistry::Register<Announcer>();
  rs::ComponentRegistry::Register<BasePointer>();
  rs::ComponentRegistry::Register<TransformJoinedUiItem>();
  // Names its base class too; that base gets its own registration just before.
  rs::ComponentRegistry::Register<TransformJoinedButton>("TransformJoinedUiItem");
  // The settings panel's switches and labels live in the game screen.
  RegisterCommonComponents();
  RegisterButtonComponents();
}

}  // namespace roadsquad
