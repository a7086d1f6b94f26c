/*
 * Runs the start-up as a set of flags polled in Update, since the scene, the progress bar, the SDK
 * and analytics become ready in no fixed order. Start waits out a delay, StartLoading arms the
 * watchers and the bar, and Update drops each watcher once its condition is met. When scene, bar
 * and SDK are all done, Hide makes the game scene active and fades the splash, and FinishHide
 * hands over to the game.
 */
#include "game/flow/splash_screen.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/tween/tween.h"
#include "game/ads/quillo_controller.h"
#include "game/common/touch_manager.h"
#include "game/persistence/custom_preferences.h"

namespace roadsquad {

void SplashScreen::Start() {
  rs::Application::SetTargetFrameRate(60);
  if (rs::UiImage* progress = progressImage.Get()) progress->SetFillAmount(0.0f);
  // The key's presence decides, not its value: Hide stores 0, and that still marks later launches
  // as not the first.
  isFirstLoading = !CustomPreferences::HasKey(IS_FIRST_LOADING);
  rs::Ref<SplashScreen> self(this);
  rs::Tweens::DelayedCall(
      delayBeforeLoad,
      [self] {
        if (SplashScreen* splash = self.Get()) splash->StartLoading();
      },
      true)
      .SetId(this);
  // The language is the SDK's (system or forced); "zh" covers every Chinese variant.
  if (!chinaLogoSprite.empty() && QuilloController::Language().rfind("zh", 0) == 0)
    if (rs::UiImage* logo = logoImage.Get()) {
      // Reached for a language that begins with "zh", as rfind at position 0 tests the prefix:
      // "zh-TW" passes, "en" does not.
      logo->SetSpritePath(chinaLogoSprite);
      logo->SetNativeSize();
    }
}

void SplashScreen::StartLoading() {
  // Until these flags are set Update passes over its checks, so nothing loads or hides during
  // delayBeforeLoad.
  isWatchingHide = true;
  isWatchingAnalytics = true;
  // When set, the scene load waits for the SDK; otherwise it starts now and the SDK holds back
  // only the hiding.
  if (isNeedLoadSceneAfterQuillo)
    isWatchingSdk = true;
  else
    StartSceneLoad();
  rs::Ref<rs::UiImage> progress = progressImage;
  rs::Ref<SplashScreen> self(this);
  // The bar follows minLoadTime, not the real load progress: it runs to 0.96 and rests there if
  // the scene or the SDK takes longer.
  rs::Tweens::Value<float>(0.0f, PROGRESS_BEFORE_DONE, minLoadTime,
                           [progress](float fill) {
                             if (rs::UiImage* image = progress.Get()) image->SetFillAmount(fill);
                           })
      .SetIgnoreTimeScale(true)
      .SetId(this)
      .OnComplete([self] {
        if (SplashScreen* splash = self.Get()) splash->isEnded = true;
      });
}

void SplashScreen::StartSceneLoad() {
  async = rs::SceneManager::LoadSceneAsync(GAME_SCENE_NAME, rs::LoadSceneMode::Additive);
  isWatchingLoad = true;
}

void SplashScreen::Update() {
  if (!isFirstFrameLogged) {
    isFirstFrameLogged = true;
    rs::Log::Info("startup: splash first frame ", rs::Application::SecondsSinceProcessStart(),
                  " s after the process started");
  }
  if (isWatchingSdk && QuilloController::IsInitialized()) {
    isWatchingSdk = false;
    StartSceneLoad();
  }
  if (isWatchingLoad && async && async->isDone()) {
    isWatchingLoad = false;
    scenesLoaded = true;
    TouchManager::DisableInput(this);
  }
  // isFirstLoading was read in Start, so the first step is still sent if analytics becomes ready
  // during the fade, after Hide has stored the key.
  if (isWatchingAnalytics && QuilloController::IsAnalyticsReady()) {
    isWatchingAnalytics = false;
    if (isFirstLoading) QuilloController::TrackTutorialStep(TUTORIAL_NAME, START_LOADING);
  }
  // The SDK is tested again for the case where the scene load did not wait for it. Clearing the
  // flag keeps Hide to one run.
  if (isWatchingHide && scenesLoaded && isEnded && QuilloController::IsInitialized()) {
    isWatchingHide = false;
    Hide();
  }
}

void SplashScreen::Hide() {
  if (isFirstLoading) {
    QuilloController::TrackTutorialStep(TUTORIAL_NAME, FINISH_LOADING);
    // Stored only once loading is done, so a first launch that is quit earlier counts as the first
    // again next time.
    CustomPreferences::SetInt(IS_FIRST_LOADING, 0);
  }
  // A scene loaded additively does not become the active one by itself; this comes before
  // OnSplashEndLoading so listeners find the game scene active.
  if (rs::Scene* game = rs::SceneManager::GetSceneByName(GAME_SCENE_NAME))
    rs::SceneManager::SetActiveScene(game);
  OnSplashEndLoading();
  rs::CanvasGroup* fading = group.Get();
  if (!fading) {
    FinishHide();
    return;
  }
  rs::Ref<rs::CanvasGroup> faded(fading);
  rs::Ref<SplashScreen> self(this);
  // Fading from the current alpha avoids a jump when the group is not fully opaque.
  const float from = fading->alpha();
  rs::Tweens::Value<float>(from, 0.0f, FADE_SECONDS,
                           [faded](float alpha) {
                             if (rs::CanvasGroup* g = faded.Get()) g->SetAlpha(alpha);
                           })
      .SetIgnoreTimeScale(true)
      .SetId(this)
      .OnComplete([self] {
        if (SplashScreen* splash = self.Get()) splash->FinishHide();
      });
}

void SplashScreen::FinishHide() {
  if (rs::GameObject* events = eventSystem.Get()) rs::Destroy(events);
  if (rs::Canvas* splashCanvas = canvas.Get()) splashCanvas->gameObject()->SetActive(false);
  // Set before the event is raised, so listeners that ask IsHidden already get true. Touches
  // return only after they have run.
  isHidden = true;
  OnGameSceneLoad();
  TouchManager::EnableInput(this);
  rs::Log::Info("startup: first playable frame ", rs::Application::SecondsSinceProcessStart(),
                " s after the process started");
}

void SplashScreen::OnDestroy() {
  rs::Tweens::Kill(this);
  // The lock is held only between the scene's arrival and FinishHide. A splash destroyed in
  // between has just had its fade killed, so it must release the lock itself.
  if (scenesLoaded && !isHidden) TouchManager::EnableInput(this);
}

void SplashScreen::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("delayBeforeLoad", delayBeforeLoad);
  v.Field("minLoadTime", minLoadTime);
  v.Field("canvas", canvas);
  v.Field("group", group);
  v.Field("progressImage", progressImage);
  v.Field("eventSystem", eventSystem);
  v.Field("isNeedLoadSceneAfterQuillo", isNeedLoadSceneAfterQuillo);
  v.Field("logoImage", logoImage);
  v.Field("chinaLogoSprite", chinaLogoSprite);
}

}  // namespace roadsquad
