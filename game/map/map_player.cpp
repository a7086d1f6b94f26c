/*
 * Builds the map crowd from the level type's starting members and the saved crowd, then walks it
 * over the planet as one body. The followers are children of this transform, so a walk moves only
 * this object and merely switches their run state. Both public moves go through WalkTo, which
 * takes the path along the sphere around PlanetCentre and reports the arrival; MovePlayer adds a
 * final turn.
 */
#include "game/map/map_player.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/data/instantiate.h"
#include "engine/tween/tween.h"
#include "game/persistence/crowd_list.h"
#include "game/units/player_controller_probe.h"

namespace roadsquad {
namespace {

// The rotation that stands on `up` and looks along `forward` (flattened onto the ground).
rs::Quaternion FacingOnSurface(rs::Vector3 forward, rs::Vector3 up, rs::Quaternion fallback) {
  // Takes away the part of forward along up, which must have length 1: (0,3,4) with up (0,1,0)
  // becomes (0,0,4). If nothing is left, no heading exists and the fallback is returned.
  const rs::Vector3 flat = forward - up * glm::dot(forward, up);
  if (glm::length(flat) < 1e-5f) return fallback;
  return rs::math::LookRotation(glm::normalize(flat), up);
}

// The unit direction `t` of the way from unit direction a to unit direction b, over the sphere.
rs::Vector3 SlerpDirection(rs::Vector3 a, rs::Vector3 b, float t) {
  // Rounding can push the dot product of two unit vectors just past 1, where acos gives no number.
  const float cosine = std::clamp(glm::dot(a, b), -1.0f, 1.0f);
  const float angle = std::acos(cosine);
  // For nearly equal directions the sine below comes close to zero, so a plain blend stands in for
  // the division.
  if (angle < 1e-4f) return glm::normalize(a + (b - a) * t);
  const float sine = std::sin(angle);
  // For directions 90 degrees apart and t = 0.5 both weights are about 0.707, which is again a
  // unit vector halfway between them.
  return glm::normalize(a * (std::sin((1.0f - t) * angle) / sine) + b * (std::sin(t * angle) / sine));
}

}  // namespace

rs::Vector3 MapPlayer::PlanetCentre() const {
  rs::Transform* centre = planetCenter.Get();
  return centre ? centre->position() : rs::Vector3(0.0f);
}

// Followers are added to the list and never cleared, so this is meant to run once per map.
void MapPlayer::Initialize(LevelType levelType) {
  std::vector<CharacterType> kinds;
  // The first template whose level type matches supplies the starting members; later matches are
  // not looked at.
  for (const auto& candidate : playerControllers) {
    rs::Template* crowdTemplate = candidate.Get();
    PlayerController probe;
    if (!crowdTemplate || !ProbePlayerController(*crowdTemplate, probe) ||
        probe.levelType != levelType)
      continue;
    kinds = probe.charactersToSpawn;
    break;
  }
  // Keeps at least one model in the crowd list, by level type, when no template matched or the
  // match names no members.
  if (kinds.empty()) kinds.push_back(levelType == LevelType::Technique ? CharacterType::Tank
                                                                     : CharacterType::Soldier);
  for (CharacterType kind : CrowdList::Load(levelType)) kinds.push_back(kind);
  // The starting members come first in the list, so the cut falls on the end of the saved crowd
  // before it reaches them.
  if (static_cast<int>(kinds.size()) > maxShownMembers) kinds.resize(maxShownMembers);

  // A row length of zero or less would break the division below.
  const int perRow = std::max(1, membersPerRow);
  for (size_t k = 0; k < kinds.size(); ++k) {
    auto found = swapToMapCharacterTemplates.find(kinds[k]);
    // A kind without a map model borrows the first entry of the table; with an empty table no
    // later kind can succeed either, so the loop ends.
    if (found == swapToMapCharacterTemplates.end()) found = swapToMapCharacterTemplates.begin();
    if (found == swapToMapCharacterTemplates.end()) break;
    rs::Template* model = found->second.mapFollowerPlayer.Get();
    // Slots are counted by k, so a skipped member leaves a gap instead of moving the others up.
    if (!model) continue;
    MapFollowerPlayer* member = rs::InstantiateAs<MapFollowerPlayer>(*model, transform());
    if (!member) {
      rs::Log::Warning("MapPlayer: the map model of ", CharacterTypeName(kinds[k]),
                       " has no MapFollowerPlayer");
      continue;
    }
    // Rows of perRow behind the point, each row centred.
    const int row = static_cast<int>(k) / perRow;
    const int inRow = static_cast<int>(k) % perRow;
    // With 7 members in rows of 3, k = 3 is the first of row 1 and stands one spacing to the left
    // and one behind, while k = 6 is alone in row 2, so its row size is 1 and it stands in the
    // middle.
    const int rowSize = std::min(perRow, static_cast<int>(kinds.size()) - row * perRow);
    const rs::Vector3 slot{(inRow - (rowSize - 1) * 0.5f) * spacing, 0.0f, -row * spacing};
    // A kind's own offset replaces the common one; the two are not added.
    const rs::Vector3 lift = found->second.isNeedRewriteOffset ? found->second.rewriteOffset : offset;
    rs::Transform* t = member->transform();
    t->SetLocalPosition(slot + lift);
    t->SetLocalRotation(rs::math::kIdentity);
    playerFollowers.emplace_back(member);
  }
}

void MapPlayer::FaceTowards(rs::Vector3 target) {
  rs::Transform* t = transform();
  t->SetRotation(FacingOnSurface(target - t->position(), t->up(), t->rotation()));
}

void MapPlayer::WalkTo(rs::Vector3 newPosition, const AnimationInfo& timing,
                       std::function<void()> arrived) {
  // Also stops a turn left over from an earlier MovePlayer, which would otherwise fight the walk
  // for the rotation.
  rs::Tweens::Kill(this);
  rs::Transform* t = transform();
  const rs::Vector3 centre = PlanetCentre();
  const rs::Vector3 from = t->position() - centre;
  const rs::Vector3 to = newPosition - centre;
  // The distance to the centre is blended along with the direction, so points of unequal height
  // join smoothly: from 10 to 12, half way is 11.
  const float fromRadius = glm::length(from);
  const float toRadius = glm::length(to);
  SetRunState(true);
  FaceTowards(newPosition);
  rs::Ref<MapPlayer> self(this);
  auto step = [self, centre, from, to, fromRadius, toRadius](float progress) {
    MapPlayer* player = self.Get();
    // A point at the planet's centre has no direction; the crowd then stays put, yet the arrival
    // is still reported.
    if (!player || fromRadius < 1e-5f || toRadius < 1e-5f) return;
    // Over the surface rather than through the planet: the feet stay on the ground.
    const rs::Vector3 direction =
        SlerpDirection(glm::normalize(from), glm::normalize(to), progress);
    rs::Transform* walker = player->transform();
    const rs::Vector3 here = centre + direction * (fromRadius + (toRadius - fromRadius) * progress);
    // Looking 0.05 further along the path gives the heading. At the end both directions are equal,
    // and FacingOnSurface keeps the rotation it has.
    const rs::Vector3 ahead = SlerpDirection(glm::normalize(from), glm::normalize(to),
                                             std::min(1.0f, progress + 0.05f));
    walker->SetPosition(here);
    walker->SetRotation(FacingOnSurface(ahead - direction, direction, walker->rotation()));
  };
  timing.Setup(rs::Tweens::Value<float>(0.0f, 1.0f, timing.duration, step), this)
      .OnComplete([self, step, arrived = std::move(arrived)] {
        // Puts the crowd exactly on its target whatever the last tween value was. The run stops
        // before the arrival is reported, so a walk started from that callback keeps its running
        // state.
        step(1.0f);
        if (MapPlayer* player = self.Get()) player->SetRunState(false);
        if (arrived) arrived();
      });
}

void MapPlayer::MovePlayer(rs::Vector3 newPosition, rs::Quaternion finalRotation,
                           std::function<void()> callback) {
  rs::Ref<MapPlayer> self(this);
  WalkTo(newPosition, moveAnimationInfo,
         [self, finalRotation, callback = std::move(callback)] {
           if (MapPlayer* player = self.Get())
             player->rotateAnimationInfo.Setup(
                 rs::Tweens::Rotate(player->transform(), finalRotation,
                                    player->rotateAnimationInfo.duration),
                 player);
           // The callback does not wait for the turn.
           if (callback) callback();
         });
}

void MapPlayer::FinalMovePlayer(rs::Vector3 newPosition, std::function<void()> callback) {
  // No turn follows here, so the crowd keeps the heading it walked in with.
  WalkTo(newPosition, finalMoveAnimationInfo, std::move(callback));
}

void MapPlayer::SetRunState(bool isRun) {
  isRunning = isRun;
  for (const auto& member : playerFollowers)
    if (MapFollowerPlayer* follower = member.Get()) follower->SetRunState(isRun);
}

void MapPlayer::OnDestroy() {
  rs::Tweens::Kill(this);
}

void MapPlayer::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("playerControllers", playerControllers);
  v.Field("swapToMapCharacterTemplates", swapToMapCharacterTemplates);
  v.Field("moveAnimationInfo", moveAnimationInfo);
  v.Field("rotateAnimationInfo", rotateAnimationInfo);
  v.Field("finalMoveAnimationInfo", finalMoveAnimationInfo);
  v.Field("planetCenter", planetCenter);
  v.Field("offset", offset);
  v.Field("spacing", spacing);
  v.Field("membersPerRow", membersPerRow);
  v.Field("maxShownMembers", maxShownMembers);
}

}  // namespace roadsquad
