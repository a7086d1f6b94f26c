#include "game/debug/live_level_reload.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/flow/level.h"
#include "game/flow/level_manager.h"

namespace roadsquad {

LiveLevelReload* LiveLevelReload::StartForRun() {
  rs::GameObject* object = rs::GameObject::Create("LiveLevelReload");
  rs::SceneManager::KeepAsTool(object);
  return object->AddComponent<LiveLevelReload>();
}

void LiveLevelReload::Awake() {
  rs::ContentReloader::OnReloaded.Add(this, &LiveLevelReload::ContentReloader_OnReloaded);
}

void LiveLevelReload::OnDestroy() {
  rs::ContentReloader::OnReloaded.RemoveAll(this);
}

void LiveLevelReload::ContentReloader_OnReloaded(const rs::ContentChange& change) {
  if (change.templates.empty()) return;
  LevelManager* manager = LevelManager::Current();
  if (!manager || !manager->CurrentLevel()) return;
  // Any template may be part of the level (nested props, units, enemies), so the whole level
  // is made again; the saved state brings the crowd back to its checkpoint.
  manager->RecreateCurrentLevel();
  ++recreatedLevels;
  rs::Log::Info("live reload: level made again from ", change.templates.front(),
                change.templates.size() > 1 ? " and other changed templates" : "");
}

}  // namespace roadsquad
