/*
 * Splits an amount into coins and runs them from creation to the end callback. StartCoinAnimation
 * picks the settings and template, converts world points to camera space and starts the Fly
 * routine, which makes the coins one by one and plans a delayed StartFlight for each. A touch
 * while coins are being made leads to SpeedUpFlight, which drops those delays and launches at
 * once. The landing of the last coin calls EndFlight, which lifts the input block and reports the
 * end. Each flight's state is shared by its steps, while the controller keeps the running flights
 * and the number that block input.
 */
#include "game/ui/fly/fly_value_ui_controller.h"

#include <algorithm>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/data/instantiate.h"
#include "engine/input/input.h"
#include "engine/tween/tween.h"
#include "game/common/touch_manager.h"

namespace roadsquad {

// One flight's state, shared by its routine and its delayed steps. Its address is the id of
// the flight's pending starts, so one flight's touch never cancels another's.
struct FlyValueUiController::Flight {
  CoinAnimationInfo settings;
  CoinAnimationCallbacks callbacks;
  std::shared_ptr<rs::Template> coinTemplate;
  rs::Vector3 start{0.0f};
  rs::Vector3 end{0.0f};
  rs::Ref<rs::Transform> camera;  // world-space flights only
  bool isUi = true;
  bool canSpeedUp = true;
  float speedUp = 1.0f;
  bool isNeedDisableInput = false;
  // shares, coins and started run in parallel: one index means the same coin in all three.
  std::vector<int> shares;
  std::vector<rs::Ref<CoinAnimation>> coins;
  // Set before a coin is launched, so a delayed start and a touch cannot launch it twice.
  std::vector<bool> started;
  bool spedUp = false;
  // Once set, late starts and end steps that still hold this flight do nothing.
  bool over = false;

