#pragma once
// BanditAmbushWindow: the bandits' demand. It types its lines one character at a time (real
// time, so it plays on whatever the game's time scale), then the toll in digits and its
// currency, then any further lines; the pay button shows the toll and is locked while the
// balance of that currency is short, while fighting is always possible. Either button runs the
// ambush's answer once and closes the window for good.
//
// Shown by the ambush with a BanditAmbushWindowInfo; with any other info it shows but does
// nothing else.

#include <string>
#include <vector>

#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/common/animation/base_animation_extensions.h"
#include "game/ui/base_window.h"

namespace roadsquad {

class CurrencyItem;
class CustomButton;
struct BanditAmbushWindowInfo;

class BanditAmbushWindow : public BaseWindow {
  RS_COMPONENT(BanditAmbushWindow)

 public:
  rs::Ref<rs::Button> fightButton;
  rs::Ref<rs::Button> payButton;
  AnimationList buttonAnimations;
  rs::Ref<CurrencyItem> buttonPrice;
  rs::Ref<CurrencyItem> textPriceItem;
  rs::Ref<rs::Text> textPrice;
  rs::Ref<CustomButton> payButtonLocker;
  std::vector<rs::Ref<rs::Text>> textFields;
  std::vector<std::string> textValues;
  float duration = 0.03f;  // seconds per typed character
  float sentenceEndDelay = 0.5f;
  float currencySetDelay = 0.5f;
  float textShowDelay = 0.5f;

  bool IsPayLocked() const;
  bool IsTypingDone() const { return isTypingDone; }
  const BanditAmbushWindowInfo* Info() const { return banditAmbushWindowInfo.get(); }

  void Show(WindowInfoPtr screenInfo) override;
  void FightButton_OnClick();
  void PayButton_OnClick();

  void Awake() override;
  void OnDestroy() override;
  void VisitFields(rs::FieldVisitor& v) override;

 private:
  // The typing sequence's id: the window's own id carries its show and hide.
  struct TypingKey {};

  void Window_OnShowed();
  void Close();

  std::shared_ptr<BanditAmbushWindowInfo> banditAmbushWindowInfo;
  TypingKey typingId;
  bool isTypingDone = false;
  bool isAnswered = false;
};

}  // namespace roadsquad
