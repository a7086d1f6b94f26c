#pragma once
// Registers the persistence components (the currency manager) so scene and template files
// can name them. Called once at start-up from the game module.

namespace roadsquad {

void RegisterPersistenceComponents();

}  // namespace roadsquad
