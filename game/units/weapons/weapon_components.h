#pragma once
// Registers the weapon components (guns, muzzles, bullets) so unit and bullet templates can
// name them. Called once at start-up from the game module.

namespace roadsquad {

void RegisterWeaponComponents();

}  // namespace roadsquad
