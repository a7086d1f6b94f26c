#pragma once
// Registers the common library's components (the input blocker) so scene and template files
// can name them. Called once at start-up from the game module.

namespace roadsquad {

void RegisterCommonComponents();

}  // namespace roadsquad
