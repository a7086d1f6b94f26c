#pragma once
// Gate: blocks the road until its price is paid in one or more currencies. The level numbers
// its gates and hands each the payments saved for it; a gate whose saved payments cover the
// price opens at once. Every payment is reported with the gate's totals (OnResourcesCollected)
// and saved by the level manager.
//
// Paying (stacks flying from the crowd into the gate while the leader point stands in front of
// it) joins with the crowd's units; this gate keeps the price, the paid amounts and the opening.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/common/resource_type.h"
#include "game/persistence/ordered_dictionary.h"

namespace roadsquad {

using ResourceAmounts = OrderedDictionary<ResourceType, int>;

// One leaf of the gate: it slides openOffset along its own forward axis.
struct GateSash {
  rs::Ref<rs::Transform> gateSashTransform;
  float openOffset = 3.0f;
  float duration = 0.5f;

  void VisitFields(rs::FieldVisitor& v) {
    v.Field("gateSashTransform", gateSashTransform);
    v.Field("openOffset", openOffset);
    v.Field("duration", duration);
  }
};

// One price entry: how much of one currency the gate asks for, paid in stacks.
struct ResourceToTransfer {
  ResourceType resourceType = ResourceType::Money;
  int resourceAmount = 0;
  int stackAmount = 1;

  void VisitFields(rs::FieldVisitor& v) {
    v.Field("resourceType", resourceType);
    v.Field("resourceAmount", resourceAmount);
    v.Field("stackAmount", stackAmount);
  }
};

class Gate : public rs::Component {
  RS_COMPONENT(Gate)

 public:
  // After every stack taken: the gate's number and its paid totals.
  rs::Event<int, const ResourceAmounts&> OnResourcesCollected;

  std::vector<GateSash> gateSashes;
  std::vector<ResourceToTransfer> resourcesToTransfer;

  void Initialize(int index, const ResourceAmounts& collectedResourceAmount);
  // Opens when every price entry is paid; at once, or sliding the leaves.
  void TryToOpenGate(bool isInstant);

  int Index() const { return index; }
  bool IsClosed() const { return isClosed; }
  const ResourceAmounts& CurrentResourceAmount() const { return currentResourceAmount; }

  void VisitFields(rs::FieldVisitor& v) override;

 private:
  ResourceAmounts currentResourceAmount;
  int index = 0;
  bool isClosed = true;
};

}  // namespace roadsquad
