#pragma once
// Registers the unit presentation components (glow, health bar, skins, ragdoll, parachute,
// effects, recolouring) so templates and scenes can name them. Called once at start-up from
// the game module.

namespace roadsquad {

void RegisterPresentationComponents();

}  // namespace roadsquad
