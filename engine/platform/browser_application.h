#pragma once
// BrowserApplication: the frame loop of the web build, behind Application::Run.
//
// A page may not block, so the loop is a callback on the browser's animation frame; Run sets it
// up and returns at once (the page lives on). Before the first frame the player's folder, kept
// in the browser's IndexedDB, is loaded into the page's file system, and every committed write
// of the preference store is synced back, so closing the tab loses nothing committed. The
// canvas follows its CSS size (the page makes it fill a phone screen upright) at the device
// pixel ratio; touches reach the input module as pointers, several at once; the safe area comes
// from the page's CSS insets; analytics lines are printed to the browser console too. When the
// game quits (the autopilot's last level, say) the loop stops and the page is told through
// Module.onRoadsquadExit(status, summaryLine).

#include <functional>

#include "engine/platform/app_options.h"

namespace rs {

class BrowserApplication {
 public:
  static int Run(const AppOptions& options, const std::function<void()>& onStarted);
};

}  // namespace rs
