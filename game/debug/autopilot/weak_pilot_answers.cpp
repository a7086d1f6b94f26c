/*
 * Answers at most one window per call, trying revive offers first, then bandit ambushes, then rush
 * offers. A window whose button cannot be pressed does not stop the search. The ambush choice
 * weighs the living crowd against the standing bandits, counted afresh on each call.
 */
#include "game/debug/autopilot/weak_pilot_answers.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "game/debug/autopilot/autopilot_rush_answer.h"
#include "game/enemies/enemy_bandit.h"
#include "game/flow/level.h"
#include "game/flow/level_manager.h"
#include "game/level_objects/bandit_ambush.h"
#include "game/ui/windows/bandit_ambush_window.h"
#include "game/ui/windows/revive_window.h"
#include "game/units/player_controller.h"

namespace roadsquad {
namespace {

bool Press(rs::Button* button) {
  if (!button || !button->gameObject()->activeInHierarchy() || !button->IsInteractable())
    return false;
  button->Press();
  return true;
}

// The standing bandits of the ambush that is asking now.
int AskingBandits() {
  LevelManager* manager = LevelManager::Current();
  Level* level = manager ? manager->CurrentLevel() : nullptr;
  if (!level) return 0;
  // The first ambush that has started and is unanswered is the one counted. When there is none the
  // count is 0, which any crowd matches, so the pilot fights.
  for (const rs::Ref<BanditAmbush>& ref : level->banditAmbushes) {
    const BanditAmbush* ambush = ref.Get();
    if (!ambush || !ambush->IsStarted() || ambush->IsAnswered()) continue;
    int standing = 0;
    for (const rs::Ref<EnemyBandit>& bandit : ambush->Enemies())
      if (bandit && bandit->IsAlive()) ++standing;
    return standing;
  }
  return 0;
}

}  // namespace

// A tie is a fight: 12 against 12 fights, 11 against 12 pays, and 11 against 12 with the pay
// button locked fights.
bool WeakPilotAnswers::ChoosesFight(int crowdCount, int banditCount, bool isPayLocked) {
  return isPayLocked || crowdCount >= banditCount;
}

bool WeakPilotAnswers::Answer() {
  for (ReviveWindow* window : rs::FindObjectsOfType<ReviveWindow>())
    if (!window->IsHidden() && !window->IsAnswered() && Press(window->closeButton.Get()))
      return true;
  for (BanditAmbushWindow* window : rs::FindObjectsOfType<BanditAmbushWindow>()) {
    // A window still typing its demand, or without its info, is left for a later call.
    if (window->IsHidden() || !window->IsTypingDone() || !window->Info()) continue;
    PlayerController* crowd = PlayerController::Current();
    const int crowdCount = crowd ? crowd->AliveCharacters() : 0;
    const bool fights = ChoosesFight(crowdCount, AskingBandits(), window->IsPayLocked());
    if (Press((fights ? window->fightButton : window->payButton).Get())) return true;
  }
  return AutopilotRushAnswer::Answer();
}

}  // namespace roadsquad
