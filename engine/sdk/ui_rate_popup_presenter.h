#pragma once
// UiRatePopupPresenter: the SDK's rate-app popup in a window: an overlay canvas just below the
// ad overlay (above every game canvas) whose backdrop takes every touch, with a rounded panel
// holding the title ("sdk_rate_title"), five stars, the message ("sdk_rate_text") and two
// buttons of 380 x 150 on the 1080 x 1920 reference screen: "Rate" ("sdk_rate_button"), which
// answers Rate (the SDK opens the store page through its URL opener), and "Later"
// ("sdk_later_button"). The overlay is destroyed when the SDK closes the popup; it survives
// scene loads until then.
//
//   PublisherSdk::SetRatePopupPresenter(std::make_unique<UiRatePopupPresenter>());

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/sdk/rate_popup_presenter.h"
#include "engine/ui/button.h"

namespace rs {

class UiRatePopupPresenter : public RatePopupPresenter {
 public:
  // Below the ad overlay, above the game's canvases.
  static constexpr int SORTING_ORDER = 29990;

  void Open() override;
  void Close() override;

  // The popup's parts while it is open, null otherwise (tests and debug views).
  GameObject* overlay() const { return root_.Get(); }
  Button* rateButton() const { return rate_.Get(); }
  Button* laterButton() const { return later_.Get(); }

 private:
  Ref<GameObject> root_;
  Ref<Button> rate_;
  Ref<Button> later_;
};

}  // namespace rs
