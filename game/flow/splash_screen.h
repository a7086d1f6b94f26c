#pragma once
// SplashScreen: what the player sees while the game starts. It shows the logo and a progress
// bar, loads the game scene behind itself (additively) once the publisher SDK has started, and
// fades out when the scene is loaded, the bar has run its minLoadTime and the SDK is ready.
// On the very first launch it reports the two loading steps to analytics ("start_loading" when
// analytics is ready, "finish_loading" when loading is done) and then stores the presence key
// "is_first_loading", so later launches send neither. Touches are locked from the game scene's
// arrival until the fade has ended.
//
// Start-up timings (real seconds since the process started) go to the log: the splash's first
// frame and the first frame the player can play.

#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_image.h"

namespace roadsquad {

class SplashScreen : public rs::Component {
  RS_COMPONENT(SplashScreen)

 public:
  static constexpr const char* TUTORIAL_NAME = "tutorial_name";
  static constexpr const char* START_LOADING = "start_loading";
  static constexpr const char* FINISH_LOADING = "finish_loading";
  static constexpr const char* IS_FIRST_LOADING = "is_first_loading";
  // The scene loaded behind the splash.
  static constexpr const char* GAME_SCENE_NAME = "SampleScene";
  static constexpr float PROGRESS_BEFORE_DONE = 0.96f;
  static constexpr float FADE_SECONDS = 0.5f;

  // Raised after the splash has faded out (the game is playable).
  static inline rs::Event<> OnGameSceneLoad;
  // Raised when the game scene becomes the active scene.
  static inline rs::Event<> OnSplashEndLoading;

  float delayBeforeLoad = 1.0f;
  float minLoadTime = 2.0f;
  rs::Ref<rs::Canvas> canvas;
  rs::Ref<rs::CanvasGroup> group;
  rs::Ref<rs::UiImage> progressImage;
  rs::Ref<rs::GameObject> eventSystem;
  bool isNeedLoadSceneAfterQuillo = true;
  rs::Ref<rs::UiImage> logoImage;
  // Sprite path of the logo for Chinese system languages; empty keeps the usual one.
  std::string chinaLogoSprite;

  bool ScenesLoaded() const { return scenesLoaded; }
  bool IsEnded() const { return isEnded; }
  bool IsFirstLoading() const { return isFirstLoading; }
  // The fade has ended.
  bool IsHidden() const { return isHidden; }

  void VisitFields(rs::FieldVisitor& v) override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void StartLoading();
  void StartSceneLoad();
  void Hide();
  void FinishHide();

  bool scenesLoaded = false;
  bool isEnded = false;
  std::shared_ptr<rs::AsyncOperation> async;
  bool isFirstLoading = false;
  // The watchers of the loading start, each running until it has seen what it waits for.
  bool isWatchingSdk = false;
  bool isWatchingLoad = false;
  bool isWatchingAnalytics = false;
  bool isWatchingHide = false;
  bool isHidden = false;
  bool isFirstFrameLogged = false;
};

}  // namespace roadsquad
