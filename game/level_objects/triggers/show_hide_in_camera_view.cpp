/*
 * Projects this object's position through the camera each frame and plays animations only when the
 * result differs from isShow. That field therefore holds the last state played, and as a visited
 * field it also sets the starting one: with false and the object out of view, nothing plays until
 * it comes into view.
 */
#include "game/level_objects/triggers/show_hide_in_camera_view.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace roadsquad {

bool ShowHideInCameraView::IsInCameraBounds(const rs::Camera& camera, rs::Vector3 position) {
  const rs::Vector3 viewport = camera.WorldToViewportPoint(position);
  return viewport.z > 0.0f && viewport.x > 0.0f && viewport.x < 1.0f && viewport.y > 0.0f &&
         viewport.y < 1.0f;
}

void ShowHideInCameraView::FindAnimations() {
  std::vector<BaseAnimation*> found;
  gameObject()->GetComponentsInChildren(found, true);
  // Replaces the whole list, so entries set by hand are lost.
  baseAnimations.assign(found.begin(), found.end());
}

void ShowHideInCameraView::Start() {
  if (!viewCamera) viewCamera = rs::Camera::main();
}

void ShowHideInCameraView::Update() {
  rs::Camera* camera = viewCamera.Get();
  // A camera can also go missing later, so this is tested every frame; without one, isShow keeps
  // its value.
  if (!camera) {
    viewCamera = rs::Camera::main();
    camera = viewCamera.Get();
    if (!camera) return;
  }
  const bool inView = IsInCameraBounds(*camera, transform()->position());
  if (inView && !isShow) {
    isShow = true;
    for (const rs::Ref<BaseAnimation>& animation : baseAnimations)
      if (BaseAnimation* a = animation.Get()) a->Show(false, nullptr);
  } else if (!inView && isShow) {
    isShow = false;
    for (const rs::Ref<BaseAnimation>& animation : baseAnimations)
      if (BaseAnimation* a = animation.Get()) a->Hide(false, nullptr);
  }
}

void ShowHideInCameraView::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("baseAnimations", baseAnimations);
  v.Field("isShow", isShow);
  v.Field("viewCamera", viewCamera);
}

}  // namespace roadsquad
