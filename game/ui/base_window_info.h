#pragma once
// BaseWindowInfo: what a caller hands a window when it shows it: callbacks for when the window
// has finished showing and hiding. Windows that need more (the revive percent, the ambush's
// toll) take a subclass.
//
//   auto info = std::make_shared<BaseWindowInfo>();
//   info->onHided = [](bool destroyed) { CreateNextLevel(); };
//   WindowManager::Instance()->ShowWindow(WindowType::RateUs, info);

#include <functional>
#include <memory>

namespace roadsquad {

struct BaseWindowInfo {
  virtual ~BaseWindowInfo() = default;

  // The window has hidden; true when it was destroyed, false when only hidden.
  std::function<void(bool)> onHided;
  // The window has finished its show animations.
  std::function<void()> onShowed;

  // Runs `step` after whatever onHided already does.
  void AppendOnHided(std::function<void(bool)> step);
};

using WindowInfoPtr = std::shared_ptr<BaseWindowInfo>;

}  // namespace roadsquad
