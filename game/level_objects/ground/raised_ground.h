#pragma once
// RaisedGround: a stretch of road that climbs (a pass over a hill, an arched bridge). Its own
// collider, on the RaisedGround layer that meets no body, is the surface; every physics step the
// crowd's leader point and living members that stand over it are put onto it, and the camera
// follows the leader up and down. Everything else in a level stays on the flat ground at height
// 0, so a level's designer keeps fights, gates and buildings off the raised stretch.
//
// Bodies keep their height locked (the crowd's bodies never fall); this only moves them up and
// down, so the crowd walks a slope exactly as it walks the flat.

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/physics/rigidbody.h"

namespace roadsquad {

class RaisedGround : public rs::Component {
  RS_COMPONENT(RaisedGround)

 public:
  // Rays start this far above a unit, so a unit below a steep rise still finds its surface.
  float probeHeight = 8.0f;

  // The height of the raised surface under a ground point, or 0 (the flat ground) where the
  // raised stretch is not.
  float HeightAt(rs::Vector3 point) const;

  void VisitFields(rs::FieldVisitor& v) override;
  void Start() override;
  void FixedUpdate() override;

 private:
  // Whether a ground point lies over the stretch, or within `margin` of it.
  bool IsOver(rs::Vector3 point, float margin) const;
  void PutOnGround(rs::Rigidbody* body, rs::Transform* transform) const;

  // The stretch's extent on the ground (world x and z), read from its mesh at the start.
  rs::Vector3 boundsMin{0.0f};
  rs::Vector3 boundsMax{0.0f};
  bool hasBounds = false;
};

}  // namespace roadsquad
