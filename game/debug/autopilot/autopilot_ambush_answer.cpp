#include "game/debug/autopilot/autopilot_ambush_answer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "game/enemies/enemy_bandit.h"
#include "game/flow/level.h"
#include "game/level_objects/bandit_ambush.h"
#include "game/persistence/save_manager.h"
#include "game/ui/windows/bandit_ambush_window.h"
#include "game/units/player_controller.h"
#include "game/units/point_to_follow.h"

namespace roadsquad {

bool AutopilotAmbushAnswer::Answer() {
  for (BanditAmbushWindow* window : rs::FindObjectsOfType<BanditAmbushWindow>()) {
    if (window->IsHidden() || !window->IsTypingDone() || !window->Info()) continue;
    // Pay or fight by the seed and the level, so that a run over the level set, or the pieces
    // it is split into, meets both answers: levels 1-2 and 3-4 of a pair of pairs differ.
    const uint32_t levelPair = static_cast<uint32_t>(std::max(0, SaveManager::GetSavedLevelIndex()) / 2);
    const bool wantsToPay = (seed + levelPair) % 2 == 0;
    const bool pays = wantsToPay && !window->IsPayLocked();
    rs::Button* button = (pays ? window->payButton : window->fightButton).Get();
    if (!button || !button->IsInteractable()) continue;
    button->Press();
    ++answered;
    return true;
  }
  return false;
}

bool AutopilotAmbushAnswer::IsDone(const Level& level, rs::Vector3 at, float reach,
                                   bool waitsForBandits) {
  for (const rs::Ref<BanditAmbush>& ref : level.banditAmbushes) {
    const BanditAmbush* ambush = ref.Get();
    if (!ambush) continue;
    rs::Vector3 offset = ambush->transform()->position() - at;
    offset.y = 0;
    if (glm::length(offset) > reach) continue;
    if (ambush->IsStarted() && !ambush->IsAnswered()) return false;
    if (!waitsForBandits) continue;
    // A bandit the view box has put to sleep is met again further on, like any enemy.
    for (const rs::Ref<EnemyBandit>& bandit : ambush->Enemies())
      if (bandit && bandit->IsAlive() && bandit->IsFightActive() && bandit->IsEnemyEnabled())
        return false;
  }
  // The crowd is let go with the bandits' call to arms.
  PlayerController* crowd = PlayerController::Current();
  PointToFollow* leader = crowd ? crowd->MainPointToFollow() : nullptr;
  return !leader || leader->CanMove();
}

bool AutopilotAmbushAnswer::HasStopped(const Level& level, rs::Vector3 at, float reach) {
  for (const rs::Ref<BanditAmbush>& ref : level.banditAmbushes) {
    const BanditAmbush* ambush = ref.Get();
    if (!ambush || !ambush->IsStarted()) continue;
    rs::Vector3 offset = ambush->transform()->position() - at;
    offset.y = 0;
    if (glm::length(offset) <= reach) return true;
  }
  return false;
}

}  // namespace roadsquad
