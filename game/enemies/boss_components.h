#pragma once
// Registers the boss components so level templates can name them. Called once from the game
// module.

namespace roadsquad {

void RegisterBossComponents();

}  // namespace roadsquad
