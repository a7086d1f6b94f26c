/*
 * Enters eight component types in the engine's registry, one Register call for each.
 */
#include "game/units/presentation/presentation_components.h"

#include "engine/data/component_registry.h"
#include "game/units/presentation/effect_handler.h"
#include "game/units/presentation/glow_component.h"
#include "game/units/presentation/material_color_changer.h"
#include "game/units/presentation/object_bone.h"
#include "game/units/presentation/object_ragdoll.h"
#include "game/units/presentation/parashute.h"
#include "game/units/presentation/ui_health_point_component.h"
#include "game/units/presentation/upgraded_skin_component.h"

namespace roadsquad {

// Each call is instantiated with a component type, which the matching include above supplies.
// Adding a component here therefore takes two edits, its header and its Register line. No base
// name is passed for these types.
void RegisterPresentationComponents() {
  using rs::ComponentRegistry;
  ComponentRegistry::Register<GlowComponent>();
  ComponentRegistry::Register<UiHealthPointComponent>();
  ComponentRegistry::Register<UpgradedSkinComponent>();
  ComponentRegistry::Register<ObjectBone>();
  ComponentRegistry::Register<ObjectRagdoll>();
  ComponentRegistry::Register<Parashute>();
  ComponentRegistry::Register<EffectHandler>();
  ComponentRegistry::Register<MaterialColorChanger>();
}

}  // namespace roadsquad
