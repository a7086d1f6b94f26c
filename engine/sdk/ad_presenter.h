#pragma once
// AdPresenter: what puts a simulated ad on screen. The SDK owns the ad's clock (unscaled
// time, so a paused game still finishes its ad) and decides the outcome; a presenter only
// shows the ad and may end it early through PublisherSdk::CloseAd() (its close button).
//
// The default presenter is headless: it shows nothing and the ad simply runs out. The
// windowed one (a full-screen overlay with a countdown and a close button) belongs to the UI
// and is installed with PublisherSdk::SetAdPresenter.

#include <string>

namespace rs {

enum class AdKind { Interstitial, Rewarded };

// The ad on screen, as a presenter sees it.
struct AdView {
  AdKind kind = AdKind::Interstitial;
  std::string place;
  float durationSeconds = 0;
  float remainingSeconds = 0;  // counts down in unscaled time
};

class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  // The ad starts: cover the screen.
  virtual void Open(const AdView& ad) = 0;
  // Once per frame while the ad runs, after its countdown moved (update the countdown text).
  virtual void Update(const AdView& ad) {}
  // The ad is over (ran out or closed early): uncover the screen.
  virtual void Close(const AdView& ad) = 0;
};

// Shows nothing; the ad ends when its simulated duration has passed.
class HeadlessAdPresenter : public AdPresenter {
 public:
  void Open(const AdView&) override {}
  void Close(const AdView&) override {}
};

}  // namespace rs
