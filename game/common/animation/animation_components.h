#pragma once
// Registers the show/hide and loop animation components so templates and scenes can name
// them. Called once at start-up from the game module.

namespace roadsquad {

void RegisterAnimationComponents();

}  // namespace roadsquad
