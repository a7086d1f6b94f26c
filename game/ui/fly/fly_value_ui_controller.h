#pragma once
// FlyValueUiController: runs coin flights. A flight splits an amount into at most
// animationsCoinsCount coins (equal shares, the last coin taking what is left, so the shares
// add up to the amount), makes them one after another at the start point, lets each burst and
// wait, then flies each to the end point. The receiver hears every coin appear, set off and
// land, and once, delayAfterAnimation after the last coin has landed, that the flight is over.
// A touch while the coins are being made starts every waiting coin at once and makes the rest
// fly straight away, all faster.
//
// Flights run in UI space (canvas world positions) or in world space relative to the render
// camera (the coins keep their place on screen while the camera moves). A flight may block the
// player's touches from its start to its end; the block is lifted when the last blocking flight
// ends, and when the controller is destroyed.
//
// A flight of nothing (an amount of 0 or less) makes no coin: it ends at once, without
// blocking input.
//
//   CoinAnimationCallbacks callbacks;
//   callbacks.onEndFly = [bar](int) { bar->ValueCollected(); };
//   controller->StartCoinAnimation(from, to, 25, callbacks, std::nullopt, nullptr,
//                                  /*isUiAnimaion=*/true, /*isNeedDisableInput=*/true,
//                                  /*canSpeedUpOnTouch=*/true);

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/data/asset_ref.h"
#include "engine/data/template.h"
#include "engine/render/camera.h"
#include "game/ui/fly/coin_animation.h"
#include "game/ui/fly/coin_animation_callbacks.h"
#include "game/ui/fly/coin_animation_info.h"

namespace roadsquad {

class FlyValueUiController : public rs::Component {
  RS_COMPONENT(FlyValueUiController)

 public:
  rs::AssetRef<rs::Template> animationCoinTemplate;  // a CoinAnimation
  CoinAnimationInfo coinAnimationInfo;
  rs::Ref<rs::Camera> renderCamera;  // world-space flights; the main camera when unset

  // newCoinAnimationInfo and newCoinAnimation replace the controller's own when given.
  void StartCoinAnimation(rs::Vector3 startCoinPosition, rs::Vector3 endCoinPosition, int reward,
                          CoinAnimationCallbacks coinAnimationCallbacks,
                          std::optional<CoinAnimationInfo> newCoinAnimationInfo,
                          std::shared_ptr<rs::Template> newCoinAnimation, bool isUiAnimaion,
                          bool isNeedDisableInput, bool canSpeedUpOnTouch);

  // Each coin's share of `reward` with at most `maxCoins` coins; empty for nothing to share.
  static std::vector<int> SplitReward(int reward, int maxCoins);
  // Flights not yet over (their end callback still to come).
  int ActiveFlights() const { return static_cast<int>(flights.size()); }

  void VisitFields(rs::FieldVisitor& v) override;
  void OnDestroy() override;

 private:
  struct Flight;

  rs::Routine Fly(std::shared_ptr<Flight> flight);
  void StartFlight(const std::shared_ptr<Flight>& flight, int index);
  void SpeedUpFlight(const std::shared_ptr<Flight>& flight, int upTo);
  void EndFlight(const std::shared_ptr<Flight>& flight);
  rs::Transform* FlightCamera() const;

  std::vector<std::shared_ptr<Flight>> flights;
  int blockingFlights = 0;
};

}  // namespace roadsquad
