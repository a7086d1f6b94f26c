/*
 * Works out each virtual camera's pose for a frame from its follow and look-at targets, with
 * damping and a shake on top. An update starts from the previous unshaken pose in raw_, moves it
 * towards the targets, writes it to the camera's object and back to raw_, then copies it to
 * state_, where the shake is added. Enabling and disabling register the camera with the
 * CameraSystem, and the noise settings look up their profile on first use.
 */
#include "engine/camera/virtual_camera.h"

#include <cmath>

#include "engine/camera/camera_system.h"
#include "engine/core/engine.h"

namespace rs {
namespace {

// ln(100): after `damping` seconds an axis has closed 99% of its gap.
constexpr float DAMPING_RESIDUAL_LOG = 4.6051702f;

// The share of a gap to close in this step. With damping 0.5 s and a step of 0.25 s it is 1 -
// exp(-2.303), or 0.9; a second such step leaves 1% of the gap, the same as one step of 0.5 s, so
// the lag does not depend on frame rate. Zero damping or a negative step closes the whole gap.
float DampFraction(float damping, float deltaTime) {
  if (deltaTime < 0.0f || !(damping > 0.0f)) return 1.0f;
  return 1.0f - std::exp(-DAMPING_RESIDUAL_LOG * deltaTime / damping);
}

}  // namespace

void CameraNoise::SetProfile(std::shared_ptr<const NoiseProfile> profile) {
  profile_ = std::move(profile);
  // Marks even a null profile as settled, so profile() uses the default shake and does not look up
  // the path.
  resolved_ = true;
}

void CameraNoise::SetProfilePath(std::string path) {
  profilePath_ = std::move(path);
  profile_.reset();
  resolved_ = false;
}

const NoiseProfile& CameraNoise::profile() const {
  if (!resolved_) {
    // Set before the lookup so a path that fails is tried once, not every frame; SetProfilePath
    // clears it for another try.
    resolved_ = true;
    if (!profilePath_.empty()) profile_ = NoiseProfile::Resolve(profilePath_);
  }
  return profile_ ? *profile_ : *NoiseProfile::DefaultShake();
}

void CameraNoise::VisitFields(FieldVisitor& v) {
  v.Field("amplitudeGain", amplitudeGain);
  v.Field("frequencyGain", frequencyGain);
  v.Field("seed", seed);
  std::string path = profilePath_;
  // Passes a handle only if the profile is already resolved, so merely visiting the fields does
  // not trigger a load.
  std::shared_ptr<void> handle =
      std::const_pointer_cast<NoiseProfile>(resolved_ ? profile_ : nullptr);
  v.FieldAssetHandle("profile", path, "NoiseProfile", handle);
  if (!v.Assigns()) return;
  auto given = std::static_pointer_cast<const NoiseProfile>(handle);
  // A new handle wins over the path and is used directly; a changed path alone is stored and
  // resolved on the next use.
  if (given && given != profile_) {
    profilePath_ = std::move(path);
    SetProfile(std::move(given));
  } else if (path != profilePath_) {
    SetProfilePath(std::move(path));
  }
}

void VirtualCamera::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("priority", priority);
  v.Field("lens", lens);
  v.Field("follow", follow);
  v.Field("followOffset", followOffset);
  v.Field("followOffsetSpace", followOffsetSpace);
  v.Field("followDamping", followDamping);
  v.Field("lookAt", lookAt);
  v.Field("lookAtOffset", lookAtOffset);
  v.Field("lookAtDamping", lookAtDamping);
  v.Field("noise", noise);
}

void VirtualCamera::OnEnable() {
  previousStateIsValid = false;
  Engine::RequireSystem<CameraSystem>().AddCamera(this);
}

void VirtualCamera::OnDisable() {
  // GetSystem rather than RequireSystem, since there is nothing to leave when no camera system
  // exists.
  if (auto* system = Engine::GetSystem<CameraSystem>()) system->RemoveCamera(this);
}

void VirtualCamera::ForceCameraPosition(Vector3 position, Quaternion rotation) {
  transform()->SetPositionAndRotation(position, rotation);
  raw_.position = position;
  raw_.rotation = rotation;
  // The visible state is set as well, so a reader before the next update already sees the new
  // pose, without shake.
  state_.position = position;
  state_.rotation = rotation;
  previousStateIsValid = false;
}

void VirtualCamera::OnTargetObjectWarped(Transform* target, Vector3 delta) {
  if (target && follow.Get() == target) {
    // Damping starts from raw_, so shifting it by the same jump keeps the gap to the target as it
    // was.
    raw_.position += delta;
    state_.position += delta;
  }
}

void VirtualCamera::UpdateCameraState(float deltaTime) {
  Transform* self = transform();
  // Taken before deltaTime is overwritten below: the noise clock still advances on a frame that
  // snaps, and does not run backwards on a negative step.
  const float frameTime = std::max(0.0f, deltaTime);
  if (!previousStateIsValid) deltaTime = -1.0f;

  Vector3 position = self->position();
  if (Transform* target = follow.Get()) {
    const Quaternion space =
        followOffsetSpace == FollowOffsetSpace::TargetLocal ? target->rotation() : math::kIdentity;
    const Vector3 desired = target->position() + space * followOffset;
    if (deltaTime < 0.0f) {
      position = desired;
    } else {
      // Damp each axis of the offset's own space, so "lag behind" means behind the target.
      const Vector3 gap = math::Inverse(space) * (desired - raw_.position);
      const Vector3 closed{gap.x * DampFraction(followDamping.x, deltaTime),
                           gap.y * DampFraction(followDamping.y, deltaTime),
                           gap.z * DampFraction(followDamping.z, deltaTime)};
      position = raw_.position + space * closed;
    }
  }

  Quaternion rotation = self->rotation();
  if (Transform* target = lookAt.Get()) {
    const Vector3 direction = target->position() + lookAtOffset - position;
    // A direction this short gives no usable heading for LookRotation.
    if (math::SqrMagnitude(direction) > 1e-10f) {
      const Quaternion desired = math::LookRotation(direction, math::kUp);
      rotation = deltaTime < 0.0f
                     ? desired
                     : math::Slerp(raw_.rotation, desired, DampFraction(lookAtDamping, deltaTime));
    } else if (deltaTime >= 0.0f) {
      rotation = raw_.rotation;  // standing on the target: keep looking where we looked
    }
  }

  // Without any target the object's transform is purely input, and writing it is left to others.
  if (follow.Get() || lookAt.Get()) {
    if (self->position() != position || self->rotation() != rotation)
      self->SetPositionAndRotation(position, rotation);
  }

  raw_.position = position;
  raw_.rotation = rotation;
  raw_.fieldOfView = lens.fieldOfView;
  raw_.nearClip = lens.nearClip;
  raw_.farClip = lens.farClip;
  state_ = raw_;

  // Adds up scaled steps instead of multiplying total time by the gain, so changing frequencyGain
  // alters the speed without a jump in the shake.
  noiseTime_ += static_cast<double>(frameTime) * noise.frequencyGain;
  if (noise.amplitudeGain != 0.0f) {
    const NoiseSample shake = noise.profile().Sample(noiseTime_, static_cast<uint32_t>(noise.seed));
    state_.position = position + rotation * (shake.position * noise.amplitudeGain);
    state_.rotation = rotation * math::Euler(shake.rotation * noise.amplitudeGain);
  }
  previousStateIsValid = true;
}

}  // namespace rs
