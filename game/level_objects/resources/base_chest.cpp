#include "game/level_objects/resources/base_chest.h"

#include "engine/tween/tween.h"

namespace roadsquad {

int BaseChest::OpenHashKey() {
  static const int hash = rs::Animator::StringToHash(OPEN);
  return hash;
}

void BaseChest::Initialize(int chestIndex, DateTime dropTime) {
  index = chestIndex;
  lastDropTime = dropTime;
}

void BaseChest::FireOpen() {
  if (rs::Animator* animator = openAnimator.Get()) animator->SetTrigger(OpenHashKey());
}

void BaseChest::DropResources() {
  FireOpen();
  rs::Ref<BaseChest> self(this);
  rs::Tweens::DelayedCall(
      resourcesDropDelay,
      [self] {
        if (!self) return;
        self->lastDropTime = DateTime::Now();
        self->OnResourcesDropped(self->index, self->lastDropTime);
      },
      true)
      .SetId(this);
}

void BaseChest::OnDestroy() {
  rs::Tweens::Kill(this);
}

void BaseChest::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("openAnimator", openAnimator);
  v.Field("resourcesDropDelay", resourcesDropDelay);
  v.Field("resourcePickDelay", resourcePickDelay);
}

}  // namespace roadsquad
