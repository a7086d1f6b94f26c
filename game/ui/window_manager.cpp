#include "game/ui/window_manager.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/data/instantiate.h"
#include "engine/prefs/prefs.h"
#include "game/ads/quillo_controller.h"
#include "game/common/custom_debug.h"
#include "game/common/template_loader.h"
#include "game/persistence/save_manager.h"

namespace roadsquad {
namespace {

const char* WindowTypeName(WindowType type) {
  const int value = static_cast<int>(type);
  if (value < 0 || value >= rs::EnumNames<WindowType>::count) return "an unknown window";
  return rs::EnumNames<WindowType>::names[value];
}

}  // namespace

void WindowManager::ShowWindow(WindowType windowType, WindowInfoPtr windowInfo) {
  requestedWindows.push_back(windowType);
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
  if (IsWindowActive(windowType)) return;

  rs::Transform* parent = windowTransform ? windowTransform.Get() : transform();
  rs::GameObject* copy = rs::Instantiate(*windowTemplate, parent);
  BaseWindow* window = copy ? copy->GetComponent<BaseWindow>() : nullptr;
  if (!window) {
    CustomDebug::LogError("window template '", entry->windowPath, "' has no BaseWindow");
    if (copy) rs::Destroy(copy);
    return;
  }
  if (!windowInfo) windowInfo = std::make_shared<BaseWindowInfo>();
  rs::Ref<WindowManager> self(this);
  rs::Ref<BaseWindow> shown(window);
  windowInfo->AppendOnHided([self, shown](bool destroyed) {
    if (!destroyed || !self) return;
    auto& list = self->activeWindows;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const rs::Ref<BaseWindow>& w) { return w.id() == shown.id(); }),
               list.end());
  });
  window->Show(std::move(windowInfo));
  activeWindows.push_back(shown);
}

void WindowManager::StandInForMissingWindow(WindowType windowType,
                                            const WindowInfoPtr& windowInfo) {
  CustomDebug::Log("WindowManager: no window for ", WindowTypeName(windowType), " yet");
  if (windowType != WindowType::RateUs) return;
  SaveManager::SetWasRateUsShown(true);
  if (windowInfo && windowInfo->onHided) windowInfo->onHided(true);
}

BaseWindow* WindowManager::GetActiveWindow(WindowType windowType) const {
  for (const auto& window : activeWindows)
    if (BaseWindow* w = window.Get(); w && !w->IsDestroyed() && w->GetWindowType() == windowType)
      return w;
  return nullptr;
}

bool WindowManager::IsWindowActive(WindowType windowType) const {
  return GetActiveWindow(windowType) != nullptr;
}

void WindowManager::Hide(WindowType windowType, std::function<void()> onComplete) {
  BaseWindow* window = GetActiveWindow(windowType);
  if (!window) {
    if (onComplete) onComplete();
    return;
  }
  rs::Ref<BaseWindow> hidden(window);
  activeWindows.erase(
      std::remove_if(activeWindows.begin(), activeWindows.end(),
                     [&](const rs::Ref<BaseWindow>& w) { return w.id() == hidden.id(); }),
      activeWindows.end());
  window->Hide(std::move(onComplete), true);
}

void WindowManager::ShowHiddenWindow(WindowType windowType) {
  if (BaseWindow* window = GetActiveWindow(windowType)) window->Show(nullptr);
}

void WindowManager::HideAllActiveWindows() {
  std::vector<rs::Ref<BaseWindow>> windows = std::move(activeWindows);
  activeWindows.clear();
  for (const auto& window : windows)
    if (BaseWindow* w = window.Get(); w && !w->IsDestroyed()) w->Hide({}, true);
}

void WindowManager::ShowRateUs(std::function<void(bool)> callback) {
  rs::PreferenceStore& store = rs::PreferenceStore::Instance();
  if (store.HasKey(IS_RATE_US_SHOWED)) {
    if (callback) callback(false);
    return;
  }
  auto info = std::make_shared<BaseWindowInfo>();
  info->onHided = [callback = std::move(callback)](bool) {
    if (callback) callback(true);
  };
  ShowWindow(WindowType::RateUs, info);
  QuilloController::ShowRateUsPopup();
  store.SetInt(IS_RATE_US_SHOWED, 1);
}

void WindowManager::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("windowTemplatePaths", windowTemplatePaths);
  v.Field("windowTransform", windowTransform);
}

}  // namespace roadsquad
