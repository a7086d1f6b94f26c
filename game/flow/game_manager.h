#pragma once
// GameManager: the game scene's start-up duties. It runs the game at 60 frames per second,
// applies the player's vibration setting before anything can buzz, shows the game screen every
// time the level manager has created a level (a second show while it is up does nothing), and
// on its first start gives the publisher's rate-us popup its chance.

#include "engine/core/component.h"

namespace roadsquad {

class GameManager : public rs::Component {
  RS_COMPONENT(GameManager)

 public:
  static constexpr int TARGET_FRAME_RATE = 60;

  // The engine's frame time of the last frame.
  float DeltaTime() const { return deltaTime; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void LevelManager_OnLevelCreated(bool);

  float deltaTime = 0;
};

}  // namespace roadsquad
