// The game's entry into the engine: registers what the game adds to it. Grows with the game.
#include "game/game_module.h"

namespace roadsquad {

void RegisterGameModule() {}

}  // namespace roadsquad
