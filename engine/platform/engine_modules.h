#pragma once
// The engine's start-up and shut-down in one place: every module registers its component
// types and asset kinds, the content root is set, and the devices that need it (audio,
// haptics) are opened for windowed runs and kept silent for headless ones.

#include "engine/platform/app_options.h"

namespace rs {

// Registers every engine module's components and asset kinds. Safe to call more than once.
void RegisterEngineModules();
// Points the resources at the content folder and opens the audio and haptics devices.
void StartEngineServices(const AppOptions& options);
void StopEngineServices();

}  // namespace rs
