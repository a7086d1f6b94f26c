/*
 * Plays a decoration's death as a chain of delayed calls and tweens. One wait leads to the
 * animator trigger, and at that same moment the material swap is scheduled and the sinking and
 * falling begin. SetMapDetailInfo has to come first, because without an info, or with its start
 * flag off, the chain never begins.
 */
#include "game/map/map_detail_object.h"

#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace roadsquad {

void MapDetailObject::TryStartDeathAnimation() {
  if (!currentMapDetailInfo || !currentMapDetailInfo->isNeedStartAnimation) return;
  rs::Ref<MapDetailObject> self(this);
  rs::Tweens::DelayedCall(
      currentMapDetailInfo->delayToStartAnimation,
      [self] {
        MapDetailObject* detail = self.Get();
        if (!detail) return;
        detail->isDeathStarted = true;
        const std::string& trigger = detail->currentMapDetailInfo->animationName;
        // A model without an animator or without this trigger still swaps its materials and sinks.
        if (rs::Animator* model = detail->animator.Get();
            model && !trigger.empty() && model->HasParameter(trigger))
          model->SetTrigger(trigger);
        detail->TrySwapDeathMaterials();
        detail->MoveOnDeath();
      },
      true)
      .SetId(this);
}

void MapDetailObject::TrySwapDeathMaterials() {
  // This delay counts from the start of the death, not of the map: a start delay of 2 and a swap
  // delay of 0.5 swap the materials at 2.5 seconds.
  if (!meshRenderer || materialToSwapsOnDeath.empty()) return;
  rs::Ref<MapDetailObject> self(this);
  rs::Tweens::DelayedCall(
      delayToSwapMaterials,
      [self] {
        MapDetailObject* detail = self.Get();
        rs::Renderer* renderer = detail ? detail->meshRenderer.Get() : nullptr;
        if (!renderer) return;
        // The whole list is copied, patched and set in one go, so slots without a swap keep their
        // material. With two materials, a swap at index 2 is skipped, as is one with no material;
        // of two swaps for one index the later wins.
        std::vector<rs::MaterialPtr> materials;
        for (const auto& material : renderer->sharedMaterials) materials.push_back(material.Shared());
        for (const MapMaterialSwap& swap : detail->materialToSwapsOnDeath)
          if (swap.index >= 0 && swap.index < static_cast<int>(materials.size()) && swap.material)
            materials[static_cast<size_t>(swap.index)] = swap.material.Shared();
        renderer->SetSharedMaterials(std::move(materials));
      },
      true)
      .SetId(this);
}

void MapDetailObject::MoveOnDeath() {
  rs::Transform* t = transform();
  // The target is fixed in world space before the fall begins, so keeling over does not bend the
  // way down.
  const rs::Vector3 target = t->position() + t->TransformDirection(offsetMoveOnDeath);
  moveOnDeathAnimationInfo.Setup(rs::Tweens::Move(t, target, moveOnDeathAnimationInfo.duration),
                                 this);
  // The fall takes half the time of the sinking: with a duration of 2 it is done after 1 second,
  // while the move goes on.
  if (fallOverDegrees != 0.0f) {
    const rs::Quaternion fallen =
        t->localRotation() * rs::math::AngleAxis(fallOverDegrees, rs::Vector3(1, 0, 0));
    moveOnDeathAnimationInfo.Setup(
        rs::Tweens::LocalRotate(t, fallen, moveOnDeathAnimationInfo.duration * 0.5f), this);
  }
}

void MapDetailObject::OnDestroy() {
  rs::Tweens::Kill(this);
}

void MapDetailObject::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("mapDetailType", mapDetailType);
  v.Field("meshRenderer", meshRenderer);
  v.Field("animator", animator);
  v.Field("moveOnDeathAnimationInfo", moveOnDeathAnimationInfo);
  v.Field("offsetMoveOnDeath", offsetMoveOnDeath);
  v.Field("fallOverDegrees", fallOverDegrees);
  v.Field("delayToSwapMaterials", delayToSwapMaterials);
  v.Field("materialToSwapsOnDeath", materialToSwapsOnDeath);
}

}  // namespace roadsquad
