#pragma once
// engine/camera: virtual cameras and the brain that films with them.
//
// The game never moves the real camera itself. It places virtual cameras (the crowd camera,
// the boss camera), each saying how it would film: whom to follow and at what offset, where
// to look, with which lens, how much to shake. The CameraBrain on the real camera shows the
// live one — the enabled virtual camera of highest priority — and blends smoothly when that
// changes. Switching cameras is just enabling one and disabling another.
//
// Types:
// - VirtualCamera (virtual_camera.h): priority, lens, follow target with offset (world or
//   target axes) and per-axis damping, look-at target with damping or a fixed rotation, noise
//   (CameraNoise: amplitude gain, frequency gain, seed, profile).
// - NoiseProfile (noise_profile.h): a seeded six-channel gradient-noise shake; a default one
//   is built in; data form in the header.
// - CameraBrain (camera_brain.h): picks the live camera, blends (CameraBlendDefinition and
//   per-pair CustomBlend in camera_blend.h), reports IsBlending / IsBlendComplete /
//   activeBlend / liveCamera, raises OnCameraActivated(new, old) and OnBlendCompleted, and
//   writes the result (CameraState, camera_state.h) to its Transform and its output callback.
// - CameraSystem (camera_system.h): runs cameras and brains after LateUpdate.
//
// Guarantees: the live camera is the highest priority enabled camera, the most recently
// enabled on ties; a blend's end frame is exact (see camera_brain.h); noise amplitude 0 gives
// exactly the unshaken pose; the same seed gives the same shake; a camera enabled again is
// placed at once rather than damped from where it was.
//
// Start-up: RegisterCameraModule() (camera_module.h) registers VirtualCamera and CameraBrain
// for data and the "NoiseProfile" asset kind (<Name>.noise.json below content/resources/).
//
// Example:
//   auto* crowdCam = GameObject::Create("CrowdCamera")->AddComponent<VirtualCamera>();
//   crowdCam->follow = leaderPoint;
//   crowdCam->lookAt = leaderPoint;
//   crowdCam->followOffset = {0, 14, -9};
//   crowdCam->lens.fieldOfView = 58;
//   auto* bossCam = GameObject::Create("BossCamera")->AddComponent<VirtualCamera>();
//   bossCam->priority = 20;
//   bossCam->SetEnabled(false);
//   auto* brain = mainCamera->AddComponent<CameraBrain>();
//   brain->customBlends.push_back({"CrowdCamera", "BossCamera",
//   {CameraBlendStyle::EaseInOut, 1.0f}}); brain->SetOutput([cam](const CameraState& s) {
//   cam->fieldOfView = s.fieldOfView; }); bossCam->SetEnabled(true);              // blends to the
//   boss camera over 1 s crowdCam->noise.amplitudeGain = 2.0f;    // an explosion: shake

#include "engine/camera/camera_blend.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_module.h"
#include "engine/camera/camera_state.h"
#include "engine/camera/camera_system.h"
#include "engine/camera/noise_profile.h"
#include "engine/camera/virtual_camera.h"
