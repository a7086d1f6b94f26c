#pragma once
// Camera: a real camera in the scene. It films from its object's position along its forward
// (+z) axis, into its target texture or onto the screen, and the RenderSystem renders every
// enabled camera each frame: cameras with a target texture first, then screen cameras, each
// group by depth (lower first; equal depths keep the order they were enabled in). The UI
// overlay goes over the whole screen after the last screen camera.
//
// The virtual-camera brain moves the camera's Transform and sets its lens with SetLens (or the
// fields); nothing here knows about virtual cameras.
//
// Screen helpers use the screen in pixels with (0, 0) at the bottom-left (a target texture's
// size for a texture camera); viewport points run 0..1 across the camera's rect; z is the
// distance in front of the camera along its forward axis.
//
//   Camera* cam = Camera::main();
//   Vector3 px = cam->WorldToScreenPoint(soldier->transform()->position());
//   CameraRay ray = cam->ScreenPointToRay(Input::mousePosition());
//   cam->SetTargetTexture(cover); cam->Render(); cam->SetTargetTexture(nullptr);  // a snapshot

#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/render/render_camera.h"
#include "engine/render/render_texture.h"

namespace rs {

// What a camera clears its picture to before drawing.
enum class CameraClearFlags { Skybox = 0, SolidColor = 1, Depth = 2, Nothing = 3 };

class Camera : public Component {
  RS_COMPONENT(Camera)

 public:
  // Designer-set.
  bool orthographic = false;
  float fieldOfView = 60.0f;      // vertical, degrees
  float orthographicSize = 5.0f;  // half the view height in world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.55f, 0.75f, 0.95f, 1.0f};
  int cullingMask = -1;  // bit n draws layer n; -1 draws every layer
  float depth = 0.0f;
  Vector4 rect{0.0f, 0.0f, 1.0f, 1.0f};  // viewport x, y, width, height in 0..1

  void VisitFields(FieldVisitor& visitor) override;

  // The enabled camera tagged "MainCamera"; without one, the first screen camera in render
  // order; null when no camera is enabled.
  static Camera* main();
  // Enabled cameras in render order.
  static std::vector<Camera*> allCameras();

  void SetFieldOfView(float degrees) { fieldOfView = degrees; }
  void SetOrthographicSize(float size) { orthographicSize = size; }
  void SetClipPlanes(float nearPlane, float farPlane);
  // What the camera brain writes each frame.
  void SetLens(float fieldOfViewDegrees, float nearPlane, float farPlane);

  // Null renders to the screen. The camera keeps the texture alive.
  void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { target_ = std::move(texture); }
  const std::shared_ptr<RenderTexture>& targetTexture() const { return target_; }

  // Size in pixels of what it renders into: its rect of the screen or of its target texture.
  glm::ivec2 pixelSize() const;
  int pixelWidth() const { return pixelSize().x; }
  int pixelHeight() const { return pixelSize().y; }
  float aspect() const;

  // The camera as the renderer sees it, posed where its Transform is now.
  RenderCamera Describe() const;

  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  // The point `viewport.z` in front of the camera (along its forward axis) under the viewport
  // point (x, y).
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  CameraRay ScreenPointToRay(Vector2 screen) const;
  CameraRay ViewportPointToRay(Vector2 viewport) const;

  // Renders this camera now, into its target texture or onto the screen, whether or not it is
  // enabled (the scene-change cover renders the main camera once into a texture).
  void Render();

 protected:
  void OnEnableHook() override;

 private:
  // The full size of what the camera renders into (the screen or the texture).
  glm::ivec2 TargetSize() const;

  std::shared_ptr<RenderTexture> target_;
};

}  // namespace rs

RS_ENUM_NAMES(rs::CameraClearFlags, "Skybox", "SolidColor", "Depth", "Nothing")
