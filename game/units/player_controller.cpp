/*
 * Turns a list of unit kinds into spawned followers and keeps three things in step as units die,
 * return or join: the playerFollowers list, the aliveCharacters count and the crowdInfos entry
 * chosen from that count. Preinitialize stores the camera controller and spawn parent that later
 * calls read, so it comes before Initialize. Units are made in CreateCharacter, and code that
 * changes the list raises crowdChanges, which tells NearestAliveCharacter that its position index
 * is out of date. New counts go through ChangeCurrentCrowdInfo, which selects the entry and then
 * the cameras. Deaths arrive through KillPlayer; the one that brings the count to zero stops the
 * leader and raises OnAllDied.
 */
#include "game/units/player_controller.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/data/component_registry.h"
#include "engine/data/instantiate.h"
#include "engine/data/json_field_reader.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/camera/camera_controller.h"
#include "game/common/custom_debug.h"
#include "game/level_objects/triggers/occlusion_field.h"
#include "game/persistence/crowd_list.h"
#include "game/persistence/remote/ab_test_controller.h"
#include "game/persistence/saved_player_parameters_manager.h"
#include "game/units/follower_player.h"
#include "game/units/point_to_follow.h"
#include "game/upgrades/character_upgrades.h"

namespace roadsquad {
namespace {

// The unit kind a FollowerPlayer template makes, read from the template's data without making
// a copy (a copy would wake up and join the crowd).
struct CharacterTypeProbe {
  CharacterType characterType = CharacterType::None;
  void VisitFields(rs::FieldVisitor& v) { v.Field("characterType", characterType); }
};

// Looks at the first root object only and answers from its first component that passes the
// FollowerPlayer test. An invalid template, one without roots or one without such a component
// gives None.
CharacterType TemplateCharacterType(const rs::Template& unitTemplate) {
  if (!unitTemplate.valid() || unitTemplate.roots().empty()) return CharacterType::None;
  const rs::TemplateObject& root = unitTemplate.objects()[unitTemplate.roots().front()];
  for (const rs::TemplateComponent& component : root.components) {
    if (!component.type || !rs::ComponentRegistry::IsA(component.type->name, "FollowerPlayer"))
      continue;
    std::vector<rs::JsonFieldReader::Layer> layers;
    for (const rs::TemplateFieldLayer& layer : component.layers)
      layers.push_back({layer.fields, layer.scope, false, layer.entry});
    rs::JsonFieldReader::Options options;
    // The probe knows a single field, so the component's other fields would count as unknown; this
    // read is only a peek and stays silent about them.
    options.reportErrors = false;
    options.checkUnknownFields = false;
    rs::JsonFieldReader reader(std::move(layers), options);
    CharacterTypeProbe probe;
    reader.Read(probe);
    return probe.characterType;
  }
  return CharacterType::None;
}

// The scene's own crowd cameras, remembered so that a crowd whose formations bring no camera
// can hand back the scene's camera when the previous level's crowd left one of its own.
rs::Ref<rs::VirtualCamera>& SceneMainCamera() {
  // A function-local static is made at first use and outlives each controller, so a crowd can find
  // the camera remembered at an earlier crowd's start.
  static rs::Ref<rs::VirtualCamera> camera;
  return camera;
}
rs::Ref<rs::VirtualCamera>& SceneBossCamera() {
  static rs::Ref<rs::VirtualCamera> camera;
  return camera;
}

// Ownership is judged by the hierarchy: a camera whose parent search finds a PlayerController
// belongs to that crowd. Null means the camera is the scene's own, or that there is no camera.
PlayerController* CrowdOwning(rs::VirtualCamera* camera) {
  return camera ? camera->GetComponentInParent<PlayerController>() : nullptr;
}

// Keeps the remembered camera when the current one is missing, destroyed or a crowd's own, so a
// level that starts while an override is active does not replace the scene's camera with that
// override.
void RememberSceneCamera(rs::VirtualCamera* camera, rs::Ref<rs::VirtualCamera>& remembered) {
  if (camera && !camera->IsDestroyed() && !CrowdOwning(camera)) remembered = camera;
}

}  // namespace

// Prefers the registered instance while it is alive. Otherwise Instance() is asked only after a
// search has found a controller in the scene.
PlayerController* PlayerController::Current() {
  if (PlayerController* current = InstanceIfExists(); current && !current->IsDestroyed())
    return current;
  return rs::FindObjectOfType<PlayerController>() ? Instance() : nullptr;
}

// --- Properties ---

std::vector<FollowerPlayer*> PlayerController::AllCharacters() const {
  // The list is a fresh copy, so callers may destroy units or change playerFollowers while going
  // through it. Gone units are skipped, so a position in this list need not be the unit's
  // formation slot.
  std::vector<FollowerPlayer*> all;
  for (const rs::Ref<FollowerPlayer>& unit : playerFollowers)
    if (FollowerPlayer* follower = unit.Get(); follower && !follower->IsDestroyed())
      all.push_back(follower);
  return all;
}

std::vector<FollowerPlayer*> PlayerController::AliveFriendlyCharacters() const {
  std::vector<FollowerPlayer*> alive;
  for (FollowerPlayer* follower : AllCharacters())
    if (follower->IsAlive()) alive.push_back(follower);
  return alive;
}

// Walks playerFollowers itself, not a copy, so `visit` must not add or remove units: that could
// invalidate the loop's iterators.
void PlayerController::ForEachAliveCharacter(
    const std::function<void(FollowerPlayer*)>& visit) const {
  for (const rs::Ref<FollowerPlayer>& unit : playerFollowers)
    if (FollowerPlayer* follower = unit.Get();
        follower && !follower->IsDestroyed() && follower->IsAlive())
      visit(follower);
}

// Answers from the index when it can. A `from` that is not finite, or an index that reports itself
// unusable after the rebuild, goes to the plain walk over the units.
FollowerPlayer* PlayerController::NearestAliveCharacter(rs::Vector3 from) const {
  const bool finite = std::isfinite(from.x) && std::isfinite(from.y) && std::isfinite(from.z);
  if (!finite) return NearestByWalk(from);
  if (!NearestIndexHolds()) RebuildNearestIndex();
  if (!nearestIndex.IsUsable()) return NearestByWalk(from);
  // A death does not by itself rebuild the index, so life is tested at query time: a dead unit
  // keeps its entry but is turned down, and counts again once it is alive.
  const int nearest = nearestIndex.Nearest(from, [&](int entry) {
    FollowerPlayer* unit = indexedUnits[static_cast<size_t>(entry)].Get();
    return unit && !unit->IsDestroyed() && unit->IsAlive();
  });
  return nearest < 0 ? nullptr : indexedUnits[static_cast<size_t>(nearest)].Get();
}

FollowerPlayer* PlayerController::NearestByWalk(rs::Vector3 from) const {
  FollowerPlayer* nearest = nullptr;
  float nearestDistance = 0;
  ForEachAliveCharacter([&](FollowerPlayer* unit) {
    const float distance = rs::math::Distance(from, unit->Position());
    // The strict comparison keeps the earlier unit on a tie: distances 5, 3, 3 pick the second
    // unit. With a `from` that is not finite no comparison succeeds, so the first living unit
    // stays chosen.
    if (!nearest || distance < nearestDistance) {
      nearest = unit;
      nearestDistance = distance;
    }
  });
  return nearest;
}

// The index holds while the unit list, the objects' layers and the placement of bodies on the
// indexed layers are all unchanged since the rebuild. Layers matter because a body moved to a
// layer outside indexedLayers would no longer show in the placement stamp.
bool PlayerController::NearestIndexHolds() const {
  return hasNearestIndex && indexedCrowdChanges == crowdChanges &&
         indexedLayerChanges == rs::GameObject::LayerChangeCount() &&
         indexedPlacementStamp == rs::Physics::BodyPlacementStamp(indexedLayers);
}

void PlayerController::RebuildNearestIndex() const {
  // Set even if the index ends up cleared below, so a crowd with a bodiless unit is not rebuilt at
  // every query, only after one of the stamps changes.
  hasNearestIndex = true;
  indexedLayerChanges = rs::GameObject::LayerChangeCount();
  indexedCrowdChanges = crowdChanges;
  indexedUnits.clear();
  indexedLayers = 0;
  std::vector<rs::Vector3> positions;
  bool everyUnitHasABody = true;
  for (const rs::Ref<FollowerPlayer>& ref : playerFollowers) {
    FollowerPlayer* unit = ref.Get();
    if (!unit) continue;  // gone for good: a dead reference never comes back
    // Only a body tells when it was placed; a unit without one moves unseen.
    rs::Rigidbody* body = unit->rigidbody.Get();
    // Each body adds the bit of its layer to the mask, for example layer 9 adds 512; `& 31` keeps
    // the shift between 0 and 31.
    if (!body) everyUnitHasABody = false;
    else indexedLayers |= 1 << (body->gameObject()->layer() & 31);
    // Both lists grow together, so entry i of the index is the unit at indexedUnits[i]. Dead units
    // are entered too, because they may come back without a change of the list.
    indexedUnits.emplace_back(unit);
    positions.push_back(unit->Position());
  }
  // Taken after the loop because it needs the finished layer mask; NearestIndexHolds asks with the
  // same mask, which makes the two stamps comparable.
  indexedPlacementStamp = rs::Physics::BodyPlacementStamp(indexedLayers);
  if (everyUnitHasABody)
    nearestIndex.Rebuild(positions);
  else
    nearestIndex.Clear();
}

rs::Vector3 PlayerController::Position() const {
  return transform()->position();
}

float PlayerController::MainPointSpeed() const {
  PointToFollow* point = mainPointToFollow.Get();
  return point ? point->Speed() : 0.0f;
}

// Without a leader point the value is dropped, not kept for later; a point made afterwards starts
// with playersSpeed.
void PlayerController::SetMainPointSpeed(float value) {
  if (PointToFollow* point = mainPointToFollow.Get()) point->SetSpeed(value);
}

PointToFollow* PlayerController::MainPointToFollow() const {
  return mainPointToFollow.Get();
}

// Stores the number without asking the units. Zero, or a number above the largest formation, is
// stored too but leaves the current entry and cameras as they are.
void PlayerController::SetAliveCharacters(int value) {
  aliveCharacters = value;
  ChangeCurrentCrowdInfo(value);
}

const std::vector<rs::AssetRef<rs::Template>>& PlayerController::Characters() const {
  if (AbTestController::IsAlternativeCharacters() && !alternativeCharacters.empty())
    return alternativeCharacters;
  return characters;
}

// The pointer leads into crowdInfos, so it is good only while that vector is not resized. The
// range check also covers the starting index of -1.
const CrowdInfo* PlayerController::CurrentCrowdInfo() const {
  if (currentCrowdInfo < 0 || currentCrowdInfo >= static_cast<int>(crowdInfos.size()))
    return nullptr;
  return &crowdInfos[currentCrowdInfo];
}

// Reads the templates' data again at each call and keeps no cache, so a switch between the two
// template lists takes effect at the next lookup.
const rs::Template* PlayerController::TemplateFor(CharacterType type) const {
  for (const rs::AssetRef<rs::Template>& candidate : Characters()) {
    const rs::Template* unitTemplate = candidate.Get();
    if (unitTemplate && TemplateCharacterType(*unitTemplate) == type) return unitTemplate;
  }
  return nullptr;
}

// --- Life cycle ---

void PlayerController::Awake() {
  EnsureCrowdInfos();
  ClaimInstance();
}

void PlayerController::EnsureCrowdInfos() {
  // Formations that name only their parent take its children as spawn points. Done once, at
  // wake-up or at the first use when the controller is used before it woke (inside a batch).
  if (areCrowdInfosFilled) return;
  areCrowdInfosFilled = true;
  for (CrowdInfo& info : crowdInfos)
    if (info.spawnTransforms.empty()) info.FillFromParent();
}

void PlayerController::ClaimInstance() {
  // A new level's crowd is made in the frame its predecessor is destroyed; the singleton must
  // be the living one, or dying units would report to the old crowd.
  PlayerController* current = InstanceIfExists();
  if ((!current || current->IsDestroyed()) && rs::FindObjectOfType<PlayerController>()) Instance();
}

void PlayerController::Update() {
  if (InstanceIfExists() == nullptr) ClaimInstance();
  FollowLeaderNow();
}

// Code that needs world positions of spawn points right after the leader moved calls this first,
// since Update would bring the controller along only later.
void PlayerController::FollowLeaderNow() {
  if (PointToFollow* point = mainPointToFollow.Get()) transform()->SetPosition(point->Position());
}

void PlayerController::OnDestroy() {
  // The landing sequence carries this object as its id, so this also stops units that have not yet
  // left the helicopter.
  rs::Tweens::Kill(this);
  // The leader point and the units live under the spawn parent, outside this object: they go
  // with their crowd.
  DestroyAllCharacters();
  if (PointToFollow* point = mainPointToFollow.Get()) rs::Destroy(point->gameObject());
}

// --- Level start ---

void PlayerController::CreateLeaderPoint(rs::Vector3 startPoint, bool canMove) {
  PointToFollow* point = nullptr;
  if (rs::Template* leader = singlePlayer.Get())
    point = rs::InstantiateAs<PointToFollow>(*leader, startPoint, rs::math::kIdentity,
                                             playerSpawnTransform.Get());
  if (!point) {
    // The crowd then goes on without a leader point, which is why the other methods test
    // mainPointToFollow before using it.
    rs::Log::Error("PlayerController '", gameObject()->name(), "': no leader point template");
    return;
  }
  mainPointToFollow = point;
  point->SetCanMove(canMove);
  point->SetSpeed(playersSpeed);
  if (CameraController* camera = cameraController.Get()) camera->SetFollower(point->transform());
  FollowLeaderNow();
}

// PlaceAt comes after Respawn so that startPoint has the last word on where the leader stands.
void PlayerController::PlaceLeader(rs::Vector3 startPoint) {
  if (PointToFollow* point = mainPointToFollow.Get()) {
    point->Respawn();
    point->PlaceAt(startPoint);
  }
  FollowLeaderNow();
}

void PlayerController::Preinitialize(CameraController* camera, rs::Transform* spawnTransform,
                                     rs::Vector3 startPoint) {
  EnsureCrowdInfos();
  ClaimInstance();
  cameraController = camera;
  playerSpawnTransform = spawnTransform;
  if (camera) {
    // Must come before ChangeCurrentCrowdInfo below, which can put a crowd's override on the
    // camera controller; after that the scene's own camera could no longer be read from it.
    RememberSceneCamera(camera->MainVirtualCamera(), SceneMainCamera());
    RememberSceneCamera(camera->BossVirtualCamera(), SceneBossCamera());
  }
  if (OcclusionField* field = occlusionField.Get()) field->SetCamera(rs::Camera::main());
  // A second call reuses the leader point: it is moved to the new start, and the formation entry
  // stays as it is.
  if (mainPointToFollow) {
    PlaceLeader(startPoint);
    return;
  }
  // No unit is made yet; entry 0 supplies the cameras of a crowd of one until Initialize knows the
  // real count.
  ChangeCurrentCrowdInfo(1);
  CreateLeaderPoint(startPoint, false);
}

std::vector<CharacterType> PlayerController::BuildCrowdKinds() const {
  std::vector<CharacterType> kinds = charactersToSpawn;
  // Saved units go behind the designer's, so they are the first to be cut when the crowd is too
  // large.
  for (CharacterType kind : CrowdList::Load(levelType)) kinds.push_back(kind);
  std::vector<CharacterType> fielded;
  for (CharacterType kind : kinds) {
    if (!TemplateFor(kind)) {
      CustomDebug::LogWarning("PlayerController: no unit template of kind ",
                              CharacterTypeName(kind), "; the unit is left out");
      continue;
    }
    // With 4 formations and 5 kinds that all have templates, the first 4 are fielded and the fifth
    // ends the loop. A kind without a template was skipped before this test and uses up no place.
    if (fielded.size() >= crowdInfos.size()) {
      CustomDebug::LogWarning("PlayerController: the crowd of ", kinds.size(),
                              " units is larger than the largest formation (", crowdInfos.size(),
                              "); the rest are left out");
      break;
    }
    fielded.push_back(kind);
  }
  return fielded;
}

// Example: leader at (10, 0, 20), offset (-2, 0.5, -3) and a slot at world height 1.2 give (8,
// 1.2, 17). Without a slot the height is leader plus offset, here 0.5.
rs::Vector3 PlayerController::SlotSpawnPosition(const CrowdInfo& info, int index) const {
  const rs::Vector3 offset = info.SlotOffset(index);
  const PointToFollow* point = mainPointToFollow.Get();
  const rs::Vector3 leader = point ? point->Position() : transform()->position();
  const rs::Transform* slot = info.SpawnPoint(index);
  const float height = slot ? slot->position().y : leader.y + offset.y;
  return {leader.x + offset.x, height, leader.z + offset.z};
}

FollowerPlayer* PlayerController::CreateCharacter(const rs::Template& unitTemplate,
                                                  rs::Vector3 position, rs::Vector3 offset) {
  FollowerPlayer* unit = rs::InstantiateAs<FollowerPlayer>(
      unitTemplate, position, rs::math::kIdentity, playerSpawnTransform.Get());
  if (!unit) return nullptr;
  // The unit is listed before its Initialize runs, so code reached from there already finds it in
  // the crowd. aliveCharacters is not touched here.
  playerFollowers.emplace_back(unit);
  ++crowdChanges;
  PointToFollow* point = mainPointToFollow.Get();
  unit->Initialize(offset, point ? point->transform() : transform());
  return unit;
}

void PlayerController::Initialize(rs::Vector3 startPoint, rs::Vector3 helicopterLandPosition,
                                  bool shouldLandFromHelicopter,
                                  std::function<void()> onStartHelicopterMove) {
  EnsureCrowdInfos();
  SavedPlayerParametersManager::Initialize();
  rs::Tweens::Kill(this);  // a landing still under way belongs to the old crowd
  crowdKinds = BuildCrowdKinds();
  const int count = static_cast<int>(crowdKinds.size());

  if (mainPointToFollow) {
    PlaceLeader(startPoint);
    DestroyAllCharacters();
  } else {
    ChangeCurrentCrowdInfo(count);
    CreateLeaderPoint(startPoint, true);
  }
  // The full count is set before any unit exists, so during a landing the formation and cameras
  // are already those of the whole crowd, and each unit takes its offset from that entry.
  aliveCharacters = count;
  ChangeCurrentCrowdInfo(count);

  PointToFollow* point = mainPointToFollow.Get();
  if (shouldLandFromHelicopter) {
    if (point) point->SetCanMove(false);
    // The landing callbacks run in later frames; the Ref lets them test whether the controller
    // still exists, which a plain `this` could not.
    rs::Ref<PlayerController> self(this);
    // The template is looked up when unit k leaves the helicopter, not now, so the template list
    // in use at that moment decides its model.
    auto getCharacter = [self](int k) -> const rs::Template* {
      if (!self || k < 0 || k >= static_cast<int>(self->crowdKinds.size())) return nullptr;
      return self->TemplateFor(self->crowdKinds[k]);
    };
    LandCharacters(count, getCharacter, helicopterLandPosition,
                   [onStart = std::move(onStartHelicopterMove)] {
                     if (onStart) onStart();
                     OnCharactersLanded();
                   });
    return;
  }
  const CrowdInfo* info = CurrentCrowdInfo();
  // BuildCrowdKinds caps the count at the number of formations, so a crowd of one or more units
  // finds its entry here. An empty crowd makes nothing and still raises OnCharactersLanded.
  for (int k = 0; k < count && info; ++k) {
    const rs::Template* unitTemplate = TemplateFor(crowdKinds[k]);
    if (unitTemplate)
      CreateCharacter(*unitTemplate, SlotSpawnPosition(*info, k), info->SlotOffset(k));
  }
  if (point) point->SetCanMove(true);
  OnCharactersLanded();
}

void PlayerController::LandCharacters(int playersCount,
                                      std::function<const rs::Template*(int)> getCharacter,
                                      rs::Vector3 helicopterLandPosition,
                                      std::function<void()> callback) {
  rs::Ref<PlayerController> self(this);
  // The id is what lets Initialize and OnDestroy cut a running landing short with
  // Tweens::Kill(this).
  rs::Sequence landing = rs::Tweens::CreateSequence().SetId(this);
  for (int k = 0; k < playersCount; ++k) {
    // With the default delay of 0.2 and three units, they leave at 0.2, 0.4 and 0.6 seconds, and
    // the closing callback follows the third without a further wait.
    landing.AppendInterval(unitSpawnDelay);
    landing.AppendCallback([self, k, getCharacter, helicopterLandPosition] {
      if (!self || !getCharacter) return;
      const rs::Template* unitTemplate = getCharacter(k);
      // A unit without a template is left out, but its delay has already passed, so the timing of
      // the others does not change.
      if (!unitTemplate) return;
      // Out of the helicopter; it walks to its slot from there.
      const CrowdInfo* info = self->CurrentCrowdInfo();
      self->CreateCharacter(*unitTemplate, helicopterLandPosition,
                            info ? info->SlotOffset(k) : rs::math::kZero);
    });
  }
  landing.AppendCallback([self, callback = std::move(callback)] {
    if (!self) return;
    // The callback runs before the leader is released; a start in place does it the other way
    // round, releasing the leader before OnCharactersLanded.
    if (callback) callback();
    if (PointToFollow* point = self->mainPointToFollow.Get()) point->SetCanMove(true);
  });
}

// --- Growing and upgrading ---

bool PlayerController::TrySpawnCharacter(CharacterType characterType) {
  // Clears out gone units first, so that n counts only existing ones and list position i is also
  // slot i.
  PruneDestroyedCharacters();
  const int n = static_cast<int>(playerFollowers.size());
  const rs::Template* unitTemplate = TemplateFor(characterType);
  // Entry n serves n + 1 units. With 3 units, entry 3 is the formation of four: slots 0 to 2 go to
  // the present units and slot 3 to the new one. If n equals the number of entries, there is no
  // larger formation.
  if (!unitTemplate || n >= static_cast<int>(crowdInfos.size())) return false;
  FollowLeaderNow();
  const CrowdInfo& info = crowdInfos[n];
  for (int i = 0; i < n; ++i)
    if (FollowerPlayer* unit = playerFollowers[i].Get()) unit->SetFollowOffset(info.SlotOffset(i));
  const rs::Transform* slot = info.SpawnPoint(n);
  const rs::Vector3 position = slot ? slot->position() : SlotSpawnPosition(info, n);
  CreateCharacter(*unitTemplate, position, info.SlotOffset(n));
  // The current entry follows the living, so with one of four units dead this selects entry 2
  // although the slots came from entry 3.
  UpdateAliveCharacters();
  return true;
}

void PlayerController::SaveCharacterToCrowd(CharacterType characterType) {
  CrowdList::Add(levelType, characterType);
}

SavedCharacterParametersInfo& PlayerController::GetCurrentUpgradeSettingsForCharacter(
    CharacterType characterType) {
  return SavedPlayerParametersManager::GetSavedCharacterParameters(characterType);
}

void PlayerController::Upgrade(CharacterType characterType, int& newUpgradeLevel) {
  SavedPlayerParametersManager::Initialize();
  // Taken by reference, so the level and parameter changes below are made in the record itself,
  // which is stored at the end.
  SavedCharacterParametersInfo& info = GetCurrentUpgradeSettingsForCharacter(characterType);
  // The level goes up before the settings are looked up. If the new level has no settings, the
  // number is still stored, but units and parameters stay unchanged.
  newUpgradeLevel = info.upgradeLevelNumber + 1;
  info.upgradeLevelNumber = newUpgradeLevel;

  const UpgradeSettings* settings = CharacterUpgrades::Instance()->GetCharacterUpgradeByLevelNumber(
      characterType, newUpgradeLevel);
  if (settings) {
    // Collected before a Spawn level adds its unit, so the newcomer gets no TryUpgrade here.
    // PlayUpgradeEffect walks the crowd afresh and does include it.
    std::vector<FollowerPlayer*> ofKind;
    for (FollowerPlayer* unit : AllCharacters())
      if (unit->GetCharacterType() == characterType) ofKind.push_back(unit);
    if (settings->upgradeType == UpgradeType::CharacterLevel) {
      for (FollowerPlayer* unit : ofKind) unit->TryUpgrade(settings, newUpgradeLevel);
      // Each upgraded parameter is offered to each saved one, and TryApplyParameters decides what
      // to do with the pair. A record without a parameter list is passed over.
      if (info.characterParametersInfos)
        for (CharacterParameterInfo& saved : *info.characterParametersInfos)
          for (const UpgradedParameterInfo& upgraded : settings->upgradedParametersInfos.infos)
            saved.TryApplyParameters(upgraded);
    } else if (settings->upgradeType == UpgradeType::Spawn) {
      // A Spawn level changes only the skin of the units already there.
      for (FollowerPlayer* unit : ofKind) unit->TryUpgrade(settings, newUpgradeLevel);
      // Saved only when the unit really joined, so a full formation does not make the saved list
      // grow.
      if (TrySpawnCharacter(characterType)) SaveCharacterToCrowd(characterType);
    }
    PlayUpgradeEffect(characterType);
  }
  SavedPlayerParametersManager::SaveCurrentCharacterParameters(characterType);
}

void PlayerController::PlayUpgradeEffect(CharacterType characterType) {
  for (FollowerPlayer* unit : AllCharacters())
    if (unit->GetCharacterType() == characterType) unit->PlayUpgradeEffect();
}

// --- Deaths and respawns ---

void PlayerController::KillPlayer() {
  // Reports that arrive once the count is zero are ignored, so OnAllDied is not raised again for
  // the same defeat.
  if (aliveCharacters <= 0) return;
  // Each report of a death takes at least one off, even from a unit that still reads alive.
  int alive = 0;
  for (FollowerPlayer* unit : AllCharacters())
    if (unit->IsAlive()) ++alive;
  // Example: 3 were counted and one reports. If it still reads alive, min(3, 2) gives 2; if it
  // already reads dead, min(2, 2) gives 2 as well.
  aliveCharacters = std::min(alive, aliveCharacters - 1);
  // A count of zero changes nothing in there, so the last unit's formation entry and cameras stay
  // in place after the defeat.
  ChangeCurrentCrowdInfo(aliveCharacters);
  if (aliveCharacters > 0) return;

  if (PointToFollow* point = mainPointToFollow.Get()) point->SetCanMove(false);
  // No unit comes back on its own timer: the whole crowd returns together.
  for (FollowerPlayer* unit : AllCharacters()) unit->SetCanRespawn(false);
  if (CameraController* camera = cameraController.Get()) camera->DisableCurrentShake();
  // Raised last, with the leader stopped and single respawns off, so a listener that calls
  // RespawnAllPlayers at once does not have its work undone by the steps above.
  OnAllDied();
}

void PlayerController::RespawnPlayer() {
  // Counts reports, not units, so exactly one call is due for each unit that comes back.
  ++aliveCharacters;
  ChangeCurrentCrowdInfo(aliveCharacters);
}

void PlayerController::UpdateAliveCharacters() {
  int alive = 0;
  for (FollowerPlayer* unit : AllCharacters())
    if (unit->IsAlive()) ++alive;
  aliveCharacters = alive;
  ChangeCurrentCrowdInfo(alive);
}

void PlayerController::ChangeCurrentCrowdInfo(int playersCount) {
  // With 5 entries, a count of 3 selects entry 2, while 0 or 6 leaves the previous entry and its
  // cameras in use. The check also guarantees ApplyCrowdCameras a valid index.
  if (playersCount <= 0 || playersCount > static_cast<int>(crowdInfos.size())) return;
  currentCrowdInfo = playersCount - 1;
  ApplyCrowdCameras(currentCrowdInfo);
}

void PlayerController::ApplyCrowdCameras(int entryIndex) {
  CameraController* camera = cameraController.Get();
  if (!camera) return;
  rs::VirtualCamera* mainOverride = nullptr;
  rs::VirtualCamera* bossOverride = nullptr;
  // Searches down from the current size. With overrides on entries 0 and 2, a crowd of two takes
  // that of entry 0 and a crowd of four that of entry 2. Main and boss are searched separately and
  // may come from different entries.
  for (int i = entryIndex; i >= 0 && !mainOverride; --i)
    mainOverride = crowdInfos[i].overridenMainVirtualCamera.Get();
  for (int i = entryIndex; i >= 0 && !bossOverride; --i)
    bossOverride = crowdInfos[i].overridenBossVirtualCamera.Get();
  // Without an override of its own, a crowd still gives back a camera the previous level's
  // crowd left behind (it goes, or went, with that crowd).
  auto leftBehind = [this](rs::VirtualCamera* current) {
    if (!current || current->IsDestroyed()) return true;
    PlayerController* owner = CrowdOwning(current);
    // A camera under this controller, or under none, stays in place; only one that belongs to
    // another crowd is handed back.
    return owner && owner != this;
  };
  if (!mainOverride && leftBehind(camera->MainVirtualCamera()))
    mainOverride = SceneMainCamera().Get();
  if (!bossOverride && leftBehind(camera->BossVirtualCamera()))
    bossOverride = SceneBossCamera().Get();
  if (mainOverride) camera->SetMainVirtualCamera(mainOverride);
  if (bossOverride) camera->SetBossVirtualCamera(bossOverride);
  // The live camera went with an old crowd: the main camera takes over.
  rs::VirtualCamera* live = camera->CurrentActiveVirtualCamera();
  if ((!live || live->IsDestroyed()) && camera->MainVirtualCamera())
    camera->SetCurrentActiveVirtualCamera(camera->MainVirtualCamera());
}

void PlayerController::RespawnAllPlayers(rs::Vector3 startPoint) {
  if (PointToFollow* point = mainPointToFollow.Get()) point->SetCanMove(true);
  // The leader is placed before the units return, because their slots are measured from it.
  PlaceLeader(startPoint);
  for (FollowerPlayer* unit : AllCharacters()) {
    // Lifts the ban KillPlayer put on the units when the last one died, before each is brought
    // back.
    unit->SetCanRespawn(true);
    unit->ForceRespawn();
  }
  // Every unit is back: the count comes from the units, whatever reported before.
  UpdateAliveCharacters();
}

void PlayerController::SetFriendlyRespawnEnabled(bool isOn) {
  // Reaches only the units present now; CreateCharacter does not pass the setting on to later
  // ones.
  for (FollowerPlayer* unit : AllCharacters()) unit->SetCanRespawn(isOn);
}

void PlayerController::SetFightEnabled(bool isOn) {
  for (FollowerPlayer* unit : AllCharacters()) unit->SetFightEnabled(isOn);
}

void PlayerController::EnableCharacters(bool isEnabled) {
  // The leader point and the units are made under this parent, so one switch covers them all.
  // Without a parent each has to be switched by itself.
  if (rs::Transform* parent = playerSpawnTransform.Get()) {
    parent->gameObject()->SetActive(isEnabled);
    return;
  }
  if (PointToFollow* point = mainPointToFollow.Get()) point->gameObject()->SetActive(isEnabled);
  for (FollowerPlayer* unit : AllCharacters()) unit->gameObject()->SetActive(isEnabled);
}

void PlayerController::TeleportateCharacters(rs::Vector3 position) {
  if (PointToFollow* point = mainPointToFollow.Get()) point->PlaceAt(position);
  FollowLeaderNow();
  // Comes after the leader's jump, since each unit's target is its offset from the leader point.
  for (FollowerPlayer* unit : AliveFriendlyCharacters()) unit->TeleportateToTargetPosition();
}

// --- Debug operations ---

void PlayerController::LeaveSoloCharacter() {
  // Pruning first makes element 0 a unit that still exists, so the one kept is not already on its
  // way out.
  PruneDestroyedCharacters();
  if (playerFollowers.empty()) return;
  if (!crowdInfos.empty()) playerFollowers[0]->SetFollowOffset(crowdInfos[0].SlotOffset(0));
  for (size_t i = 1; i < playerFollowers.size(); ++i)
    if (FollowerPlayer* unit = playerFollowers[i].Get()) rs::Destroy(unit->gameObject());
  playerFollowers.resize(1);
  ++crowdChanges;
  UpdateAliveCharacters();
}

void PlayerController::ChangeCharactersToTank() {
  const rs::Template* tank = TemplateFor(CharacterType::Tank);
  // Tested before anything is destroyed, so a missing template leaves the crowd as it was.
  if (!tank) return;
  DestroyAllCharacters();
  ChangeCurrentCrowdInfo(1);
  const rs::Vector3 offset = crowdInfos.empty() ? rs::math::kZero : crowdInfos[0].SlotOffset(0);
  const PointToFollow* point = mainPointToFollow.Get();
  const rs::Vector3 leader = point ? point->Position() : transform()->position();
  CreateCharacter(*tank, leader + offset, offset);
  UpdateAliveCharacters();
}

void PlayerController::DestroyAndSpawnAllCharacters() {
  PruneDestroyedCharacters();
  // The old list is moved aside because CreateCharacter appends to playerFollowers, which must not
  // grow while it is being walked. A moved-from vector has no guaranteed content, hence the clear
  // that follows.
  std::vector<rs::Ref<FollowerPlayer>> old = std::move(playerFollowers);
  playerFollowers.clear();
  ++crowdChanges;
  const CrowdInfo* info = CurrentCrowdInfo();
  for (size_t i = 0; i < old.size(); ++i) {
    FollowerPlayer* unit = old[i].Get();
    if (!unit) continue;
    const rs::Template* unitTemplate = TemplateFor(unit->GetCharacterType());
    if (unitTemplate && info) {
      const int k = static_cast<int>(i);
      CreateCharacter(*unitTemplate, SlotSpawnPosition(*info, k), info->SlotOffset(k));
    }
    // The old unit goes whether or not a replacement could be made, and only after its kind has
    // been read.
    rs::Destroy(unit->gameObject());
  }
}

void PlayerController::ClearUpgrades() {
  CrowdList::Clear(LevelType::Default);
  SavedPlayerParametersManager::Clear();
}

void PlayerController::ClearCharactersInfoInCrowd() {
  CrowdList::Clear(LevelType::Default);
}

void PlayerController::FillCrowdInfos() {
  // Unlike EnsureCrowdInfos, this ignores the done flag and also refills entries that already have
  // spawn points.
  for (CrowdInfo& info : crowdInfos) info.FillFromParent();
}

// --- Helpers ---

void PlayerController::DestroyAllCharacters() {
  for (FollowerPlayer* unit : AllCharacters()) rs::Destroy(unit->gameObject());
  // Emptied at once, so code that runs later in the same frame no longer finds the old units in
  // the list.
  playerFollowers.clear();
  ++crowdChanges;
}

void PlayerController::PruneDestroyedCharacters() {
  // The remaining units keep their order, which ties them to their slots. crowdChanges rises only
  // if something was removed, so an unchanged crowd keeps its position index.
  if (std::erase_if(playerFollowers, [](const rs::Ref<FollowerPlayer>& unit) {
        return !unit || unit->IsDestroyed();
      }) > 0)
    ++crowdChanges;
}

void PlayerController::VisitFields(rs::FieldVisitor& v) {
  // The strings are the keys under which stored data hold these values, so renaming one cuts it
  // off from existing data. Running state such as the living count and the leader point is left
  // out.
  Component::VisitFields(v);
  v.Field("occlusionField", occlusionField);
  v.Field("crowdInfos", crowdInfos);
  v.Field("levelType", levelType);
  v.Field("charactersToSpawn", charactersToSpawn);
  v.Field("characters", characters);
  v.Field("alternativeCharacters", alternativeCharacters);
  v.Field("singlePlayer", singlePlayer);
  v.Field("canReceiveDamage", canReceiveDamage);
  v.Field("unitSpawnDelay", unitSpawnDelay);
  v.Field("playersSpeed", playersSpeed);
}

}  // namespace roadsquad
