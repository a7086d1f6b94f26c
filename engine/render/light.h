#pragma once
// Light: the sun, as a scene object. It shines along its object's forward (+z) axis; rotate
// the object to move the sun. Only directional lights exist: the RenderSystem lights the frame
// with RenderSettings' sun when that is set and enabled, else with the brightest enabled
// light (the first enabled on ties), and with ambient light alone when there is none.

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/render/directional_light.h"

namespace rs {

enum class LightType { Directional = 0 };
enum class LightShadows { None = 0, Soft = 1 };

class Light : public Component {
  RS_COMPONENT(Light)

 public:
  // Designer-set; the defaults are the game's sun.
  LightType type = LightType::Directional;
  Color color = DirectionalLight{}.color;
  // With the default ambient, a face square to the sun shows about its own colour at the
  // default intensity.
  float intensity = DirectionalLight{}.intensity;
  LightShadows shadows = LightShadows::Soft;
  float shadowStrength = DirectionalLight{}.shadowStrength;  // 0 none .. 1 black
  float shadowDistance = DirectionalLight{}.shadowDistance;  // from the camera, world units
  int shadowResolution = DirectionalLight{}.shadowResolution;
  float shadowBias = DirectionalLight{}.shadowBias;
  float shadowNormalBias = DirectionalLight{}.shadowNormalBias;

  void VisitFields(FieldVisitor& visitor) override;

  // The light as the renderer sees it, shining the way its Transform faces now.
  DirectionalLight Describe() const;

 protected:
  void OnEnableHook() override;
};

}  // namespace rs

RS_ENUM_NAMES(rs::LightType, "Directional")
RS_ENUM_NAMES(rs::LightShadows, "None", "Soft")
