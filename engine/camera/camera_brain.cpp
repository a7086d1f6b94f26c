#include "engine/camera/camera_brain.h"

#include <algorithm>

#include "engine/camera/camera_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace rs {
namespace {

// Blends of blends are kept this deep; past it the oldest picture is frozen (someone is
// flicking cameras every frame, and nobody can tell).
constexpr int MAX_BLEND_DEPTH = 8;
// Frame times are summed in double; this absorbs the rounding of float frame times so a 2 s
// blend at 60 fps ends on frame 120, not 121.
constexpr double BLEND_END_TOLERANCE = 1e-5;

}  // namespace

struct CameraBrain::Blend {
  // The source: a camera, or an earlier blend that is still running.
  Ref<VirtualCamera> fromCamera;
  std::string fromName;
  CameraState fromLast;
  std::unique_ptr<Blend> fromBlend;
  Ref<VirtualCamera> to;
  CameraState toLast;
  CameraBlendDefinition definition;
  double duration = 0;
  double elapsed = 0;

  bool Done() const { return elapsed >= duration - BLEND_END_TOLERANCE; }
  float Progress() const {
    return duration > 0 ? static_cast<float>(std::clamp(elapsed / duration, 0.0, 1.0)) : 1.0f;
  }
  int Depth() const { return fromBlend ? 1 + fromBlend->Depth() : 1; }

  void Advance(double dt) {
    elapsed += dt;
    if (!fromBlend) return;
    fromBlend->Advance(dt);
    if (fromBlend->Done()) {
      // The inner blend has landed on its camera: from now on that camera is the source.
      fromCamera = fromBlend->to;
      fromName = fromCamera.Get() ? fromCamera->GetName() : std::string();
      fromLast = fromBlend->Target();
      fromBlend.reset();
    }
  }
  CameraState Source() {
    if (fromBlend) return fromBlend->Evaluate();
    if (VirtualCamera* c = fromCamera.Get()) fromLast = c->state();
    return fromLast;
  }
  CameraState Target() {
    if (VirtualCamera* c = to.Get()) toLast = c->state();
    return toLast;
  }
  CameraState Evaluate() {
    return CameraState::Lerp(Source(), Target(), definition.Weight(Progress()));
  }
};

CameraBrain::CameraBrain() = default;
CameraBrain::~CameraBrain() = default;

void CameraBrain::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("defaultBlend", defaultBlend);
  v.Field("customBlends", customBlends);
  v.Field("ignoreTimeScale", ignoreTimeScale);
}

void CameraBrain::OnEnable() {
  Engine::RequireSystem<CameraSystem>().AddBrain(this);
}

void CameraBrain::OnDisable() {
  if (auto* system = Engine::GetSystem<CameraSystem>()) system->RemoveBrain(this);
}

bool CameraBrain::IsBlendComplete() const {
  return !blend_ || blend_->Done();
}

float CameraBrain::blendProgress() const {
  return blend_ ? blend_->Progress() : 1.0f;
}

std::optional<CameraBlendInfo> CameraBrain::activeBlend() const {
  if (!blend_) return std::nullopt;
  CameraBlendInfo info;
  info.fromName = blend_->fromBlend ? std::string() : blend_->fromName;
  info.to = blend_->to.Get();
  info.duration = static_cast<float>(blend_->duration);
  info.elapsed = static_cast<float>(blend_->elapsed);
  info.progress = blend_->Progress();
  info.weight = blend_->definition.Weight(info.progress);
  return info;
}

void CameraBrain::StartBlend(VirtualCamera* from, VirtualCamera* to) {
  const CameraBlendDefinition& definition =
      FindBlend(customBlends, defaultBlend, from ? from->GetName() : std::string(), to->GetName());
  if (definition.IsCut()) {
    blend_.reset();
    return;
  }
  auto blend = std::make_unique<Blend>();
  blend->to = to;
  blend->toLast = to->state();
  blend->definition = definition;
  blend->duration = definition.time;
  if (blend_) {
    // Back to where the running blend came from: retrace only the distance travelled.
    const bool reverse =
        !blend_->fromBlend && blend_->fromCamera.Get() == to && blend_->to.Get() == from;
    if (reverse) blend->duration = definition.time * blend_->Progress();
    if (blend_->Depth() >= MAX_BLEND_DEPTH) {
      blend->fromLast = output_;
      blend_.reset();
    } else {
      blend->fromBlend = std::move(blend_);
    }
  } else if (from) {
    blend->fromCamera = from;
    blend->fromName = from->GetName();
    blend->fromLast = from->state();
  } else {
    blend->fromLast = output_;  // the live camera vanished: blend from the picture on screen
  }
  if (blend->Done()) {
    blend_.reset();
    return;
  }
  blend_ = std::move(blend);
}

void CameraBrain::UpdateBrain(VirtualCamera* best, float deltaTime) {
  VirtualCamera* previous = live_.Get();
  const bool liveVanished = !previous && hadLive_;
  VirtualCamera* completed = nullptr;
  const bool changed = best != previous;
  if (changed) {
    if (best && (previous || liveVanished))
      StartBlend(previous, best);
    else
      blend_.reset();
    live_ = best;
  } else if (blend_) {
    blend_->Advance(std::max(0.0, static_cast<double>(deltaTime)));
  }
  hadLive_ = best != nullptr;

  if (blend_ && blend_->Done()) {
    completed = best;
    blend_.reset();
  }
  if (blend_)
    output_ = blend_->Evaluate();
  else if (best)
    output_ = best->state();
  if (best) ApplyOutput();

  if (changed && best) OnCameraActivated(best, previous);
  if (completed) OnBlendCompleted(completed);
}

void CameraBrain::ApplyOutput() {
  Transform* t = transform();
  if (t->position() != output_.position || t->rotation() != output_.rotation)
    t->SetPositionAndRotation(output_.position, output_.rotation);
  // The real camera on the brain's object takes the lens of the live (or blended) shot.
  if (auto* camera = GetComponent<Camera>()) camera->SetLens(output_.fieldOfView, output_.nearClip, output_.farClip);
  if (outputCallback_) outputCallback_(output_);
}

}  // namespace rs
