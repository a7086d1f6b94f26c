#pragma once
// OcclusionField: sizes the camera-bounds box trigger to the patch of ground the game camera
// sees, so level objects wake up (CameraBounds) just as they come into view. The camera
// controller calls Initialize each time a camera blend has finished; the crowd controller hands
// it the main camera when it prepares a level.
//
// Sizing casts rays through the four viewport corners against a ground plane collider that is
// switched on only for the measurement. When a corner sees sky (no hit), or a link is missing,
// the box falls back to DefaultOcclusionSize centred on the field.

#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/camera.h"

namespace roadsquad {

class OcclusionField : public rs::Singleton<OcclusionField> {
  RS_COMPONENT(OcclusionField)

 public:
  static inline const rs::Vector3 DefaultOcclusionSize{10.0f, 10.0f, 15.0f};

  rs::Ref<rs::BoxCollider> boxCollider;
  rs::LayerMask occlusionRayCastMask;  // for the editor's drawing aid only
  rs::Ref<rs::Collider> planeCollider;
  bool canDrawGizmos = false;  // editor aid
  float cameraBoundsHeight = 7.0f;
  rs::Ref<rs::Camera> gameCamera;

  // Measures the camera's view on the ground plane and sizes the box to it.
  void Initialize();
  // The ground point under a viewport point (0..1 on both axes) of the game camera; false when
  // the ray misses the plane or there is no camera or plane. The plane must be switched on.
  bool RayCastToPlane(rs::Vector2 viewportPoint, rs::Vector3& point) const;
  void SetCamera(rs::Camera* camera) { gameCamera = camera; }

  void VisitFields(rs::FieldVisitor& v) override;

 private:
  void ApplyDefaultSize(rs::BoxCollider& box);
};

}  // namespace roadsquad
