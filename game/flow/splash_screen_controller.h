#pragma once
// SplashScreenController: the start scene's one duty: on creation it makes the splash screen
// from the built-in resources ("SplashScreen/SplashScreen") under itself.

#include "engine/core/component.h"

namespace roadsquad {

class SplashScreenController : public rs::Component {
  RS_COMPONENT(SplashScreenController)

 public:
  static constexpr const char* SPLASH_SCREEN_PATH = "SplashScreen/SplashScreen";

  void Awake() override;
};

}  // namespace roadsquad
