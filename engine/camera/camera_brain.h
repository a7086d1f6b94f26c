#pragma once
// CameraBrain: sits on the real camera and shows the live virtual camera.
//
// The live camera is the enabled virtual camera with the highest priority (the most recently
// enabled on ties). When it changes, the brain blends position, rotation (along the shorter
// arc) and lens from what was on screen to the new camera, using the blend for that pair
// (customBlends, "*" for any camera; see camera_blend.h) or defaultBlend (ease in and out
// over 2 s). Both cameras keep following their targets during the blend. A change in the
// middle of a blend starts a new blend from the blended picture; going back to the camera the
// blend came from takes only as long as the blend had run. With no live camera before (start
// up, or after every camera was switched off) the new one cuts in.
//
// Timing: the brain runs after LateUpdate (AfterLateUpdate), after the virtual cameras. A
// blend of d seconds that starts in frame N (the frame the new camera is first live, at
// weight 0) ends in the first frame where the frame times since N add up to d: that frame
// shows exactly the new camera, IsBlending() is false from then on and OnBlendCompleted is
// raised in it.
//
// Output: the blended CameraState is put on the brain's own Transform (position, rotation)
// and handed to the output callback, which the render side connects to its camera (field of
// view and clip planes). With no live camera the output stays as it was.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/camera/camera_blend.h"
#include "engine/camera/camera_state.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/component.h"
#include "engine/core/event.h"

namespace rs {

struct CameraBlendInfo {
  std::string fromName;  // the camera blended from ("" when blending from an earlier blend)
  VirtualCamera* to = nullptr;
  float duration = 0;  // seconds
  float elapsed = 0;   // seconds
  float progress = 0;  // elapsed / duration, 0..1
  float weight = 0;    // the new camera's share after the blend's curve
};

class CameraBrain : public Component {
  RS_COMPONENT(CameraBrain)

 public:
  CameraBrain();
  ~CameraBrain() override;

  CameraBlendDefinition defaultBlend;
  std::vector<CustomBlend> customBlends;
  bool ignoreTimeScale = false;  // follow and blend in real time (cameras in a paused game)

  void VisitFields(FieldVisitor& visitor) override;
  void OnEnable() override;
  void OnDisable() override;

  VirtualCamera* liveCamera() const { return live_.Get(); }
  bool IsBlending() const { return blend_ != nullptr; }
  // True when no blend runs or the running one has reached its end.
  bool IsBlendComplete() const;
  std::optional<CameraBlendInfo> activeBlend() const;
  // 0..1 through the running blend; 1 when none runs.
  float blendProgress() const;
  const CameraState& outputState() const { return output_; }

  using Output = std::function<void(const CameraState&)>;
  void SetOutput(Output output) { outputCallback_ = std::move(output); }

  // (new live camera, previous live camera or null). Raised when a camera becomes live.
  Event<VirtualCamera*, VirtualCamera*> OnCameraActivated;
  // (the camera now shown alone). Raised in the frame a blend ends.
  Event<VirtualCamera*> OnBlendCompleted;

  struct Blend;  // internal

 private:
  friend class CameraSystem;
  void UpdateBrain(VirtualCamera* best, float deltaTime);
  void StartBlend(VirtualCamera* from, VirtualCamera* to);
  void ApplyOutput();

  Ref<VirtualCamera> live_;
  bool hadLive_ = false;
  std::unique_ptr<Blend> blend_;
  CameraState output_;
  Output outputCallback_;
};

}  // namespace rs
