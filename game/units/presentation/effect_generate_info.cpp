/*
 * Creates an effect from a template, silences it, then plays it at once or after a delay. The
 * public play methods differ only in the play step they hand to CreateAndPlay, which does the
 * creating, clearing and waiting. Waiting plays are tweens tagged with this record's address, so
 * the destructor can cancel them.
 */
#include "game/units/presentation/effect_generate_info.h"

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/data/instantiate.h"
#include "engine/tween/tween.h"
#include "game/units/presentation/effect_handler.h"

namespace roadsquad {

EffectGenerateInfo::~EffectGenerateInfo() {
  rs::Tweens::Kill(this);
}

EffectHandler* EffectGenerateInfo::CreateEffect(std::optional<rs::Vector3> position) const {
  const rs::Template* original = effect.Get();
  if (!original) return nullptr;
  rs::Transform* under = parent.Get();
  EffectHandler* handler = rs::InstantiateAs<EffectHandler>(*original, under);
  // Without a position the copy stays where instantiation under the parent put it.
  if (handler && position) handler->transform()->SetPosition(*position);
  return handler;
}

template <class Play>
EffectHandler* EffectGenerateInfo::CreateAndPlay(std::optional<rs::Vector3> position, Play play) {
  EffectHandler* handler = CreateEffect(position);
  if (!handler) return nullptr;
  // Silenced before the delay is looked at, so nothing shows while a delayed play waits.
  handler->StopEffect();
  handler->Clear();
  if (rs::math::Approximately(delay, 0.0f)) {
    play(*handler);
    return handler;
  }
  // The effect may be destroyed during the wait, so the callback holds a Ref and plays only if it
  // still resolves.
  rs::Ref<EffectHandler> ref(handler);
  rs::Tweens::CreateSequence().SetId(this).AppendInterval(delay).AppendCallback([ref, play] {
    if (EffectHandler* h = ref.Get()) play(*h);
  });
  // With a delay the caller gets the handler before it has started playing.
  return handler;
}

EffectHandler* EffectGenerateInfo::CreateAndPlayEffect(std::optional<rs::Vector3> position) {
  return isLoop ? CreateAndPlayLoopingEffect(loopAll, position)
                : CreateAndPlayEffectNonLooping(position);
}

EffectHandler* EffectGenerateInfo::CreateAndPlayLoopingEffect(bool isAllLoop,
                                                              std::optional<rs::Vector3> position) {
  return CreateAndPlay(position, [isAllLoop](EffectHandler& h) { h.PlayLoopingEffect(isAllLoop); });
}

EffectHandler* EffectGenerateInfo::CreateAndPlayEffectNonLooping(
    std::optional<rs::Vector3> position) {
  return CreateAndPlay(position, [](EffectHandler& h) {
    // The destroy countdown starts at play, not at creation: with delay 1 and destroyDelay 3 the
    // object lasts about 4 seconds.
    h.PlayEffect(/*isNeedDestroy=*/true, /*isNeedStoreInPool=*/false);
  });
}

}  // namespace roadsquad
