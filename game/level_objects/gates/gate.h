#pragma once
// Gate: blocks the road until its price is paid in one or more currencies. While the leader
// point stands in the transfer zone, the gate takes a stack of the next unpaid currency every
// spawnDelay seconds (currencies take turns), flies it as an item from a random living crowd
// member into the generator, and reports its paid totals (OnResourcesCollected), which the
// level manager saves at once. Stacks grow the longer the player keeps paying (see
// ResourceToTransfer). When every price entry is covered the sashes slide open and the lock
// sprites fade; a gate whose saved payments already cover the price opens at once.
//
// The larger show zone raises OnGateZoneEntered (the game screen shows the currencies asked
// for) and opens the popup over the gate. Only the leader point counts in both zones; crowd
// members walking through them do nothing.
//
//   gate->Initialize(index, savedInfo.gateResources);  // binds to the saved level state
//   gate->OnResourcesCollected.Add(this, &Level::Gate_OnResourcesCollected);
//
// Paid amounts live in the saved level state itself once it holds an entry for this gate, so
// what the gate pays is what a save writes. Until then (a new gate) they live in the gate,
// and the first report puts them there.

#include <vector>

#include "engine/core/animation_curve.h"
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/tween/basic_tween.h"
#include "engine/ui/graphic.h"
#include "game/common/resource_type.h"
#include "game/level_objects/gates/gate_sash.h"
#include "game/level_objects/gates/resource_to_transfer.h"
#include "game/persistence/ordered_dictionary.h"

namespace roadsquad {

class CollisionChecker;
class EffectHandler;
class GateCurrencyPopup;

using ResourceAmounts = OrderedDictionary<ResourceType, int>;

class Gate : public rs::Component {
  RS_COMPONENT(Gate)

 public:
  // Every gate's paid amounts by gate number, as the saved level state keeps them.
  using GateResources = OrderedDictionary<int, ResourceAmounts>;

  // After every stack taken: the gate's number and its paid totals.
  rs::Event<int, const ResourceAmounts&> OnResourcesCollected;
  // The leader point entered (true) or left (false) a gate's show zone, with the gate's price.
  static inline rs::Event<const std::vector<ResourceToTransfer>&, bool> OnGateZoneEntered;

  // --- Designer-set fields ---
  std::vector<GateSash> gateSashes;
  rs::Ref<rs::Transform> generatorTransform;  // where the items fly to
  float resourceFlyDuration = 0.5f;
  std::vector<ResourceToTransfer> resourcesToTransfer;
  float spawnDelay = 0.25f;
  rs::Ref<CollisionChecker> transferResourcesZone;
  rs::Ref<CollisionChecker> showResourcesZone;
  rs::Ref<EffectHandler> generatorEffect;        // optional, played when the gate opens
  rs::Ref<GateCurrencyPopup> gateCurrencyPopup;  // optional
  std::vector<rs::Ref<rs::Graphic>> lockSprites;
  rs::Color alphaColor = rs::Color(1.0f, 1.0f, 1.0f, 0.0f);
  float fadeDuration = 0.3f;
  float resourceFlyHeight = 1.0f;
  float resourceFlyAngle = 10.0f;  // degrees
  rs::AnimationCurve resourceFlyCurve = rs::AnimationCurve::Linear(0, 0, 1, 1);
  rs::AnimationCurve resourceScaleCurve = rs::AnimationCurve::Linear(0, 0, 1, 1);

  // Binds the gate to the saved payments of every gate (the saved level state, which must
  // outlive the gate) and opens it at once when its entry covers the price.
  void Initialize(int index, GateResources& savedGateResources);
  // The same with payments the gate keeps itself (previews, tools).
  void Initialize(int index, const ResourceAmounts& collectedResourceAmount);
  // Opens if every entry is paid: at once (sashes and locks jump), or sliding and fading.
  void TryToOpenGate(bool isInstant);
  // Takes the next stack, searching the entries from startIndex on and then from the first.
  void SpawnResource(int startIndex);
  // Editing aid: the same stack growth for every entry.
  void SetDefaultCurveToResourceStackAmountEditor(const rs::AnimationCurve& curve,
                                                  float maxCoefficientDuration);

  int Index() const { return index; }
  bool IsClosed() const { return isClosed; }
  bool CanTransfer() const { return canTransfer; }
  rs::Vector3 GeneratorPosition() const { return generatorPosition; }
  const ResourceAmounts& CurrentResourceAmount() const;
  // Paid so far in one currency (0 when nothing was paid).
  int PaidAmount(ResourceType type) const;

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  ResourceAmounts& Paid();
  void Bind(int gateIndex);
  // The first entry, from startIndex round to the one before it, that can take a stack now.
  int FindPayableEntry(int startIndex);
  void TakeStack(int entryIndex, int balance);
  void FlyItem(const ResourceToTransfer& entry, rs::Vector3 from);
  void StopPaying();

  void TransferZone_OnTriggerEnterEvent(rs::Collider* other);
  void TransferZone_OnTriggerExitEvent(rs::Collider* other);
  void ShowZone_OnTriggerEnterEvent(rs::Collider* other);
  void ShowZone_OnTriggerExitEvent(rs::Collider* other);

  GateResources* savedGateResources = nullptr;  // the saved level state's, when bound
  ResourceAmounts ownResourceAmount;            // used until the saved state has this gate
  rs::Vector3 generatorPosition{0, 0, 0};
  rs::Tween pendingSpawn;  // the next stack's delayed call
  bool canTransfer = false;
  int index = 0;
  bool isClosed = true;
  int nextResourceIndex = 0;
  bool isSubscribed = false;
};

}  // namespace roadsquad
