/*
 * Shows a smoothed frame rate on a text label while the debug setting allows it.
 */
#include "game/debug/fps_display.h"

#include <cmath>
#include <cstdio>

#include "engine/core/time.h"
#include "game/debug/debug_window_settings.h"

namespace roadsquad {

void FPSDisplay::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("color", color);
  v.Field("text", text);
}

void FPSDisplay::Awake() {
  if (!text) text = GetComponent<rs::Text>();
}

// 0.02 s gives "50 FPS  20.0 ms". Zero or less gives an empty text, which also avoids dividing by
// zero.
std::string FPSDisplay::Describe(float dt) {
  if (dt <= 0.0f) return "";
  char line[48];
  std::snprintf(line, sizeof line, "%.0f FPS  %.1f ms", std::round(1.0f / dt), dt * 1000.0f);
  return line;
}

void FPSDisplay::Update() {
  // Moves a tenth of the way to the newest frame time: from 20 ms, a 30 ms frame gives 21 ms. It
  // runs before the checks, so the average stays current while the label is hidden.
  deltaTime += (rs::Time::unscaledDeltaTime() - deltaTime) * 0.1f;
  rs::Text* label = text.Get();
  if (!label) return;
  const bool shown = DebugWindowSettings::IsNeedShowFPS();
  label->SetEnabled(shown);
  if (!shown) return;
  label->SetColor(color);
  // The text is formatted anew only when the average has changed.
  if (deltaTime != shownDeltaTime) {
    shownDeltaTime = deltaTime;
    shownText = Describe(deltaTime);
  }
  label->SetText(shownText);
}

}  // namespace roadsquad
