#pragma once
// Registers the game's scenes, components and systems with the engine. Called once by the
// executable before the first scene loads.

namespace roadsquad {

void RegisterGameModule();

}  // namespace roadsquad
