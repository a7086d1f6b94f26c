/*
 * Turns a key press or a run of corner taps into TouchManager::OnDebug, and can open a chosen tool
 * by itself shortly after Start. Update looks at the keys first and then at new touches, keeping
 * the tap count and the first tap's time between frames. OpenRequested reaches the settings and
 * the console by clicking their buttons in the windows that FindWindow returns.
 */
#include "game/debug/debug_gesture.h"

#include <cstdlib>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/screen.h"
#include "game/ads/quillo_controller.h"
#include "game/common/touch_manager.h"
#include "game/debug/base_debug_window.h"
#include "game/ui/hud/game_window.h"
#include "game/ui/window_manager.h"

namespace roadsquad {
namespace {

// Looks only at the first active window of this type: the result is null when there is none, when
// there is no window manager, or when that window is not a T.
template <class T>
T* FindWindow(WindowType type) {
  WindowManager* windows = WindowManager::InstanceIfExists();
  if (!windows) return nullptr;
  for (BaseWindow* window : windows->ActiveWindows())
    if (window && window->GetWindowType() == type) return dynamic_cast<T*>(window);
  return nullptr;
}

}  // namespace

void DebugGesture::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("tapWindowSeconds", tapWindowSeconds);
  v.Field("cornerShare", cornerShare);
}

void DebugGesture::Start() {
  if (const char* open = std::getenv("ROADSQUAD_DEBUG_OPEN")) openOnStart = open;
  if (openOnStart.empty()) return;
  rs::Tweens::DelayedCall(1.5f, [this] { OpenRequested(); }, true).SetId(this);
}

void DebugGesture::OpenRequested() {
  // A picture of the tools, not of the first start's rate popup over them.
  if (QuilloController::IsRateUsPopupOpen()) QuilloController::AnswerRateUsPopupLater();
  if (openOnStart == "settings") {
    if (GameWindow* game = FindWindow<GameWindow>(WindowType::GameScreen))
      if (rs::Button* settings = game->settingsButton.Get()) settings->onClick();
    return;
  }
  TouchManager::OnDebug();
  // The console's button sits in the debug window, so the click waits half a second after OnDebug
  // and looks the window up only then. If it is not active by that time, nothing happens.
  if (openOnStart == "console")
    rs::Tweens::DelayedCall(0.5f, [] {
      if (auto* debug = FindWindow<BaseDebugWindow>(WindowType::DebugScreen))
        if (rs::Button* button = debug->showConsoleButton.Get()) button->onClick();
    }, true);
}

void DebugGesture::Update() {
  if (rs::Input::GetKeyDown(rs::KeyCode::F1) || rs::Input::GetKeyDown(rs::KeyCode::BackQuote)) {
    TouchManager::OnDebug();
    return;
  }
  if (!rs::Input::GetPointerDown()) return;
  const rs::Pointer* pointer = nullptr;
  // When several touches begin in the same frame, the last one counts.
  for (int i = 0; i < rs::Input::pointerCount(); ++i)
    if (rs::Input::GetPointer(i).phase == rs::PointerPhase::Began) pointer = &rs::Input::GetPointer(i);
  if (!pointer) return;
  // Screen positions start at the bottom left: the top-left corner is low x, high y.
  const float width = static_cast<float>(rs::Screen::width());
  const float height = static_cast<float>(rs::Screen::height());
  // With a share of 0.15 on a 1000 x 2000 screen, a tap counts at x up to 150 and y from 1700.
  const bool inCorner = pointer->position.x <= width * cornerShare &&
                        pointer->position.y >= height * (1.0f - cornerShare);
  const double now = rs::Time::unscaledTime();
  if (!inCorner) {
    taps = 0;
    return;
  }
  // The time runs from the first tap, not from the previous one. With a 1.5 s window, taps at 0,
  // 0.4, 0.8 and 1.2 s open the window; at 0, 0.6, 1.2 and 1.8 s the fourth comes too late and
  // becomes the first of a new run.
  if (taps == 0 || now - firstTapTime > tapWindowSeconds) {
    taps = 0;
    firstTapTime = now;
  }
  if (++taps >= TAPS) {
    taps = 0;
    TouchManager::OnDebug();
  }
}

}  // namespace roadsquad
