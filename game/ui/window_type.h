#pragma once
// WindowType: every window of the game. The window manager finds a window's template by it,
// and designers set it on each window template.

#include "engine/core/field_visitor.h"

namespace roadsquad {

enum class WindowType : int {
  MenuScreen = 0,
  GameScreen = 1,
  WinScreen = 2,
  LoseScreen = 3,
  RateUs = 4,
  DebugScreen = 5,
  BonusScreen = 6,
  ReviveScreen = 7,
  LevelCompleteScreen = 8,
  RushMode = 9,
  MapScreen = 10,
  MapTransitionScreen = 11,
  NukeWindow = 12,
  BanditAmbushWindow = 13,
};

// The type's name for log lines ("RateUs"); "an unknown window" for a value out of range.
const char* WindowTypeName(WindowType type);

}  // namespace roadsquad

RS_ENUM_NAMES(roadsquad::WindowType, "MenuScreen", "GameScreen", "WinScreen", "LoseScreen",
              "RateUs", "DebugScreen", "BonusScreen", "ReviveScreen", "LevelCompleteScreen",
              "RushMode", "MapScreen", "MapTransitionScreen", "NukeWindow", "BanditAmbushWindow")
