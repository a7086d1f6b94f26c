#pragma once
// UiCameras: how the UI reads a camera. Canvases name their camera as a component link (the
// scene's Camera component); the conversions and raycasts need the plain RenderCamera it
// describes. By default the reader knows the render module's Camera and the main camera is
// Camera::main(); tests may install their own. A component the reader does not know gives a
// canvas no camera, and screen-space-camera canvases then behave like overlays.

#include <functional>
#include <optional>

#include "engine/core/component.h"
#include "engine/render/render_camera.h"

namespace rs {

class UiCameras {
 public:
  using Reader = std::function<std::optional<RenderCamera>(const Component& camera)>;
  using MainFinder = std::function<Component*()>;

  // The camera a component describes, or nothing.
  static std::optional<RenderCamera> Read(const Component* camera);
  static void SetReader(Reader reader);
  // The scene's main camera (used by world-space canvases that name none).
  static Component* Main();
  static void SetMainFinder(MainFinder finder);
  // Back to the defaults (engine reset). Null arguments to the setters do the same.
  static void Reset();
};

}  // namespace rs
