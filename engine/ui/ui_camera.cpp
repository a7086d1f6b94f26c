/*
 * Puts two replaceable functions between the UI and the scene's cameras: one describes a camera
 * component, the other finds the main camera. Each sits in a function-local static that starts
 * with its default, so lookups work without any setup. Read and Main call whatever the slots hold
 * at that moment.
 */
#include "engine/ui/ui_camera.h"

#include "engine/render/camera.h"

namespace rs {
namespace {
// The scene's Camera components, as the renderer describes them.
std::optional<RenderCamera> ReadSceneCamera(const Component& component) {
  if (auto* camera = dynamic_cast<const Camera*>(&component)) return camera->Describe();
  return std::nullopt;
}
Component* SceneMainCamera() {
  return Camera::main();
}

UiCameras::Reader& ReaderSlot() {
  static UiCameras::Reader reader = &ReadSceneCamera;
  return reader;
}
UiCameras::MainFinder& MainSlot() {
  static UiCameras::MainFinder finder = &SceneMainCamera;
  return finder;
}
}  // namespace

std::optional<RenderCamera> UiCameras::Read(const Component* camera) {
  if (!camera || camera->IsDestroyed()) return std::nullopt;
  return ReaderSlot()(*camera);
}

void UiCameras::SetReader(Reader reader) {
  // The slot must never be empty: calling an empty std::function throws.
  ReaderSlot() = reader ? std::move(reader) : Reader(&ReadSceneCamera);
}

Component* UiCameras::Main() {
  return MainSlot()();
}

void UiCameras::SetMainFinder(MainFinder finder) {
  MainSlot() = finder ? std::move(finder) : MainFinder(&SceneMainCamera);
}

void UiCameras::Reset() {
  ReaderSlot() = &ReadSceneCamera;
  MainSlot() = &SceneMainCamera;
}

}  // namespace rs
