#pragma once
// EnemyBandit: a bandit of a roadside ambush. The ambush hands it a place to walk to and,
// for the one who does the talking, a speech bubble; it tells the ambush when it has arrived.
// Until the player chooses to fight (ActivateFight) it can neither shoot nor be hit nor be
// targeted, and it never walks back to its post; paying the toll (DeactivateFight) calms it
// for good. Bandits start switched on: the ambush needs them standing when the crowd arrives.

#include <functional>

#include "game/enemies/enemy.h"

namespace roadsquad {

class BaseAnimation;

class EnemyBandit : public Enemy {
  RS_COMPONENT(EnemyBandit)

 public:
  static constexpr const char* DIALOGUE_KEY = "Dialogue";
  static constexpr const char* BANDIT_IDLE_KEY = "BanditIdle";
  static int DialogueHash();
  static int BanditIdleHash();

  rs::Ref<BaseAnimation> dialogueBarAnimation;  // the speech bubble; optional

  void VisitFields(rs::FieldVisitor& v) override;

  using Enemy::Initialize;
  // Walk to `moveTransform`'s position, with the speech bubble shown when `canShowBubble`;
  // `onComplete` hears the arrival.
  void Initialize(rs::Transform* moveTransform, bool canShowBubble,
                  std::function<void(EnemyBandit*)> onComplete);
  // Forgets the arrival callback.
  void ClearEvent() { onComplete = nullptr; }
  // The player chose to fight.
  void ActivateFight();
  // The player paid: the bandit stands down for good.
  void DeactivateFight();
  // The talking bandit plays the dialogue, the others stand idle.
  void SetBanditAnimation(bool isMain);

  bool CanShoot() const override { return canShoot && isFightActive; }
  bool IsTimerStarted() const override { return isTimerStarted && isFightActive; }
  bool IsFightActive() const { return isFightActive; }
  rs::Vector3 MovePosition() const { return movePosition; }

  void Start() override;
  void FixedUpdate() override;
  // Walks toward `targetPosition`; close enough, it reports the arrival and stands.
  void Move(rs::Vector3 targetPosition) override;

 private:
  void HideBubble();

  bool isFightActive = false;
  rs::Vector3 movePosition{0.0f};
  std::function<void(EnemyBandit*)> onComplete;
};

}  // namespace roadsquad
