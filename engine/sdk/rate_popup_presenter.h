#pragma once
// RatePopupPresenter: what shows the SDK's rate-app popup, with the answers "rate" (opens the
// store page, a setting) and "later". The presenter reports the player's answer through
// PublisherSdk::AnswerRatePopup; it may do so from inside Open.
//
// The default presenter is headless: nobody is there to rate, so it answers "later" at once.
// The windowed popup belongs to the UI and is installed with
// PublisherSdk::SetRatePopupPresenter.

namespace rs {

enum class RatePopupAnswer { Rate, Later };

class RatePopupPresenter {
 public:
  virtual ~RatePopupPresenter() = default;
  // The popup opens; answer through PublisherSdk::AnswerRatePopup.
  virtual void Open() = 0;
  // The popup was answered: take it off the screen.
  virtual void Close() = 0;
};

// Answers "later" as soon as the popup opens.
class HeadlessRatePopupPresenter : public RatePopupPresenter {
 public:
  void Open() override;
  void Close() override {}
};

}  // namespace rs
