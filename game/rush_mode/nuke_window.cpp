/*
 * Runs a debug button that drops a bomb on a nearby enemy. Two static flags, shared by all
 * windows, decide whether the content shows, and Refresh applies them to one window. A press
 * animates the button, takes the first living crowd member as shooter, searches a sphere around it
 * for the closest living unit and spawns the bomb above that unit.
 */
#include "game/rush_mode/nuke_window.h"

#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/pool/pool.h"
#include "engine/tween/tween.h"
#include "game/units/base_unit.h"
#include "game/units/follower_player.h"
#include "game/units/player_controller.h"
#include "game/units/unit_zone.h"
#include "game/units/weapons/bullet.h"

namespace roadsquad {

void NukeWindow::SetDebugEnabled(bool enabled) {
  // The flag is set before the loop because Refresh reads it; windows created later pick it up in
  // Awake.
  isDebugEnabled = enabled;
  for (NukeWindow* window : rs::FindObjectsOfType<NukeWindow>()) window->Refresh();
}

void NukeWindow::SetDebugWindowShown(bool shown) {
  isDebugWindowShown = shown;
  for (NukeWindow* window : rs::FindObjectsOfType<NukeWindow>()) window->Refresh();
}

void NukeWindow::Refresh() {
  if (rs::GameObject* content = nukeObject.Get())
    content->SetActive(isDebugEnabled && !isDebugWindowShown);
}

void NukeWindow::Awake() {
  Refresh();
  if (rs::Button* fire = fireButton.Get()) fire->onClick.Add(this, &NukeWindow::FireButton_OnClick);
}

void NukeWindow::OnDestroy() {
  // The listener was registered with this object's pointer, so it has to go before the window
  // does.
  if (rs::Button* fire = fireButton.Get()) fire->onClick.RemoveAll(this);
  BaseWindow::OnDestroy();
}

void NukeWindow::FireButton_OnClick() {
  if (rs::Transform* graphic = buttonTransform.Get()) {
    rs::Vector3 pressed = graphic->localPosition();
    // Only y is replaced, with a fixed local height rather than a step: at -12, a second press
    // aims for -12 again, not -24.
    pressed.y = offset;
    rs::Tweens::LocalMove(graphic, pressed, pressDuration)
        .SetEase(animationCurve)
        .SetIgnoreTimeScale(true)
        .SetId(this);
  }
  PlayerController* crowd = PlayerController::Current();
  if (!crowd) return;
  const std::vector<FollowerPlayer*> alive = crowd->AliveFriendlyCharacters();
  if (alive.empty()) return;
  FollowerPlayer* shooter = alive.front();
  const rs::Vector3 from = shooter->Position();
  // Only the first count entries belong to this search; later slots may still hold pointers from
  // an earlier press. At most 50 colliders fit, so the nearest is chosen among those returned.
  const int count = rs::Physics::OverlapSphereNonAlloc(from, radius, hitAfterExplodeColliders.data(),
                                                       HIT_COLLIDERS_COUNT, explosionLayerMask.value);
  rs::Collider* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (int i = 0; i < count; ++i) {
    rs::Collider* candidate = hitAfterExplodeColliders[static_cast<size_t>(i)];
    UnitZone* zone = candidate ? candidate->GetComponent<UnitZone>() : nullptr;
    BaseUnit* unit = zone ? zone->GetBaseUnit() : nullptr;
    if (!unit || !unit->IsAlive()) continue;
    const float distance = rs::math::Distance(from, candidate->transform()->position());
    // The strict comparison keeps the earlier collider on a tie: distances 20, 12, 12 select the
    // second.
    if (distance < best) {
      best = distance;
      nearest = candidate;
    }
  }
  // The press animation has already started by now, so the button moves even when no bomb falls.
  if (!nearest || !bombTemplate.IsSet()) return;
  const rs::Vector3 above = nearest->transform()->position() + rs::Vector3{0, bulletSpawnHeight, 0};
  if (Bullet* bomb = rs::Pool::SpawnAs<Bullet>(bombTemplate, above, rs::math::kIdentity)) {
    bomb->Initialize(shooter, false);
    bomb->SetOwner(shooter);
    // The largest finite float stands for unlimited damage.
    bomb->SetDamage(std::numeric_limits<float>::max());
  }
}

// The quoted names are what the visitor sees, so a member can be renamed as long as its string
// stays. The flags and the collider buffer are working state and are not visited.
void NukeWindow::VisitFields(rs::FieldVisitor& v) {
  BaseWindow::VisitFields(v);
  v.Field("fireButton", fireButton);
  v.Field("nukeObject", nukeObject);
  v.Field("buttonTransform", buttonTransform);
  v.Field("pressDuration", pressDuration);
  v.Field("offset", offset);
  v.Field("animationCurve", animationCurve);
  v.Field("bombTemplate", bombTemplate);
  v.Field("bulletSpawnHeight", bulletSpawnHeight);
  v.Field("radius", radius);
  v.Field("explosionLayerMask", explosionLayerMask);
}

}  // namespace roadsquad
