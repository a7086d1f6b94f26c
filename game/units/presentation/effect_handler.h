#pragma once
// EffectHandler: the one handle the game keeps to a particle or trail effect (muzzle flashes,
// hits, explosions, death puffs, heal sparkles, rocket smoke): play it once, loop it, stop it,
// clear it, tint it. A one-shot effect can take care of itself afterwards: it goes back to the
// object pool after destroyDelay seconds of real time, or is destroyed after destroyDelay
// seconds of game time.
//
//   if (auto* hit = rs::Pool::SpawnAs<EffectHandler>(hitEffectTemplate, point, rotation))
//     hit->PlayEffect(/*isNeedDestroy=*/true, /*isNeedStoreInPool=*/true);

#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"

namespace roadsquad {

class EffectHandler : public rs::Component {
  RS_COMPONENT(EffectHandler)

 public:
  std::vector<rs::Ref<rs::ParticleSystem>> particleSystems;
  std::vector<rs::Ref<rs::TrailRenderer>> trailsRenderer;
  float destroyDelay = 3.0f;

  float DestroyDelay() const { return destroyDelay; }
  const std::vector<rs::Ref<rs::TrailRenderer>>& TrailsRenderer() const { return trailsRenderer; }
  const std::vector<rs::Ref<rs::ParticleSystem>>& ParticleSystems() const {
    return particleSystems;
  }

  // Plays every system (with its children) and switches every trail on. With isNeedDestroy the
  // effect then ends itself after destroyDelay: back to the pool (real time) with
  // isNeedStoreInPool, else destroyed (game time).
  void PlayEffect(bool isNeedDestroy, bool isNeedStoreInPool);
  void PlayEffectWithoutDestroy() { PlayEffect(false, false); }
  // Plays every system with its looping set to isNeedLoop and switches every trail on.
  void PlayLoopingEffect(bool isNeedLoop);
  // Stops every system (with its children) and switches every trail off.
  void StopEffect();
  // Stops, then removes every live particle and trail point.
  void Clear();
  // True when every system is playing (true with none).
  bool IsPlaying() const;
  // Every system's start colour.
  void SetColor(rs::Color color);
  // Editing aid: both lists from the systems and trails of its tree.
  void FillParticleSystemsAndTrailsRendererDebug();

  void VisitFields(rs::FieldVisitor& v) override;
};

}  // namespace roadsquad
