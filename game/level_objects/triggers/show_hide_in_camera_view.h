#pragma once
// ShowHideInCameraView: plays its show animations when its position comes into the game
// camera's view and its hide animations when it leaves (signs and markers that pop up as the
// crowd approaches). A point counts as in view only when it lies in front of the camera with
// viewport coordinates strictly between 0 and 1 on both axes: a point exactly on the edge is
// outside, and so is a point behind the camera, whose projection would land mirrored inside.
//
// The camera is the one set in viewCamera, else the main camera, taken on the first frame
// (and looked for again while there is none).

#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "game/common/animation/base_animation.h"

namespace roadsquad {

class ShowHideInCameraView : public rs::Component {
  RS_COMPONENT(ShowHideInCameraView)

 public:
  std::vector<rs::Ref<BaseAnimation>> baseAnimations;
  bool isShow = false;
  rs::Ref<rs::Camera> viewCamera;

  // True when `position` is in front of `camera` and strictly inside its viewport.
  static bool IsInCameraBounds(const rs::Camera& camera, rs::Vector3 position);
  // Editing aid: baseAnimations = every BaseAnimation below this object.
  void FindAnimations();

  void Start() override;
  void Update() override;
  void VisitFields(rs::FieldVisitor& v) override;
};

}  // namespace roadsquad
