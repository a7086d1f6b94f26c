#pragma once
// RushModeController: the few seconds of boosted play an ad place offers before its
// interstitial. TryStartRushMode freezes the game (time scale 0) under the rush window's offer;
// its OK starts the rush: the leader point runs speedMultiplier times faster, every unit of the
// crowd is invulnerable, shows its aura and fires at its rush rate, and the ad place's
// callback asks for the ad. After `time` seconds of game time everything is put back exactly
// as it was: only the speed the rush added is taken off again, and each unit gets back its own
// fire rate and its vulnerability.
//
// A rush also ends at once when the crowd is wiped out or the level ends, so neither a
// respawned crowd nor the next level's crowd inherits it. Requests while a rush or its offer
// is running are ignored; a scene that cannot show the offer gives no rush (and no freeze).

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"

namespace roadsquad {

class FollowerPlayer;
class PlayerController;
class PointToFollow;
struct RushModeWindowInfo;

class RushModeController : public rs::Singleton<RushModeController> {
  RS_COMPONENT(RushModeController)

 public:
  // A rush began (true) or ended (false); the autopilot's trace listens.
  static inline rs::Event<bool> OnRushModeChanged;

  float time = 3.0f;
  float speedMultiplier = 1.35f;

  void TryStartRushMode(const std::vector<FollowerPlayer*>& units,
                        std::function<void()> startedCallback);
  void StartRushMode(const std::vector<FollowerPlayer*>& units);
  void StopRushMode();

  bool IsRushModeStarted() const { return isRushModeStarted; }
  bool IsOfferOpen() const { return isOfferOpen; }
  float CurrentRushModeTime() const { return currentRushModeTime; }
  float AddedMainPointSpeed() const { return addedMainPointSpeed; }

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  // The level ended, or a new one was made: the rush is over.
  void LevelManager_OnLevelEnded(bool isWin);
  void PlayerController_OnAllDied();
  void Unsubscribe();

  std::vector<rs::Ref<FollowerPlayer>> connectedPlayers;
  rs::Ref<PointToFollow> boostedLeader;
  rs::Ref<PlayerController> watchedCrowd;
  float currentRushModeTime = 0.0f;
  float addedMainPointSpeed = 0.0f;
  bool isRushModeStarted = false;
  bool isOfferOpen = false;
};

}  // namespace roadsquad
