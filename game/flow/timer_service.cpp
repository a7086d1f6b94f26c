#include "game/flow/timer_service.h"

#include <utility>

#include "engine/core/time.h"

namespace roadsquad {
namespace {

// The counted time adds float steps; without a little slack 50 steps of 0.02 s could fall
// short of 1 s and call back one step late.
constexpr float kStepSlack = 1e-4f;

}  // namespace

void TimerService::StartTimer(float time, std::function<void()> callback) {
  onTimerFinish = std::move(callback);
  targetTime = time;
  currentTime = 0.0f;
  isTimerActive = true;
}

void TimerService::Update() {
  if (!isTimerActive) return;
  if (currentTime + kStepSlack < targetTime) {
    currentTime += rs::Time::fixedDeltaTime();
    return;
  }
  isTimerActive = false;
  // The callback may start the timer again; keep it alive while it runs.
  std::function<void()> callback = onTimerFinish;
  if (callback) callback();
}

}  // namespace roadsquad
