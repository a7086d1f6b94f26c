/*
 * Registers an enabled light with the RenderSystem and turns its designer-set fields into the
 * DirectionalLight a frame is lit with. Describe builds a fresh value on each call, so later edits
 * or turns show only in the next one.
 */
#include "engine/render/light.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/render/render_system.h"

namespace rs {

void Light::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("type", type);
  v.Field("color", color);
  v.Field("intensity", intensity);
  v.Field("shadows", shadows);
  v.Field("shadowStrength", shadowStrength);
  v.Field("shadowDistance", shadowDistance);
  v.Field("shadowResolution", shadowResolution);
  v.Field("shadowBias", shadowBias);
  v.Field("shadowNormalBias", shadowNormalBias);
}

void Light::OnEnableHook() {
  Engine::RequireSystem<RenderSystem>().AddLight(this);
}

DirectionalLight Light::Describe() const {
  DirectionalLight d;
  d.direction = DirectionalLight::DirectionFromRotation(transform()->rotation());
  d.color = color;
  d.intensity = intensity;
  // LightShadows becomes a plain on/off here; None alone turns shadows off.
  d.shadows = shadows != LightShadows::None;
  d.shadowStrength = shadowStrength;
  d.shadowDistance = shadowDistance;
  d.shadowResolution = shadowResolution;
  d.shadowBias = shadowBias;
  d.shadowNormalBias = shadowNormalBias;
  return d;
}

}  // namespace rs
