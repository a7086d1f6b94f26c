#pragma once
// Registers the windows that interrupt play (revive, rate-us, level complete) and the base
// end-of-level and menu windows, so window templates can name them. Called once from the game
// module, after the window manager's own registration.

namespace roadsquad {

void RegisterEndWindowsComponents();

}  // namespace roadsquad
