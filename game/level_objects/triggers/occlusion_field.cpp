/*
 * Measures the ground a camera sees and fits a box trigger around it. Initialize casts one ray per
 * viewport corner through RayCastToPlane and turns the four hits into an axis-aligned rectangle in
 * x and z; a single miss is enough to choose the default size instead. The box keeps its last size
 * and centre until Initialize is called again.
 */
#include "game/level_objects/triggers/occlusion_field.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"

namespace roadsquad {

namespace {
// The order the corners are measured in.
constexpr std::array<rs::Vector2, 4> VIEWPORT_CORNERS{
    rs::Vector2{0.0f, 0.0f}, rs::Vector2{1.0f, 1.0f}, rs::Vector2{0.0f, 1.0f},
    rs::Vector2{1.0f, 0.0f}};
}  // namespace

void OcclusionField::Initialize() {
  rs::BoxCollider* box = boxCollider.Get();
  if (!box) {
    rs::Log::Warning("OcclusionField on '", gameObject()->name(), "' has no box to size");
    return;
  }
  rs::Collider* plane = planeCollider.Get();
  rs::GameObject* planeObject = plane ? plane->gameObject() : nullptr;
  // Switching off a plane that holds the field would switch the field off with it.
  if (planeObject && transform()->IsChildOf(planeObject->transform())) planeObject = nullptr;
  // The plane has to be on before the first ray is cast. A null planeObject leaves its active
  // state alone, both here and at the end.
  if (planeObject) planeObject->SetActive(true);

  std::array<rs::Vector3, 4> hits{};
  // The flag also ends the loop at the first miss; hits after that stay zero and are not read.
  bool allHit = plane != nullptr && gameCamera.Get() != nullptr;
  for (size_t i = 0; allHit && i < VIEWPORT_CORNERS.size(); ++i)
    allHit = RayCastToPlane(VIEWPORT_CORNERS[i], hits[i]);

  if (allHit) {
    // Starting from a real hit instead of zero keeps the world origin from stretching the
    // rectangle when the view is far from it.
    float minX = hits[0].x, maxX = hits[0].x, minZ = hits[0].z, maxZ = hits[0].z;
    for (const rs::Vector3& hit : hits) {
      minX = std::min(minX, hit.x);
      maxX = std::max(maxX, hit.x);
      minZ = std::min(minZ, hit.z);
      maxZ = std::max(maxZ, hit.z);
    }
    // The box centre is the rectangle's midpoint relative to the field: hits from x 10 to 30 with
    // the field at x 15 give a width of 20 and a centre of 5. Only the field's position is taken
    // out, not its rotation or scale.
    const rs::Vector3 fieldPosition = transform()->position();
    box->SetSize({std::abs(maxX - minX), cameraBoundsHeight, std::abs(maxZ - minZ)});
    box->SetCenter(
        {(minX + maxX) / 2.0f - fieldPosition.x, 0.0f, (minZ + maxZ) / 2.0f - fieldPosition.z});
  } else {
    ApplyDefaultSize(*box);
  }

  // Reached after both the measured and the default size, so the plane does not stay on when a ray
  // misses.
  if (planeObject) planeObject->SetActive(false);
}

bool OcclusionField::RayCastToPlane(rs::Vector2 viewportPoint, rs::Vector3& point) const {
  const rs::Camera* camera = gameCamera.Get();
  const rs::Collider* plane = planeCollider.Get();
  if (!camera || !plane) return false;
  const rs::CameraRay cameraRay = camera->ViewportPointToRay(viewportPoint);
  rs::RaycastHit hit;
  if (!plane->Raycast(rs::Ray{cameraRay.origin, cameraRay.direction}, hit, rs::Physics::kInfinity))
    return false;
  point = hit.point;
  return true;
}

void OcclusionField::ApplyDefaultSize(rs::BoxCollider& box) {
  box.SetSize(DefaultOcclusionSize);
  box.SetCenter(rs::math::kZero);
}

void OcclusionField::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("boxCollider", boxCollider);
  v.Field("occlusionRayCastMask", occlusionRayCastMask);
  v.Field("planeCollider", planeCollider);
  v.Field("canDrawGizmos", canDrawGizmos);
  v.Field("cameraBoundsHeight", cameraBoundsHeight);
  v.Field("gameCamera", gameCamera);
}

}  // namespace roadsquad
