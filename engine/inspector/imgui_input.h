#pragma once
// ImGuiInput: hands the window's SDL events to Dear ImGui (mouse in framebuffer pixels, wheel,
// keys, typed text) and says whether ImGui keeps each one, so the inspector reads input before
// the game while it is being used.

union SDL_Event;

namespace rs {

class ImGuiInput {
 public:
  // Maps the keys ImGui needs onto its key table (once per context).
  static void Setup();
  // `pixelScale`: framebuffer pixels per window point. True when ImGui takes the event and the
  // game must not see it.
  static bool Process(const SDL_Event& event, float pixelScale);
};

}  // namespace rs
