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

namespace roadsquad {

void RegisterFlowComponents() {
  rs::ComponentRegistry::Register<LevelManager>();
  rs::ComponentRegistry::Register<GameManager>();
  rs::ComponentRegistry::Register<Level>();
  rs::ComponentRegistry::Register<CheckPoint>();
  rs::ComponentRegistry::Register<InGameFlag>();
  rs::ComponentRegistry::Register<LevelTimingController>();
  rs::ComponentRegistry::Register<BaseChunk>();
  rs::ComponentRegistry::Register<LevelByChunkGenerator>();
}

}  // namespace roadsquad
