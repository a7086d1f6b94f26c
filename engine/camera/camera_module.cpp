/*
 * Connects the camera types to data loading. The loader parses a profile file's text, and the
 * resolver sends path lookups through Resources, which uses that loader for NoiseProfile.
 */
#include "engine/camera/camera_module.h"

#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/data/resources.h"

namespace rs {

void RegisterCameraModule() {
  ComponentRegistry::Register<VirtualCamera>();
  ComponentRegistry::Register<CameraBrain>();
  Resources::RegisterLoader<NoiseProfile>(
      "NoiseProfile", {".noise.json"}, [](const LoadedFile& file) -> std::shared_ptr<NoiseProfile> {
        std::string error;
        auto profile = NoiseProfile::FromJsonText(file.contents, file.resourcePath, &error);
        // A failed parse is logged under the file's display name and yields null.
        if (!profile) Log::Error(file.displayName, ": ", error);
        return profile;
      });
  NoiseProfile::SetResolver([](const std::string& path) -> std::shared_ptr<const NoiseProfile> {
    return Resources::Load<NoiseProfile>(path);
  });
}

}  // namespace rs
