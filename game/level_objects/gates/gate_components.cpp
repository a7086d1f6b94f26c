#include "game/level_objects/gates/gate_components.h"

#include "engine/data/component_registry.h"
#include "game/level_objects/gates/gate.h"

namespace roadsquad {

void RegisterGateComponents() {
  rs::ComponentRegistry::Register<Gate>();
}

}  // namespace roadsquad
