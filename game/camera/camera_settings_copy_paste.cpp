/*
 * Copies the field of view from initCamera to targetCamera on each Update, one way only.
 */
#include "game/camera/camera_settings_copy_paste.h"

#include "engine/core/math.h"

namespace roadsquad {

bool CameraSettingsCopyPaste::CopyFieldOfView(const rs::Camera& from, rs::Camera& to) {
  if (rs::math::Approximately(from.fieldOfView, to.fieldOfView)) return false;
  to.fieldOfView = from.fieldOfView;
  return true;
}

void CameraSettingsCopyPaste::Update() {
  rs::Camera* from = initCamera.Get();
  rs::Camera* to = targetCamera.Get();
  // Nothing happens until both references are set, and a camera paired with itself is skipped.
  if (from && to && from != to) CopyFieldOfView(*from, *to);
}

void CameraSettingsCopyPaste::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("initCamera", initCamera);
  v.Field("targetCamera", targetCamera);
}

}  // namespace roadsquad
