#pragma once
// CustomDebug: the game's debug log. Every message goes to the engine log in development
// builds; the release build says nothing at all, so diagnostics never reach players.
//
//   CustomDebug::LogWarning("gate ", index, " has no price");

#include "engine/core/log.h"

namespace roadsquad {

class CustomDebug {
 public:
  static constexpr bool IsReleaseBuild() { return !rs::Log::kDebugEnabled; }

  template <class... Args>
  static void Log(const Args&... args) {
    if constexpr (!IsReleaseBuild()) rs::Log::Info(args...);
  }
  template <class... Args>
  static void LogWarning(const Args&... args) {
    if constexpr (!IsReleaseBuild()) rs::Log::Warning(args...);
  }
  template <class... Args>
  static void LogError(const Args&... args) {
    if constexpr (!IsReleaseBuild()) rs::Log::Error(args...);
  }
};

}  // namespace roadsquad
