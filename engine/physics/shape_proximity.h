#pragma once
// ShapeProximity: how near two convex shapes are, measured the way Bullet's narrowphase
// measures them, without its penetration solver (module-internal).
//
// Bullet sees a convex shape as a core grown by its margin: a sphere is a point grown by its
// radius, a capsule a segment grown by its radius, a box a box smaller by its margin (its corners
// rounded by it), a hull its points grown by its margin. Two shapes are `distance` apart, where
// distance is the gap between the cores less both margins (negative when they overlap), the
// normal points from the second shape toward the first, and the point lies on the second
// shape's surface: exactly what Bullet's closest-point search hands its contact manifold.
//
// Sphere, box and capsule pairs are measured in closed form. When the cores themselves overlap,
// Bullet would run its expanding-polytope solver for the exact depth; here the depth along the
// cheapest way out is found by separating axes (boxes, segments and points), and for hulls and
// mesh triangles the depth is taken as both margins, the least it can be. Triggers only ask
// whether the shapes touch, and a point that deep outlives the overlap in no case.

#include <btBulletCollisionCommon.h>

namespace rs::detail {

struct ShapeProximity {
  btScalar distance = 0;
  btVector3 normalOnB{0, 1, 0};  // from the second shape toward the first
  btVector3 pointOnB{0, 0, 0};   // on the second shape's surface
};

// Whether this pair of shape types is measured here (spheres, boxes, capsules, convex hulls and
// mesh triangles, in any pairing).
bool ProximityServes(int shapeTypeA, int shapeTypeB);

// Measures the pair; false when the shapes are farther apart than `reach` (then `out` is
// unset). Only for pairs ProximityServes accepts.
bool MeasureProximity(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                      const btTransform& poseB, btScalar reach, ShapeProximity& out);

}  // namespace rs::detail
