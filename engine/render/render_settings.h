#pragma once
// RenderSettings: the look of a scene: ambient light, distance fog, the sky gradient and which
// light is the sun. Put one on an object of the scene (scene files set its fields); the
// RenderSystem uses the enabled one in the active scene, else the last one enabled anywhere,
// else the game's defaults (RenderEnvironment{}: light-blue sky fading to a pale haze, fog of
// the same haze). Change it at run time through Active():
//
//   if (RenderSettings* look = RenderSettings::Active()) look->fogEndDistance = 80;

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/render/light.h"
#include "engine/render/render_environment.h"

namespace rs {

class RenderSettings : public Component {
  RS_COMPONENT(RenderSettings)

 public:
  Color ambientLight = RenderEnvironment{}.ambientColor;
  bool fog = RenderEnvironment{}.fog;
  Color fogColor = RenderEnvironment{}.fogColor;
  float fogStartDistance = RenderEnvironment{}.fogStart;
  float fogEndDistance = RenderEnvironment{}.fogEnd;
  Color skyColor = RenderEnvironment{}.skyColor;          // overhead
  Color horizonColor = RenderEnvironment{}.horizonColor;  // at and below the horizon
  Ref<Light> sun;                                         // optional

  void VisitFields(FieldVisitor& visitor) override;

  // The settings in effect, or null when the defaults are.
  static RenderSettings* Active();
  // What the renderer gets: the active settings or the defaults.
  static RenderEnvironment CurrentEnvironment();

  RenderEnvironment Describe() const;

 protected:
  void OnEnableHook() override;
};

}  // namespace rs