  rs::TweenId PendingStarts() const { return rs::TweenId(static_cast<const void*>(this)); }
};

namespace {

// Has to match the pose CoinAnimation uses, scale left out, or points converted here would be
// placed somewhere else by the coin.
rs::Matrix4 CameraPose(const rs::Transform& camera) {
  return glm::translate(rs::Matrix4(1.0f), camera.position()) * glm::mat4_cast(camera.rotation());
}

// The primary pointer (the mouse or the first finger) went down this frame.
bool TouchedThisFrame() {
  return rs::Input::GetPointerDown();
}

}  // namespace

// The last coin takes the remainder: 25 over at most 10 coins gives nine shares of 2 and one of 7,
// while 3 gives three shares of 1. An amount or limit of zero or less gives no coins.
std::vector<int> FlyValueUiController::SplitReward(int reward, int maxCoins) {
  const int count = std::min(maxCoins, reward);
  if (count <= 0) return {};
  const int step = reward / count;
  std::vector<int> shares(static_cast<size_t>(count), step);
  shares.back() = reward - step * (count - 1);
  return shares;
}

// Without any camera the points stay in world space, and the coin, given no camera either, uses
// them as they are.
rs::Transform* FlyValueUiController::FlightCamera() const {
  if (rs::Camera* camera = renderCamera.Get()) return camera->transform();
  if (rs::Camera* camera = rs::Camera::main()) return camera->transform();
  return nullptr;
}

void FlyValueUiController::StartCoinAnimation(rs::Vector3 startCoinPosition,
                                              rs::Vector3 endCoinPosition, int reward,
                                              CoinAnimationCallbacks coinAnimationCallbacks,
                                              std::optional<CoinAnimationInfo> newCoinAnimationInfo,
                                              std::shared_ptr<rs::Template> newCoinAnimation,
                                              bool isUiAnimaion, bool isNeedDisableInput,
                                              bool canSpeedUpOnTouch) {
  auto flight = std::make_shared<Flight>();
  flight->settings = newCoinAnimationInfo ? *newCoinAnimationInfo : coinAnimationInfo;
  flight->callbacks = std::move(coinAnimationCallbacks);
  flight->shares = SplitReward(reward, flight->settings.animationsCoinsCount);
  flight->coinTemplate =
      newCoinAnimation ? std::move(newCoinAnimation) : animationCoinTemplate.Shared();
  // The end callback runs here before this method returns and without delayAfterAnimation, so
  // callers must be ready for it.
  if (flight->shares.empty() || !flight->coinTemplate) {
    if (!flight->shares.empty())
      rs::Log::Error(gameObject()->name(), ": no coin template; the flight of ", reward,
                     " ends at once");
    // Nothing flies, nothing is blocked; the receiver still hears that the flight is over.
    if (flight->callbacks.animationEnded) flight->callbacks.animationEnded();
    return;
  }

  flight->isUi = isUiAnimaion;
  flight->start = startCoinPosition;
  flight->end = endCoinPosition;
  if (!isUiAnimaion) {
    if (rs::Transform* camera = FlightCamera()) {
      flight->camera = camera;
      const rs::Matrix4 toCamera = glm::inverse(CameraPose(*camera));
      // The end points are converted once, so the whole flight stays fixed to the view even if the
      // camera moves later.
      flight->start = rs::Vector3(toCamera * rs::Vector4(flight->start, 1.0f));
      flight->end = rs::Vector3(toCamera * rs::Vector4(flight->end, 1.0f));
    }
    if (rs::Camera* render = renderCamera.Get())
      render->depth = static_cast<float>(flight->settings.cameraDepth);
  }
  // A factor of 1 equals the coin's starting factor, which makes the coin itself deaf to touches
  // too.
  flight->canSpeedUp = canSpeedUpOnTouch;
  // The controller's own factor, whichever settings the flight uses.
  flight->speedUp = canSpeedUpOnTouch ? coinAnimationInfo.coinsFlySpeedMultiply : 1.0f;
  flight->coins.resize(flight->shares.size());
  flight->started.assign(flight->shares.size(), false);

  flight->isNeedDisableInput = isNeedDisableInput;
  // Overlapping flights block under one owner, so they are counted and the block is lifted only
  // when the count returns to zero.
  if (isNeedDisableInput) {
    ++blockingFlights;
    TouchManager::DisableInput(this);
  }
  flights.push_back(flight);
  StartRoutine(Fly(flight));
}

// The flight is taken by value because the routine goes on after its caller has returned; a
// reference would be left dangling.
rs::Routine FlyValueUiController::Fly(std::shared_ptr<Flight> flight) {
  const int count = static_cast<int>(flight->shares.size());
  for (int i = 0; i < count; ++i) {
    const int share = flight->shares[i];
    CoinAnimation* coin = nullptr;
    if (rs::GameObject* copy = rs::Instantiate(*flight->coinTemplate, transform())) {
      coin = copy->GetComponent<CoinAnimation>();
      if (!coin) {
        rs::Log::Error(gameObject()->name(), ": the coin template '",
                       flight->coinTemplate->resourcePath(), "' has no CoinAnimation");
        rs::Destroy(copy);
      }
    }
    if (coin) {
      coin->Initialize(flight->start, transform(), flight->settings, share, flight->isUi,
                       flight->camera.Get(), flight->speedUp);
      flight->coins[i] = coin;
    }
    // Called even when no coin could be made, so the shares heard still add up to the amount.
    if (flight->callbacks.onInitialized) flight->callbacks.onInitialized(share);

    // Coin i is launched by the branch below, so only the ones before it are launched here: a
    // touch at i = 3 sends off coins 0, 1 and 2.
    if (flight->canSpeedUp && !flight->spedUp && TouchedThisFrame()) SpeedUpFlight(flight, i);
    if (flight->spedUp) {
      StartFlight(flight, i);
      // Coins made earlier see the touch in their own Update; one made after it has to be told.
      // The link is read again because the start callback may have destroyed the coin.
      if (CoinAnimation* made = flight->coins[i].Get()) made->SpeedUp();
    } else {
      rs::Ref<FlyValueUiController> self(this);
      // The step holds the flight, so its address cannot be reused as another flight's id while a
      // start is pending.
      rs::Tweens::DelayedCall(
          flight->settings.delayForStartFly,
          [self, flight, i] {
            if (FlyValueUiController* controller = self.Get()) controller->StartFlight(flight, i);
          },
          /*ignoreTimeScale=*/true)
          .SetId(flight->PendingStarts());
    }

    const float between = flight->settings.delayBetweenCoins;
    // Ten coins have nine waits, none after the last. A flight that was sped up, or has no gap,
    // makes its remaining coins without yielding. The wait uses game time while the planned starts
    // use real time, so a paused game holds back new coins but not those already waiting.
    if (i + 1 < count && !flight->spedUp && !rs::math::Approximately(between, 0.0f)) {
      // Waits frame by frame so a touch in the middle of the wait speeds the flight up at once.
      const double until = rs::Time::time() + between;
      while (rs::Time::time() < until) {
        co_await rs::NextFrame();
        if (flight->canSpeedUp && TouchedThisFrame()) {
          // Coin i exists by now, so it is included, unlike at the check before the wait.
          SpeedUpFlight(flight, i + 1);
          break;
        }
      }
    }
  }
}

void FlyValueUiController::SpeedUpFlight(const std::shared_ptr<Flight>& flight, int upTo) {
  flight->spedUp = true;
  // This cancels every planned start of the flight, so each coin made so far has to be launched by
  // the loop; those already flying are skipped by StartFlight.
  rs::Tweens::Kill(flight->PendingStarts());
  for (int j = 0; j < upTo; ++j) StartFlight(flight, j);
}

void FlyValueUiController::StartFlight(const std::shared_ptr<Flight>& flight, int index) {
  if (flight->over || flight->started[index]) return;
  flight->started[index] = true;
  // The coin at this index triggers the flight's end when it lands.
  const int last = static_cast<int>(flight->shares.size()) - 1;
  CoinAnimation* coin = flight->coins[index].Get();
  if (!coin) {
    // A coin that could not be made (or is gone) still delivers its share.
    if (flight->callbacks.onStartFly) flight->callbacks.onStartFly(flight->shares[index]);
    if (flight->callbacks.onEndFly) flight->callbacks.onEndFly(flight->shares[index]);
    if (index == last) EndFlight(flight);
    return;
  }
  rs::Ref<FlyValueUiController> self(this);
  rs::Ref<CoinAnimation> coinRef(coin);
  coin->StartAnimation(flight->end, flight->callbacks.onStartFly,
                       [self, flight, coinRef, index, last](int share) {
                         // The share is reported before the end is planned, so the receiver hears
                         // the last onEndFly ahead of animationEnded. That callback may destroy
                         // the coin or the controller, hence the checked links after it.
                         if (flight->callbacks.onEndFly) flight->callbacks.onEndFly(share);
                         if (index == last)
                           if (FlyValueUiController* controller = self.Get())
                             controller->EndFlight(flight);
                         if (CoinAnimation* arrived = coinRef.Get())
                           rs::Destroy(arrived->gameObject());
                       });
}

// Only plans the end; until the delay has passed the flight stays listed and its input block
// holds.
void FlyValueUiController::EndFlight(const std::shared_ptr<Flight>& flight) {
  rs::Ref<FlyValueUiController> self(this);
  rs::Tweens::DelayedCall(
      flight->settings.delayAfterAnimation,
      [self, flight] {
        FlyValueUiController* controller = self.Get();
        if (!controller || flight->over) return;
        flight->over = true;
        auto& list = controller->flights;
        list.erase(std::remove(list.begin(), list.end(), flight), list.end());
        // With two blocking flights, the first to end takes the count from 2 to 1 and input stays
        // blocked; the second takes it to 0 and frees it.
        if (flight->isNeedDisableInput && --controller->blockingFlights == 0)
          TouchManager::EnableInput(controller);
        // Comes last, when the lists and the block are settled, so the receiver can start another
        // flight or destroy the controller.
        if (flight->callbacks.animationEnded) flight->callbacks.animationEnded();
      },
      /*ignoreTimeScale=*/true)
      .SetId(this);
}

// Flights cut short here never report animationEnded, because their end steps are killed and the
// flights are marked as over.
void FlyValueUiController::OnDestroy() {
  rs::Tweens::Kill(this);
  for (const auto& flight : flights) {
    flight->over = true;
    rs::Tweens::Kill(flight->PendingStarts());
  }
  flights.clear();
  // The end step that would lift the block will never run.
  if (blockingFlights > 0) TouchManager::EnableInput(this);
  blockingFlights = 0;
}

void FlyValueUiController::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("animationCoinTemplate", animationCoinTemplate);
  v.Field("coinAnimationInfo", coinAnimationInfo);
  v.Field("renderCamera", renderCamera);
}

}  // namespace roadsquad
