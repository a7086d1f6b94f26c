/*
 * Opens and tracks windows, stacks the value bars and sends coin flights to them, all under one
 * canvas. Awake finds or makes that canvas before it creates the bars, because EnsureCanvas may
 * also make their parent. ShowWindow loads a template by type, hooks the window's hide notice and
 * lists it in activeWindows until it is destroyed or told to hide for good; disableUiGroups holds
 * the transparent groups of windows while the UI is disabled. StartValueCollectedAnimation picks a
 * flight controller and a bar by the same index, and the bar bounces as values land.
 */
#include "game/ui/window_manager.h"

#include <algorithm>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/data/instantiate.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "game/ads/quillo_controller.h"
#include "game/camera/safe_area.h"
#include "game/common/custom_debug.h"
#include "game/common/template_loader.h"
#include "game/common/touch_manager.h"
#include "game/persistence/save_manager.h"
#include "game/ui/event_system_input_switch.h"

namespace roadsquad {
namespace {

constexpr float REFERENCE_WIDTH = 1080.0f;
constexpr float REFERENCE_HEIGHT = 1920.0f;

rs::RectTransform* MakeFullScreenPanel(const char* name, rs::Transform* parent) {
  rs::RectTransform* panel = rs::RectTransform::Create(name, parent);
  // Anchors at the parent's opposite corners with no offsets make the panel follow the parent's
  // size.
  panel->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  return panel;
}

}  // namespace

// --- Life ---

void WindowManager::Awake() {
  EnsureCanvas();
  TouchManager::OnDebug.Add(this, &WindowManager::TouchManager_OnDebug);
  // Lets OnDestroy undo the subscription just when Awake made it, and once.
  subscribed = true;
  CreateValueBars();
}

void WindowManager::Start() {
  // The input blocker needs a dispatcher to switch; the UI event system is the one.
  if (!rs::FindObjectOfType<rs::EventSystem>()) return;
  TouchManager* touch = TouchManager::Instance();
  if (touch->mainEventSystem()) return;
  auto* inputSwitch = gameObject()->GetComponent<EventSystemInputSwitch>();
  if (!inputSwitch) inputSwitch = gameObject()->AddComponent<EventSystemInputSwitch>();
  touch->SetMainEventSystem(inputSwitch);
}

void WindowManager::OnDestroy() {
  if (!subscribed) return;
  subscribed = false;
  TouchManager::OnDebug.Remove(this, &WindowManager::TouchManager_OnDebug);
}

void WindowManager::EnsureCanvas() {
  // A canvas set in the fields wins, then one on this object; the rest runs when neither exists.
  if (!canvas)
    if (rs::Canvas* own = gameObject()->GetComponent<rs::Canvas>()) canvas = own;
  if (!canvas) {
    // A scene without a designed window canvas still gets one: an overlay of the whole screen,
    // scaled from the reference screen, matching the height (phones are tall).
    rs::RectTransform::Ensure(gameObject());
    auto* made = gameObject()->AddComponent<rs::Canvas>();
    made->SetRenderMode(rs::RenderMode::ScreenSpaceOverlay);
    made->SetSortingOrder(10);
    auto* scaler = gameObject()->AddComponent<rs::CanvasScaler>();
    scaler->SetUiScaleMode(rs::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({REFERENCE_WIDTH, REFERENCE_HEIGHT});
    scaler->SetScreenMatchMode(rs::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    // 1 scales by height alone: a 1080 by 2400 screen gets 2400 / 1920 = 1.25, so the canvas
    // measures 864 by 1920 units.
    scaler->SetMatchWidthOrHeight(1.0f);
    gameObject()->AddComponent<rs::GraphicRaycaster>();
    canvas = made;
    // Windows go straight under the canvas; the bars keep clear of notches.
    if (!coinBarTransform && !valueBarTemplates.empty()) {
      // Made when bar templates exist and no parent was set for them; CreateValueBars then finds
      // it in coinBarTransform.
      rs::RectTransform* bars = MakeFullScreenPanel("ValueBars", transform());
      bars->gameObject()->AddComponent<SafeArea>();
      coinBarTransform = bars;
    }
    if (!rs::FindObjectOfType<rs::EventSystem>())
      rs::GameObject::Create("EventSystem", transform())->AddComponent<rs::EventSystem>();
  }
  if (!canvasRectTransform)
    if (rs::Canvas* root = canvas.Get()) canvasRectTransform = root->rectTransform();
}

void WindowManager::CreateValueBars() {
  currentValueBars.clear();
  // Prefers the bars' own parent, then the windows' parent, then this object.
  rs::Transform* parent = coinBarTransform  ? coinBarTransform.Get()
                          : windowTransform ? windowTransform.Get()
                                            : transform();
  for (const auto& barTemplate : valueBarTemplates) {
    ValueBar* bar = nullptr;
    if (rs::GameObject* copy = rs::Instantiate(barTemplate, parent)) {
      bar = copy->GetComponent<ValueBar>();
      if (!bar) {
        CustomDebug::LogError("value bar template '", barTemplate.path(), "' has no ValueBar");
        rs::Destroy(copy);
      }
    }
    // Keeps the indices of the bars after a broken one.
    currentValueBars.emplace_back(bar);
  }
}

// --- Windows ---

void WindowManager::ShowWindow(WindowType windowType, WindowInfoPtr windowInfo) {
  // Noted before any check, so requests that open nothing are listed too.
  requestedWindows.push_back(windowType);
  // The first entry for a type wins; later duplicates are ignored.
  const WindowByType* entry = nullptr;
  for (const WindowByType& candidate : windowTemplatePaths)
    if (candidate.windowType == windowType) {
      entry = &candidate;
      break;
    }
  std::shared_ptr<rs::Template> windowTemplate;
  if (entry && !entry->windowPath.empty())
    windowTemplate = TemplateLoader::LoadObject<rs::Template>(entry->windowPath);
  if (!windowTemplate) {
    StandInForMissingWindow(windowType, windowInfo);
    return;
  }
  // One window per type: a second request is dropped together with its windowInfo.
  if (IsWindowActive(windowType)) return;

  rs::Transform* parent = windowTransform ? windowTransform.Get() : transform();
  rs::GameObject* copy = rs::Instantiate(*windowTemplate, parent);
  BaseWindow* window = copy ? copy->GetComponent<BaseWindow>() : nullptr;
  if (!window) {
    CustomDebug::LogError("window template '", entry->windowPath, "' has no BaseWindow");
    if (copy) rs::Destroy(copy);
    return;
  }
  copy->transform()->SetAsLastSibling();
  // While the UI is disabled a new window starts transparent too, except the debug screen, which
  // stays visible.
  if (isNeedDisableUi && windowType != WindowType::DebugScreen) AddDisableUiGroup(window);
  // The hide hook below needs an info object to live in.
  if (!windowInfo) windowInfo = std::make_shared<BaseWindowInfo>();
  rs::Ref<WindowManager> self(this);
  rs::Ref<BaseWindow> shown(window);
  // Hooked up before Show, because the info is moved away there and the window may hide within
  // that call. A hide without destroy leaves the window listed, which is how ShowHiddenWindow
  // finds it again.
  windowInfo->AppendOnHided([self, shown](bool destroyed) {
    if (destroyed && self) self->ForgetWindow(shown);
  });
  window->Show(std::move(windowInfo));
  // A show that hid the window with destroy at once has already taken it off the list.
  if (shown && !shown->IsDestroyed()) activeWindows.push_back(shown);
}

void WindowManager::StandInForMissingWindow(WindowType windowType,
                                            const WindowInfoPtr& windowInfo) {
  CustomDebug::Log("WindowManager: no window for ", WindowTypeName(windowType));
  if (windowType != WindowType::RateUs) return;
  SaveManager::SetWasRateUsShown(true);
  // Reports the missing window as closed, so the callback passed to ShowRateUs still comes.
  if (windowInfo && windowInfo->onHided) windowInfo->onHided(true);
}

void WindowManager::ForgetWindow(const rs::Ref<BaseWindow>& window) {
  // Compares ids, not pointers, so it also works once the window is gone and Get gives null.
  activeWindows.erase(
      std::remove_if(activeWindows.begin(), activeWindows.end(),
                     [&](const rs::Ref<BaseWindow>& w) { return w.id() == window.id(); }),
      activeWindows.end());
  disableUiGroups.erase(
      std::remove_if(disableUiGroups.begin(), disableUiGroups.end(),
                     [&](const auto& entry) { return entry.first.id() == window.id(); }),
      disableUiGroups.end());
}

// A window hidden without destroy still counts as active, so its type cannot be opened a second
// time.
BaseWindow* WindowManager::GetActiveWindow(WindowType windowType) const {
  for (const auto& window : activeWindows)
    if (BaseWindow* w = window.Get(); w && !w->IsDestroyed() && w->GetWindowType() == windowType)
      return w;
  return nullptr;
}

std::vector<BaseWindow*> WindowManager::ActiveWindows() const {
  std::vector<BaseWindow*> windows;
  for (const auto& window : activeWindows)
    if (BaseWindow* w = window.Get(); w && !w->IsDestroyed()) windows.push_back(w);
  return windows;
}

bool WindowManager::IsWindowActive(WindowType windowType) const {
  return GetActiveWindow(windowType) != nullptr;
}

void WindowManager::Hide(WindowType windowType, std::function<void()> onComplete) {
  BaseWindow* window = GetActiveWindow(windowType);
  if (!window) {
    // With no such window the caller's next step runs at once.
    if (onComplete) onComplete();
    return;
  }
  rs::Ref<BaseWindow> hidden(window);
  // Off the list at once, before its hide animation ends: the type may be shown again now.
  ForgetWindow(hidden);
  window->Hide(std::move(onComplete), true);
}

void WindowManager::ShowHiddenWindow(WindowType windowType) {
  // No new info is passed; an UpgradePopup, for one, goes on with the controller it has.
  if (BaseWindow* window = GetActiveWindow(windowType)) window->Show(nullptr);
}

void WindowManager::HideAllActiveWindows() {
  // The list is moved out first, because a hide can end in ForgetWindow, which would erase from
  // the list being walked.
  std::vector<rs::Ref<BaseWindow>> windows = std::move(activeWindows);
  activeWindows.clear();
  for (const auto& window : windows)
    if (BaseWindow* w = window.Get(); w && !w->IsDestroyed()) w->Hide({}, true);
}

void WindowManager::ShowRateUs(std::function<void(bool)> callback) {
  rs::PreferenceStore& store = rs::PreferenceStore::Instance();
  // The key's presence is the record; its value is not read.
  if (store.HasKey(IS_RATE_US_SHOWED)) {
    if (callback) callback(false);
    return;
  }
  auto info = std::make_shared<BaseWindowInfo>();
  // The callback gets true once the window is hidden, against false above when the player was
  // asked before.
  info->onHided = [callback = std::move(callback)](bool) {
    if (callback) callback(true);
  };
  ShowWindow(WindowType::RateUs, info);
  QuilloController::ShowRateUsPopup();
  store.SetInt(IS_RATE_US_SHOWED, 1);
}

void WindowManager::TouchManager_OnDebug() {
  ShowWindow(WindowType::DebugScreen);
}

// --- Hiding the UI ---

void WindowManager::AddDisableUiGroup(BaseWindow* window) {
  auto* group = window->gameObject()->AddComponent<rs::CanvasGroup>();
  // Alpha 0 makes the window invisible while its object stays active.
  group->SetAlpha(0.0f);
  disableUiGroups.emplace_back(rs::Ref<BaseWindow>(window), rs::Ref<rs::CanvasGroup>(group));
}

void WindowManager::RemoveDisableUiGroup(BaseWindow* window) {
  for (auto it = disableUiGroups.begin(); it != disableUiGroups.end();) {
    if (it->first.Get() != window) {
      ++it;
      continue;
    }
    if (rs::CanvasGroup* group = it->second.Get()) {
      // Visible at once, not only when the component is freed at the end of the frame.
      group->SetAlpha(1.0f);
      rs::Destroy(group);
    }
    it = disableUiGroups.erase(it);
  }
}

void WindowManager::SetIsNeedDisableUi(bool value) {
  // Without this test a repeated true would give each window a second group.
  if (value == isNeedDisableUi) return;
  for (BaseWindow* window : ActiveWindows()) {
    if (window->GetWindowType() == WindowType::DebugScreen) continue;
    if (value)
      AddDisableUiGroup(window);
    else
      RemoveDisableUiGroup(window);
  }
  isNeedDisableUi = value;
}

// --- Value bars ---

ValueBar* WindowManager::GetValueBar(int index) const {
  if (index < 0 || index >= ValueBarCount()) return nullptr;
  return currentValueBars[index].Get();
}

void WindowManager::ShowValueBar(int index, float yOffset) {
  ValueBar* bar = GetValueBar(index);
  if (!bar || bar->IsShowed()) return;
  // Below the last shown bar before it, or at its own height when none before it is shown.
  float y = bar->BeginPosition().y + offsetBetweenBars + yOffset;
  for (int i = 0; i < index; ++i)
    if (ValueBar* before = GetValueBar(i); before && before->IsShowed())
      y = before->BeginPosition().y + yOffset;
  // offsetBetweenBars was added above for a bar with no shown bar before it and is taken off again
  // here. With hidden places at y -60, an offset of 100 and a yOffset of 0, the first bar stands
  // at -60 + 100 - 100 = -60 and the second, under a shown first, at -60 - 100 = -160. x restarts
  // at the hidden place, and Show then slides x alone.
  if (rs::RectTransform* rect = bar->RectTransform())
    rect->SetAnchoredPosition({bar->BeginPosition().x, y - offsetBetweenBars});
  bar->Show();
}

void WindowManager::HideValueBar(int index, bool isImmediately) {
  if (ValueBar* bar = GetValueBar(index); bar && bar->IsShowed()) bar->Hide(isImmediately);
}

void WindowManager::HideAllValueBars(bool isImmediately) {
  // Bars not shown are included, so with isImmediately one still sliding out is finished too.
  for (const auto& ref : currentValueBars)
    if (ValueBar* bar = ref.Get()) bar->Hide(isImmediately);
}

void WindowManager::ChangeCountForValueBar(int index, int count) {
  if (ValueBar* bar = GetValueBar(index)) bar->ChangeCount(count);
}

// --- Coin flights ---

void WindowManager::StartValueCollectedAnimation(
    rs::Vector3 startAnimationPosition, int reward, CoinAnimationCallbacks coinAnimationCallbacks,
    bool isUiAnimation, int coinBarIndex, std::optional<CoinAnimationInfo> newCoinAnimationInfo,
    std::optional<rs::Vector3> newEndPosition, std::shared_ptr<rs::Template> newCoinAnimation,
    std::optional<float> zOffset, bool isNeedDisableInput, bool canSpeedUpOnTouch) {
  if (valueControllers.empty()) {
    CustomDebug::LogError("WindowManager: no coin flight controller; the flight of ", reward,
                          " ends at once");
    // animationEnded is still called, so a caller waiting for the flight goes on.
    if (coinAnimationCallbacks.animationEnded) coinAnimationCallbacks.animationEnded();
    return;
  }
  // One index serves bar and controller: with two controllers a coinBarIndex of 5 becomes 1 and -1
  // becomes 0.
  const int index = std::clamp(coinBarIndex, 0, static_cast<int>(valueControllers.size()) - 1);
  rs::Ref<ValueBar> bar(GetValueBar(index));
  // The bar may be destroyed during the flight, so it is looked up again at each landing.
  coinAnimationCallbacks.AppendOnEndFly([bar](int) {
    if (ValueBar* landed = bar.Get()) landed->ValueCollected();
  });

  // Stays at the origin when no end is given and there is no bar, or no main camera for a world
  // flight, to derive one from.
  rs::Vector3 end{0.0f};
  if (newEndPosition) {
    end = *newEndPosition;
  } else if (ValueBar* target = bar.Get()) {
    if (isUiAnimation) {
      end = target->CoinPosition();
    } else if (rs::Camera* camera = rs::Camera::main()) {
      // The depth is the distance in front of the camera: for a camera at z -10 looking along z it
      // is 10, which lands on the plane z = 0.
      const float depth = zOffset ? *zOffset : -camera->transform()->position().z;
      // Aims at the icon's shown place even if the bar is still sliding in.
      const rs::Vector3 viewport = target->CoinViewPortPosition();
      end = camera->ViewportToWorldPoint({viewport.x, viewport.y, depth});
    }
  }

  FlyValueUiController* controller = valueControllers[index].Get();
  if (!controller) {
    CustomDebug::LogError("WindowManager: coin flight controller ", index,
                          " is missing; the flight ends at once");
    if (coinAnimationCallbacks.animationEnded) coinAnimationCallbacks.animationEnded();
    return;
  }
  controller->StartCoinAnimation(startAnimationPosition, end, reward,
                                 std::move(coinAnimationCallbacks), std::move(newCoinAnimationInfo),
                                 std::move(newCoinAnimation), isUiAnimation, isNeedDisableInput,
                                 canSpeedUpOnTouch);
}

// --- Transition ---

void WindowManager::PlayTransition(std::function<void()> shownCallback) {
  if (Transition* cover = transition.Get()) cover->Play(std::move(shownCallback));
}

void WindowManager::ShowTransition() {
  // The transition is optional; without one this does nothing.
  if (Transition* cover = transition.Get()) cover->Show(nullptr);
}

void WindowManager::HideTransition() {
  if (Transition* cover = transition.Get()) cover->Hide(nullptr);
}

void WindowManager::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  // The bars, windows and groups made at run time are left out.
  v.Field("canvasRectTransform", canvasRectTransform);
  v.Field("canvas", canvas);
  v.Field("windowTemplatePaths", windowTemplatePaths);
  v.Field("windowTransform", windowTransform);
  v.Field("testWindow", testWindow);
  v.Field("transition", transition);
  v.Field("offsetBetweenBars", offsetBetweenBars);
  v.Field("valueBarTemplates", valueBarTemplates);
  v.Field("coinBarTransform", coinBarTransform);
  v.Field("valueControllers", valueControllers);
}

}  // namespace roadsquad
