/*
 * Builds the rate popup as a new overlay canvas on each Open and tears it down on Close. The
 * buttons only report the player's answer to PublisherSdk and hide nothing themselves, so the
 * overlay stays until Close is called. Open fills the handles to the canvas and both buttons, and
 * Close empties them.
 */
#include "engine/sdk/ui_rate_popup_presenter.h"

#include "engine/core/engine.h"
#include "engine/sdk/publisher_sdk.h"
#include "engine/sdk/sdk_overlay.h"
#include "engine/ui/canvas.h"

namespace rs {
namespace {

constexpr Color BACKDROP_COLOR{0.0f, 0.0f, 0.0f, 0.72f};
constexpr Color PANEL_COLOR{0.17f, 0.20f, 0.27f, 1.0f};
constexpr Color STAR_COLOR{1.0f, 0.82f, 0.25f, 1.0f};
constexpr Color RATE_COLOR{0.30f, 0.72f, 0.32f, 1.0f};
constexpr Color LATER_COLOR{0.45f, 0.49f, 0.57f, 1.0f};

}  // namespace

void UiRatePopupPresenter::Open() {
  using namespace SdkOverlay;
  // A second Open without a Close replaces the popup instead of stacking another canvas on it.
  if (GameObject* old = root_.Get()) Destroy(old);
  RectTransform* root = CreateCanvas("SdkRatePopup", SORTING_ORDER, BACKDROP_COLOR);
  root_ = root->gameObject();
  RectTransform* safe = CreateSafeArea(root);

  RectTransform* panel = Place("Panel", safe, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 940});
  AddPanel(panel, PANEL_COLOR, 56);
  // Offsets run down from the panel's top: the title covers 50 to 180, the stars 190 to 340, the
  // message 360 to 620. The buttons start at 720 (940 - 70 - 150).
  RectTransform* title = Place("Title", panel, {0.5f, 1}, {0.5f, 1}, {0, -50}, {820, 130});
  AddLabel(title, PublisherSdk::Localize("sdk_rate_title"), 72);
  RectTransform* stars = Place("Stars", panel, {0.5f, 1}, {0.5f, 1}, {0, -190}, {820, 150});
  AddLabel(stars, "\u2605\u2605\u2605\u2605\u2605", 120, TextAnchor::MiddleCenter, STAR_COLOR);
  RectTransform* message = Place("Message", panel, {0.5f, 1}, {0.5f, 1}, {0, -360}, {800, 260});
  AddLabel(message, PublisherSdk::Localize("sdk_rate_text"), 48);

  // "Later" on the left, "Rate" on the right, where the thumb of a right hand rests.
  RectTransform* later = Place("LaterButton", panel, {0.5f, 0}, {0.5f, 0}, {-205, 70}, {380, 150});
  Button* laterButton =
      AddButton(later, LATER_COLOR, PublisherSdk::Localize("sdk_later_button"), 60);
  // Captures nothing, so a click does not depend on this presenter still existing.
  laterButton->onClick.AddListener([] { PublisherSdk::AnswerRatePopup(RatePopupAnswer::Later); });
  later_ = laterButton;

  RectTransform* rate = Place("RateButton", panel, {0.5f, 0}, {0.5f, 0}, {205, 70}, {380, 150});
  Button* rateButton = AddButton(rate, RATE_COLOR, PublisherSdk::Localize("sdk_rate_button"), 60);
  rateButton->onClick.AddListener([] { PublisherSdk::AnswerRatePopup(RatePopupAnswer::Rate); });
  rate_ = rateButton;
  Canvas::ForceUpdateCanvases();
}

void UiRatePopupPresenter::Close() {
  if (GameObject* root = root_.Get()) Destroy(root);
  // Reset by hand so the accessors answer null at once, whenever Destroy takes effect.
  root_.Reset();
  rate_.Reset();
  later_.Reset();
}

}  // namespace rs
