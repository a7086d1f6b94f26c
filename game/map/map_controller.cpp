/*
 * Drives the map as a chain of callbacks: Start prepares zones and crowd and sends the camera off,
 * the end of that flight starts the walk or shows the window at once, and the Play press starts
 * the way out. currentMapZone and isWalkQueued are settled in Start and only read afterwards.
 * Callbacks that need the controller hold a Ref to it and look it up again, since they can run
 * after it is gone.
 */
#include "game/map/map_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "game/flow/scene_loader.h"
#include "game/map/map_window.h"
#include "game/map/zone_state.h"
#include "game/persistence/save_manager.h"
#include "game/ui/window_manager.h"

namespace roadsquad {

// Null stands both for an index outside the list and for an empty entry, so callers may ask for a
// neighbour unchecked: at the first zone, currentMapZone - 1 is -1 and gives null.
MapZone* MapController::ZoneAt(int index) const {
  if (index < 0 || index >= static_cast<int>(mapZones.size())) return nullptr;
  return mapZones[static_cast<size_t>(index)].Get();
}

MapZone* MapController::CurrentMapZone() const {
  return ZoneAt(currentMapZone);
}

rs::Vector3 MapController::GetClosestPointOnMap(rs::Vector3 playerPointPosition) const {
  return playerPointPosition;
}

void MapController::Start() {
  const int zoneCount = static_cast<int>(mapZones.size());
  // The namespace must be spelled out: inside the class the plain name finds the member getter,
  // which takes no arguments.
  currentMapZone = roadsquad::CurrentMapZoneIndex(SaveManager::GetSavedLevelIndex(), zoneCount);
  const std::vector<ZoneState> states = MapZoneStates(SaveManager::GetSavedLevelIndex(), zoneCount);
  MapPlayer* player = mapPlayer.Get();
  for (int k = 0; k < zoneCount; ++k) {
    MapZone* zone = ZoneAt(k);
    if (!zone) continue;
    zone->Init(stateToMaterial);
    zone->SetState(states[static_cast<size_t>(k)]);
  }
  // Leaving here skips the Play subscription and the camera flight, so nothing below has to handle
  // a missing current zone.
  MapZone* current = CurrentMapZone();
  if (!current) {
    rs::Log::Error("MapController: the map has no zones; back to the game");
    SceneLoader::Instance()->LoadMainScene();
    return;
  }
  if (player) {
    current->SetPlayerPosition(player->transform());
    current->SetPlayerRotation(player->transform());
    if (MapZone* previous = ZoneAt(currentMapZone - 1)) {
      // The crowd stands at the border it came over and walks in after the camera's flight.
      const rs::Vector3 centre = current->CenterPoint()->position();
      // Only the position is replaced; the rotation set above stays. With the centre at (0,0,10),
      // the previous centre at (6,0,18) and an offset of 2, the direction is (0.6,0,0.8) and the
      // crowd starts at (1.2,0,11.6). Coinciding centres have no direction, so the crowd then
      // keeps the zone's own position.
      const rs::Vector3 toPrevious = previous->CenterPoint()->position() - centre;
      if (glm::length(toPrevious) > 1e-5f)
        player->transform()->SetPosition(centre +
                                         glm::normalize(toPrevious) * current->OffsetForPlayer());
      isWalkQueued = true;
    }
    // The crowd of the level Play starts: the one of the saved index (the last level repeats
    // past the end). The zone after the one just won is not it near the end of the campaign,
    // where the zone just won stops moving on.
    const int playedIndex = std::clamp(SaveManager::GetSavedLevelIndex(), 0, zoneCount - 1);
    // With five zones, saved index 2 picks zone 2 and saved index 7 picks zone 4. A current zone
    // exists here, so zoneCount is at least 1 and the clamp's bounds are in order.
    MapZone* played = ZoneAt(playedIndex);
    player->Initialize(played ? played->levelType : current->levelType);
  }
  // Taken before any drag can turn the planet, because Play turns back to exactly this rotation.
  initRotation = transform()->rotation();
  MapWindow::OnPlayButtonClicked.Add(this, &MapController::MapWindow_OnPlayButtonClicked);
  MapLookController* look = mapLookController.Get();
  if (!look) {
    MapLookController_OnIntroEnded();
    return;
  }
  look->SetRotateEnabled(false);
  rs::Ref<MapController> self(this);
  // Without a camera or a player the callback runs inside this very call, so nothing in Start may
  // follow that the intro's end relies on.
  look->InitializeCamera(player, [self] {
    if (MapController* map = self.Get()) map->MapLookController_OnIntroEnded();
  });
}

void MapController::MapLookController_OnIntroEnded() {
  MapLookController* look = mapLookController.Get();
  MapPlayer* player = mapPlayer.Get();
  MapZone* current = CurrentMapZone();
  if (!isWalkQueued || !player || !current) {
    if (look) look->SetRotateEnabled(true);
    ShowMapWindow();
    return;
  }
  // Locking works only from here on: the camera's offset to the player was recorded just before
  // this callback was run.
  if (look) look->LockToPlayer();
  rs::Transform* point = current->PlayerPoint();
  rs::Ref<MapController> self(this);
  player->MovePlayer(GetClosestPointOnMap(point->position()), point->rotation(), [self] {
    MapController* map = self.Get();
    if (!map) return;
    if (MapLookController* lookAt = map->mapLookController.Get()) {
      lookAt->SetRotateEnabled(true);
      lookAt->UnlockPlayer();
    }
    map->ShowMapWindow();
  });
}

void MapController::ShowMapWindow() {
  WindowManager* windows = WindowManager::Instance();
  windows->ShowWindow(WindowType::MapScreen);
  // The number shown counts from 1 and stops at the last zone: with five zones, index 0 shows 1
  // and index 7 shows 5.
  if (auto* window = dynamic_cast<MapWindow*>(windows->GetActiveWindow(WindowType::MapScreen)))
    window->SetLevelNumber(
        std::clamp(SaveManager::GetSavedLevelIndex(), 0, static_cast<int>(mapZones.size()) - 1) + 1);
}

void MapController::MapWindow_OnPlayButtonClicked() {
  // The flag is never cleared, so a second press cannot queue another load or restart the march.
  if (isPlayPressed) return;
  isPlayPressed = true;
  MapLookController* look = mapLookController.Get();
  if (look) look->SetRotateEnabled(false);
  // The countdown starts with the press and runs beside the turn, the march and the zoom without
  // waiting for them, so the delay has to cover whatever should be seen of them.
  rs::Tweens::DelayedCall(
      delayToStartLoadMainLevel, [] { SceneLoader::Instance()->LoadMainScene(); }, true)
      .SetId(this);
  rs::Ref<MapController> self(this);
  finalPlanetRotateAnimationInfo
      .Setup(rs::Tweens::Rotate(transform(), initRotation, finalPlanetRotateAnimationInfo.duration),
             this)
      .OnComplete([self] {
        // These steps need the planet back in its starting rotation: zone points are read as world
        // positions, and they move while the planet turns.
        MapController* map = self.Get();
        if (!map) return;
        MapZone* next = map->ZoneAt(map->currentMapZone + 1);
        MapPlayer* player = map->mapPlayer.Get();
        MapLookController* lookAt = map->mapLookController.Get();
        if (lookAt) {
          lookAt->PrepareToFollowPlayer();
          lookAt->LockToPlayer();
        }
        // After the last zone there is nowhere to march, so the zoom starts straight away.
        if (!next || !player) {
          if (lookAt) lookAt->FinalZoomIn(true);
          return;
        }
        // It stops short of the next zone's point, on the side it comes from.
        const rs::Vector3 point = next->PlayerPoint()->position();
        const rs::Vector3 back = player->transform()->position() - point;
        const rs::Vector3 stop =
            glm::length(back) > 1e-5f ? point + glm::normalize(back) * next->OffsetForPlayer() : point;
        rs::Ref<MapLookController> zoomer(lookAt);
        player->FinalMovePlayer(stop, [zoomer] {
          if (MapLookController* z = zoomer.Get()) z->FinalZoomIn(true);
        });
      });
}

void MapController::OnDestroy() {
  // Also drops a scene load still counting down, which carries this object as its id.
  rs::Tweens::Kill(this);
  MapWindow::OnPlayButtonClicked.RemoveAll(this);
}

void MapController::VisitFields(rs::FieldVisitor& v) {
  Singleton::VisitFields(v);
  v.Field("delayToStartLoadMainLevel", delayToStartLoadMainLevel);
  v.Field("finalPlanetRotateAnimationInfo", finalPlanetRotateAnimationInfo);
  v.Field("mapLookController", mapLookController);
  v.Field("mapPlayer", mapPlayer);
  v.Field("mapZones", mapZones);
  v.Field("stateToMaterial", stateToMaterial);
}

}  // namespace roadsquad
