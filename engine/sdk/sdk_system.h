#pragma once
// SdkSystem: joins the publisher SDK stand-in to the frame loop. After the frame's updates it
// moves start-up and the running ad on by the frame's unscaled time (a time scale of 0 pauses
// the game, not the SDK); an engine reset forgets the SDK's state. Added by PublisherSdk::Start.

#include "engine/core/engine.h"

namespace rs {

class SdkSystem : public EngineSystem {
 public:
  const char* Name() const override { return "sdk"; }
  void AfterUpdate() override;
  void OnReset() override;
};

}  // namespace rs
