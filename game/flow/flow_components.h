#pragma once
// Registers the level flow's components (level manager, level, checkpoints, flags, level
// timing, start-up splash and scene loader, chunks of generated levels) so scene and template
// files can name them. Called once from the game module.

namespace roadsquad {

void RegisterFlowComponents();

}  // namespace roadsquad
