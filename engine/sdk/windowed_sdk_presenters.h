#pragma once
// InstallWindowedSdkPresenters: what a windowed run calls once at start-up (after the engine
// is up, before the game may show an ad) so the SDK's ads and rate popup appear on screen:
// it installs UiAdPresenter, UiRatePopupPresenter and the SDL URL opener (OpenUrlWithSdl),
// which opens only http(s) store pages. Headless runs leave the SDK's headless presenters
// and its logging URL opener in place. An engine reset drops all three again.

namespace rs {

void InstallWindowedSdkPresenters();

}  // namespace rs
