#pragma once
// RateUsWindow: asks the player once to rate the game. Being created marks rate-us as shown
// for good (the level manager never asks again), whether the player rates or closes. Rate
// hides the window and opens the game's store page (the SDK setting "storeUrl"); close just
// hides it. The level change that asked for it goes on from the info's onHided, whichever
// button closed it.
//
// The store page is opened through StoreOpener, which the platform wiring sets (the SDK's
// checked opener accepts only http(s) addresses); without one the address is only logged.

#include <functional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "game/ui/base_window.h"

namespace roadsquad {

class RateUsWindow : public BaseWindow {
  RS_COMPONENT(RateUsWindow)

 public:
  // A rate-us window was created (the game screen tidies its buttons away).
  static inline rs::Event<> OnRateUsShown;
  // Opens a web address in the system's browser.
  static inline std::function<void(const std::string&)> StoreOpener;

  rs::Ref<rs::Button> rateButton;
  rs::Ref<rs::Button> closeButton;
  bool isRateShow = false;

  void RateButton_OnClick();
  void CloseButton_OnClick();

  void Awake() override;
  void OnDestroy() override;
  void VisitFields(rs::FieldVisitor& v) override;

 private:
  bool isClosing = false;
  bool subscribed = false;
};

}  // namespace roadsquad
