#pragma once
// TimerService: a countdown its owner advances once per physics step (bosses time their
// attacks with it). The callback comes on the first step at which the counted time has reached
// the target, so StartTimer(0, cb) calls cb on the next step.
//
//   timerService.StartTimer(firstAtackDelay, [this] { StartAttack(); });
//   void FixedUpdate() override { timerService.Update(); }

#include <functional>

namespace roadsquad {

class TimerService {
 public:
  void StartTimer(float time, std::function<void()> onTimerFinish);
  void StopTimer() { isTimerActive = false; }
  // One physics step.
  void Update();

  bool IsTimerActive() const { return isTimerActive; }
  float CurrentTime() const { return currentTime; }
  float TargetTime() const { return targetTime; }

 private:
  bool isTimerActive = false;
  float currentTime = 0.0f;
  float targetTime = 0.0f;
  std::function<void()> onTimerFinish;
};

}  // namespace roadsquad
