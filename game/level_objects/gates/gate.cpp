#include "game/level_objects/gates/gate.h"

#include "engine/tween/tween.h"

namespace roadsquad {

void Gate::Initialize(int gateIndex, const ResourceAmounts& collectedResourceAmount) {
  index = gateIndex;
  currentResourceAmount = collectedResourceAmount;
  TryToOpenGate(true);
}

void Gate::TryToOpenGate(bool isInstant) {
  if (!isClosed) return;
  for (const ResourceToTransfer& entry : resourcesToTransfer) {
    const int* paid = currentResourceAmount.Find(entry.resourceType);
    if (!paid || *paid < entry.resourceAmount) return;
  }
  for (const GateSash& sash : gateSashes) {
    rs::Transform* leaf = sash.gateSashTransform.Get();
    if (!leaf) continue;
    const rs::Vector3 open = leaf->position() + leaf->forward() * sash.openOffset;
    if (isInstant)
      leaf->SetPosition(open);
    else
      rs::Tweens::Move(leaf, open, sash.duration).SetId(this);
  }
  isClosed = false;
}

void Gate::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("gateSashes", gateSashes);
  v.Field("resourcesToTransfer", resourcesToTransfer);
}

}  // namespace roadsquad
