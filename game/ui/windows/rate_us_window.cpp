/*
 * Announces and records the rate-us request as soon as the window wakes, then waits for one press.
 * Both handlers share isClosing, so whichever button comes first wins and the other is ignored
 * while the window hides.
 */
#include "game/ui/windows/rate_us_window.h"

#include "engine/core/log.h"
#include "game/persistence/remote/quillo_app.h"
#include "game/persistence/save_manager.h"

namespace roadsquad {

void RateUsWindow::Awake() {
  BaseWindow::Awake();
  OnRateUsShown();
  SaveManager::SetWasRateUsShown(true);
  if (rs::Button* rate = rateButton.Get())
    rate->onClick.Add(this, &RateUsWindow::RateButton_OnClick);
  if (rs::Button* close = closeButton.Get())
    close->onClick.Add(this, &RateUsWindow::CloseButton_OnClick);
  subscribed = true;
}

void RateUsWindow::OnDestroy() {
  BaseWindow::OnDestroy();
  // Without a completed Awake there are no handlers to take off.
  if (!subscribed) return;
  if (rs::Button* rate = rateButton.Get())
    rate->onClick.Remove(this, &RateUsWindow::RateButton_OnClick);
  if (rs::Button* close = closeButton.Get())
    close->onClick.Remove(this, &RateUsWindow::CloseButton_OnClick);
  subscribed = false;
}

void RateUsWindow::RateButton_OnClick() {
  // A second press while the window hides would open the store twice.
  if (isClosing) return;
  isClosing = true;
  // Hiding comes before the address is looked at, so the window also closes when no store page is
  // set.
  Hide(nullptr, true);
  const std::string url = QuilloApp::RateUsUrl();
  if (url.empty()) {
    rs::Log::Warning("RateUsWindow: no store page is set (SDK setting \"storeUrl\")");
    return;
  }
  // Calling an empty std::function throws, so the opener is tested first.
  if (StoreOpener)
    StoreOpener(url);
  else
    rs::Log::Info("RateUsWindow: would open the store page");
}

void RateUsWindow::CloseButton_OnClick() {
  if (isClosing) return;
  isClosing = true;
  Hide(nullptr, true);
}

void RateUsWindow::VisitFields(rs::FieldVisitor& v) {
  BaseWindow::VisitFields(v);
  v.Field("rateButton", rateButton);
  v.Field("closeButton", closeButton);
  v.Field("isRateShow", isRateShow);
}

}  // namespace roadsquad
