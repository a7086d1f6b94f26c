/*
 * Hands each window-side component type to the engine's component registry and keeps no state of
 * its own.
 */
#include "game/ui/ui_components.h"

#include "engine/data/component_registry.h"
#include "game/ui/base_window.h"
#include "game/ui/event_system_input_switch.h"
#include "game/ui/fly/coin_animation.h"
#include "game/ui/fly/fly_value_preview.h"
#include "game/ui/fly/fly_value_ui_controller.h"
#include "game/ui/transition.h"
#include "game/ui/value_bar.h"
#include "game/ui/window_manager.h"

namespace roadsquad {

void RegisterWindowComponents() {
  // Each class is passed as a template argument, so another component needs its include above as
  // well as a line here. CustomButton and the upgrade widgets are not in this list.
  rs::ComponentRegistry::Register<WindowManager>();
  rs::ComponentRegistry::Register<BaseWindow>();
  rs::ComponentRegistry::Register<ValueBar>();
  rs::ComponentRegistry::Register<Transition>();
  rs::ComponentRegistry::Register<CoinAnimation>();
  rs::ComponentRegistry::Register<FlyValueUiController>();
  rs::ComponentRegistry::Register<EventSystemInputSwitch>();
  rs::ComponentRegistry::Register<FlyValuePreview>();
}

}  // namespace roadsquad
