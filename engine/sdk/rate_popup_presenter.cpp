/*
 * Answers the popup from inside Open, before Open returns to its caller.
 */
#include "engine/sdk/rate_popup_presenter.h"

#include "engine/sdk/publisher_sdk.h"

namespace rs {

void HeadlessRatePopupPresenter::Open() {
  PublisherSdk::AnswerRatePopup(RatePopupAnswer::Later);
}

}  // namespace rs
