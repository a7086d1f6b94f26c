#pragma once
// VirtualCamera: one way of filming the scene (the crowd camera, the boss camera). It does
// not render; each frame it works out a CameraState and the CameraBrain on the real camera
// shows the live one, blending when the live one changes.
//
// - priority: of the enabled virtual cameras the one with the highest priority is live; on a
//   tie the one enabled most recently.
// - lens: field of view and clip planes (a zoom writes lens.fieldOfView every frame).
// - follow + followOffset: the camera sits at the target plus the offset, in world axes or
//   in the target's own axes (followOffsetSpace); followDamping (seconds, per axis of that
//   space) makes it lag: each axis closes 99% of its gap in that time. No follow target: the
//   camera stays where its object is.
// - lookAt (+ lookAtOffset, lookAtDamping in seconds): the camera turns to the target. No
//   look-at target: the camera keeps its object's rotation (a fixed rotation).
// - noise: a shake from a NoiseProfile scaled by amplitudeGain and frequencyGain, applied in
//   the camera's own frame on top of the followed pose. amplitudeGain 0 is exactly no shake.
//   A camera without a profile shakes with NoiseProfile::DefaultShake.
// - previousStateIsValid: false on enabling (and after ForceCameraPosition), so the next
//   update places the camera at once instead of damping in from a stale pose.
//
// The camera's object is moved to the followed pose (without the shake) so game code can read
// where the camera is. Cameras are updated once per frame after LateUpdate by the camera
// system, before the brains.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/camera/camera_state.h"
#include "engine/camera/noise_profile.h"
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/transform.h"

namespace rs {

enum class FollowOffsetSpace { World, TargetLocal };

// The shake settings of a virtual camera.
struct CameraNoise {
  float amplitudeGain = 0.0f;  // 0: still; 1: the profile as written
  float frequencyGain = 1.0f;
  int seed = 0;  // cameras with different seeds shake differently

  // The profile: set in code, or named by a resource path in data.
  void SetProfile(std::shared_ptr<const NoiseProfile> profile);
  const std::string& profilePath() const { return profilePath_; }
  void SetProfilePath(std::string path);
  // The profile in use (resolved from the path on first use), or the default shake.
  const NoiseProfile& profile() const;

  void VisitFields(FieldVisitor& v);

 private:
  std::string profilePath_;
  mutable std::shared_ptr<const NoiseProfile> profile_;
  mutable bool resolved_ = false;
};

class VirtualCamera : public Component {
  RS_COMPONENT(VirtualCamera)

 public:
  int priority = 10;
  LensSettings lens;
  Ref<Transform> follow;
  Vector3 followOffset{0.0f, 0.0f, -10.0f};
  FollowOffsetSpace followOffsetSpace = FollowOffsetSpace::World;
  Vector3 followDamping{0.0f};
  Ref<Transform> lookAt;
  Vector3 lookAtOffset{0.0f};
  float lookAtDamping = 0.0f;
  CameraNoise noise;
  bool previousStateIsValid = false;

  void VisitFields(FieldVisitor& visitor) override;
  void OnEnable() override;
  void OnDisable() override;

  // The state of the last update, shake included (what the brain blends).
  const CameraState& state() const { return state_; }
  // The same without the shake.
  const CameraState& rawState() const { return raw_; }
  // When this camera was last enabled, in enabling order (for priority ties).
  uint64_t activationOrder() const { return activation_; }

  // Puts the camera at a pose now; the next update starts from there without damping.
  void ForceCameraPosition(Vector3 position, Quaternion rotation);
  // A followed target jumped by `delta` (a teleport): shift the damped pose with it so the
  // camera does not sweep across the level.
  void OnTargetObjectWarped(Transform* target, Vector3 delta);

  // One frame of following; `deltaTime` below 0 means "no history: place at once". Called by
  // the camera system; tools may call it to settle a camera.
  void UpdateCameraState(float deltaTime);

 private:
  friend class CameraSystem;
  CameraState raw_;
  CameraState state_;
  double noiseTime_ = 0;
  uint64_t activation_ = 0;
  uint64_t updatedFrame_ = ~uint64_t{0};
};

}  // namespace rs

RS_ENUM_NAMES(rs::FollowOffsetSpace, "World", "TargetLocal")
