#pragma once
// RenderCamera: what a camera looks like to the renderer: a pose, a lens, a viewport and what
// to clear to. The world is left-handed (x right, y up, z forward) and a camera looks along
// its local +z, so the view and projection keep +z pointing into the screen with no flip.
// Clip space is GL's (-1..1 on every axis).
//
//   RenderCamera cam;
//   cam.position = {0, 12, -9};
//   cam.rotation = math::LookRotation(glm::vec3(0, -12, 9));
//   glm::vec3 px = cam.WorldToScreenPoint(soldier, {540, 960});  // pixels from bottom-left

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/color.h"

namespace rs {

class RenderTexture;

enum class CameraClear { Sky, SolidColor, DepthOnly, Nothing };

struct CameraRay {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct RenderCamera {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool orthographic = false;
  float fieldOfView = 60.0f;      // vertical, degrees
  float orthographicSize = 5.0f;  // half the view height in world units
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  glm::vec4 viewportRect{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height in 0..1, from bottom-left
  CameraClear clear = CameraClear::Sky;
  Color backgroundColor{0.55f, 0.75f, 0.95f, 1.0f};
  uint32_t cullingMask = 0xFFFFFFFFu;            // bit n draws layer n
  const RenderTexture* targetTexture = nullptr;  // null renders to the backbuffer
  bool drawOverlay = true;                       // run the UI overlay hook after this camera

  glm::vec3 Forward() const;
  glm::vec3 Right() const;
  glm::vec3 Up() const;

  glm::mat4 ViewMatrix() const;
  // aspect is width / height of the viewport.
  glm::mat4 ProjectionMatrix(float aspect) const;
  glm::mat4 ViewProjection(float aspect) const { return ProjectionMatrix(aspect) * ViewMatrix(); }

  // x, y in 0..1 across the viewport from its bottom-left; z is the distance in front of the
  // camera along its forward axis (negative behind it).
  glm::vec3 WorldToViewportPoint(const glm::vec3& world, float aspect) const;
  // As above in pixels of a screen of the given size, honouring viewportRect.
  glm::vec3 WorldToScreenPoint(const glm::vec3& world, glm::ivec2 screenSize) const;
  CameraRay ViewportPointToRay(const glm::vec2& viewport, float aspect) const;
  CameraRay ScreenPointToRay(const glm::vec2& pixel, glm::ivec2 screenSize) const;
  // The viewport's aspect on a screen of the given size.
  float Aspect(glm::ivec2 screenSize) const;
};

}  // namespace rs
