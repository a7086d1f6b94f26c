#include "game/flow/timer_service.h"

#include <utility>

#include "engine/core/time.h"

namespace roadsquad {

void TimerService::StartTimer(float time, std::function<void()> callback) {
  onTimerFinish = std::move(callback);
  targetTime = time;
  currentTime = 0.0f;
  isTimerActive = true;
}

void TimerService::Update() {
  if (!isTimerActive) return;
  if (currentTime < targetTime) {
    currentTime += rs::Time::fixedDeltaTime();
    return;
  }
  isTimerActive = false;
  // The callback may start the timer again; keep it alive while it runs.
  std::function<void()> callback = onTimerFinish;
  if (callback) callback();
}

}  // namespace roadsquad
