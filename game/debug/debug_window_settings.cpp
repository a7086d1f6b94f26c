#include "game/debug/debug_window_settings.h"

#include "game/persistence/custom_preferences.h"

namespace roadsquad {
namespace {

// The frame counter asks every frame: the stored value is read once per store and then
// remembered (the debug window is the only writer).
struct Cached {
  bool loaded = false;
  bool value = true;
};
Cached& Cache() {
  static Cached cached;
  return cached;
}

}  // namespace

bool DebugWindowSettings::IsNeedShowFPS() {
  Cached& cached = Cache();
  if (!cached.loaded) {
    cached.value = CustomPreferences::GetInt(IS_NEED_SHOW_FPS_TEXT, 1) == 1;
    cached.loaded = true;
  }
  return cached.value;
}

void DebugWindowSettings::SetIsNeedShowFPS(bool value) {
  CustomPreferences::SetInt(IS_NEED_SHOW_FPS_TEXT, value ? 1 : 0);
  Cache() = {true, value};
}

void DebugWindowSettings::Forget() { Cache() = {}; }

}  // namespace roadsquad
