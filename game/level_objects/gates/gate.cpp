/*
 * Runs a gate's payment loop and its opening. Both Initialize overloads choose where the paid
 * totals live, and Paid() is the one place that resolves this for the rest of the code. The leader
 * point entering the transfer zone starts a chain in which SpawnResource picks an entry, TakeStack
 * moves one stack from the balance to the paid totals and schedules the next SpawnResource, and
 * TryToOpenGate checks the price after each attempt. Leaving the zone, running out of payable
 * entries or opening the gate ends the chain.
 */
#include "game/level_objects/gates/gate.h"

#include "engine/prefs/preference_store.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/data/instantiate.h"
#include "game/common/haptics/haptics_manager.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_tweens.h"
#include "game/level_objects/gates/gate_currency_popup.h"
#include "game/level_objects/triggers/collision_checker.h"
#include "game/persistence/currency_manager.h"
#include "game/units/follower_player.h"
#include "game/units/player_controller.h"
#include "game/units/point_to_follow.h"
#include "game/units/presentation/effect_handler.h"

namespace roadsquad {

// --- Set-up ---

void Gate::Awake() {
  // A gate standing in a scene without a level still knows where its items go.
  if (rs::Transform* generator = generatorTransform.Get())
    generatorPosition = generator->position();
  if (CollisionChecker* zone = transferResourcesZone.Get()) {
    zone->OnTriggerEnterEvent.Add(this, &Gate::TransferZone_OnTriggerEnterEvent);
    zone->OnTriggerExitEvent.Add(this, &Gate::TransferZone_OnTriggerExitEvent);
  }
  if (CollisionChecker* zone = showResourcesZone.Get()) {
    zone->OnTriggerEnterEvent.Add(this, &Gate::ShowZone_OnTriggerEnterEvent);
    zone->OnTriggerExitEvent.Add(this, &Gate::ShowZone_OnTriggerExitEvent);
  }
  isSubscribed = true;
}

void Gate::OnDestroy() {
  if (!isSubscribed) return;
  // A zone reference may be unset or its object already gone, so each one is resolved again before
  // its handlers are removed.
  for (const rs::Ref<CollisionChecker>& zone : {transferResourcesZone, showResourcesZone})
    if (CollisionChecker* checker = zone.Get()) {
      checker->OnTriggerEnterEvent.RemoveAll(this);
      checker->OnTriggerExitEvent.RemoveAll(this);
    }
  isSubscribed = false;
}

void Gate::Initialize(int gateIndex, GateResources& saved) {
  savedGateResources = &saved;
  const ResourceAmounts* paid = saved.Find(gateIndex);
  ownResourceAmount = paid ? *paid : ResourceAmounts();
  Bind(gateIndex);
}

void Gate::Initialize(int gateIndex, const ResourceAmounts& collectedResourceAmount) {
  // With no saved state bound, Paid() resolves to the gate's own copy, so payments change nothing
  // outside the gate.
  savedGateResources = nullptr;
  ownResourceAmount = collectedResourceAmount;
  Bind(gateIndex);
}

void Gate::Bind(int gateIndex) {
  index = gateIndex;
  if (rs::Transform* generator = generatorTransform.Get())
    generatorPosition = generator->position();
  // Comes last because the price check reads Paid(), which needs both the index and the payment
  // source in place.
  TryToOpenGate(true);
}

ResourceAmounts& Gate::Paid() {
  // The entry is looked up on every call, so the gate moves from its own amounts to the saved ones
  // as soon as an entry for its index appears.
  if (savedGateResources)
    if (ResourceAmounts* saved = savedGateResources->Find(index)) return *saved;
  return ownResourceAmount;
}

const ResourceAmounts& Gate::CurrentResourceAmount() const {
  // The cast is only there to share the lookup: Paid() itself changes nothing.
  return const_cast<Gate*>(this)->Paid();
}

int Gate::PaidAmount(ResourceType type) const {
  const int* paid = CurrentResourceAmount().Find(type);
  return paid ? *paid : 0;
}

void Gate::SetDefaultCurveToResourceStackAmountEditor(const rs::AnimationCurve& curve,
                                                      float maxCoefficientDuration) {
  for (ResourceToTransfer& entry : resourcesToTransfer) {
    entry.coefficientCurve = curve;
    entry.maxCoefficientDuration = maxCoefficientDuration;
  }
}

// --- Zones: only the leader point counts ---

void Gate::TransferZone_OnTriggerEnterEvent(rs::Collider* other) {
  if (!PointToFollow::FromCollider(other)) return;
  // A stack still scheduled from before the leader point walked out would run a second chain
  // beside the new one and pay twice as fast.
  pendingSpawn.Kill();
  canTransfer = true;
  // Clears the stop mark that SpawnResource leaves when nothing was payable, otherwise a returning
  // leader point could not pay again.
  nextResourceIndex = 0;
  SpawnResource(0);
}

void Gate::TransferZone_OnTriggerExitEvent(rs::Collider* other) {
  if (!PointToFollow::FromCollider(other)) return;
  StopPaying();
}

void Gate::StopPaying() {
  canTransfer = false;
  pendingSpawn.Kill();
  // The next visit starts again from the base stack size; the amounts already paid stay.
  for (ResourceToTransfer& entry : resourcesToTransfer) entry.ResetProgress();
}

void Gate::ShowZone_OnTriggerEnterEvent(rs::Collider* other) {
  // Only entering asks for a closed gate. The gate can open while the leader point is inside, and
  // the exit handler must still announce the leaving.
  if (!isClosed || !PointToFollow::FromCollider(other)) return;
  OnGateZoneEntered(resourcesToTransfer, true);
  ResourceAmounts required;
  for (const ResourceToTransfer& entry : resourcesToTransfer)
    required.Set(entry.resourceType, entry.resourceAmount);
  if (GateCurrencyPopup* popup = gateCurrencyPopup.Get()) popup->Initialize(Paid(), required);
}

void Gate::ShowZone_OnTriggerExitEvent(rs::Collider* other) {
  if (!PointToFollow::FromCollider(other)) return;
  // Said with or without a popup: the game screen put up counters for this gate's currencies
  // and takes the empty ones away again on this.
  OnGateZoneEntered(resourcesToTransfer, false);
  if (GateCurrencyPopup* popup = gateCurrencyPopup.Get()) popup->Hide(nullptr);
}

// --- Paying ---

int Gate::FindPayableEntry(int startIndex) {
  const int count = static_cast<int>(resourcesToTransfer.size());
  // Leaves before the clamp and the modulo below, neither of which works with a count of 0.
  if (count == 0) return -1;
  startIndex = std::clamp(startIndex, 0, count - 1);
  CurrencyManager* currencies = CurrencyManager::Instance();
  ResourceAmounts& paid = Paid();
  for (int step = 0; step < count; ++step) {
    // Wraps round the list: with 3 entries and a start of 2 the order is 2, 0, 1.
    const int k = (startIndex + step) % count;
    const ResourceToTransfer& entry = resourcesToTransfer[k];
    const int balance = currencies->GetCurrency(entry.resourceType);
    const int already = paid[entry.resourceType];  // adds the currency at 0 when missing
    if (balance > 0 && already < entry.resourceAmount) return k;
  }
  return -1;
}

void Gate::SpawnResource(int startIndex) {
  if (!canTransfer || !isClosed) return;
  const int count = static_cast<int>(resourcesToTransfer.size());
  // The stop mark is count + 1, so with 3 entries a value of 4 ends the attempt here, while the
  // usual 0 passes.
  if (nextResourceIndex > count) return;
  const int k = FindPayableEntry(startIndex);
  if (k < 0) {
    // Nothing payable from any entry: stop until the leader point comes back.
    nextResourceIndex = count + 1;
  } else {
    nextResourceIndex = 0;
    TakeStack(k, CurrencyManager::Instance()->GetCurrency(resourcesToTransfer[k].resourceType));
  }
  // Runs after TakeStack has updated the totals, so the stack that completes the price also opens
  // the gate. The call already scheduled then finds the gate closed no longer and returns.
  TryToOpenGate(false);
}

void Gate::TakeStack(int k, int balance) {
  ResourceToTransfer& entry = resourcesToTransfer[k];
  const ResourceType type = entry.resourceType;
  const int remaining = entry.resourceAmount - PaidAmount(type);
  // The smallest limit wins: a balance of 500, a grown stack of 15 and 8 still owed give 8, so the
  // price is never overpaid. FindPayableEntry has ensured that the balance and the remainder are
  // above 0, and a stack is at least 1, so the size is too.
  const int size = std::min({balance, entry.CurrentStackAmount(), remaining});

  PlayerController* crowd = PlayerController::Current();
  const std::vector<FollowerPlayer*> alive =
      crowd ? crowd->AliveFriendlyCharacters() : std::vector<FollowerPlayer*>();
  if (alive.empty()) return;  // nobody to carry the stack: nothing taken, nothing scheduled
  FollowerPlayer* carrier = alive[rs::Random::Range(0, static_cast<int>(alive.size()))];

  // The stack leaves the balance and enters the gate's saved payment in one commit: a kill
  // between the two must not lose it.
  rs::PreferenceTransaction payment;
  // A refused removal ends the chain before anything is credited or scheduled.
  if (!CurrencyManager::Instance()->RemoveCurrency(type, size)) return;
  Paid()[type] += size;
  // Keeps the gate's own copy equal to the saved entry, as Paid() falls back to it whenever that
  // entry is absent.
  if (savedGateResources) ownResourceAmount = Paid();

  FlyItem(entry, carrier->Position());
  if (GateCurrencyPopup* popup = gateCurrencyPopup.Get())
    popup->UpdateValue(type, PaidAmount(type));
  // Advances after the size was taken, so the first stack uses progress 0. With the default curve,
  // a 0.25 second delay, a duration of 1 and a base of 10, successive stacks of this entry are 10,
  // 15, 20, 25 and then 30.
  entry.AdvanceProgress(spawnDelay);

  // Starting the next search one entry further on makes the currencies take turns; after the last
  // entry it goes back to 0.
  const int next = k + 1 < static_cast<int>(resourcesToTransfer.size()) ? k + 1 : 0;
  pendingSpawn =
      rs::Tweens::DelayedCall(spawnDelay, [this, next] { SpawnResource(next); }).SetId(this);
  // Handlers run while the payment transaction is still in scope, and before SpawnResource checks
  // whether the gate opens.
  OnResourcesCollected(index, Paid());
}

void Gate::FlyItem(const ResourceToTransfer& entry, rs::Vector3 from) {
  // The item is the gate's child, so it goes with the level even when cut off mid-flight.
  rs::GameObject* item =
      entry.resourceTemplate.IsSet()
          ? rs::Instantiate(entry.resourceTemplate, from, rs::math::LookRotation(generatorPosition),
                            transform())
          : nullptr;
  if (!item) return;
  rs::Transform* flying = item->transform();
  flying->SetPosition(from);

  const float angle = rs::Random::Range(-resourceFlyAngle, resourceFlyAngle) * rs::math::kDeg2Rad;
  const rs::Vector3 middle = (from + generatorPosition) * 0.5f;
  // The angle tilts the offset away from straight up, in world x and y. At 10 degrees and a height
  // of 1 the point lies about 0.17 sideways and 0.98 above the middle.
  const rs::Vector3 control =
      middle + rs::Vector3(std::sin(angle), std::cos(angle), 0.0f) * resourceFlyHeight;

  rs::PathOptions path;
  // A Catmull-Rom curve passes through its points, so the item really reaches the raised point on
  // its way to the generator.
  path.type = rs::PathType::CatmullRom;
  rs::Ref<rs::GameObject> itemRef(item);
  rs::Tweens::CreateSequence()
      .Append(rs::Tweens::Path(flying, {control, generatorPosition}, resourceFlyDuration, path)
                  .SetEase(resourceFlyCurve))
      .Join(rs::Tweens::Scale(flying, 0.0f, resourceFlyDuration).SetEase(resourceScaleCurve))
      .SetId(this)
      .OnComplete([itemRef] {
        HapticsManager::Haptic(rs::HapticKind::Selection);
        // The item may have been destroyed during the flight, so it is held by reference and
        // checked here.
        if (rs::GameObject* done = itemRef.Get()) rs::Destroy(done);
      });
}

// --- Opening ---

void Gate::TryToOpenGate(bool isInstant) {
  if (!isClosed) return;
  const ResourceAmounts& paid = Paid();
  for (const ResourceToTransfer& entry : resourcesToTransfer) {
    const int* amount = paid.Find(entry.resourceType);
    // A missing currency counts as unpaid, even for a price of 0. An empty price list passes the
    // loop, and the gate opens.
    if (!amount || *amount < entry.resourceAmount) return;
  }
  for (const GateSash& sash : gateSashes) {
    rs::Transform* leaf = sash.gateSashTransform.Get();
    if (!leaf) continue;
    // The target is relative to where the leaf stands now, so a second run would slide it further;
    // the isClosed check at the top prevents that.
    const rs::Vector3 open = leaf->position() + leaf->forward() * sash.openOffset;
    if (isInstant)
      leaf->SetPosition(open);
    else
      rs::Tweens::Move(leaf, open, sash.duration).SetId(this);
  }
  for (const rs::Ref<rs::Graphic>& lock : lockSprites) {
    rs::Graphic* sprite = lock.Get();
    if (!sprite) continue;
    if (isInstant)
      sprite->SetColor(alphaColor);
    else
      rs::UiTweens::FadeColor(sprite, alphaColor, fadeDuration).SetId(this);
  }
  if (EffectHandler* effect = generatorEffect.Get()) effect->PlayEffect(false, false);
  if (GateCurrencyPopup* popup = gateCurrencyPopup.Get()) popup->Hide(nullptr);
  isClosed = false;
}

// Lists the designer-set fields only. Paid amounts, the closed flag and the payment chain are
// runtime state, rebuilt through Initialize and the zones.
void Gate::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("gateSashes", gateSashes);
  v.Field("generatorTransform", generatorTransform);
  v.Field("resourceFlyDuration", resourceFlyDuration);
  v.Field("resourcesToTransfer", resourcesToTransfer);
  v.Field("spawnDelay", spawnDelay);
  v.Field("transferResourcesZone", transferResourcesZone);
  v.Field("showResourcesZone", showResourcesZone);
  v.Field("generatorEffect", generatorEffect);
  v.Field("gateCurrencyPopup", gateCurrencyPopup);
  v.Field("lockSprites", lockSprites);
  v.Field("alphaColor", alphaColor);
  v.Field("fadeDuration", fadeDuration);
  v.Field("resourceFlyHeight", resourceFlyHeight);
  v.Field("resourceFlyAngle", resourceFlyAngle);
  v.Field("resourceFlyCurve", resourceFlyCurve);
  v.Field("resourceScaleCurve", resourceScaleCurve);
}

}  // namespace roadsquad
