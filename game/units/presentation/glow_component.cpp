/*
 * Pulses rim properties on listed renderer materials through property blocks. ActivateGlow checks
 * a timer that Update advances, finishes any running flash, then starts one tween per usable
 * entry. Each tween blends from the shared material's values to the target and back, and on
 * completion removes the rim entries it introduced. All flash tweens share one id, so they can be
 * queried or finished together.
 */
#include "game/units/presentation/glow_component.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/tween/tween.h"

namespace roadsquad {

// Built on the first call and then shared by all components.
const rs::PropertyName& GlowComponent::GlowValueHash() {
  static const rs::PropertyName name(RIM_VALUE_NAME);
  return name;
}

const rs::PropertyName& GlowComponent::GlowColorHash() {
  static const rs::PropertyName name(RIM_COLOR_NAME);
  return name;
}

void GlowComponent::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("takeDamageGlowMaterialsInfo", takeDamageGlowMaterialsInfo);
  v.Field("takeDamageDefaultGlowInfo", takeDamageDefaultGlowInfo);
  v.Field("takeDamageGlowDelay", takeDamageGlowDelay);
}

void GlowComponent::Start() {
  for (auto& entry : takeDamageGlowMaterialsInfo) entry.materialPropertyBlock.Clear();
  // Starts the timer full, so the first hit flashes without waiting.
  currentGlowDelay = takeDamageGlowDelay;
}

void GlowComponent::Update() {
  currentGlowDelay += rs::Time::deltaTime();
}

bool GlowComponent::IsGlowing() const {
  return rs::Tweens::IsTweening(GlowAnimationId());
}

void GlowComponent::ActivateGlow() {
  // With a delay of 0.5, calls are ignored until Update has added up 0.5 seconds since the last
  // accepted one.
  if (currentGlowDelay < takeDamageGlowDelay) return;
  // The pause counts from this flash, so takeDamageGlowDelay spaces flashes out.
  currentGlowDelay = 0.0f;
  // Must come before GlowEntry, which looks in the block for rim entries that were already there.
  // Those of a half-done flash would be mistaken for them and left behind.
  rs::Tweens::Complete(GlowAnimationId());
  for (size_t i = 0; i < takeDamageGlowMaterialsInfo.size(); ++i) GlowEntry(i);
}

void GlowComponent::GlowEntry(size_t index) {
  GlowMaterialsInfo& entry = takeDamageGlowMaterialsInfo[index];
  rs::Renderer* renderer = entry.renderer.Get();
  // An entry with a lost renderer or an index outside its materials is skipped, and the other
  // entries still flash.
  if (!renderer || entry.material < 0 || entry.material >= renderer->materialCount()) return;
  const rs::Material* shared = renderer->sharedMaterials[entry.material].Get();
  if (!shared) return;
  const GlowInfo& info =
      entry.isNeedRewriteGlowInfo ? entry.rewritedGlowInfo : takeDamageDefaultGlowInfo;
  if (info.recycleCount <= 0) return;

  const float startValue = shared->GetFloat(GlowValueHash());
  const rs::Color startColor = shared->GetColor(GlowColorHash());
  const float targetValue = info.targetRimValue;
  const rs::Color targetColor = info.targetColor;
  const int materialIndex = entry.material;
  renderer->GetPropertyBlock(entry.materialPropertyBlock, materialIndex);
  // Rim entries left in the block would keep the renderer out of the crowd's instanced batch,
  // so the flash takes away what it added once it is over.
  const bool hadValue = entry.materialPropertyBlock.Has(GlowValueHash());
  const bool hadColor = entry.materialPropertyBlock.Has(GlowColorHash());

  rs::Ref<GlowComponent> self(this);
  rs::Ref<rs::Renderer> target(renderer);
  // The tween can outlive the component, the renderer or the entry, so it captures Refs and an
  // index and checks them on each step. A pointer into the vector would dangle if the vector
  // reallocated.
  auto apply = [self, target, index, materialIndex, startValue, startColor, targetValue,
                targetColor](float t) {
    GlowComponent* glow = self.Get();
    rs::Renderer* r = target.Get();
    if (!glow || !r || index >= glow->takeDamageGlowMaterialsInfo.size()) return;
    rs::MaterialPropertyBlock& block =
        glow->takeDamageGlowMaterialsInfo[index].materialPropertyBlock;
    // Read afresh on each step, so properties that other code put in the block meanwhile are not
    // overwritten with old values.
    r->GetPropertyBlock(block, materialIndex);
    t = std::clamp(t, 0.0f, 1.0f);
    // From 2 to a target of 6, t = 0.25 gives 3. The clamp above keeps a curve that overshoots
    // from going past either end.
    block.SetFloat(GlowValueHash(), startValue + t * (targetValue - startValue));
    block.SetColor(GlowColorHash(), rs::Color::Lerp(startColor, targetColor, t));
    r->SetPropertyBlock(block, materialIndex);
  };

  const AnimationInfo& timing = info.takeDamageGlowAnimationInfo;
  // Each pulse is two legs, out and back, and duration is the time of one leg. A recycleCount of 3
  // makes 6 legs, 0.6 seconds at a duration of 0.1, and the even count ends the flash at the
  // starting values.
  rs::Tween tween =
      rs::Tweens::Value(0.0f, 1.0f, timing.duration, std::function<void(float)>(apply))
          .SetLoops(2 * info.recycleCount, rs::LoopType::Yoyo)
          .SetId(GlowAnimationId())
          .SetTarget(renderer)
          .OnComplete([target, materialIndex, hadValue, hadColor] {
            rs::Renderer* r = target.Get();
            // Uses only captured values and a local block, so the clean-up doesn't need the
            // component. Rim entries present before the flash stay.
            if (!r || (hadValue && hadColor)) return;
            rs::MaterialPropertyBlock block;
            r->GetPropertyBlock(block, materialIndex);
            if (!hadValue) block.Remove(GlowValueHash());
            if (!hadColor) block.Remove(GlowColorHash());
            r->SetPropertyBlock(block, materialIndex);
          });
  if (timing.curve.length() > 0)
    tween.SetEase(timing.curve);
  else
    tween.SetEase(rs::Ease::Linear);
}

void GlowComponent::OnDestroy() {
  rs::Tweens::Kill(this);
  // Flashes are finished, not killed, so that their completion step can take the rim entries off a
  // renderer that lives on.
  rs::Tweens::Complete(GlowAnimationId());
}

}  // namespace roadsquad
