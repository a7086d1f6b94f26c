#include "game/ui/hud/transform_joined_ui_item.h"

#include <optional>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_camera.h"

namespace roadsquad {

void TransformJoinedUiItem::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("isActive", isActive);
  v.Field("mainCamera", mainCamera);
  v.Field("joinedTransform", joinedTransform);
  v.Field("offset", offset);
}

void TransformJoinedUiItem::Setup(rs::Camera* camera, rs::Transform* followed,
                                  rs::Vector3 screenOffset) {
  mainCamera = camera;
  joinedTransform = followed;
  offset = screenOffset;
}

void TransformJoinedUiItem::LateUpdate() {
  if (IsActive()) Follow();
}

void TransformJoinedUiItem::Follow() {
  rs::Transform* followed = joinedTransform.Get();
  rs::Camera* camera = mainCamera.Get() ? mainCamera.Get() : rs::Camera::main();
  if (!followed || !camera) return;
  const rs::RenderCamera view = camera->Describe();
  const rs::Vector2 screen =
      rs::RectTransformUtility::WorldToScreenPoint(&view, followed->position()) +
      rs::Vector2(offset.x, offset.y);
  // The screen point lands on the plane of the canvas the item sits in: for an overlay that is
  // the screen itself, for a camera canvas the plane in front of its camera.
  rs::Canvas* canvas = GetComponentInParent<rs::Canvas>();
  std::optional<rs::RenderCamera> canvasCamera;
  if (canvas && canvas->renderMode() != rs::RenderMode::ScreenSpaceOverlay)
    canvasCamera = rs::UiCameras::Read(canvas->worldCamera());
  auto* parent =
      transform()->parent() ? dynamic_cast<rs::RectTransform*>(transform()->parent()) : nullptr;
  rs::Vector3 world(screen.x, screen.y, transform()->position().z);
  // Without a rectangle to land on (or when its plane is out of sight) the screen point is
  // used as it is, which is right for overlays.
  if (parent)
    rs::RectTransformUtility::ScreenPointToWorldPointInRectangle(
        *parent, screen, rs::CameraPtr(canvasCamera), world);
  transform()->SetPosition(world);
}

}  // namespace roadsquad
