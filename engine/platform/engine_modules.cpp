/*
 * Registers the component types and asset kinds of the modules, then applies the options to the
 * shared services and later shuts audio and haptics down.
 */
#include "engine/platform/engine_modules.h"

#include "engine/anim/anim.h"
#include "engine/audio/audio.h"
#include "engine/camera/camera.h"
#include "engine/data/data.h"
#include "engine/physics/physics.h"
#include "engine/platform/haptics.h"
#include "engine/render/render_module.h"
#include "engine/ui/ui.h"

namespace rs {

void RegisterEngineModules() {
  RegisterDataModule();
  RegisterPhysicsComponents();
  RegisterAnimModule();
  RegisterAudioModule();
  RegisterCameraModule();
  RegisterRenderComponents();
  RegisterUiComponents();
}

void StartEngineServices(const AppOptions& options) {
  // An empty folder leaves the content root as it was.
  if (!options.contentDir.empty()) Resources::SetRoot(options.contentDir);
  Physics::LoadProjectSettings();
  AudioDevice::Initialize(options.headless ? AudioOutput::Silent : AudioOutput::Auto);
  // Turning the search off also closes a device that is already open.
  Haptics::SetDeviceSearch(!options.headless);
}

void StopEngineServices() {
  AudioDevice::Shutdown();
  Haptics::Shutdown();
}

}  // namespace rs
