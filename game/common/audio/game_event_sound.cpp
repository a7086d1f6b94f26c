/*
 * Ties one sound to the one event chosen by gameEvent. Awake subscribes to the source of that
 * event, and the handlers either call Play at once or first check that the news is worth a sound.
 * Gate opening and helicopter flight are instead found by looking at the object's state in Update.
 * Playing and stopping both use the address of audioUnit as the id, so a component stops only its
 * own sound.
 */
#include "game/common/audio/game_event_sound.h"

#include <algorithm>

#include "game/common/audio/audio_player.h"
#include "game/enemies/boss_unit.h"
#include "game/flow/level_manager.h"
#include "game/level_objects/helicopters/helicopter.h"
#include "game/level_objects/resources/base_chest.h"
#include "game/persistence/currency_manager.h"
#include "game/ui/base_window.h"
#include "game/units/player_controller.h"

namespace roadsquad {

void GameEventSound::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("gameEvent", gameEvent);
  v.Field("audioUnit", audioUnit);
  v.Field("resourceType", resourceType);
}

void GameEventSound::Awake() {
  // The choice is made once: changing gameEvent after Awake does not move the subscription.
  switch (gameEvent) {
    case GameSoundEvent::GateStackPaid:
    case GameSoundEvent::GateOpened:
      gate = GetComponentInParent<Gate>();
      if (Gate* g = gate.Get()) g->OnResourcesCollected.Add(this, &GameEventSound::Gate_OnResourcesCollected);
      break;
    case GameSoundEvent::ResourcesDropped:
      chest = GetComponentInParent<BaseChest>();
      if (BaseChest* c = chest.Get()) c->OnResourcesDropped.Add(this, &GameEventSound::Chest_OnResourcesDropped);
      break;
    case GameSoundEvent::HelicopterFlying:
      // Nothing to subscribe to here; Update reads the flight state each frame.
      helicopter = GetComponentInParent<Helicopter>();
      break;
    case GameSoundEvent::CrowdAllDied:
      crowd = GetComponentInParent<PlayerController>();
      if (PlayerController* p = crowd.Get()) p->OnAllDied.Add(this, &GameEventSound::PlayerController_OnAllDied);
      break;
    case GameSoundEvent::LevelCompleted:
      LevelManager::OnLevelEnded.Add(this, &GameEventSound::LevelManager_OnLevelEnded);
      break;
    case GameSoundEvent::BossActivated:
      BossUnit::OnBossActivated.Add(this, &GameEventSound::BossUnit_OnBossActivated);
      break;
    case GameSoundEvent::WindowHidden:
      BaseWindow::OnHided.Add(this, &GameEventSound::BaseWindow_OnHided);
      break;
    case GameSoundEvent::CurrencyGained:
      // Takes the amounts already owned as the baseline, so the first change is compared with them
      // and not with zero. Without a manager the slots stay at -1.
      if (CurrencyManager* currencies = CurrencyManager::InstanceIfExists())
        for (ResourceType type : {ResourceType::Money, ResourceType::Oil, ResourceType::Steel})
          lastAmount[static_cast<int>(type)] = currencies->GetCurrency(type);
      CurrencyManager::OnCurrencyChanged.Add(this, &GameEventSound::CurrencyManager_OnCurrencyChanged);
      break;
  }
}

// Drops each possible subscription without looking at gameEvent, so an event source added in Awake
// needs its own line here too. The references may already be empty when the object above was
// destroyed first.
void GameEventSound::OnDestroy() {
  if (Gate* g = gate.Get()) g->OnResourcesCollected.RemoveAll(this);
  if (BaseChest* c = chest.Get()) c->OnResourcesDropped.RemoveAll(this);
  if (PlayerController* p = crowd.Get()) p->OnAllDied.RemoveAll(this);
  LevelManager::OnLevelEnded.RemoveAll(this);
  BossUnit::OnBossActivated.RemoveAll(this);
  BaseWindow::OnHided.RemoveAll(this);
  CurrencyManager::OnCurrencyChanged.RemoveAll(this);
  // A loop of this object (a rotor) ends with it.
  if (AudioPlayer* player = AudioPlayer::InstanceIfExists()) player->StopAudio(rs::TweenId(&audioUnit));
}

void GameEventSound::Play() {
  // A looping unit asks to be the only sound of its id; other units leave that off and may overlap
  // themselves.
  if (AudioPlayer* player = AudioPlayer::Instance())
    player->PlayAudio(audioUnit, rs::TweenId(&audioUnit), false, audioUnit.audioInfo.loop);
}

void GameEventSound::Update() {
  if (gameEvent == GameSoundEvent::GateOpened) {
    // The gate opens after the payment that covers its price; a gate that opens on creation
    // because it was paid in an earlier run stays quiet.
    if (Gate* g = gate.Get(); g && gatePaidHere && !g->IsClosed()) {
      // Cleared before playing, so an open gate sounds once and not on every frame.
      gatePaidHere = false;
      Play();
    }
    return;
  }
  if (gameEvent != GameSoundEvent::HelicopterFlying) return;
  // A helicopter that is gone counts as not flying, which stops a loop still running.
  const Helicopter* h = helicopter.Get();
  const bool flying = h && (h->State() == Helicopter::FlightState::Landing ||
                            h->State() == Helicopter::FlightState::Leaving);
  // Acts only on a change: going straight from Landing to Leaving keeps the same loop, while any
  // other state between them stops it and the next flight starts it again.
  if (flying == wasFlying) return;
  wasFlying = flying;
  if (flying)
    Play();
  else if (AudioPlayer* player = AudioPlayer::InstanceIfExists())
    player->StopAudio(rs::TweenId(&audioUnit));
}

void GameEventSound::Gate_OnResourcesCollected(int, const ResourceAmounts&) {
  // A gate may take several payments before it opens, so for GateOpened a payment is only noted
  // here and Update plays the sound.
  if (gameEvent == GameSoundEvent::GateOpened)
    gatePaidHere = true;
  else
    Play();
}

void GameEventSound::LevelManager_OnLevelEnded(bool completed) {
  if (completed) Play();
}

void GameEventSound::BossUnit_OnBossActivated(BossUnit*, bool isOn) {
  if (isOn) Play();
}

void GameEventSound::CurrencyManager_OnCurrencyChanged(ResourceType type, int amount) {
  const int slot = static_cast<int>(type);
  // Keeps the index inside the four slots of lastAmount.
  if (slot < 0 || slot > 3) return;
  // A slot still at -1 counts as zero, so a first report of 50 is a gain of 50.
  const int before = std::max(lastAmount[slot], 0);
  // Stored before the type is compared and for losses too, so the next report is measured from the
  // true amount: 100 to 130 plays, 130 to 90 is silent, 90 to 100 plays again.
  lastAmount[slot] = amount;
  if (amount > before && (resourceType == ResourceType::None || resourceType == type)) Play();
}

}  // namespace roadsquad
