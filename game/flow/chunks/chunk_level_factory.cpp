/*
 * Builds a bonus level in a fixed order: take chunk templates from the generator, copy the level
 * shell asleep, lay the chunks in it, link the single parts found among them, then wake it. A step
 * that fails ends in null, and a Level copy made by then is destroyed first. The start and end
 * flags set by the generator travel on to the row together with the templates they describe.
 */
#include "game/flow/chunks/chunk_level_factory.h"

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/data/instantiate.h"
#include "game/common/template_loader.h"
#include "game/enemies/boss_unit.h"
#include "game/flow/chunks/base_chunk.h"
#include "game/flow/chunks/generator.h"
#include "game/flow/chunks/level_by_chunk_generator.h"
#include "game/flow/in_game_flag.h"
#include "game/flow/level.h"
#include "game/level_objects/helicopters/helicopter.h"
#include "game/level_objects/helicopters/level_finish_helicopter.h"

namespace roadsquad {
namespace {

constexpr const char* KILLED_BOSS_FLAG_NAME = "KilledBossFlag";

// The single level objects the lists do not cover, found in the chunks that carry them.
void LinkLevelParts(Level& level, const std::vector<BaseChunk*>& chunks) {
  level.SetBuildings();
  // Relies on the boss list being filled in road order by now, so that its last entry is the boss
  // furthest along.
  if (!level.bossUnits.empty()) level.mainBossForWin = level.bossUnits.back();
  std::vector<Helicopter*> helicopters;
  level.gameObject()->GetComponentsInChildren(helicopters, true);
  for (Helicopter* helicopter : helicopters) {
    // The finish kind is tested first because it is a Helicopter too; even a second one must not
    // fall through and become the start helicopter. The first match fills each slot, and a slot
    // already set is kept.
    if (auto* finish = dynamic_cast<LevelFinishHelicopter*>(helicopter)) {
      if (!level.levelFinishLevelFinishHelicopter) level.levelFinishLevelFinishHelicopter = finish;
    } else if (!level.levelStartHelicopter && !chunks.empty() &&
               helicopter->transform()->IsChildOf(chunks.front()->transform())) {
      level.levelStartHelicopter = helicopter;
    }
  }
  std::vector<InGameFlag*> flags;
  level.gameObject()->GetComponentsInChildren(flags, true);
  // Unlike the helicopters, the last flag with this name wins.
  for (InGameFlag* flag : flags)
    if (flag->gameObject()->name() == KILLED_BOSS_FLAG_NAME) level.killedBossFlag = flag;
}

}  // namespace

std::string ChunkLevelFactory::BonusLevelName(int levelNumber) {
  return std::string(BONUS_LEVEL_NAME) + std::to_string(levelNumber);
}

Level* ChunkLevelFactory::CreateBonusLevel(int levelNumber, rs::Transform* parent) {
  Generator* generator = Generator::Instance();
  bool withEndChunk = false;
  bool withStartChunk = false;
  bool isPregenerated = false;
  // `true` asks for a bonus level whatever the saved need says; -1 leaves the index in the fixed
  // bonus list to the generator.
  const std::vector<std::shared_ptr<rs::Template>> chunks = generator->GetChunkByLevelNumber(
      levelNumber, withEndChunk, withStartChunk, isPregenerated, true, -1);
  if (chunks.empty()) {
    rs::Log::Error("ChunkLevelFactory: no chunk for the bonus level after level ", levelNumber);
    return nullptr;
  }
  std::shared_ptr<rs::Template> shell =
      TemplateLoader::LoadObject<rs::Template>(generator->chunkLevelTemplate);
  if (!shell) {
    rs::Log::Error("ChunkLevelFactory: no chunk level template '", generator->chunkLevelTemplate,
                   "'");
    return nullptr;
  }
  Level* level = rs::InstantiateAs<Level>(*shell, parent);
  if (!level) return nullptr;
  rs::GameObject* root = level->gameObject();
  // Asleep while the chunks go in, so the level wakes with every list filled; a template saved
  // awake has already made its (empty) lists.
  if (root->activeSelf()) {
    rs::Log::Error("ChunkLevelFactory: '", generator->chunkLevelTemplate,
                   "' must be saved inactive, so that it wakes once its chunks are in");
    rs::DestroyImmediate(root);
    return nullptr;
  }
  root->SetName(BonusLevelName(levelNumber));
  LevelByChunkGenerator* row = root->GetComponentInChildren<LevelByChunkGenerator>(true);
  if (!row) {
    rs::Log::Error("ChunkLevelFactory: '", generator->chunkLevelTemplate,
                   "' has no LevelByChunkGenerator");
    rs::DestroyImmediate(root);
    return nullptr;
  }
  const std::vector<BaseChunk*> laid = row->GenerateChunks<BaseChunk>(
      chunks, LevelByChunkGenerator::PlaceAfterPrevious, withEndChunk, withStartChunk);
  // Needs the chunks in place, since it searches the level's children and compares them with the
  // first chunk laid. It has to run before the level wakes, so that the links are set by then.
  LinkLevelParts(*level, laid);
  root->SetActive(true);
  return level;
}

}  // namespace roadsquad
