#pragma once
// CoinAnimationCallbacks: what the receiver of a coin flight hears. Each coin carries a share
// of the amount (the shares add up to it): onInitialized when a coin appears, onStartFly when
// it sets off, onEndFly when it lands; animationEnded once, after the last coin has landed.
//
//   CoinAnimationCallbacks callbacks;
//   callbacks.onEndFly = [](int share) { counter += share; };
//   callbacks.animationEnded = [] { CloseWindow(); };

#include <functional>
#include <utility>

namespace roadsquad {

struct CoinAnimationCallbacks {
  std::function<void(int)> onStartFly;
  std::function<void(int)> onInitialized;
  std::function<void()> animationEnded;
  std::function<void(int)> onEndFly;

  // Runs `step` after whatever onEndFly already does.
  void AppendOnEndFly(std::function<void(int)> step) {
    if (!onEndFly) {
      onEndFly = std::move(step);
      return;
    }
    onEndFly = [first = std::move(onEndFly), second = std::move(step)](int share) {
      first(share);
      if (second) second(share);
    };
  }
};

}  // namespace roadsquad
