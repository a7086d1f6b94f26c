#include "game/level_objects/ground/raised_ground.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "game/units/follower_player.h"
#include "game/units/player_controller.h"
#include "game/units/point_to_follow.h"

namespace roadsquad {

namespace {
// Height changes smaller than this leave a body where it is (no needless re-placing).
constexpr float kHeightTolerance = 0.0005f;
// A body this close beyond the stretch's edge has just stepped off it: back onto the flat.
// Further away it belongs to the flat or to another raised stretch, and is left alone.
constexpr float kStepOffMargin = 2.0f;
}  // namespace

void RaisedGround::VisitFields(rs::FieldVisitor& v) {
  rs::Component::VisitFields(v);
  v.Field("probeHeight", probeHeight);
}

void RaisedGround::Start() {
  hasBounds = false;
  std::vector<rs::MeshCollider*> meshes;
  gameObject()->GetComponents(meshes);
  for (rs::MeshCollider* mesh : meshes) {
    for (const rs::Vector3& local : mesh->vertices()) {
      const rs::Vector3 at = transform()->TransformPoint(local);
      if (!hasBounds) {
        boundsMin = boundsMax = at;
        hasBounds = true;
      }
      boundsMin = glm::min(boundsMin, at);
      boundsMax = glm::max(boundsMax, at);
    }
  }
}

bool RaisedGround::IsOver(rs::Vector3 point, float margin) const {
  return hasBounds && point.x >= boundsMin.x - margin && point.x <= boundsMax.x + margin &&
         point.z >= boundsMin.z - margin && point.z <= boundsMax.z + margin;
}

float RaisedGround::HeightAt(rs::Vector3 point) const {
  if (!IsOver(point, 0.0f)) return 0.0f;
  const float top = boundsMax.y + probeHeight;
  rs::RaycastHit hit;
  if (!rs::Physics::Raycast({point.x, top, point.z}, {0, -1, 0}, hit, top - boundsMin.y + 1.0f,
                            1 << gameObject()->layer(), rs::QueryTriggerInteraction::Collide))
    return 0.0f;
  return std::max(0.0f, hit.point.y);
}

void RaisedGround::PutOnGround(rs::Rigidbody* body, rs::Transform* where) const {
  rs::Vector3 at = body ? body->position() : where->position();
  if (!IsOver(at, kStepOffMargin)) return;
  const float height = HeightAt(at);
  if (std::fabs(at.y - height) < kHeightTolerance) return;
  at.y = height;
  if (body)
    body->SetPosition(at);
  else
    where->SetPosition(at);
}

void RaisedGround::FixedUpdate() {
  PlayerController* crowd = PlayerController::Current();
  if (!crowd || !hasBounds) return;
  if (PointToFollow* leader = crowd->MainPointToFollow())
    PutOnGround(leader->Body(), leader->transform());
  for (FollowerPlayer* unit : crowd->AllCharacters())
    if (unit && unit->IsAlive()) PutOnGround(unit->rigidbody.Get(), unit->transform());
}

}  // namespace roadsquad
