/*
 * Types an ambush's demand into a window's labels and takes one answer, fight or pay. Show hooks
 * the typing onto the info's onShowed callback, lets the base window open, then puts the toll on
 * the pay button and locks it if the balance is short. The typing is one tween sequence filed
 * under typingId, so it can be stopped apart from the window's other tweens. Either click sets
 * isAnswered, runs the matching callback from the info and closes the window, which stops the
 * typing.
 */
#include "game/ui/windows/bandit_ambush_window.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/tween/tween.h"
#include "game/persistence/currency_manager.h"
#include "game/persistence/utf8_text.h"
#include "game/ui/hud/currency_item.h"
#include "game/ui/upgrades/custom_button.h"
#include "game/ui/windows/bandit_ambush_window_info.h"

namespace roadsquad {
namespace {

// A tween that types `value` into `label`, `secondsPerCharacter` apart, in real time.
rs::Tween TypeText(rs::Ref<rs::Text> label, const std::string& value, float secondsPerCharacter) {
  // Decoding first makes the count and each cut fall on whole characters, never inside a
  // multi-byte UTF-8 sequence.
  const std::vector<char32_t> characters = Utf8Text::Decode(value);
  const float count = static_cast<float>(characters.size());
  // The label is emptied when the tween is built, not when its turn comes, so later lines stay
  // blank while earlier ones type.
  if (rs::Text* text = label.Get()) text->SetText("");
  return rs::Tweens::Value<float>(0.0f, count, count * secondsPerCharacter,
                           std::function<void(float)>([label, characters](float typed) {
                             rs::Text* text = label.Get();
                             if (!text) return;
                             std::string shown;
                             // The small addition keeps float rounding from holding a character
                             // back: 2.99995 counts as 3. The minimum stops it running past the
                             // end.
                             const size_t n = std::min(characters.size(),
                                                       static_cast<size_t>(typed + 1e-4f));
                             for (size_t i = 0; i < n; ++i) Utf8Text::Append(shown, characters[i]);
                             text->SetText(std::move(shown));
                           }))
      .SetIgnoreTimeScale(true);
}

}  // namespace

void BanditAmbushWindow::Awake() {
  if (rs::Button* fight = fightButton.Get())
    fight->onClick.Add(this, &BanditAmbushWindow::FightButton_OnClick);
  if (rs::Button* pay = payButton.Get())
    pay->onClick.Add(this, &BanditAmbushWindow::PayButton_OnClick);
}

void BanditAmbushWindow::OnDestroy() {
  rs::Tweens::Kill(&typingId);
  if (rs::Button* fight = fightButton.Get()) fight->onClick.RemoveAll(this);
  if (rs::Button* pay = payButton.Get()) pay->onClick.RemoveAll(this);
  BaseWindow::OnDestroy();
}

bool BanditAmbushWindow::IsPayLocked() const {
  CustomButton* locker = payButtonLocker.Get();
  return locker && locker->IsLocked();
}

void BanditAmbushWindow::Show(WindowInfoPtr screenInfo) {
  if (screenInfo) {
    rs::Ref<BanditAmbushWindow> self(this);
    std::function<void()> previous = std::move(screenInfo->onShowed);
    // The caller's own onShowed is kept and runs first; typing starts after it.
    screenInfo->onShowed = [self, previous] {
      if (previous) previous();
      if (BanditAmbushWindow* window = self.Get()) window->Window_OnShowed();
    };
  }
  BaseWindow::Show(screenInfo);
  BaseAnimationExtensions::Show(buttonAnimations, false, nullptr);
  banditAmbushWindowInfo = std::dynamic_pointer_cast<BanditAmbushWindowInfo>(CurrentWindowInfo());
  if (!banditAmbushWindowInfo) return;
  const CurrencyValue toll(banditAmbushWindowInfo->resourceType, banditAmbushWindowInfo->price);
  if (CurrencyItem* onButton = buttonPrice.Get()) onButton->Initialize(toll, -1);
  if (CustomButton* locker = payButtonLocker.Get()) {
    // Checked once per Show: with a toll of 50, a balance of 49 locks the button and 50 unlocks
    // it.
    if (CurrencyManager::Instance()->GetCurrency(toll.currencyType) < toll.currencyValue)
      locker->Lock();
    else
      locker->Unlock();
  }
}

void BanditAmbushWindow::Window_OnShowed() {
  // Dropping any earlier sequence keeps two from writing into the same labels.
  rs::Tweens::Kill(&typingId);
  rs::Sequence typing = rs::Tweens::CreateSequence().SetId(&typingId).SetIgnoreTimeScale(true);
  typing.AppendInterval(textShowDelay);
  // A missing label or text gives a null reference or an empty string, so the two lists may differ
  // in length.
  auto field = [this](size_t i) {
    return i < textFields.size() ? textFields[i] : rs::Ref<rs::Text>();
  };
  auto value = [this](size_t i) { return i < textValues.size() ? textValues[i] : std::string(); };
  typing.Append(TypeText(field(0), value(0), duration));
  typing.AppendInterval(sentenceEndDelay);
  typing.Append(TypeText(field(1), value(1), duration));
  const int toll = banditAmbushWindowInfo ? banditAmbushWindowInfo->price : 0;
  // A toll of 250 at 0.03 takes 0.09 seconds to type; the currency item is filled 0.03 seconds
  // later.
  typing.Append(TypeText(textPrice, std::to_string(toll), duration));
  typing.AppendInterval(duration);
  rs::Ref<BanditAmbushWindow> self(this);
  typing.AppendCallback([self] {
    BanditAmbushWindow* window = self.Get();
    if (!window || !window->banditAmbushWindowInfo) return;
    if (CurrencyItem* item = window->textPriceItem.Get())
      item->Initialize({window->banditAmbushWindowInfo->resourceType,
                        window->banditAmbushWindowInfo->price},
                       -1);
  });
  typing.AppendInterval(currencySetDelay);
  for (size_t i = 2; i < textFields.size(); ++i) typing.Append(TypeText(field(i), value(i), duration));
  typing.AppendCallback([self] {
    if (BanditAmbushWindow* window = self.Get()) window->isTypingDone = true;
  });
}

void BanditAmbushWindow::FightButton_OnClick() {
  if (isAnswered) return;
  // Set before the callback, so a further click on either button, even during the hide, does
  // nothing.
  isAnswered = true;
  if (banditAmbushWindowInfo && banditAmbushWindowInfo->onFight) banditAmbushWindowInfo->onFight();
  Close();
}

void BanditAmbushWindow::PayButton_OnClick() {
  // A click on the locked button leaves isAnswered false, so fighting is still possible.
  if (isAnswered || IsPayLocked()) return;
  isAnswered = true;
  if (banditAmbushWindowInfo && banditAmbushWindowInfo->onPay) banditAmbushWindowInfo->onPay();
  Close();
}

void BanditAmbushWindow::Close() {
  // Closing early stops the sequence before its last callback, so isTypingDone stays false.
  rs::Tweens::Kill(&typingId);
  Hide(nullptr, true);
}

void BanditAmbushWindow::VisitFields(rs::FieldVisitor& v) {
  BaseWindow::VisitFields(v);
  v.Field("fightButton", fightButton);
  v.Field("payButton", payButton);
  v.Field("buttonAnimations", buttonAnimations);
  v.Field("buttonPrice", buttonPrice);
  v.Field("textPriceItem", textPriceItem);
  v.Field("textPrice", textPrice);
  v.Field("payButtonLocker", payButtonLocker);
  v.Field("textFields", textFields);
  v.Field("textValues", textValues);
  v.Field("duration", duration);
  v.Field("sentenceEndDelay", sentenceEndDelay);
  v.Field("currencySetDelay", currencySetDelay);
  v.Field("textShowDelay", textShowDelay);
}

}  // namespace roadsquad
