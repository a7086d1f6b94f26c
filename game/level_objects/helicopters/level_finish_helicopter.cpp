/*
 * Takes the crowd aboard after landing and then leaves. The boarding trigger stays disabled until
 * the landing route ends; the leader point entering it starts FlyAway, which freezes the leader,
 * sends the living units along the boarding path one by one, and asks the base class to depart.
 * The base class's state decides whether boarding may start, and its virtual steps are extended
 * here to open the trigger, clear away units still walking, and report the departure.
 */
#include "game/level_objects/helicopters/level_finish_helicopter.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/material_property_block.h"
#include "game/level_objects/triggers/collision_checker.h"
#include "game/units/follower_player.h"
#include "game/units/player_controller.h"
#include "game/units/point_to_follow.h"

namespace roadsquad {
namespace {
constexpr const char* COLOR_PROPERTY = "_Color";

// A colour in the property block overrides the material's, so it is looked up first; white stands
// in when there is neither.
rs::Color RendererColor(const rs::Renderer& renderer) {
  rs::MaterialPropertyBlock block;
  renderer.GetPropertyBlock(block);
  if (block.Has(COLOR_PROPERTY)) return block.GetColor(COLOR_PROPERTY);
  if (const rs::Material* material = renderer.sharedMaterial()) return material->GetMainColor();
  return rs::Color::White();
}
}  // namespace

void LevelFinishHelicopter::Awake() {
  if (!collider) collider = GetComponent<rs::Collider>();
  if (rs::Collider* trigger = collider.Get()) {
    trigger->SetEnabled(false);
    // A trigger on this same object reports through OnTriggerEnter, so a checker is needed only
    // when the trigger sits on another object.
    if (trigger->gameObject() != gameObject()) {
      if (auto* checker = trigger->GetComponent<CollisionChecker>()) {
        boardingZone = checker;
        checker->OnTriggerEnterEvent.Add(this,
                                         &LevelFinishHelicopter::BoardingZone_OnTriggerEnterEvent);
      } else {
        rs::Log::Warning("LevelFinishHelicopter '", gameObject()->name(),
                         "': its boarding trigger is on another object without a CollisionChecker; "
                         "nobody can board");
      }
    }
  }
  // The designed alpha must be read before the arrow is hidden, since it is the target of the
  // later fade in. An arrow set to 0.8 is stored as 0.8, drawn at 0 and faded back to 0.8 on
  // landing.
  startArrowFade = ArrowAlpha();
  SetArrowAlpha(0.0f);
}

void LevelFinishHelicopter::OnDestroy() {
  if (CollisionChecker* checker = boardingZone.Get()) checker->OnTriggerEnterEvent.RemoveAll(this);
  Helicopter::OnDestroy();
}

float LevelFinishHelicopter::ArrowAlpha() const {
  const rs::Renderer* arrow = arrowSprite.Get();
  return arrow ? RendererColor(*arrow).a : 1.0f;
}

void LevelFinishHelicopter::SetArrowAlpha(float alpha) {
  rs::Renderer* arrow = arrowSprite.Get();
  if (!arrow) return;
  rs::Color color = RendererColor(*arrow);
  color.a = alpha;
  rs::MaterialPropertyBlock block;
  // The existing block is read first so that its other properties survive. Writing the colour to
  // the block leaves the shared material, and whatever else uses it, unchanged.
  arrow->GetPropertyBlock(block);
  block.SetColor(COLOR_PROPERTY, color);
  arrow->SetPropertyBlock(block);
}

void LevelFinishHelicopter::FadeArrow(float alpha) {
  // The fade in may still run when the crowd is already there: the newest fade wins.
  arrowFade.Kill();
  rs::Renderer* arrow = arrowSprite.Get();
  if (!arrow) return;
  rs::Ref<LevelFinishHelicopter> self(this);
  arrowFade = rs::Tweens::ToOn(
                  arrow, [](rs::Renderer& r) { return RendererColor(r).a; },
                  [self](rs::Renderer&, float a) {
                    if (LevelFinishHelicopter* helicopter = self.Get())
                      helicopter->SetArrowAlpha(a);
                  },
                  alpha, arrowFadeDuration)
                  .SetEase(rs::Ease::Linear)
                  .SetId(this);
}

void LevelFinishHelicopter::OnLandPathComplete() {
  // The base step comes first because it sets Landed. If the trigger were enabled earlier, a
  // leader entering it during the landing would be turned away by FlyAway, with the entry already
  // spent.
  Helicopter::OnLandPathComplete();
  if (rs::Collider* trigger = collider.Get()) trigger->SetEnabled(true);
  FadeArrow(startArrowFade);
}

// Only a collider that belongs to a PointToFollow starts the boarding, so crowd members walking in
// have no effect.
void LevelFinishHelicopter::OnTriggerEnter(rs::Collider* other) {
  if (boardingZone) return;  // the zone reports through its checker
  if (PointToFollow::FromCollider(other)) FlyAway();
}

void LevelFinishHelicopter::BoardingZone_OnTriggerEnterEvent(rs::Collider* other) {
  if (PointToFollow::FromCollider(other)) FlyAway();
}

void LevelFinishHelicopter::FlyAway() {
  // Only a landed helicopter takes the crowd, and only once.
  if (isBoarding || State() != FlightState::Landed) return;
  // The state stays Landed until the last unit has set off, so it cannot block a second entry
  // during boarding; this flag does.
  isBoarding = true;
  FadeArrow(0.0f);
  OnHelicopterEnter();

  PlayerController* crowd = PlayerController::Current();
  if (crowd)
    if (PointToFollow* leader = crowd->MainPointToFollow()) leader->SetCanMove(false);

  std::vector<rs::Vector3> boardingPath;
  for (const auto& node : transformToMove)
    if (rs::Transform* point = node.Get()) boardingPath.push_back(point->position());

  std::vector<FollowerPlayer*> units;
  if (crowd) {
    // Respawning is switched off before the list is taken, because a unit that appeared later
    // would not be in it and would be left behind.
    crowd->SetFriendlyRespawnEnabled(false);
    units = crowd->AliveFriendlyCharacters();
  }

  // With no crowd or no living unit there is nobody to wait for, so the departure is requested at
  // once.
  if (units.empty()) {
    MoveHelicopterAway();
    return;
  }
  rs::Ref<LevelFinishHelicopter> self(this);
  // Unit k sets off (k + 1) x soldierMoveDelay after the leader point arrived; the helicopter
  // leaves helicopterFlyDelay after the last one.
  rs::Sequence boarding = rs::Tweens::CreateSequence().SetId(this);
  for (FollowerPlayer* unit : units) {
    rs::Ref<FollowerPlayer> walker(unit);
    boarding.AppendInterval(soldierMoveDelay).AppendCallback([self, walker, boardingPath] {
      FollowerPlayer* follower = walker.Get();
      LevelFinishHelicopter* helicopter = self.Get();
      // A unit that is gone before its turn is skipped, but its interval still counts towards the
      // departure.
      if (!follower || !helicopter) return;
      helicopter->boardingUnits.push_back(walker);
      follower->SetFollowerPath(boardingPath, [](FollowerPlayer* aboard) {
        if (aboard) aboard->SetFollowerActive(false);
      });
    });
  }
  // With three units and a soldierMoveDelay of 0.2, they set off at 0.2, 0.4 and 0.6 seconds. The
  // sequence ends at 0.6, and with the default helicopterFlyDelay of 0.5 the take-off comes at
  // 1.1, whether or not the last unit has finished its path.
  boarding.OnComplete([self] {
    if (LevelFinishHelicopter* helicopter = self.Get()) helicopter->MoveHelicopterAway();
  });
}

// The list holds every unit that set off, so those already aboard are switched off a second time
// along with any still walking.
void LevelFinishHelicopter::OnTakeOff() {
  for (const auto& unit : boardingUnits)
    if (FollowerPlayer* straggler = unit.Get()) straggler->SetFollowerActive(false);
}

void LevelFinishHelicopter::OnFlyAwayPathComplete() {
  // The base step runs first, so the object is inactive and the state is Gone by the time
  // OnHelicopterFlyAway is raised.
  Helicopter::OnFlyAwayPathComplete();
  OnHelicopterFlyAway();
}

void LevelFinishHelicopter::VisitFields(rs::FieldVisitor& v) {
  Helicopter::VisitFields(v);
  v.Field("collider", collider);
  v.Field("transformToMove", transformToMove);
  v.Field("soldierMoveDelay", soldierMoveDelay);
  v.Field("arrowSprite", arrowSprite);
  v.Field("arrowFadeDuration", arrowFadeDuration);
}

}  // namespace roadsquad
