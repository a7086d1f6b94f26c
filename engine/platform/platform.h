#pragma once
// engine/platform: the application loop (window or headless), its options, and the
// platform services the game calls (haptics, screen, the user data folder).
//
//   rs::AppOptions options;
//   options.headless = true;
//   options.frames = 600;
//   options.scene = "SampleScene";
//   return rs::Application::Run(options);

#include "engine/core/user_data_dir.h"
#include "engine/platform/app_options.h"
#include "engine/platform/application.h"
#include "engine/platform/engine_modules.h"
#include "engine/platform/haptics.h"
