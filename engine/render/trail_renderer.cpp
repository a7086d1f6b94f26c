/*
 * Feeds the object's world position into a Trail and offers the resulting ribbon as the mesh to
 * draw. PrepareFrame has to run before CurrentMesh, which gives null unless the latest
 * PrepareFrame or Clear left a ribbon built.
 */
#include "engine/render/trail_renderer.h"

#include "engine/core/field_visitor.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace rs {

TrailRenderer::TrailRenderer() {
  drawKind = DrawKind::Effects;
  castShadows = false;
}

TrailRenderer::~TrailRenderer() = default;

void TrailRenderer::VisitFields(FieldVisitor& v) {
  Renderer::VisitFields(v);
  v.Field("time", time);
  v.Field("minVertexDistance", minVertexDistance);
  v.Field("width", width);
  v.Field("widthCurve", widthCurve);
  VisitGradient(v, "colorGradient", colorGradient);
  v.Field("emitting", emitting);
  v.Field("useUnscaledTime", useUnscaledTime);
}

void TrailRenderer::OnEnable() {
  Clear();
}

void TrailRenderer::Clear() {
  trail_.Clear();
  built_ = false;
}

void TrailRenderer::PrepareFrame(const RenderCamera* viewer, float dt) {
  // The component's fields overwrite the trail's settings on every call, so a change belongs in
  // the fields and shows from the next PrepareFrame.
  TrailSettings& s = trail_.Settings();
  s.time = time;
  s.minVertexDistance = minVertexDistance;
  s.width = width;
  s.widthOverTrail = widthCurve;
  s.colorOverTrail = colorGradient;
  s.emitting = emitting;
  trail_.Update(useUnscaledTime ? Time::unscaledDeltaTime() : dt, transform()->position());
  built_ = false;
  // The trail has already aged and followed the head, so it stays up to date without a viewer. A
  // single point spans no strip.
  if (!viewer || trail_.VertexPointCount() < 2) return;
  trail_.BuildMesh(mesh_, viewer->position);
  built_ = true;
}

const Mesh* TrailRenderer::CurrentMesh() const {
  return built_ ? &mesh_ : nullptr;
}

const Material* TrailRenderer::FallbackMaterial() const {
  static const MaterialPtr material = Material::Particle(true, nullptr, "Default-Trail");
  return material.get();
}

}  // namespace rs
