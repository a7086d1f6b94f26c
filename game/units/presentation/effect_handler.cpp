/*
 * Drives a list of particle systems and a list of trails as one effect. Each operation walks the
 * lists and skips references that no longer resolve, so an effect with lost parts still works.
 * Only PlayEffect can schedule the object's end. The playing methods don't clear first, so a
 * caller that wants a fresh start calls Clear before them.
 */
#include "game/units/presentation/effect_handler.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/pool/pool.h"

namespace roadsquad {

void EffectHandler::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("particleSystems", particleSystems);
  v.Field("trailsRenderer", trailsRenderer);
  v.Field("destroyDelay", destroyDelay);
}

// Leaves each system's looping flag as it is, so a flag written earlier by PlayLoopingEffect still
// holds here.
void EffectHandler::PlayEffect(bool isNeedDestroy, bool isNeedStoreInPool) {
  for (const auto& ref : particleSystems)
    if (rs::ParticleSystem* system = ref.Get()) system->Play(/*withChildren=*/true);
  for (const auto& ref : trailsRenderer)
    if (rs::TrailRenderer* trail = ref.Get()) trail->SetEnabled(true);
  // The end is scheduled by time alone. destroyDelay has to cover the whole effect, or it is cut
  // off while still visible.
  if (!isNeedDestroy) return;
  if (isNeedStoreInPool)
    rs::Pool::Despawn(gameObject(), destroyDelay, /*ignoreTimeScale=*/true);
  else
    rs::Destroy(gameObject(), destroyDelay);
}

// Passing false still plays the effect, with looping switched off. No end is scheduled either way,
// so whoever started it must stop or destroy it.
void EffectHandler::PlayLoopingEffect(bool isNeedLoop) {
  for (const auto& ref : particleSystems) {
    if (rs::ParticleSystem* system = ref.Get()) {
      system->SetLooping(isNeedLoop);
      system->Play(/*withChildren=*/true);
    }
  }
  for (const auto& ref : trailsRenderer)
    if (rs::TrailRenderer* trail = ref.Get()) trail->SetEnabled(true);
}

void EffectHandler::StopEffect() {
  for (const auto& ref : particleSystems)
    if (rs::ParticleSystem* system = ref.Get()) system->Stop(/*withChildren=*/true);
  for (const auto& ref : trailsRenderer)
    if (rs::TrailRenderer* trail = ref.Get()) trail->SetEnabled(false);
}

// Stopping comes first so that systems don't emit new particles after the old ones are removed.
void EffectHandler::Clear() {
  StopEffect();
  for (const auto& ref : particleSystems)
    if (rs::ParticleSystem* system = ref.Get()) system->Clear(/*withChildren=*/true);
  for (const auto& ref : trailsRenderer)
    if (rs::TrailRenderer* trail = ref.Get()) trail->Clear();
}

bool EffectHandler::IsPlaying() const {
  for (const auto& ref : particleSystems) {
    rs::ParticleSystem* system = ref.Get();
    // One idle system is enough for false. Lost references are skipped and trails are not asked.
    if (system && !system->IsPlaying()) return false;
  }
  return true;
}

void EffectHandler::SetColor(rs::Color color) {
  for (const auto& ref : particleSystems)
    if (rs::ParticleSystem* system = ref.Get()) system->SetStartColor(color);
}

// Replaces both lists instead of adding to them, so running it twice makes no duplicates. Inactive
// children are included.
void EffectHandler::FillParticleSystemsAndTrailsRendererDebug() {
  std::vector<rs::ParticleSystem*> systems;
  gameObject()->GetComponentsInChildren(systems, /*includeInactive=*/true);
  particleSystems.assign(systems.begin(), systems.end());
  std::vector<rs::TrailRenderer*> trails;
  gameObject()->GetComponentsInChildren(trails, /*includeInactive=*/true);
  trailsRenderer.assign(trails.begin(), trails.end());
}

}  // namespace roadsquad
