/*
 * Connects animation to data and asset loading in one call: Animator becomes a registered
 * component, controller files are parsed into AnimatorController objects, and controller paths
 * resolve through that same loader.
 */
#include "engine/anim/anim_module.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/data/resources.h"

namespace rs {

void RegisterAnimModule() {
  ComponentRegistry::Register<Animator>();
  Resources::RegisterLoader<AnimatorController>(
      "AnimatorController", {".controller.json"},
      [](const LoadedFile& file) -> std::shared_ptr<AnimatorController> {
        std::string error;
        auto controller =
            AnimatorController::FromJsonText(file.contents, file.resourcePath, &error);
        // A failed parse is logged under the file's display name and passed on as null.
        if (!controller) Log::Error(file.displayName, ": ", error);
        return controller;
      });
  AnimatorController::SetResolver(
      [](const std::string& path) -> std::shared_ptr<const AnimatorController> {
        return Resources::Load<AnimatorController>(path);
      });
}

}  // namespace rs
