#pragma once
// Registers the remote-switch components (BlueUnitsABTestChanger, EnemiesReplacer) so scenes
// and templates can name them. Called once from the game's module registration.

namespace roadsquad {

void RegisterRemoteComponents();

}  // namespace roadsquad
