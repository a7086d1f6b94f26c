#pragma once
// InputSystem: joins the frame loop so input advances at the start of every frame (internal).

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_state.h"

namespace rs::detail {

class InputSystem : public EngineSystem {
 public:
  const char* Name() const override { return "Input"; }
  int Order() const override { return -1000; }  // before any other system's EarlyFrame
  void EarlyFrame() override { InputState::Get().BeginFrame(); }
  void OnReset() override { Input::Reset(); }
};

}  // namespace rs::detail
