#pragma once
// Parashute: the canopy a respawned unit hangs from while it drops in. The unit takes one from
// the pool, shows it (it sits over the unit's shoulders at localPosition) and, on landing, hides
// it through its hide animations and hands it back to the pool in the callback.
//
//   parachute->Show();
//   parachute->Hide([p = rs::Ref<Parashute>(parachute)] { if (p)
//   rs::Pool::Despawn(p->gameObject()); });

#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/pool/spawn_listener.h"
#include "game/common/animation/base_animation.h"
#include "game/common/animation/base_animation_extensions.h"

namespace roadsquad {

class Parashute : public rs::Component, public rs::SpawnListener {
  RS_COMPONENT(Parashute)

 public:
  AnimationList parachuteHideAnimations;
  rs::Vector3 localPosition{0.0f, 0.724f, -0.065f};
  rs::Vector3 characterLocalScale{1.0f, 1.0f, 1.0f};

  // Active, unfolded (its hide animations shown at once), at localPosition and
  // characterLocalScale under its unit. A hide still playing from an earlier drop is stopped.
  void Show();
  // Plays the hide animations, then calls back (after the longest of them).
  void Hide(AnimationCallback callback);

  void VisitFields(rs::FieldVisitor& v) override;
  void OnDespawned() override;
  void OnDestroy() override;
};

}  // namespace roadsquad
