#include "game/units/presentation/parashute.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace roadsquad {

void Parashute::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("parachuteHideAnimations", parachuteHideAnimations);
  v.Field("localPosition", localPosition);
  v.Field("characterLocalScale", characterLocalScale);
}

void Parashute::Show() {
  // A pooled canopy comes back folded by its last hide, maybe with the hide still playing: stop
  // that (and its call back into the unit that used it before) and unfold it at once.
  rs::Tweens::Kill(&parachuteHideAnimations);
  gameObject()->SetActive(true);
  for (const auto& ref : parachuteHideAnimations) {
    if (BaseAnimation* animation = ref.Get()) {
      animation->Stop();
      animation->Show(/*isImmediately=*/true, nullptr);
    }
  }
  transform()->SetLocalScale(characterLocalScale);
  transform()->SetLocalPosition(localPosition);
}

void Parashute::Hide(AnimationCallback callback) {
  BaseAnimationExtensions::Hide(parachuteHideAnimations, false, std::move(callback));
}

void Parashute::OnDespawned() {
  rs::Tweens::Kill(&parachuteHideAnimations);
  for (const auto& ref : parachuteHideAnimations)
    if (BaseAnimation* animation = ref.Get()) animation->Stop();
}

void Parashute::OnDestroy() {
  rs::Tweens::Kill(&parachuteHideAnimations);
}

}  // namespace roadsquad
