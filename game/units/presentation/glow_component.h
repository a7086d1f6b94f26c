#pragma once
// GlowComponent: the rim flash of a unit that takes damage. Each listed renderer material gets
// its rim ("_RimPower", "_RimColor") pulsed from the material's own values to a target and back,
// recycleCount times, through the renderer's property block, so the shared materials of the
// crowd stay untouched. A new flash first finishes the one still playing; after a flash the
// component waits takeDamageGlowDelay seconds before it flashes again.
//
//   glowComponent->ActivateGlow();   // BaseUnit::Hit

#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/render/material_property_block.h"
#include "engine/render/property_name.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween_id.h"
#include "game/common/animation/animation_info.h"

namespace roadsquad {

// One flash: how long a pulse takes and its ease (from the info), where the rim goes, and how
// many pulses.
struct GlowInfo {
  AnimationInfo takeDamageGlowAnimationInfo;
  float targetRimValue = 0.0f;
  rs::Color targetColor = rs::Color::White();
  int recycleCount = 1;

  void VisitFields(rs::FieldVisitor& v) {
    v.Field("takeDamageGlowAnimationInfo", takeDamageGlowAnimationInfo);
    v.Field("targetRimValue", targetRimValue);
    v.Field("targetColor", targetColor);
    v.Field("recycleCount", recycleCount);
  }
};

// One material of one renderer that glows, optionally with its own flash.
struct GlowMaterialsInfo {
  rs::Ref<rs::Renderer> renderer;
  int material = 0;  // index of the material on the renderer
  bool isNeedRewriteGlowInfo = false;
  GlowInfo rewritedGlowInfo;
  rs::MaterialPropertyBlock materialPropertyBlock;  // made on the first frame

  int Material() const { return material; }

  void VisitFields(rs::FieldVisitor& v) {
    v.Field("renderer", renderer);
    v.Field("material", material);
    v.Field("isNeedRewriteGlowInfo", isNeedRewriteGlowInfo);
    v.Field("rewritedGlowInfo", rewritedGlowInfo);
  }
};

class GlowComponent : public rs::Component {
  RS_COMPONENT(GlowComponent)

 public:
  static constexpr const char* RIM_VALUE_NAME = "_RimPower";
  static constexpr const char* RIM_COLOR_NAME = "_RimColor";
  static const rs::PropertyName& GlowValueHash();
  static const rs::PropertyName& GlowColorHash();

  std::vector<GlowMaterialsInfo> takeDamageGlowMaterialsInfo;
  GlowInfo takeDamageDefaultGlowInfo;
  float takeDamageGlowDelay = 0.0f;
  float currentGlowDelay = 0.0f;

  // Flashes every entry, unless the last flash was less than takeDamageGlowDelay ago.
  void ActivateGlow();
  // The id the flash tweens carry (one per component).
  rs::TweenId GlowAnimationId() const { return rs::TweenId(&glowAnimationId_); }
  bool IsGlowing() const;

  void VisitFields(rs::FieldVisitor& v) override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void GlowEntry(size_t index);
  char glowAnimationId_ = 0;  // its address is the tween id
};

}  // namespace roadsquad
