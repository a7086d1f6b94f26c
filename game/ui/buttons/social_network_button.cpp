/*
 * Opens a network's page on a click and pays a one-time coin reward for it. The click only arms
 * isClicked; the next application pause callback pays, and a stored preference per network keeps
 * later clicks from arming it again. The coins are credited as they land when a window manager can
 * run the flight, or in one sum when there is none.
 */
#include "game/ui/buttons/social_network_button.h"

#include "engine/render/camera.h"
#include "game/ads/quillo_controller.h"
#include "game/common/animation/base_animation.h"
#include "game/persistence/custom_preferences.h"
#include "game/persistence/progress_manager.h"
#include "game/ui/window_manager.h"

namespace roadsquad {

void SocialNetworkButton::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("button", button);
  v.Field("isUiAnimation", isUiAnimation);
  v.Field("coinBarIndex", coinBarIndex);
  v.Field("url", url);
  v.Field("socialNetworkName", socialNetworkName);
  v.Field("showHideMoneyAnimation", showHideMoneyAnimation);
  v.Field("moneyTransform", moneyTransform);
  v.Field("reward", reward);
}

bool SocialNetworkButton::IsFollowedInNetwork() const {
  return CustomPreferences::GetInt(key, 0) == 1;
}

void SocialNetworkButton::SetIsFollowedInNetwork(bool value) {
  CustomPreferences::SetInt(key, value ? 1 : 0);
}

void SocialNetworkButton::Awake() {
  // Must come before the first IsFollowedInNetwork call, which reads this key. A socialNetworkName
  // of "abc" gives "is_followed_in_abc".
  key = std::string(IS_FOLLOWED_ON_NETWORK_PREFIX) + socialNetworkName;
  if (BaseAnimation* badge = showHideMoneyAnimation.Get()) {
    if (IsFollowedInNetwork())
      badge->Hide(true, nullptr);
    else
      badge->Show(false, nullptr);
  }
  if (!button) button = GetComponent<rs::Button>();
  if (rs::Button* clickable = button.Get()) {
    clickable->onClick.Add(this, &SocialNetworkButton::Button_OnClick);
    listenedButton = clickable;
  }
}

void SocialNetworkButton::OnDestroy() {
  if (rs::Button* clickable = listenedButton.Get())
    clickable->onClick.Remove(this, &SocialNetworkButton::Button_OnClick);
  listenedButton.Reset();
}

void SocialNetworkButton::Button_OnClick() {
  QuilloController::OpenUrl(url);
  // The page opens on every click, but the reward is armed only while the preference is not yet 1.
  if (!isClicked && !IsFollowedInNetwork()) isClicked = true;
}

// The argument is ignored: the first callback after an arming click pays, whether it reports a
// pause or a resume, and GiveReward clears isClicked so the next one does nothing.
void SocialNetworkButton::OnApplicationPause(bool) {
  if (isClicked) GiveReward();
}

void SocialNetworkButton::GiveReward() {
  // Marked first: a second pause while the coins still fly must not pay again.
  SetIsFollowedInNetwork(true);
  isClicked = false;

  rs::Vector3 start = moneyTransform ? moneyTransform->position() : transform()->position();
  std::optional<float> depth;
  if (!isUiAnimation) {
    if (rs::Camera* camera = rs::Camera::main()) {
      // Keeps the start's place on screen but moves it to a depth of FAR_DISTANCE_CAMERA (5) from
      // the camera, the same depth that is handed to the flight.
      rs::Vector3 screen = camera->WorldToScreenPoint(start);
      screen.z = FAR_DISTANCE_CAMERA;
      start = camera->ScreenToWorldPoint(screen);
    }
    depth = FAR_DISTANCE_CAMERA;
  }
  CoinAnimationCallbacks callbacks;
  // Runs once per landing coin; the shares add up to reward, so the balance grows in steps and
  // nothing is added at the end.
  callbacks.onEndFly = [](int share) {
    ProgressManager::SetCoinsCount(ProgressManager::GetCoinsCount() + share);
  };
  // The flight can outlast this button, so the callback holds a Ref and looks the button up again
  // instead of capturing this.
  rs::Ref<SocialNetworkButton> self(this);
  callbacks.animationEnded = [self] {
    if (SocialNetworkButton* social = self.Get())
      if (BaseAnimation* badge = social->showHideMoneyAnimation.Get()) badge->Hide(false, nullptr);
  };
  if (WindowManager* windows = WindowManager::InstanceIfExists()) {
    windows->StartValueCollectedAnimation(start, reward, std::move(callbacks), isUiAnimation,
                                          coinBarIndex, {}, {}, nullptr, depth, true, true);
  } else {
    // No screen to fly over: the coins still arrive.
    ProgressManager::SetCoinsCount(ProgressManager::GetCoinsCount() + reward);
  }
}

}  // namespace roadsquad
