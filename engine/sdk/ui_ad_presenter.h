#pragma once
// UiAdPresenter: the simulated ad as the player sees it in a window: a full-screen overlay
// canvas above every other canvas, a dark backdrop that swallows every touch meant for the UI
// below, a panel that says it is an ad ("sdk_ad_title", or "sdk_ad_rewarded_title" for a
// rewarded one), the remaining whole seconds ("sdk_ad_countdown") with a progress bar, and a
// round close button in the top-right corner of the safe area (140 x 140 on the 1080 x 1920
// reference screen).
//
// The SDK owns the clock and the outcome; this only draws and reports the close button:
//   - an interstitial costs the player nothing, so its close button works from the first
//     frame and ends the ad at once;
//   - a rewarded ad's close button works as well, but closing it before the countdown ends
//     pays nothing; a line under the button says so ("sdk_ad_reward_lost").
// Either way the button calls PublisherSdk::CloseAd(), and the overlay is destroyed when the
// SDK says the ad is over (ran out or closed). The overlay survives scene loads (an ad may
// outlive the scene that asked for it). When the scene has no event system one is made, so
// the button can always be pressed.
//
// The backdrop stops touches reaching the UI below (the event system's raycasts). Game code
// that reads rs::Input directly, not through the UI, should check PublisherSdk::IsAdShowing().
//
//   PublisherSdk::SetAdPresenter(std::make_unique<UiAdPresenter>());

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/sdk/ad_presenter.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace rs {

class UiAdPresenter : public AdPresenter {
 public:
  // Above every game canvas (windows, popups, the rate popup).
  static constexpr int SORTING_ORDER = 30000;
  // The close button's side on the reference screen.
  static constexpr float CLOSE_BUTTON_SIZE = 140.0f;

  void Open(const AdView& ad) override;
  void Update(const AdView& ad) override;
  void Close(const AdView& ad) override;

  // The overlay's parts while an ad is up, null otherwise (tests and debug views).
  GameObject* overlay() const { return root_.Get(); }
  Button* closeButton() const { return closeButton_.Get(); }
  Text* countdownText() const { return countdown_.Get(); }

 private:
  void Build(const AdView& ad);
  void Refresh(const AdView& ad);

  Ref<GameObject> root_;
  Ref<Button> closeButton_;
  Ref<Text> countdown_;
  Ref<Text> bigNumber_;
  Ref<UiImage> progress_;
  int shownSeconds_ = -1;
};

}  // namespace rs
