#pragma once
// WindowManager: owns the windows of a scene. ShowWindow creates a window from the template
// registered for its type, as the last child of the window root (so it draws above the windows
// shown before it), and lists it until it is destroyed; a type already listed (even one hidden
// without destroy) is not shown twice. Windows are independent: none hides another.
//
// It also owns the screen-level pieces the windows share: the value bars (counters at the
// screen edge, placed one under another as they show), the coin flights that land on them
// (each bar index has its flight controller, and the bar bounces at every landing), and the
// full-screen transition. IsNeedDisableUi makes every window but the debug window invisible
// (they keep working), for clean screenshots.
//
// Until every window is built, the rate-us request, which the level change waits for, is
// answered by a stand-in when no template serves RateUs: it marks rate-us as shown, as the
// window will, and hides at once, running onHided(true). Any other type without a template is
// ignored (its info's callbacks never run). RequestedWindows records every request.
//
// Without a linked canvas the manager makes its own screen overlay canvas (scaled from the
// 1080 x 1920 reference screen, touchable) on its object, with the value bars in a panel inside
// the safe area and an event system when the scene has none, so windows always have a screen
// to live on.
//
//   auto info = std::make_shared<BaseWindowInfo>();
//   info->onHided = [](bool) { NextLevel(); };
//   WindowManager::Instance()->ShowWindow(WindowType::RateUs, info);
//   WindowManager::Instance()->StartValueCollectedAnimation(from, 25, callbacks, true, 0);

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"
#include "engine/core/transform.h"
#include "engine/data/asset_ref.h"
#include "engine/data/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/base_window.h"
#include "game/ui/base_window_info.h"
#include "game/ui/fly/coin_animation_callbacks.h"
#include "game/ui/fly/coin_animation_info.h"
#include "game/ui/fly/fly_value_ui_controller.h"
#include "game/ui/transition.h"
#include "game/ui/value_bar.h"
#include "game/ui/window_by_type.h"
#include "game/ui/window_type.h"

namespace roadsquad {

class WindowManager : public rs::Singleton<WindowManager> {
  RS_COMPONENT(WindowManager)

 public:
  static constexpr const char* IS_RATE_US_SHOWED = "is_rate_us_showed";

  rs::Ref<rs::RectTransform> canvasRectTransform;
  rs::Ref<rs::Canvas> canvas;
  std::vector<WindowByType> windowTemplatePaths;
  // Parent of created windows; the manager's own object when not set.
  rs::Ref<rs::Transform> windowTransform;
  WindowType testWindow = WindowType::MenuScreen;
  rs::Ref<Transition> transition;
  // How far below the last shown bar the next bar goes.
  float offsetBetweenBars = 0.0f;
  std::vector<rs::AssetRef<rs::Template>> valueBarTemplates;  // each a ValueBar
  // Parent of the value bars; the window root when not set.
  rs::Ref<rs::Transform> coinBarTransform;
  // The coin flight controller of each value bar index.
  std::vector<rs::Ref<FlyValueUiController>> valueControllers;

  rs::RectTransform* CanvasRectTransform() const { return canvasRectTransform.Get(); }
  rs::Canvas* Canvas() const { return canvas.Get(); }

  void ShowWindow(WindowType windowType, WindowInfoPtr windowInfo = nullptr);
  // Hides and destroys the active window of that type; runs onComplete at once when none is.
  void Hide(WindowType windowType, std::function<void()> onComplete = {});
  // Shows again a window hidden without destroy, with its previous info.
  void ShowHiddenWindow(WindowType windowType);
  void HideAllActiveWindows();
  bool IsWindowActive(WindowType windowType) const;
  BaseWindow* GetActiveWindow(WindowType windowType) const;
  // Windows created and not yet destroyed, in order of creation.
  std::vector<BaseWindow*> ActiveWindows() const;
  // The rate-us window once per installation; later calls answer false at once.
  void ShowRateUs(std::function<void(bool)> callback);

  bool IsNeedDisableUi() const { return isNeedDisableUi; }
  void SetIsNeedDisableUi(bool value);

  // Value bars, by index into valueBarTemplates; an index outside the list is ignored.
  void ShowValueBar(int index, float yOffset);
  void HideValueBar(int index, bool isImmediately);
  void HideAllValueBars(bool isImmediately);
  void ChangeCountForValueBar(int index, int count);
  ValueBar* GetValueBar(int index) const;
  int ValueBarCount() const { return static_cast<int>(currentValueBars.size()); }

  // Flies `reward` as coins from `startAnimationPosition` to value bar `coinBarIndex` (clamped
  // to the controllers there are), which bounces at each landing. A UI flight lands on the
  // bar's coin icon; a world flight on the point the main camera sees there, zOffset in front
  // of it (by default the camera's distance from z = 0).
  void StartValueCollectedAnimation(rs::Vector3 startAnimationPosition, int reward,
                                    CoinAnimationCallbacks coinAnimationCallbacks,
                                    bool isUiAnimation, int coinBarIndex,
                                    std::optional<CoinAnimationInfo> newCoinAnimationInfo = {},
                                    std::optional<rs::Vector3> newEndPosition = {},
                                    std::shared_ptr<rs::Template> newCoinAnimation = nullptr,
                                    std::optional<float> zOffset = {},
                                    bool isNeedDisableInput = true, bool canSpeedUpOnTouch = true);

  // The transition; nothing happens without one.
  void PlayTransition(std::function<void()> shownCallback);
  void ShowTransition();
  void HideTransition();

  // The touch manager's debug gesture opens the debug window.
  void TouchManager_OnDebug();
  // Editing aids: show or hide the window of type testWindow.
  void ShowTestWindow() { ShowWindow(testWindow); }
  void HideTestWindow() { Hide(testWindow); }

  // Every type asked for through ShowWindow, in order, shown or stood in for.
  const std::vector<WindowType>& RequestedWindows() const { return requestedWindows; }

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void EnsureCanvas();
  void CreateValueBars();
  void StandInForMissingWindow(WindowType windowType, const WindowInfoPtr& windowInfo);
  void AddDisableUiGroup(BaseWindow* window);
  void RemoveDisableUiGroup(BaseWindow* window);
  void ForgetWindow(const rs::Ref<BaseWindow>& window);

  std::vector<rs::Ref<BaseWindow>> activeWindows;
  std::vector<rs::Ref<ValueBar>> currentValueBars;
  bool isNeedDisableUi = false;
  // The transparency groups IsNeedDisableUi added, with their windows, so only those go.
  std::vector<std::pair<rs::Ref<BaseWindow>, rs::Ref<rs::CanvasGroup>>> disableUiGroups;
  std::vector<WindowType> requestedWindows;
  bool subscribed = false;
};

}  // namespace roadsquad
