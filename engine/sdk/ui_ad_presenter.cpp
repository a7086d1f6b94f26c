#include "engine/sdk/ui_ad_presenter.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/sdk/publisher_sdk.h"
#include "engine/sdk/sdk_overlay.h"
#include "engine/ui/canvas.h"

namespace rs {
namespace {

constexpr Color BACKDROP_COLOR{0.03f, 0.04f, 0.07f, 0.94f};
constexpr Color PANEL_COLOR{0.17f, 0.20f, 0.27f, 1.0f};
constexpr Color SCREEN_COLOR{0.09f, 0.11f, 0.16f, 1.0f};
constexpr Color NUMBER_COLOR{1.0f, 0.82f, 0.25f, 1.0f};
constexpr Color BAR_BACK_COLOR{0.0f, 0.0f, 0.0f, 0.45f};
constexpr Color BAR_COLOR{0.36f, 0.83f, 0.96f, 1.0f};
constexpr Color CLOSE_COLOR{0.95f, 0.95f, 0.95f, 0.95f};
constexpr Color CROSS_COLOR{0.12f, 0.13f, 0.17f, 1.0f};
constexpr Color WARNING_COLOR{1.0f, 0.66f, 0.30f, 1.0f};
constexpr float BAR_WIDTH = 780, BAR_HEIGHT = 44, BAR_INSET = 6;
constexpr float BAR_MIN_FILL = 32;  // a round nub at the start rather than nothing

// Whole seconds left, as the player counts them: 2.1 s shows "3" until it drops below 2.
int ShownSeconds(const AdView& ad) {
  return static_cast<int>(std::ceil(std::max(0.0f, ad.remainingSeconds)));
}

std::string TitleOf(const AdView& ad) {
  if (ad.kind == AdKind::Rewarded) {
    // A table without the rewarded title (the key comes back unchanged) still says "ad".
    const std::string key = "sdk_ad_rewarded_title";
    std::string title = PublisherSdk::Localize(key);
    if (title != key) return title;
  }
  return PublisherSdk::Localize("sdk_ad_title");
}

}  // namespace

void UiAdPresenter::Open(const AdView& ad) {
  if (GameObject* old = root_.Get()) Destroy(old);
  Build(ad);
  Refresh(ad);
}

void UiAdPresenter::Update(const AdView& ad) {
  if (!root_) return;  // taken down by someone else: the ad still runs out on its own
  Refresh(ad);
}

void UiAdPresenter::Close(const AdView&) {
  if (GameObject* root = root_.Get()) Destroy(root);
  root_.Reset();
  closeButton_.Reset();
  countdown_.Reset();
  bigNumber_.Reset();
  progress_.Reset();
}

void UiAdPresenter::Build(const AdView& ad) {
  using namespace SdkOverlay;
  RectTransform* root = CreateCanvas("SdkAdOverlay", SORTING_ORDER, BACKDROP_COLOR);
  root_ = root->gameObject();
  RectTransform* safe = CreateSafeArea(root);
  shownSeconds_ = -1;

  // The pretend ad: a panel with its title, a "screen" showing the seconds left, the
  // countdown line and a bar that fills as the ad plays.
  RectTransform* panel = Place("Panel", safe, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {900, 1080});
  AddPanel(panel, PANEL_COLOR, 56);
  RectTransform* title = Place("Title", panel, {0.5f, 1}, {0.5f, 1}, {0, -50}, {820, 130});
  AddLabel(title, TitleOf(ad), 76);

  RectTransform* screen = Place("Screen", panel, {0.5f, 1}, {0.5f, 1}, {0, -210}, {780, 520});
  AddPanel(screen, SCREEN_COLOR, 40);
  RectTransform* number = Place("Seconds", screen, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {700, 460});
  bigNumber_ = AddLabel(number, "", 300, TextAnchor::MiddleCenter, NUMBER_COLOR);

  RectTransform* countdown = Place("Countdown", panel, {0.5f, 0}, {0.5f, 0}, {0, 170}, {820, 110});
  countdown_ = AddLabel(countdown, "", 64);

  RectTransform* barBack =
      Place("Progress", panel, {0.5f, 0}, {0.5f, 0}, {0, 90}, {BAR_WIDTH, BAR_HEIGHT});
  AddPanel(barBack, BAR_BACK_COLOR, 22);
  // A pill that grows from the left (a filled image would cut its round end off).
  RectTransform* barFill = RectTransform::Create("Fill", barBack);
  barFill->Set({0, 0}, {0, 1}, {0, 0.5f}, {BAR_INSET, 0}, {BAR_MIN_FILL, -2 * BAR_INSET});
  UiImage* fill = AddPanel(barFill, BAR_COLOR, 16);
  progress_ = fill;

  // The close button, top right, a round 140 x 140 target with a cross drawn by two bars.
  RectTransform* close = Place("CloseButton", safe, {1, 1}, {1, 1}, {-36, -36},
                               {CLOSE_BUTTON_SIZE, CLOSE_BUTTON_SIZE});
  auto* face = close->gameObject()->AddComponent<UiImage>();
  face->SetSprite(Sprite::Circle(128));
  face->SetColor(CLOSE_COLOR);
  auto* button = close->gameObject()->AddComponent<Button>();
  button->SetTargetGraphic(face);
  // The SDK decides what an early close means (a rewarded ad pays nothing).
  button->onClick.AddListener([] { PublisherSdk::CloseAd(); });
  closeButton_ = button;
  for (float angle : {45.0f, -45.0f}) {
    RectTransform* bar = Place("Cross", close, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {76, 14});
    bar->SetLocalRotation(math::Euler(0, 0, angle));
    AddPanel(bar, CROSS_COLOR, 7);  // not a raycast target: the round face takes the touch
  }

  if (ad.kind == AdKind::Rewarded) {
    RectTransform* warning = Place("RewardWarning", safe, {1, 1}, {1, 1}, {-36, -196}, {760, 70});
    AddLabel(warning, PublisherSdk::Localize("sdk_ad_reward_lost"), 40, TextAnchor::MiddleRight,
             WARNING_COLOR);
  }
  Canvas::ForceUpdateCanvases();
}

void UiAdPresenter::Refresh(const AdView& ad) {
  if (UiImage* fill = progress_.Get()) {
    const float played =
        ad.durationSeconds > 0 ? 1.0f - ad.remainingSeconds / ad.durationSeconds : 1.0f;
    const float full = BAR_WIDTH - 2 * BAR_INSET;
    const float width = BAR_MIN_FILL + std::clamp(played, 0.0f, 1.0f) * (full - BAR_MIN_FILL);
    fill->rectTransform()->SetSizeDelta({width, -2 * BAR_INSET});
  }
  const int seconds = ShownSeconds(ad);
  if (seconds == shownSeconds_) return;
  shownSeconds_ = seconds;
  const std::string value = std::to_string(seconds);
  if (Text* text = countdown_.Get())
    text->SetText(PublisherSdk::Localize("sdk_ad_countdown", std::span(&value, 1)));
  if (Text* text = bigNumber_.Get()) text->SetText(value);
}

}  // namespace rs
