/*
 * Adds three component types to the engine's registry in one call: the gate, its popup, and the
 * counter that the popup expects on each counter object it creates.
 */
#include "game/level_objects/gates/gate_components.h"

#include "engine/data/component_registry.h"
#include "game/level_objects/gates/gate.h"
#include "game/level_objects/gates/gate_currency_popup.h"
#include "game/ui/hud/currency_counter.h"

namespace roadsquad {

void RegisterGateComponents() {
  rs::ComponentRegistry::Register<Gate>();
  rs::ComponentRegistry::Register<GateCurrencyPopup>();
  rs::ComponentRegistry::Register<CurrencyCounter>();
}

}  // namespace roadsquad
