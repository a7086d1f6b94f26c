#pragma once
// EffectGenerateInfo: a designer-set recipe for an effect: which EffectHandler template, under
// which node, after what delay, looping or not. Level objects and units keep one per effect
// they make and call CreateAndPlayEffect when it is due. A delayed play waits in a sequence
// whose id is this record; the record's end kills it.
//
//   EffectHandler* smoke = openEffect.CreateAndPlayEffect(gate->transform()->position());

#include <optional>

#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/data/asset_ref.h"
#include "engine/data/template.h"

namespace roadsquad {

class EffectHandler;

struct EffectGenerateInfo {
  float delay = 0.0f;
  bool isLoop = false;
  // With isLoop: every system of the effect loops.
  bool loopAll = false;
  rs::AssetRef<rs::Template> effect;  // EffectHandler template
  rs::Ref<rs::Transform> parent;

  EffectGenerateInfo() = default;
  EffectGenerateInfo(const EffectGenerateInfo&) = default;
  EffectGenerateInfo& operator=(const EffectGenerateInfo&) = default;
  ~EffectGenerateInfo();

  // A copy of the effect under `parent`, at `position` (world space) when one is given; none
  // when no effect is set or its root has no EffectHandler.
  EffectHandler* CreateEffect(std::optional<rs::Vector3> position = std::nullopt) const;
  // Looping or not, as isLoop says.
  EffectHandler* CreateAndPlayEffect(std::optional<rs::Vector3> position = std::nullopt);
  EffectHandler* CreateAndPlayLoopingEffect(bool isAllLoop,
                                            std::optional<rs::Vector3> position = std::nullopt);
  // Plays once and destroys itself after its destroyDelay.
  EffectHandler* CreateAndPlayEffectNonLooping(std::optional<rs::Vector3> position = std::nullopt);

  void VisitFields(rs::FieldVisitor& v) {
    v.Field("delay", delay);
    v.Field("isLoop", isLoop);
    v.Field("loopAll", loopAll);
    v.Field("effect", effect);
    v.Field("parent", parent);
  }

 private:
  // Stopped and cleared, then played by `play` now or after `delay`.
  template <class Play>
  EffectHandler* CreateAndPlay(std::optional<rs::Vector3> position, Play play);
};

}  // namespace roadsquad
