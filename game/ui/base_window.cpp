#include "game/ui/base_window.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "game/common/touch_manager.h"

namespace roadsquad {

void BaseWindow::Show(WindowInfoPtr screenInfo) {
  if (isNeedDisableTouchOnShow) TouchManager::DisableInput(this);
  gameObject()->SetActive(true);
  if (isHidden)
    isHidden = false;
  else
    currentWindowInfo = std::move(screenInfo);
  TouchManager::EnableInput(this);
  if (currentWindowInfo && currentWindowInfo->onShowed) currentWindowInfo->onShowed();
}

void BaseWindow::Hide(std::function<void()> onComplete, bool isNeedDestroy) {
  rs::Tweens::Kill(this);
  if (isNeedDisableTouchOnHide) TouchManager::DisableInput(this);
  if (!isNeedDestroy) isHidden = true;
  TouchManager::EnableInput(this);
  if (isNeedDestroy) rs::Destroy(gameObject());
  // The info outlives the window object: keep it for the steps below.
  WindowInfoPtr info = currentWindowInfo;
  if (onComplete) onComplete();
  OnHided(this);
  if (info && info->onHided) info->onHided(isNeedDestroy);
}

void BaseWindow::Destroy() {
  WindowInfoPtr info = currentWindowInfo;
  if (info && info->onHided) info->onHided(true);
  rs::Destroy(gameObject());
}

void BaseWindow::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("windowType", windowType);
  v.Field("isNeedDisableTouchOnShow", isNeedDisableTouchOnShow);
  v.Field("isNeedDisableTouchOnHide", isNeedDisableTouchOnHide);
}

}  // namespace roadsquad
