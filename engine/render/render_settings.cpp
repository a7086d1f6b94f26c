/*
 * Exposes a scene's ambient light, fog, sky and sun to field visitors and, once enabled, to the
 * RenderSystem, whose active settings CurrentEnvironment turns into a plain RenderEnvironment.
 */
#include "engine/render/render_settings.h"

#include "engine/core/engine.h"
#include "engine/render/render_system.h"

namespace rs {

void RenderSettings::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("ambientLight", ambientLight);
  v.Field("fog", fog);
  v.Field("fogColor", fogColor);
  v.Field("fogStartDistance", fogStartDistance);
  v.Field("fogEndDistance", fogEndDistance);
  v.Field("skyColor", skyColor);
  v.Field("horizonColor", horizonColor);
  v.Field("sun", sun);
}

void RenderSettings::OnEnableHook() {
  Engine::RequireSystem<RenderSystem>().AddSettings(this);
}

// Null without a RenderSystem, so callers must check; CurrentEnvironment falls back to the default
// look.
RenderSettings* RenderSettings::Active() {
  RenderSystem* system = Engine::GetSystem<RenderSystem>();
  return system ? system->ActiveSettings() : nullptr;
}

RenderEnvironment RenderSettings::CurrentEnvironment() {
  RenderSettings* active = Active();
  return active ? active->Describe() : RenderEnvironment{};
}

// Leaves time at its default 0 and does not carry sun, which RenderEnvironment has no field for.
RenderEnvironment RenderSettings::Describe() const {
  RenderEnvironment e;
  e.ambientColor = ambientLight;
  e.fog = fog;
  e.fogColor = fogColor;
  e.fogStart = fogStartDistance;
  e.fogEnd = fogEndDistance;
  e.skyColor = skyColor;
  e.horizonColor = horizonColor;
  return e;
}

}  // namespace rs
