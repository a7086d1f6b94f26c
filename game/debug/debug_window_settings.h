#pragma once
// DebugWindowSettings: the testers' switches kept across runs. IsNeedShowFPS: whether the frame
// counter shows ("is_need_show_fps_text", on unless turned off in the debug window).

namespace roadsquad {

class DebugWindowSettings {
 public:
  static constexpr const char* IS_NEED_SHOW_FPS_TEXT = "is_need_show_fps_text";
  static bool IsNeedShowFPS();
  static void SetIsNeedShowFPS(bool value);
  // Reads the store again next time (after every key was deleted).
  static void Forget();
};

}  // namespace roadsquad
