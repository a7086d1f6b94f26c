// Bullet shapes for the game's colliders, their poses, bounds and the mass of compound bodies.

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"

namespace rs::detail {
namespace {

// Translates colliders into Bullet shapes and derives their poses, bounds, centers of mass and
// closest points. Scale is built into the shape's dimensions, while ColliderPose carries only
// rotation and position, so the two belong together and a new scale needs a newly built shape.
// BuildShape fills the entry whose shape BoundsOf and ComputeMass read later. ClosestPointOf works
// the sizes out again from the collider, except for meshes, where it uses the bounds.
constexpr float kMinSize = 1e-4f;
constexpr float kBoxMargin = 0.04f;
constexpr float kHullMargin = 0.01f;

Vector3 CenterOf(const Collider& c) {
  switch (c.shapeKind()) {
    case ColliderShapeKind::Box:
      return static_cast<const BoxCollider&>(c).center();
    case ColliderShapeKind::Sphere:
      return static_cast<const SphereCollider&>(c).center();
    case ColliderShapeKind::Capsule:
      return static_cast<const CapsuleCollider&>(c).center();
    case ColliderShapeKind::Mesh:
      return Vector3(0.0f);
  }
  return Vector3(0.0f);
}

float MaxAbs(Vector3 v) {
  return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

// Radius and half length of the straight part of a capsule in world units, axis index.
struct CapsuleSize {
  float radius;
  float halfLine;
  int axis;
};
// The larger scale across the axis applies to the radius, the scale along it to the height, which
// includes both caps. Radius 0.5 and height 2 along y with scale (1, 3, 2) give a radius of 1, a
// height of 6 and a half line of 3 - 1 = 2.
CapsuleSize CapsuleSizeOf(const CapsuleCollider& c, Vector3 scale) {
  int axis = static_cast<int>(c.direction());
  Vector3 s = glm::abs(scale);
  float across = 0.0f;
  for (int i = 0; i < 3; ++i)
    if (i != axis) across = std::max(across, s[i]);
  float radius = std::max(kMinSize, c.radius() * across);
  float height = c.height() * s[axis];
  // A capsule shorter than its two caps turns into a sphere: radius 1 and height 1 would give
  // -0.5, which is raised to 0.
  return {radius, std::max(0.0f, height * 0.5f - radius), axis};
}

// Volume of the box around the shape, so a sphere of radius 1 counts as 8. The lower bound keeps
// the weight of a very thin shape above zero.
float VolumeOf(const btCollisionShape& shape) {
  btVector3 mn, mx;
  shape.getAabb(btTransform::getIdentity(), mn, mx);
  btVector3 d = mx - mn;
  return std::max(1e-9f, d.x() * d.y() * d.z());
}

}  // namespace

// The pose sits at the collider's center, not at the object's origin, which is why shapes are
// built around zero.
btTransform PhysicsWorld::ColliderPose(const Collider& collider) {
  Transform* t = collider.transform();
  Vector3 position = t->TransformPoint(CenterOf(collider));
  return btTransform(ToBt(t->rotation()), ToBt(position));
}

// Returns false when a mesh has no usable triangle or the kind is unknown, and entry.shape is then
// left as it was.
bool PhysicsWorld::BuildShape(ColliderEntry& entry) {
  Collider& c = *entry.collider;
  Vector3 scale = c.transform()->lossyScale();
  entry.concave = false;
  switch (c.shapeKind()) {
    case ColliderShapeKind::Box: {
      Vector3 half = glm::abs(static_cast<BoxCollider&>(c).size() * scale) * 0.5f;
      // Keeps a flat box from having zero thickness; the absolute value above takes care of
      // mirrored scales.
      half = glm::max(half, Vector3(kMinSize));
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      // Bullet takes a box's margin out of its inside, so thin boxes need a smaller one: a half
      // extent of 0.02 gives 0.01 instead of 0.04.
      box->setMargin(std::min(kBoxMargin, 0.5f * std::min({half.x, half.y, half.z})));
      entry.shape = std::move(box);
      return true;
    }
    case ColliderShapeKind::Sphere: {
      float radius = std::max(kMinSize, static_cast<SphereCollider&>(c).radius() * MaxAbs(scale));
      entry.shape = std::make_unique<btSphereShape>(radius);
      return true;
    }
    case ColliderShapeKind::Capsule: {
      CapsuleSize size = CapsuleSizeOf(static_cast<CapsuleCollider&>(c), scale);
      // Bullet's capsules take the length between the cap centers, without the caps themselves.
      float line = size.halfLine * 2.0f;
      if (size.axis == 0)
        entry.shape = std::make_unique<btCapsuleShapeX>(size.radius, line);
      else if (size.axis == 2)
        entry.shape = std::make_unique<btCapsuleShapeZ>(size.radius, line);
      else
        entry.shape = std::make_unique<btCapsuleShape>(size.radius, line);
      return true;
    }
    case ColliderShapeKind::Mesh: {
      auto& meshCollider = static_cast<MeshCollider&>(c);
      auto data = meshCollider.mesh();
      const auto& vertices = data->vertices;
      const auto& indices = data->indices;
      auto storage = std::make_unique<MeshStorage>();
      // Takes whole triples only and drops triangles that point outside the vertex list, so the
      // stored indices can be used below without further checks.
      for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        int a = indices[i], b = indices[i + 1], d = indices[i + 2];
        int n = static_cast<int>(vertices.size());
        if (a < 0 || b < 0 || d < 0 || a >= n || b >= n || d >= n) continue;
        storage->indices.insert(storage->indices.end(), {a, b, d});
      }
      if (storage->indices.empty()) return false;
      storage->vertices.reserve(vertices.size() * 3);
      for (Vector3 v : vertices) {
        Vector3 s = v * scale;
        storage->vertices.insert(storage->vertices.end(), {s.x, s.y, s.z});
      }
      // Bullet's triangle mesh shape is meant for objects that don't move, so a solid collider on
      // a body gets a hull even when it isn't marked convex. Triggers are exempt and keep their
      // triangles.
      bool onDynamicBody = entry.body && !entry.trigger;
      if (onDynamicBody && !meshCollider.convex())
        Log::Warning("MeshCollider on '", c.GetName(),
                     "' belongs to a rigid body; its convex hull is used");
      if (meshCollider.convex() || onDynamicBody) {
        auto hull = std::make_unique<btConvexHullShape>();
        // Going through the indices leaves out vertices that no kept triangle uses, which could
        // otherwise enlarge the hull.
        for (size_t i = 0; i < storage->indices.size(); ++i) {
          size_t v = static_cast<size_t>(storage->indices[i]) * 3;
          hull->addPoint(
              btVector3(storage->vertices[v], storage->vertices[v + 1], storage->vertices[v + 2]),
              false);
        }
        // Adding the points with false put off the bounds update, so it has to be done once here.
        hull->recalcLocalAabb();
        hull->setMargin(kHullMargin);
        entry.shape = std::move(hull);
        return true;
      }
      btIndexedMesh part;
      part.m_numTriangles = static_cast<int>(storage->indices.size() / 3);
      part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(storage->indices.data());
      part.m_triangleIndexStride = 3 * sizeof(int);
      part.m_numVertices = static_cast<int>(vertices.size());
      part.m_vertexBase = reinterpret_cast<const unsigned char*>(storage->vertices.data());
      // The stride in btScalar fits PHY_FLOAT only when Bullet is built with single precision.
      part.m_vertexStride = 3 * sizeof(btScalar);
      part.m_indexType = PHY_INTEGER;
      part.m_vertexType = PHY_FLOAT;
      storage->arrays = std::make_unique<btTriangleIndexVertexArray>();
      storage->arrays->addIndexedMesh(part, PHY_INTEGER);
      entry.shape = std::make_unique<btBvhTriangleMeshShape>(storage->arrays.get(), true);
      // Bullet keeps pointers into these arrays and copies nothing, so the entry must hold the
      // storage as long as the shape is in use. Moving the unique_ptr leaves the arrays where they
      // are.
      entry.mesh = std::move(storage);
      entry.concave = true;
      return true;
    }
  }
  return false;
}

void PhysicsWorld::ComputeMass(BodyEntry& body) {
  Rigidbody& r = *body.rigidbody;
  // A center of mass set by the user wins, and the shapes are not looked at.
  if (r.hasCustomCenterOfMass_) {
    body.centerOfMass = r.customCenterOfMass_;
    return;
  }
  // Centroid of the shapes weighted by their box volume: good enough for crates and units.
  btVector3 sum(0, 0, 0);
  float total = 0.0f;
  for (ColliderEntry* e : body.solids) {
    float v = VolumeOf(*e->shape);
    // Volumes of 1 at x = 0 and 3 at x = 4 give 12 / 4 = 3, closer to the larger shape.
    sum += e->local.getOrigin() * v;
    total += v;
  }
  // A body without solids has a total of 0 and gets the zero vector instead of a division by zero.
  body.centerOfMass = total > 0.0f ? FromBt(sum / total) : Vector3(0.0f);
}

// The box is aligned to the world axes, so it changes size as the collider turns. An entry without
// a shape gets default bounds.
ColliderBounds PhysicsWorld::BoundsOf(const ColliderEntry& entry) {
  ColliderBounds bounds;
  if (!entry.shape || !entry.collider) return bounds;
  btVector3 mn, mx;
  entry.shape->getAabb(ColliderPose(*entry.collider), mn, mx);
  bounds.center = FromBt((mn + mx) * 0.5f);
  bounds.extents = FromBt((mx - mn) * 0.5f);
  return bounds;
}

// Works in the collider's own frame, where its center is at zero, and transforms the result back
// at the end. A point already inside a box, sphere or capsule comes back as it was.
Vector3 PhysicsWorld::ClosestPointOf(const ColliderEntry& entry, Vector3 point) {
  const Collider& c = *entry.collider;
  btTransform pose = ColliderPose(c);
  Vector3 local = FromBt(pose.invXform(ToBt(point)));
  Vector3 scale = c.transform()->lossyScale();
  Vector3 nearest = local;
  switch (c.shapeKind()) {
    case ColliderShapeKind::Box: {
      Vector3 half = glm::abs(static_cast<const BoxCollider&>(c).size() * scale) * 0.5f;
      // With half extents of 1, the local point (3, 0.5, 0) becomes (1, 0.5, 0).
      nearest = glm::clamp(local, -half, half);
      break;
    }
    case ColliderShapeKind::Sphere: {
      float radius = static_cast<const SphereCollider&>(c).radius() * MaxAbs(scale);
      float d = glm::length(local);
      // Pulls an outside point back along its direction: radius 2 and distance 8 scale it by 0.25.
      if (d > radius) nearest = local * (radius / d);
      break;
    }
    case ColliderShapeKind::Capsule: {
      CapsuleSize size = CapsuleSizeOf(static_cast<const CapsuleCollider&>(c), scale);
      Vector3 axisPoint(0.0f);
      axisPoint[size.axis] = math::Clamp(local[size.axis], -size.halfLine, size.halfLine);
      Vector3 offset = local - axisPoint;
      float d = glm::length(offset);
      if (d > size.radius) nearest = axisPoint + offset * (size.radius / d);
      break;
    }
    case ColliderShapeKind::Mesh: {
      // Meshes answer with their box: enough for distance checks against props.
      ColliderBounds b = BoundsOf(entry);
      // The bounds are already in world space, so this returns directly and skips the transform
      // below.
      return glm::clamp(point, b.min(), b.max());
    }
  }
  return FromBt(pose * ToBt(nearest));
}

}  // namespace rs::detail
