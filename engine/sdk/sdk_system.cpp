/*
 * Forwards the engine's frame and reset hooks to PublisherSdk, keeping no state itself.
 */
#include "engine/sdk/sdk_system.h"

#include "engine/core/time.h"
#include "engine/sdk/publisher_sdk.h"

namespace rs {

void SdkSystem::AfterUpdate() {
  PublisherSdk::Advance(Time::unscaledDeltaTime());
}

void SdkSystem::OnReset() {
  PublisherSdk::Reset();
}

}  // namespace rs
