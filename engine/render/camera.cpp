/*
 * Turns a camera component's settings and Transform into a RenderCamera snapshot, and converts
 * points between world, viewport and screen space. Describe builds the snapshot anew for each
 * world conversion or ray, so a moved Transform or a changed lens counts at once. Sizes flow from
 * TargetSize through pixelSize to aspect: the full target gives screen coordinates, the rect's
 * share of it gives the shape of the view. Registration, camera lookup and immediate rendering go
 * through the RenderSystem.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/render_system.h"

namespace rs {

// target_ is not among the visited fields, so a target texture has to be set from code.
void Camera::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("orthographic", orthographic);
  v.Field("fieldOfView", fieldOfView);
  v.Field("orthographicSize", orthographicSize);
  v.Field("nearClipPlane", nearClipPlane);
  v.Field("farClipPlane", farClipPlane);
  v.Field("clearFlags", clearFlags);
  v.Field("backgroundColor", backgroundColor);
  v.Field("cullingMask", cullingMask);
  v.Field("depth", depth);
  v.Field("rect", rect);
}

void Camera::OnEnableHook() {
  Engine::RequireSystem<RenderSystem>().AddCamera(this);
}

Camera* Camera::main() {
  RenderSystem* system = Engine::GetSystem<RenderSystem>();
  return system ? system->MainCamera() : nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  RenderSystem* system = Engine::GetSystem<RenderSystem>();
  return system ? system->CamerasInOrder() : std::vector<Camera*>{};
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
  nearClipPlane = nearPlane;
  farClipPlane = farPlane;
}

void Camera::SetLens(float fieldOfViewDegrees, float nearPlane, float farPlane) {
  fieldOfView = fieldOfViewDegrees;
  SetClipPlanes(nearPlane, farPlane);
}

glm::ivec2 Camera::TargetSize() const {
  if (target_) return {target_->Width(), target_->Height()};
  return RenderSystem::ScreenSize();
}

glm::ivec2 Camera::pixelSize() const {
  const glm::vec2 size(TargetSize());
  // Rounding can reach 0 for a very thin rect, so each side is kept at 1 or more; aspect divides
  // by the height and relies on that.
  return {std::max(1, static_cast<int>(std::lround(rect.z * size.x))),
          std::max(1, static_cast<int>(std::lround(rect.w * size.y)))};
}

float Camera::aspect() const {
  const glm::ivec2 px = pixelSize();
  return static_cast<float>(px.x) / static_cast<float>(px.y);
}

RenderCamera Camera::Describe() const {
  RenderCamera c;
  c.position = transform()->position();
  c.rotation = transform()->rotation();
  c.orthographic = orthographic;
  c.fieldOfView = fieldOfView;
  c.orthographicSize = orthographicSize;
  c.nearClip = nearClipPlane;
  c.farClip = farClipPlane;
  c.viewportRect = rect;
  // A value outside these four cases leaves c.clear as RenderCamera initialised it.
  switch (clearFlags) {
    case CameraClearFlags::Skybox:
      c.clear = CameraClear::Sky;
      break;
    case CameraClearFlags::SolidColor:
      c.clear = CameraClear::SolidColor;
      break;
    case CameraClearFlags::Depth:
      c.clear = CameraClear::DepthOnly;
      break;
    case CameraClearFlags::Nothing:
      c.clear = CameraClear::Nothing;
      break;
  }
  c.backgroundColor = backgroundColor;
  c.cullingMask = static_cast<uint32_t>(cullingMask);
  // A raw pointer: target_ keeps the texture alive, the snapshot does not.
  c.targetTexture = target_.get();
  c.drawOverlay = false;  // the RenderSystem draws the UI once, over the whole screen
  return c;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  return Describe().WorldToViewportPoint(world, aspect());
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  return Describe().WorldToScreenPoint(world, TargetSize());
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  const RenderCamera c = Describe();
  const CameraRay ray = c.ViewportPointToRay({viewport.x, viewport.y}, aspect());
  const Vector3 forward = c.Forward();
  const float along = glm::dot(ray.direction, forward);
  // A ray almost at right angles to forward gains no depth, and dividing by such a small number
  // would throw the point far away.
  if (std::abs(along) < 1e-6f) return ray.origin;
  // The ray starts on the near plane; walk on to the requested distance from the camera.
  const float start = glm::dot(ray.origin - c.position, forward);
  // Each unit along the ray gains only `along` units of depth. With viewport.z = 10, start = 0.3
  // and along = 0.8 the walk is 9.7 / 0.8 = 12.125 units.
  return ray.origin + ray.direction * ((viewport.z - start) / along);
}

// On a target 800 pixels wide with rect x 0.5 and width 0.5, screen x 600 becomes (0.75 - 0.5) /
// 0.5 = 0.5, the middle of the rect. ViewportToScreenPoint is the inverse; z passes through both
// unchanged.
Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  const glm::vec2 size(TargetSize());
  return {(screen.x / size.x - rect.x) / rect.z, (screen.y / size.y - rect.y) / rect.w, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
  const glm::vec2 size(TargetSize());
  return {(rect.x + viewport.x * rect.z) * size.x, (rect.y + viewport.y * rect.w) * size.y,
          viewport.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

CameraRay Camera::ScreenPointToRay(Vector2 screen) const {
  return Describe().ScreenPointToRay(screen, TargetSize());
}

CameraRay Camera::ViewportPointToRay(Vector2 viewport) const {
  return Describe().ViewportPointToRay(viewport, aspect());
}

void Camera::Render() {
  Engine::RequireSystem<RenderSystem>().RenderCameraNow(*this);
}

}  // namespace rs
