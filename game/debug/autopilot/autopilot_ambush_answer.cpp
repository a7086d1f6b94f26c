#include "game/debug/autopilot/autopilot_ambush_answer.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "game/enemies/enemy_bandit.h"
#include "game/flow/level.h"
#include "game/level_objects/bandit_ambush.h"
#include "game/ui/windows/bandit_ambush_window.h"
#include "game/units/player_controller.h"
#include "game/units/point_to_follow.h"

namespace roadsquad {

bool AutopilotAmbushAnswer::Answer() {
  for (BanditAmbushWindow* window : rs::FindObjectsOfType<BanditAmbushWindow>()) {
    if (window->IsHidden() || !window->IsTypingDone() || !window->Info()) continue;
    const bool wantsToPay = (seed + static_cast<uint32_t>(answered)) % 2 == 0;
    const bool pays = wantsToPay && !window->IsPayLocked();
    rs::Button* button = (pays ? window->payButton : window->fightButton).Get();
    if (!button || !button->IsInteractable()) continue;
    button->Press();
    ++answered;
    return true;
  }
  return false;
}

bool AutopilotAmbushAnswer::IsDone(const Level& level, rs::Vector3 at, float reach) {
  for (const rs::Ref<BanditAmbush>& ref : level.banditAmbushes) {
    const BanditAmbush* ambush = ref.Get();
    if (!ambush) continue;
    rs::Vector3 offset = ambush->transform()->position() - at;
    offset.y = 0;
    if (glm::length(offset) > reach) continue;
    if (ambush->IsStarted() && !ambush->IsAnswered()) return false;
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
