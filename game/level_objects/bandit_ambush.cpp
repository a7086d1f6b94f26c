/*
 * Stages an encounter in which bandits stop the crowd and the player pays or fights. Entering the
 * trigger leads to StartAmbush, which freezes the crowd, opens the window and spawns the bandits.
 * Both buttons pass through Answer, which accepts one choice, and both end in a delayed
 * DeactivateDialogue that lets the crowd go. isStarted and isAnswered are never reset, so an
 * instance plays once.
 */
#include "game/level_objects/bandit_ambush.h"

#include <memory>
#include <string>

#include "engine/prefs/preference_store.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/data/instantiate.h"
#include "engine/tween/tween.h"
#include "game/ads/analytic_keys.h"
#include "game/ads/quillo_controller.h"
#include "game/enemies/enemy_bandit.h"
#include "game/flow/level.h"
#include "game/flow/level_manager.h"
#include "game/level_objects/bandit_positions.h"
#include "game/persistence/currency_manager.h"
#include "game/persistence/remote/ab_test_controller.h"
#include "game/ui/window_manager.h"
#include "game/ui/windows/bandit_ambush_window_info.h"
#include "game/units/player_controller.h"
#include "game/units/point_to_follow.h"

namespace roadsquad {

void BanditAmbush::Awake() {
  // A collider assigned in the content wins; otherwise the object's own is used.
  if (!collider) collider = GetComponent<rs::Collider>();
}

void BanditAmbush::OnDestroy() {
  rs::Tweens::Kill(this);
}

void BanditAmbush::Initialize(int ambushIndex, bool wasActivated, rs::Transform* root) {
  index = ambushIndex;
  enemiesRoot = root;
  // Switching the trigger off is what retires the ambush: IsArmed reads the collider's enabled
  // state, so no further flag is needed.
  if (wasActivated || !AbTestController::IsStoriesAvailable())
    if (rs::Collider* trigger = collider.Get()) trigger->SetEnabled(false);
}

bool BanditAmbush::IsArmed() const {
  rs::Collider* trigger = collider.Get();
  return trigger && trigger->enabled() && !isStarted;
}

void BanditAmbush::OnTriggerEnter(rs::Collider* other) {
  // Colliders that do not belong to a point to follow pass through without setting off the ambush.
  if (!IsArmed() || !PointToFollow::FromCollider(other)) return;
  StartAmbush();
}

void BanditAmbush::StartAmbush() {
  // Set before anything else, so another collider entering during the steps below finds the ambush
  // no longer armed.
  isStarted = true;
  if (rs::Collider* trigger = collider.Get()) trigger->SetEnabled(false);
  // Kept for DeactivateDialogue, which must lift these two locks from the same crowd.
  playerController = PlayerController::Current();
  if (PlayerController* crowd = playerController.Get()) {
    if (PointToFollow* leader = crowd->MainPointToFollow()) leader->SetCanMove(false);
    crowd->SetFightEnabled(false);
  }
  SetCameraPriority(CAMERA_ON_PRIORITY);
  OnStoryPopupActivate(true);

  // The callbacks hold a Ref instead of this, so a press after the ambush is destroyed does
  // nothing.
  rs::Ref<BanditAmbush> self(this);
  auto info = std::make_shared<BanditAmbushWindowInfo>(
      [self] {
        if (BanditAmbush* ambush = self.Get()) ambush->PayButton_OnClick();
      },
      [self] {
        if (BanditAmbush* ambush = self.Get()) ambush->FightButton_OnClick();
      },
      resourceType, price);
  WindowManager* windows = WindowManager::InstanceIfExists();
  if (windows) windows->ShowWindow(WindowType::BanditAmbushWindow, info);
  // Comes before the fallback below, so that FightButton_OnClick has bandits to send into the
  // fight.
  SpawnBandits();
  // Without its window the ambush could never be answered and the crowd would stand for good.
  if (!windows || !windows->IsWindowActive(WindowType::BanditAmbushWindow)) {
    rs::Log::Warning(gameObject()->name(), ": no ambush window to ask with; the bandits fight");
    FightButton_OnClick();
  }
}

void BanditAmbush::SpawnBandits() {
  const rs::Template* bandit = enemyTemplate.Get();
  if (!bandit) return;
  for (size_t i = 0; i < enemyPositions.size(); ++i) {
    BanditPositions* places = enemyPositions[i].Get();
    rs::Transform* spawn = places ? places->spawnTransform.Get() : nullptr;
    if (!spawn) continue;
    rs::GameObject* created =
        rs::Instantiate(*bandit, spawn->position(), rs::math::kIdentity, enemiesRoot.Get());
    EnemyBandit* enemy = created ? created->GetComponent<EnemyBandit>() : nullptr;
    if (!enemy) {
      // An instance without an EnemyBandit could be neither sent away nor made to fight, so it is
      // removed at once.
      if (created) rs::Destroy(created);
      continue;
    }
    enemies.emplace_back(enemy);
    // The bandit of the first place is the main one; he alone starts the dialogue.
    const bool isMain = i == 0;
    rs::Ref<BanditAmbush> self(this);
    // On arrival the main bandit gets his animation switched on through ActivateDialogue and the
    // others get it switched off. If the ambush is gone by then, the main one is treated like the
    // others.
    enemy->Initialize(places->moveTransform.Get(), isMain, [self, isMain](EnemyBandit* arrived) {
      BanditAmbush* ambush = self.Get();
      if (ambush && isMain)
        ambush->ActivateDialogue(arrived);
      else
        arrived->SetBanditAnimation(false);
      arrived->ClearEvent();
    });
  }
}

void BanditAmbush::ActivateDialogue(EnemyBandit* bandit) {
  if (bandit) bandit->SetBanditAnimation(true);
}

void BanditAmbush::DeactivateDialogue() {
  PlayerController* crowd = playerController.Get();
  if (!crowd) return;
  if (PointToFollow* leader = crowd->MainPointToFollow()) leader->SetCanMove(true);
  crowd->SetFightEnabled(true);
}

void BanditAmbush::SetCameraPriority(int priority) {
  if (rs::VirtualCamera* view = camera.Get()) view->priority = priority;
}

// Returns true for the first choice only; the caller must stop on false, or a second press would
// pay or fight again.
bool BanditAmbush::Answer(const char* choice) {
  if (isAnswered) return false;
  isAnswered = true;
  // Stays empty when there is no current level. With index 2 and the level key "level_5" the event
  // name ends in "_2_level_5"; without a level it ends in "_2_".
  std::string levelKey;
  if (LevelManager* manager = LevelManager::Current())
    if (Level* level = manager->CurrentLevel()) levelKey = level->LevelKey();
  QuilloController::TrackEvent(
      std::string(AnalyticKeys::BANDIT_AMBUSH) + "_" + std::to_string(index) + "_" + levelKey, 0, 0,
      choice, "");
  OnStoryPopupActivate(false);
  OnStoryComplete(index);
  // Undoes the CAMERA_ON_PRIORITY set by StartAmbush, so this camera gives up the view.
  SetCameraPriority(0);
  return true;
}

void BanditAmbush::FightButton_OnClick() {
  // The crowd may move and fight again in the same call that activates the bandits, so it is not
  // attacked while its own fighting is still off.
  if (!Answer("fight")) return;
  rs::Ref<BanditAmbush> self(this);
  rs::Tweens::DelayedCall(
      activationDelay,
      [self] {
        BanditAmbush* ambush = self.Get();
        if (!ambush) return;
        ambush->DeactivateDialogue();
        for (const rs::Ref<EnemyBandit>& bandit : ambush->enemies)
          if (EnemyBandit* enemy = bandit.Get()) enemy->ActivateFight();
      },
      true)
      .SetId(this);
}

bool BanditAmbush::CanPay() const {
  // A balance equal to the price is enough: with a price of 50, a balance of 50 can pay and 49
  // cannot.
  return CurrencyManager::Instance()->GetCurrency(resourceType) >= price;
}

void BanditAmbush::PayButton_OnClick() {
  // A toll the balance cannot cover is refused: the pay button is locked, and a press that
  // gets through anyway must not run the balance below zero.
  if (isAnswered || !CanPay()) return;
  // The toll and the finished ambush are saved together.
  rs::PreferenceTransaction toll;
  // Has to stay inside the transaction opened above: Answer raises OnStoryComplete, and what its
  // listeners write to the preferences is then saved with the toll.
  if (!Answer(AnalyticKeys::MONEY)) return;
  CurrencyManager* currencies = CurrencyManager::Instance();
  currencies->AddCurrency(resourceType, -price);
  currencies->AddCurrencyToPrefs(resourceType, -price);
  for (size_t i = 0; i < enemies.size(); ++i) {
    EnemyBandit* enemy = enemies[i].Get();
    if (!enemy) continue;
    // Fighting is switched off before the bandit gets his new destination, so he leaves without
    // attacking.
    enemy->DeactivateFight();
    BanditPositions* places = i < enemyPositions.size() ? enemyPositions[i].Get() : nullptr;
    // The arrival callback captures nothing, so a bandit on his way out still removes himself if
    // the ambush is destroyed first.
    enemy->Initialize(places ? places->moveOutTransform.Get() : nullptr, false,
                      [](EnemyBandit* gone) { rs::Destroy(gone->gameObject()); });
  }
  enemies.clear();
  rs::Ref<BanditAmbush> self(this);
  // The crowd is released after activationDelay whether or not the bandits have reached their
  // exits.
  rs::Tweens::DelayedCall(
      activationDelay,
      [self] {
        if (BanditAmbush* ambush = self.Get()) ambush->DeactivateDialogue();
      },
      true)
      .SetId(this);
}

void BanditAmbush::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("collider", collider);
  v.Field("camera", camera);
  v.Field("enemyTemplate", enemyTemplate);
  v.Field("enemyPositions", enemyPositions);
  v.Field("resourceType", resourceType);
  v.Field("price", price);
  v.Field("activationDelay", activationDelay);
}

}  // namespace roadsquad
