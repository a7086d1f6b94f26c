#pragma once
// Registers the game's window components (window manager, window base, value bars, coin
// flights, the transition) so scenes and window templates can name them. Called once from the
// game module.

namespace roadsquad {

void RegisterWindowComponents();

}  // namespace roadsquad
