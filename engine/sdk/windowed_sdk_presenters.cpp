/*
 * Connects the SDK to its on-screen front ends in one call, handing over each presenter by
 * unique_ptr so that ownership moves to the SDK.
 */
#include "engine/sdk/windowed_sdk_presenters.h"

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/sdk/publisher_sdk.h"
#include "engine/sdk/sdl_url_opener.h"
#include "engine/sdk/ui_ad_presenter.h"
#include "engine/sdk/ui_rate_popup_presenter.h"

namespace rs {

void InstallWindowedSdkPresenters() {
  PublisherSdk::SetAdPresenter(std::make_unique<UiAdPresenter>());
  PublisherSdk::SetRatePopupPresenter(std::make_unique<UiRatePopupPresenter>());
  // The success result is dropped here; a refused address shows only in the log.
  PublisherSdk::SetUrlOpener([](const std::string& url) { OpenUrlWithSdl(url); });
  Log::Debug("sdk: windowed ad overlay, rate popup and URL opener installed");
}

}  // namespace rs
