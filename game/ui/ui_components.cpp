#include "game/ui/ui_components.h"

#include "engine/data/component_registry.h"
#include "game/ui/base_window.h"
#include "game/ui/window_manager.h"

namespace roadsquad {

void RegisterWindowComponents() {
  rs::ComponentRegistry::Register<WindowManager>();
  rs::ComponentRegistry::Register<BaseWindow>();
}

}  // namespace roadsquad
