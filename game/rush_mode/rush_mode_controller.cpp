/*
 * Runs a rush through two states, offer open and rush started, each with its own flag.
 * TryStartRushMode builds the window info whose callbacks lead back here: OK calls StartRushMode,
 * which speeds up the leader, activates the units and starts a tween that counts the seconds. The
 * tween's end, the loss of the crowd and both level events meet in StopRushMode, which undoes
 * those steps. Units, leader and crowd are kept as handles, since they can be destroyed in
 * between.
 */
#include "game/rush_mode/rush_mode_controller.h"

#include <utility>

#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "game/flow/level_manager.h"
#include "game/rush_mode/rush_mode_unit_component.h"
#include "game/rush_mode/rush_mode_window_info.h"
#include "game/ui/window_manager.h"
#include "game/units/follower_player.h"
#include "game/units/joystick.h"
#include "game/units/player_controller.h"
#include "game/units/point_to_follow.h"

namespace roadsquad {
namespace {

RushModeUnitComponent* RushComponentOf(FollowerPlayer* unit) {
  return unit ? unit->GetComponentInChildren<RushModeUnitComponent>(true) : nullptr;
}

}  // namespace

void RushModeController::Awake() {
  LevelManager::OnLevelEnded.Add(this, &RushModeController::LevelManager_OnLevelEnded);
  LevelManager::OnLevelCreated.Add(this, &RushModeController::LevelManager_OnLevelEnded);
}

void RushModeController::OnDestroy() {
  rs::Tweens::Kill(this);
  LevelManager::OnLevelEnded.RemoveAll(this);
  LevelManager::OnLevelCreated.RemoveAll(this);
  Unsubscribe();
  // A rush or offer cut off with the scene must not leave the clock stopped.
  if (isOfferOpen) rs::Time::SetTimeScale(1.0f);
}

void RushModeController::Unsubscribe() {
  if (PlayerController* crowd = watchedCrowd.Get()) crowd->OnAllDied.RemoveAll(this);
  watchedCrowd.Reset();
}

void RushModeController::TryStartRushMode(const std::vector<FollowerPlayer*>& units,
                                          std::function<void()> startedCallback) {
  if (isRushModeStarted || isOfferOpen) return;
  WindowManager* windows = WindowManager::InstanceIfExists();
  if (!windows) return;
  auto info = std::make_shared<RushModeWindowInfo>();
  rs::Ref<RushModeController> self(this);
  // Gives elapsed time over duration, for example 0.75 / 3 = 0.25. A destroyed controller or a
  // duration of zero or less reads as 1, a finished rush, which also avoids dividing by zero.
  info->getCurrentTimeFactor = [self] {
    const RushModeController* controller = self.Get();
    if (!controller || !(controller->time > 0)) return 1.0f;
    return controller->currentRushModeTime / controller->time;
  };
  // The player may take a while to press OK, so the units are kept as handles and those destroyed
  // by then are dropped.
  std::vector<rs::Ref<FollowerPlayer>> kept(units.begin(), units.end());
  // The info owns the OK callback, so a shared pointer captured in it would form a cycle and the
  // info would never be freed.
  std::weak_ptr<RushModeWindowInfo> weakInfo = info;
  info->onOkButtonClicked = [self, kept, weakInfo, startedCallback] {
    RushModeController* controller = self.Get();
    if (!controller || !controller->isOfferOpen) return;
    controller->isOfferOpen = false;
    std::vector<FollowerPlayer*> alive;
    for (const auto& unit : kept)
      if (FollowerPlayer* u = unit.Get()) alive.push_back(u);
    // The order matters: the rush is running and the clock moves again before the window switches
    // to its timer, and the caller's callback comes last.
    controller->StartRushMode(alive);
    rs::Time::SetTimeScale(1.0f);
    if (auto shown = weakInfo.lock(); shown && shown->onRushModeStarted) shown->onRushModeStarted();
    if (startedCallback) startedCallback();
  };
  windows->ShowWindow(WindowType::RushMode, info);
  // Without its window the offer could never be taken: the game must not stay frozen.
  if (!windows->IsWindowActive(WindowType::RushMode)) return;
  isOfferOpen = true;
  rs::Time::SetTimeScale(0.0f);
  if (Joystick* stick = Joystick::InstanceIfExists(); stick && !stick->IsDestroyed())
    stick->Release();
}

void RushModeController::StartRushMode(const std::vector<FollowerPlayer*>& units) {
  if (isRushModeStarted) return;
  connectedPlayers.assign(units.begin(), units.end());
  isRushModeStarted = true;
  PlayerController* crowd = PlayerController::Current();
  boostedLeader = crowd ? crowd->MainPointToFollow() : nullptr;
  addedMainPointSpeed = 0;
  if (PointToFollow* leader = boostedLeader.Get()) {
    // With a speed of 4 and a multiplier of 1.35 this adds 1.4, so the leader runs at 5.4.
    // StopRushMode subtracts the stored amount, so a speed changed to 6.4 during the rush ends at
    // 5 and keeps that change.
    addedMainPointSpeed = leader->Speed() * (speedMultiplier - 1.0f);
    leader->SetSpeed(leader->Speed() + addedMainPointSpeed);
  }
  if (crowd) {
    crowd->OnAllDied.Add(this, &RushModeController::PlayerController_OnAllDied);
    // Remembered so that Unsubscribe leaves this very crowd, even if another has become the
    // current one.
    watchedCrowd = crowd;
  }
  for (const auto& unit : connectedPlayers)
    if (RushModeUnitComponent* rush = RushComponentOf(unit.Get())) rush->Activate();
  currentRushModeTime = 0;
  rs::Tweens::Kill(this);
  rs::Ref<RushModeController> self(this);
  // The value runs from 0 to time over time seconds, so it equals the seconds elapsed.
  rs::Tweens::Value<float>(0.0f, time, time,
                           std::function<void(float)>([self](float value) {
                             if (RushModeController* c = self.Get()) c->currentRushModeTime = value;
                           }))
      .SetId(this)
      .OnComplete([self] {
        if (RushModeController* c = self.Get()) c->StopRushMode();
      });
  OnRushModeChanged(true);
}

void RushModeController::StopRushMode() {
  // Several endings can arrive for the same rush; the first does the work and later ones stop
  // here.
  if (!isRushModeStarted) return;
  rs::Tweens::Kill(this);
  // Only what the rush added comes off, on the leader it was added to.
  if (PointToFollow* leader = boostedLeader.Get())
    leader->SetSpeed(leader->Speed() - addedMainPointSpeed);
  boostedLeader.Reset();
  addedMainPointSpeed = 0;
  if (WindowManager* windows = WindowManager::InstanceIfExists()) windows->Hide(WindowType::RushMode);
  isRushModeStarted = false;
  for (const auto& unit : connectedPlayers)
    if (RushModeUnitComponent* rush = RushComponentOf(unit.Get())) rush->Deactivate();
  connectedPlayers.clear();
  Unsubscribe();
  OnRushModeChanged(false);
}

void RushModeController::LevelManager_OnLevelEnded(bool /*isWin*/) {
  StopRushMode();
}

void RushModeController::PlayerController_OnAllDied() {
  StopRushMode();
}

void RushModeController::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("time", time);
  v.Field("speedMultiplier", speedMultiplier);
}

}  // namespace roadsquad
