/*
 * Start-up and the view box's enter and exit calls all funnel into one loop that switches the
 * listed objects, passing over empty references and objects that hold this one.
 */
#include "game/level_objects/triggers/disabled_by_camera_object.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace roadsquad {

void DisabledByCameraObject::Awake() {
  Exit();
}

void DisabledByCameraObject::Enter() {
  SetObjectsActive(true);
}

void DisabledByCameraObject::Exit() {
  SetObjectsActive(false);
}

void DisabledByCameraObject::SetObjectsActive(bool active) {
  for (const rs::Ref<rs::GameObject>& entry : triggeredObjects) {
    rs::GameObject* object = entry.Get();
    if (!object) continue;
    if (transform()->IsChildOf(object->transform())) {
      // The flag belongs to the component, not to the entry, so only the first such object is
      // named in the log and later passes of the box stay quiet.
      if (!warned_) {
        rs::Log::Warning("DisabledByCameraObject on '", gameObject()->name(), "': '",
                         object->name(), "' holds this object; left as it is");
        warned_ = true;
      }
      continue;
    }
    object->SetActive(active);
  }
}

void DisabledByCameraObject::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("triggeredObjects", triggeredObjects);
}

}  // namespace roadsquad
