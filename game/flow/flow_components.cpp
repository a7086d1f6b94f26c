/*
 * Hands the level flow's component classes to the engine's registry in one flat run of calls that
 * keeps no state of its own.
 */
#include "game/flow/flow_components.h"

#include "engine/data/component_registry.h"
#include "game/flow/game_manager.h"
#include "game/flow/check_point.h"
#include "game/flow/chunks/base_chunk.h"
#include "game/flow/chunks/level_by_chunk_generator.h"
#include "game/flow/in_game_flag.h"
#include "game/flow/level.h"
#include "game/flow/level_manager.h"
#include "game/flow/level_timing_controller.h"
#include "game/flow/scene_loader.h"
#include "game/flow/splash_screen.h"
#include "game/flow/splash_screen_controller.h"

namespace roadsquad {

// A new flow component needs both its include above and a line here. The class is passed as a
// template argument, so there is no name string to keep in step in this function.
void RegisterFlowComponents() {
  rs::ComponentRegistry::Register<LevelManager>();
  rs::ComponentRegistry::Register<GameManager>();
  rs::ComponentRegistry::Register<Level>();
  rs::ComponentRegistry::Register<CheckPoint>();
  rs::ComponentRegistry::Register<InGameFlag>();
  rs::ComponentRegistry::Register<LevelTimingController>();
  rs::ComponentRegistry::Register<BaseChunk>();
  rs::ComponentRegistry::Register<LevelByChunkGenerator>();
  rs::ComponentRegistry::Register<SceneLoader>();
  rs::ComponentRegistry::Register<SplashScreen>();
  rs::ComponentRegistry::Register<SplashScreenController>();
}

}  // namespace roadsquad
