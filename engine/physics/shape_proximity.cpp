#include "engine/physics/shape_proximity.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>

namespace rs::detail {
namespace {

// Cores closer than this have no usable direction between them: they count as overlapping.
constexpr btScalar kCoreContact = btScalar(1e-6);

bool IsRound(int type) {
  return type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}
bool IsGeneral(int type) {
  return type == CONVEX_HULL_SHAPE_PROXYTYPE || type == TRIANGLE_SHAPE_PROXYTYPE;
}

// A point or a segment in a box's own frame: from `start` along `delta` (zero for a point).
struct Segment {
  btVector3 start;
  btVector3 delta;
  btVector3 At(btScalar t) const { return start + delta * t; }
};

// Where on the segment it comes nearest to the box [-half, half], and how near (squared).
// The squared distance to a box is convex and, between the places where the segment crosses
// a face plane, a plain quadratic: each piece is solved exactly.
btScalar NearestOnSegment(const Segment& s, const btVector3& half, btScalar& bestT) {
  btScalar cuts[8];
  int count = 0;
  cuts[count++] = 0;
  cuts[count++] = 1;
  for (int i = 0; i < 3; ++i) {
    if (s.delta[i] == 0) continue;
    for (btScalar face : {-half[i], half[i]}) {
      const btScalar t = (face - s.start[i]) / s.delta[i];
      if (t > 0 && t < 1) cuts[count++] = t;
    }
  }
  for (int i = 1; i < count; ++i)  // at most eight: a plain insertion sort
    for (int j = i; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);
  btScalar best = BT_LARGE_FLOAT;
  bestT = 0;
  for (int k = 0; k + 1 < count; ++k) {
    const btScalar t0 = cuts[k], t1 = cuts[k + 1];
    const btScalar middle = (t0 + t1) * btScalar(0.5);
    // f(t) = a t^2 + b t + c over the axes the segment is outside of in this piece.
    btScalar a = 0, b = 0;
    for (int i = 0; i < 3; ++i) {
      const btScalar x = s.start[i] + s.delta[i] * middle;
      const btScalar face = x > half[i] ? half[i] : x < -half[i] ? -half[i] : x;
      if (face == x) continue;
      const btScalar offset = s.start[i] - face;
      a += s.delta[i] * s.delta[i];
      b += 2 * s.delta[i] * offset;
    }
    btScalar t = a > 0 ? std::clamp(-b / (2 * a), t0, t1) : t0;
    const btVector3 p = s.At(t);
    const btVector3 q(std::clamp(p.x(), -half.x(), half.x()),
                      std::clamp(p.y(), -half.y(), half.y()),
                      std::clamp(p.z(), -half.z(), half.z()));
    const btScalar d2 = (p - q).length2();
    if (d2 < best) {
      best = d2;
      bestT = t;
    }
  }
  return best;
}

// A segment (or point) whose core meets the box core: the cheapest way to push it out, by
// separating axes: the box's faces and, for a segment, the box edges crossed with it. Returns
// the depth and the direction (in the box frame) that moves the segment out.
btScalar PushOut(const Segment& s, const btVector3& half, btVector3& direction) {
  btVector3 axes[6] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  int count = 3;
  if (s.delta.length2() > 0) {
    const btVector3 along = s.delta.normalized();
    for (int i = 0; i < 3; ++i) {
      btVector3 n = along.cross(axes[i]);
      if (n.length2() > btScalar(1e-6)) axes[count++] = n.normalized();
    }
  }
  btScalar best = BT_LARGE_FLOAT;
  direction = btVector3(0, 1, 0);
  const btVector3 end = s.start + s.delta;
  for (int k = 0; k < count; ++k) {
    const btVector3& n = axes[k];
    const btScalar reach =
        half.x() * std::abs(n.x()) + half.y() * std::abs(n.y()) + half.z() * std::abs(n.z());
    const btScalar p0 = s.start.dot(n), p1 = end.dot(n);
    const btScalar low = std::min(p0, p1), high = std::max(p0, p1);
    const btScalar outPlus = reach - low;    // moving the segment along +n
    const btScalar outMinus = high + reach;  // moving it along -n
    if (outPlus < best) {
      best = outPlus;
      direction = n;
    }
    if (outMinus < best) {
      best = outMinus;
      direction = -n;
    }
  }
  return best;
}

// A sphere or capsule (`round`, the first shape of the answer) against a box.
void RoundAgainstBox(const btConvexShape& round, const btTransform& roundPose,
                     const btBoxShape& box, const btTransform& boxPose, ShapeProximity& out) {
  const btTransform toBox = boxPose.inverse();
  Segment s{toBox(roundPose.getOrigin()), btVector3(0, 0, 0)};
  if (round.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
    const auto& capsule = static_cast<const btCapsuleShape&>(round);
    const btVector3 axis = roundPose.getBasis().getColumn(capsule.getUpAxis());
    const btVector3 halfLine = toBox.getBasis() * (axis * capsule.getHalfHeight());
    s.start -= halfLine;
    s.delta = halfLine * 2;
  }
  const btVector3& half = box.getHalfExtentsWithoutMargin();
  const btScalar margins = round.getMargin() + box.getMargin();
  const btMatrix3x3& basis = boxPose.getBasis();
  btScalar t = 0;
  const btScalar gap2 = NearestOnSegment(s, half, t);
  if (gap2 > kCoreContact * kCoreContact) {
    const btVector3 p = s.At(t);
    const btVector3 q(std::clamp(p.x(), -half.x(), half.x()),
                      std::clamp(p.y(), -half.y(), half.y()),
                      std::clamp(p.z(), -half.z(), half.z()));
    const btScalar gap = std::sqrt(gap2);
    const btVector3 normal = basis * ((p - q) / gap);
    out.distance = gap - margins;
    out.normalOnB = normal;
    out.pointOnB = boxPose(q) + normal * box.getMargin();
    return;
  }
  btVector3 direction;
  const btScalar depth = PushOut(s, half, direction) + margins;
  const btVector3 end = s.start + s.delta;
  const btVector3 deepest = s.start.dot(direction) <= end.dot(direction) ? s.start : end;
  const btVector3 normal = basis * direction;
  out.distance = -depth;
  out.normalOnB = normal;
  // The first shape's deepest point, pushed out by the whole depth, lands on the box.
  out.pointOnB = boxPose(deepest) + normal * (depth - round.getMargin());
}

// Hulls and triangles: Bullet's closest-point search on the cores, without its penetration
// solver; overlapping cores are reported as deep as the two margins.
void General(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
             const btTransform& poseB, ShapeProximity& out) {
  btGjkEpaSolver2::sResults result;
  const btVector3 guess = poseB.getOrigin() - poseA.getOrigin();
  const btScalar marginA = a.getMargin(), marginB = b.getMargin();
  if (btGjkEpaSolver2::Distance(&a, poseA, &b, poseB, guess, result) &&
      result.distance > kCoreContact) {
    const btVector3 normal = (result.witnesses[0] - result.witnesses[1]) / result.distance;
    out.distance = result.distance - marginA - marginB;
    out.normalOnB = normal;
    out.pointOnB = result.witnesses[1] + normal * marginB;
    return;
  }
  btVector3 normal = poseA.getOrigin() - poseB.getOrigin();
  normal =
      normal.length2() > kCoreContact * kCoreContact ? normal.normalized() : btVector3(0, 1, 0);
  out.distance = -(marginA + marginB);
  out.normalOnB = normal;
  out.pointOnB = poseA.getOrigin() + normal * marginB;
}

bool Finite(const btTransform& pose) {
  const btVector3& o = pose.getOrigin();
  const btMatrix3x3& r = pose.getBasis();
  btScalar sum = o.x() + o.y() + o.z();
  for (int i = 0; i < 3; ++i) sum += r[i].x() + r[i].y() + r[i].z();
  return std::isfinite(sum);
}

}  // namespace

bool ProximityServes(int shapeTypeA, int shapeTypeB) {
  auto primitive = [](int t) { return IsRound(t) || t == BOX_SHAPE_PROXYTYPE; };
  if (IsRound(shapeTypeA) && shapeTypeB == BOX_SHAPE_PROXYTYPE) return true;
  if (IsRound(shapeTypeB) && shapeTypeA == BOX_SHAPE_PROXYTYPE) return true;
  if (shapeTypeA == CONVEX_HULL_SHAPE_PROXYTYPE)
    return primitive(shapeTypeB) || IsGeneral(shapeTypeB);
  if (shapeTypeB == CONVEX_HULL_SHAPE_PROXYTYPE)
    return primitive(shapeTypeA) || shapeTypeA == TRIANGLE_SHAPE_PROXYTYPE;
  // A sphere against a triangle already has Bullet's closed-form test.
  if (shapeTypeA == TRIANGLE_SHAPE_PROXYTYPE)
    return primitive(shapeTypeB) && shapeTypeB != SPHERE_SHAPE_PROXYTYPE;
  if (shapeTypeB == TRIANGLE_SHAPE_PROXYTYPE)
    return primitive(shapeTypeA) && shapeTypeA != SPHERE_SHAPE_PROXYTYPE;
  return false;
}

bool MeasureProximity(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                      const btTransform& poseB, btScalar reach, ShapeProximity& out) {
  // A pose gone bad (not a number, infinite) touches nothing rather than everything.
  if (!Finite(poseA) || !Finite(poseB)) return false;
  const int typeA = a.getShapeType(), typeB = b.getShapeType();
  if (IsRound(typeA) && typeB == BOX_SHAPE_PROXYTYPE) {
    RoundAgainstBox(a, poseA, static_cast<const btBoxShape&>(b), poseB, out);
  } else if (IsRound(typeB) && typeA == BOX_SHAPE_PROXYTYPE) {
    // Measured the other way round: the normal turns, and the point moves to the other surface.
    ShapeProximity swapped;
    RoundAgainstBox(b, poseB, static_cast<const btBoxShape&>(a), poseA, swapped);
    out.distance = swapped.distance;
    out.normalOnB = -swapped.normalOnB;
    out.pointOnB = swapped.pointOnB + swapped.normalOnB * swapped.distance;
  } else {
    General(a, poseA, b, poseB, out);
  }
  return out.distance <= reach;
}

}  // namespace rs::detail
