/*
 * Adds the gun, muzzle and bullet component types to the component registry, with one templated
 * call for each type.
 */
#include "game/units/weapons/weapon_components.h"

#include "engine/data/component_registry.h"
#include "game/units/weapons/bullet.h"
#include "game/units/weapons/bullet_controller.h"
#include "game/units/weapons/gun.h"

namespace roadsquad {

void RegisterWeaponComponents() {
  rs::ComponentRegistry::Register<Gun>();
  rs::ComponentRegistry::Register<BulletController>();
  rs::ComponentRegistry::Register<Bullet>();
}

}  // namespace roadsquad
