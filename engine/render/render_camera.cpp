/*
 * Converts between world space, the 0..1 viewport and screen pixels. The matrices are rebuilt from
 * the current fields on each call, so edits to the pose or lens take effect at once. World points
 * go forward through the view-projection, rays go back through its inverse, and the screen
 * variants wrap the viewport ones by applying viewportRect.
 */
#include "engine/render/render_camera.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

namespace rs {

glm::vec3 RenderCamera::Forward() const {
  return rotation * glm::vec3(0, 0, 1);
}
glm::vec3 RenderCamera::Right() const {
  return rotation * glm::vec3(1, 0, 0);
}
glm::vec3 RenderCamera::Up() const {
  return rotation * glm::vec3(0, 1, 0);
}

glm::mat4 RenderCamera::ViewMatrix() const {
  // The inverse of the camera's world pose; no axis flip since view space is left-handed too.
  const glm::mat4 pose = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
  return glm::inverse(pose);
}

glm::mat4 RenderCamera::ProjectionMatrix(float aspect) const {
  // These limits keep the projection from dividing by zero: with near 0.3 and far 0.1, far becomes
  // 0.301.
  aspect = std::max(aspect, 1e-4f);
  const float n = std::max(nearClip, 1e-4f);
  const float f = std::max(farClip, n + 1e-3f);
  if (orthographic) {
    const float h = orthographicSize, w = orthographicSize * aspect;
    return glm::orthoLH_NO(-w, w, -h, h, n, f);
  }
  return glm::perspectiveLH_NO(glm::radians(std::clamp(fieldOfView, 0.1f, 179.0f)), aspect, n, f);
}

glm::vec3 RenderCamera::WorldToViewportPoint(const glm::vec3& world, float aspect) const {
  const glm::vec4 clip = ViewProjection(aspect) * glm::vec4(world, 1.0f);
  const float depth = glm::dot(world - position, Forward());
  // In perspective w is the depth, which reaches zero in the camera's own plane. Points behind
  // have a negative w and come out mirrored, so callers need the sign of z to reject them.
  const float w = std::abs(clip.w) > 1e-7f ? clip.w : 1e-7f;
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, depth};
}

float RenderCamera::Aspect(glm::ivec2 screenSize) const {
  const float w = static_cast<float>(screenSize.x) * viewportRect.z;
  const float h = static_cast<float>(screenSize.y) * viewportRect.w;
  return h > 0.0f ? w / h : 1.0f;
}

glm::vec3 RenderCamera::WorldToScreenPoint(const glm::vec3& world, glm::ivec2 screenSize) const {
  const glm::vec3 v = WorldToViewportPoint(world, Aspect(screenSize));
  const glm::vec2 size(screenSize);
  // With viewportRect x 0.5 and width 0.5 on a screen 540 wide, the viewport's centre lands at
  // (0.5 + 0.5 * 0.5) * 540 = 405.
  return {(viewportRect.x + v.x * viewportRect.z) * size.x,
          (viewportRect.y + v.y * viewportRect.w) * size.y, v.z};
}

CameraRay RenderCamera::ViewportPointToRay(const glm::vec2& viewport, float aspect) const {
  const glm::mat4 inv = glm::inverse(ViewProjection(aspect));
  const glm::vec2 ndc = viewport * 2.0f - 1.0f;
  // Clip z -1 is the near plane and 1 the far one, so the ray starts on the near plane, not at
  // position.
  glm::vec4 nearPoint = inv * glm::vec4(ndc, -1.0f, 1.0f);
  glm::vec4 farPoint = inv * glm::vec4(ndc, 1.0f, 1.0f);
  nearPoint /= nearPoint.w;
  farPoint /= farPoint.w;
  CameraRay ray;
  ray.origin = glm::vec3(nearPoint);
  ray.direction = glm::normalize(glm::vec3(farPoint - nearPoint));
  return ray;
}

CameraRay RenderCamera::ScreenPointToRay(const glm::vec2& pixel, glm::ivec2 screenSize) const {
  const glm::vec2 size(screenSize);
  // Undoes WorldToScreenPoint: pixel 405 of 540 is 0.75, and (0.75 - 0.5) / 0.5 gives 0.5 again.
  const glm::vec2 viewport((pixel.x / size.x - viewportRect.x) / viewportRect.z,
                           (pixel.y / size.y - viewportRect.y) / viewportRect.w);
  return ViewportPointToRay(viewport, Aspect(screenSize));
}

}  // namespace rs
