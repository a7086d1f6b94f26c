#pragma once
// The renderer's demo scene ("demo"): a sunlit sand field with a grey road, a squad of 200
// olive soldiers marching on it (instanced capsules with helmets), props casting shadows, a
// looping explosion, a drone leaving a trail, light-blue sky fading into haze, and a HUD with
// a title, a money counter, a health bar and a cooldown ring (image fills), a FIRE button
// (sets off an extra blast) and a Trail toggle that answer the mouse.
//
//   roadsquad --scene demo
//   roadsquad --scene demo --frames 120 --screenshot demo.png
//
// The layout below is shared with the screenshot check, which samples the picture where the
// landmark block and its shadow fall (ComputeDemoProbes).

#include <glm/vec2.hpp>

#include "engine/core/math.h"
#include "engine/render/render_camera.h"

namespace roadsquad {

struct DemoOptions {
  int soldiers = 200;
  int uiElements = 0;  // extra HUD badges (the benchmark's UI load)
};

// Registers "demo" (the default options) with the scene manager.
void RegisterDemoScene();
// Builds the demo into the active scene (benchmarks build bigger ones).
void BuildDemoScene(const DemoOptions& options);

namespace demo {

inline const rs::Vector3 kCameraPosition{0.0f, 8.5f, -15.0f};
inline const rs::Vector3 kCameraTarget{0.0f, 0.5f, 12.0f};
inline constexpr float kCameraFieldOfView = 58.0f;
// The way the sunlight travels: from the right, high, a little towards the far end.
inline const rs::Vector3 kSunDirection{-0.5f, -0.75f, 0.35f};
// A concrete block right of the road: its top faces the sun, its left face does not, and its
// shadow falls on the sand to its left.
inline const rs::Vector3 kLandmarkCenter{7.5f, 1.5f, 18.0f};
inline const rs::Vector3 kLandmarkSize{3.0f, 3.0f, 3.0f};
// The title label, in pixels of the 1080 x 1920 reference screen from the top centre.
inline constexpr float kTitleTop = 40.0f;
inline constexpr float kTitleHeight = 120.0f;
inline constexpr float kTitleWidth = 760.0f;

inline rs::RenderCamera DemoCamera() {
  rs::RenderCamera camera;
  camera.position = kCameraPosition;
  camera.rotation = rs::math::LookRotation(kCameraTarget - kCameraPosition);
  camera.fieldOfView = kCameraFieldOfView;
  camera.nearClip = 0.3f;
  camera.farClip = 400.0f;
  return camera;
}

// Where the screenshot check looks, in image pixels (x right, y down from the top-left).
struct Probes {
  glm::vec2 litTop;              // the landmark's sunlit top
  glm::vec2 shadedSide;          // its left face, turned from the sun
  glm::vec2 openSand;            // sand in the sun, in front of the block
  glm::vec2 shadowedSand;        // sand in the block's shadow
  glm::vec2 titleMin, titleMax;  // the title label's rectangle
};

inline Probes ComputeDemoProbes(glm::ivec2 screen) {
  const rs::RenderCamera camera = DemoCamera();
  auto at = [&](rs::Vector3 world) {
    const rs::Vector3 p = camera.WorldToScreenPoint(world, screen);
    return glm::vec2(p.x, static_cast<float>(screen.y) - p.y);
  };
  const rs::Vector3 c = kLandmarkCenter, half = kLandmarkSize * 0.5f;
  Probes p;
  p.litTop = at({c.x, c.y + half.y, c.z});
  p.shadedSide = at({c.x - half.x, c.y, c.z - half.z * 0.3f});
  p.shadowedSand = at({c.x - half.x - 1.0f, 0.0f, c.z});
  p.openSand = at({c.x - half.x - 1.0f, 0.0f, c.z - 4.5f});
  const float scale = static_cast<float>(screen.y) / 1920.0f;
  const float mid = static_cast<float>(screen.x) * 0.5f;
  p.titleMin = {mid - kTitleWidth * 0.5f * scale, kTitleTop * scale};
  p.titleMax = {mid + kTitleWidth * 0.5f * scale, (kTitleTop + kTitleHeight) * scale};
  return p;
}

}  // namespace demo
}  // namespace roadsquad
