// The game's entry into the engine: registers what the game adds to it. Grows with the game.
#include "game/game_module.h"

#include "game/common/common_components.h"
#include "game/persistence/persistence_components.h"
#include "game/persistence/remote/quillo_app.h"
#include "game/persistence/remote/remote_components.h"

namespace roadsquad {

void RegisterGameModule() {
  RegisterCommonComponents();
  RegisterPersistenceComponents();
  RegisterRemoteComponents();
}

void StartGame() { QuilloApp::Init(); }

}  // namespace roadsquad
