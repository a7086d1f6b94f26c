/*
 * Carries a reward from the window's info to a claim event. Awake wires the button and the shine;
 * Show then copies the reward into screenReward, which serves as the display counter. A click
 * either flies the coins through the WindowManager, whose callbacks lead back to CoinsLeft and
 * ClaimAll, or calls ClaimAll directly. The amount claimed is read from the info again, so
 * counting the label down does not change it.
 */
#include "game/ui/windows/base_end_level_window.h"

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "game/ui/fly/coin_animation_callbacks.h"
#include "game/ui/window_manager.h"
#include "game/ui/windows/claim_button.h"
#include "game/ui/windows/end_level_info.h"
#include "game/units/presentation/effect_handler.h"

namespace roadsquad {

void BaseEndLevelWindow::Awake() {
  BaseWindow::Awake();
  // Virtual, so a derived window's own setup runs here too, after the base window's Awake.
  OnCreated();
}

void BaseEndLevelWindow::OnCreated() {
  if (ClaimButton* claim = claimButton.Get())
    if (rs::Button* button = claim->Button()) {
      button->onClick.Add(this, &BaseEndLevelWindow::ClaimButton_OnClick);
      subscribed = true;
    }
  if (shineEffectGenerateInfo.effect.IsSet())
    currentEffect = shineEffectGenerateInfo.CreateAndPlayEffect();
  currentCoinAnimationStartTransform = coinAnimationStartTransform;
}

void BaseEndLevelWindow::OnDestroy() {
  BaseWindow::OnDestroy();
  // The shine may hang outside the window; it lives as long as the window.
  if (EffectHandler* shine = currentEffect.Get(); shine && !shine->IsDestroyed())
    rs::Destroy(shine->gameObject());
  currentEffect.Reset();
  if (!subscribed) return;
  if (ClaimButton* claim = claimButton.Get())
    if (rs::Button* button = claim->Button())
      button->onClick.Remove(this, &BaseEndLevelWindow::ClaimButton_OnClick);
  subscribed = false;
}

int BaseEndLevelWindow::CoinsCount() const {
  auto* info = dynamic_cast<EndLevelInfo*>(CurrentWindowInfo().get());
  return info ? info->coinsCount : 0;
}

EffectHandler* BaseEndLevelWindow::CurrentEffect() const {
  return currentEffect.Get();
}

void BaseEndLevelWindow::WriteCoinText() {
  if (rs::Text* label = coinText.Get())
    label->SetText(addedTextInCoins + std::to_string(screenReward));
}

void BaseEndLevelWindow::Show(WindowInfoPtr screenInfo) {
  // The base call comes first because CoinsCount reads the current info back from the base.
  BaseWindow::Show(std::move(screenInfo));
  screenReward = CoinsCount();
  WriteCoinText();
}

void BaseEndLevelWindow::ClaimButton_OnClick() {
  // Nothing clears this flag, so a second click starts no second claim, even after another Show.
  if (isClaimed) return;
  isClaimed = true;
  if (ClaimButton* claim = claimButton.Get())
    if (rs::Button* button = claim->Button()) button->SetInteractable(false);
  if (coinText)
    StartCoinsAnimations();
  else
    ClaimAll();
}

void BaseEndLevelWindow::StartCoinsAnimations() {
  screenReward = CoinsCount();
  rs::Vector3 start = CoinBarWorldPosition;
  if (isUiAnimation)
    if (rs::Transform* from = currentCoinAnimationStartTransform.Get()) start = from->position();
  // The flight may outlast the window, so the callbacks hold a Ref and look the window up each
  // time.
  rs::Ref<BaseEndLevelWindow> self(this);
  CoinAnimationCallbacks callbacks;
  callbacks.onInitialized = [self](int value) {
    if (BaseEndLevelWindow* window = self.Get()) window->CoinsLeft(value);
  };
  callbacks.animationEnded = [self] {
    if (BaseEndLevelWindow* window = self.Get()) window->ClaimAll();
  };
  WindowManager::Instance()->StartValueCollectedAnimation(
      start, screenReward, std::move(callbacks), isUiAnimation, 0, currentCoinAnimationInfo, {},
      nullptr, {}, true, true);
}

// For a reward of 25 leaving as 10, 10 and 5, the counter goes 15, 5, 0, and the last step clears
// the label, picture and shine.
void BaseEndLevelWindow::CoinsLeft(int value) {
  if (!isUiAnimation) return;
  screenReward -= value;
  if (isNeedUseCoinTextInAnimation) WriteCoinText();
  if (screenReward > 0) return;
  if (rs::Text* label = coinText.Get()) label->SetEnabled(false);
  if (rs::UiImage* coin = coinImage.Get()) coin->SetEnabled(false);
  if (EffectHandler* shine = currentEffect.Get()) {
    shine->StopEffect();
    rs::Destroy(shine->gameObject());
  }
  // Cleared so that OnDestroy finds no shine left to destroy.
  currentEffect.Reset();
}

void BaseEndLevelWindow::ClaimAll() {
  // After a UI flight screenReward has been counted down, so the full amount comes from the info.
  OnClaimClicked(GetWindowType(), CoinsCount());
}

void BaseEndLevelWindow::VisitFields(rs::FieldVisitor& v) {
  BaseWindow::VisitFields(v);
  v.Field("claimButton", claimButton);
  v.Field("coinText", coinText);
  v.Field("isNeedUseCoinTextInAnimation", isNeedUseCoinTextInAnimation);
  v.Field("addedTextInCoins", addedTextInCoins);
  v.Field("coinImage", coinImage);
  v.Field("coinAnimationStartTransform", coinAnimationStartTransform);
  v.Field("shineEffectGenerateInfo", shineEffectGenerateInfo);
  v.Field("isUiAnimation", isUiAnimation);
  v.Field("currentCoinAnimationInfo", currentCoinAnimationInfo);
}

}  // namespace roadsquad
