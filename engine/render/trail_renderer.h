#pragma once
// TrailRenderer: a Trail behind its object (a rocket's smoke, a dash streak). Once a frame in
// the render phase it follows the object's world position, drops points older than `time` and
// rebuilds its camera-facing ribbon, drawn with its material (an additive particle material
// when none is set). Width and colour run from the head (0) to the tail (1). Enabling it
// starts a fresh trail, so a pooled rocket never streaks across from where it last flew.
//
//   auto* smoke = rocket->AddComponent<TrailRenderer>();
//   smoke->time = 0.6f;
//   smoke->colorGradient = ColorGradient::Between(Color::White(), Color::Clear());
//   smoke->Clear();  // after teleporting the rocket

#include "engine/core/animation_curve.h"
#include "engine/render/color_gradient.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/trail.h"

namespace rs {

class TrailRenderer : public Renderer {
  RS_COMPONENT(TrailRenderer)

 public:
  TrailRenderer();
  ~TrailRenderer() override;

  // Designer-set.
  float time = 0.5f;               // seconds a point lives
  float minVertexDistance = 0.1f;  // world units between points
  float width = 0.3f;
  AnimationCurve widthCurve;    // multiplies width along the trail; empty is 1
  ColorGradient colorGradient;  // along the trail; empty is white
  bool emitting = true;
  bool useUnscaledTime = false;

  void VisitFields(FieldVisitor& visitor) override;
  void OnEnable() override;

  // Removes every point.
  void Clear();
  void SetEmitting(bool on) { emitting = on; }
  // Points the ribbon passes through now, the live head included.
  int positionCount() const { return trail_.VertexPointCount(); }
  const Trail& trail() const { return trail_; }

  void PrepareFrame(const RenderCamera* viewer, float dt) override;

 protected:
  const Mesh* CurrentMesh() const override;
  Matrix4 DrawMatrix() const override { return Matrix4(1.0f); }
  const Material* FallbackMaterial() const override;

 private:
  Trail trail_;
  Mesh mesh_;
  bool built_ = false;
};

}  // namespace rs
