/*
 * Registers the debug tools' component types and, in a separate call, installs the log console.
 * Registering the types does not by itself start the console.
 */
#include "game/debug/debug_components.h"

#include "engine/data/component_registry.h"
#include "game/debug/base_debug_window.h"
#include "game/debug/console_window.h"
#include "game/debug/debug_gesture.h"
#include "game/debug/debug_level_behaviour.h"
#include "game/debug/fps_display.h"
#include "game/debug/vant_console.h"

namespace roadsquad {

void RegisterDebugComponents() {
  // The one type registered with an argument, the name of its base class.
  rs::ComponentRegistry::Register<BaseDebugWindow>("BaseWindow");
  rs::ComponentRegistry::Register<ConsoleWindow>();
  rs::ComponentRegistry::Register<ConsoleItem>();
  rs::ComponentRegistry::Register<FPSDisplay>();
  rs::ComponentRegistry::Register<DebugGesture>();
  rs::ComponentRegistry::Register<DebugLevelBehaviour>();
  rs::ComponentRegistry::Register<DebugLevelController>();
}

void StartDebugTools() { VantConsole::Install(); }

}  // namespace roadsquad
