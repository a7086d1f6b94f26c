#pragma once
// Registers the boss components (the boss base, the rocket bomber, the boss tank, the boss zone) so level
// templates can name them. Called once from the game module.

namespace roadsquad {

void RegisterBossComponents();

}  // namespace roadsquad
