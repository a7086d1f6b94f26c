#pragma once
// BaseEndLevelWindow: the base of the end-of-level windows (win, lose, bonus). Shown with an
// EndLevelInfo, it shows the reward ("+" and the number, say) with a shine behind it; the claim
// button flies the reward as coins to value bar 0 and raises OnClaimClicked when the flight
// has ended (at once when the window has no coin label). The claim button works once.
//
// The flight credits nothing by itself (bar 0 only bounces): crediting the reward is the
// business of whoever listens to OnClaimClicked. A UI flight starts at
// coinAnimationStartTransform and counts the label down as coins leave; when the last coin has
// left, the label, the coin picture and the shine go. A world flight starts at
// CoinBarWorldPosition and leaves the label and the shine as they are.
//
// Derived windows add their texts in OnCreated (after calling the base).

#include <string>

#include "engine/core/event.h"
#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/ui/base_window.h"
#include "game/ui/fly/coin_animation_info.h"
#include "game/ui/window_type.h"
#include "game/units/presentation/effect_generate_info.h"

namespace roadsquad {

class ClaimButton;
class EffectHandler;

class BaseEndLevelWindow : public BaseWindow {
  RS_COMPONENT(BaseEndLevelWindow)

 public:
  // The reward was claimed: the window's type and the coins of its info.
  static inline rs::Event<WindowType, int> OnClaimClicked;
  // Start of world-space coin flights; nothing sets it, so they start at the origin.
  static inline rs::Vector3 CoinBarWorldPosition{0.0f};

  rs::Ref<ClaimButton> claimButton;  // optional
  rs::Ref<rs::Text> coinText;        // optional
  bool isNeedUseCoinTextInAnimation = false;
  std::string addedTextInCoins;  // written before the number
  rs::Ref<rs::UiImage> coinImage;
  rs::Ref<rs::Transform> coinAnimationStartTransform;
  EffectGenerateInfo shineEffectGenerateInfo;
  bool isUiAnimation = true;
  CoinAnimationInfo currentCoinAnimationInfo;

  int ScreenReward() const { return screenReward; }
  // The coins of the current info (0 without an EndLevelInfo).
  int CoinsCount() const;
  EffectHandler* CurrentEffect() const;

  void Show(WindowInfoPtr screenInfo) override;
  // The reward is claimed: raises OnClaimClicked.
  virtual void ClaimAll();
  virtual void ClaimButton_OnClick();

  void Awake() override;
  void OnDestroy() override;
  void VisitFields(rs::FieldVisitor& v) override;

 protected:
  // The on-creation step: wires the claim button and starts the shine.
  virtual void OnCreated();

 private:
  void StartCoinsAnimations();
  void CoinsLeft(int value);
  void WriteCoinText();

  int screenReward = 0;
  rs::Ref<EffectHandler> currentEffect;
  rs::Ref<rs::Transform> currentCoinAnimationStartTransform;
  bool isClaimed = false;
  bool subscribed = false;
};

}  // namespace roadsquad
