/*
 * Draws one quad over the object's rectangle, textured with the chosen part of a texture or,
 * without one, filled with the plain colour. The setters mark the vertices dirty so the quad is
 * built again.
 */
#include "engine/ui/raw_image.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_atlas.h"

namespace rs {

void RawImage::SetTexture(TexturePtr texture) {
  texture_ = std::move(texture);
  SetVerticesDirty();
}

void RawImage::SetUvRect(Rect rect) {
  uvRect_ = rect;
  SetVerticesDirty();
}

void RawImage::SetNativeSize() {
  RectTransform* rect = rectTransform();
  if (!rect || !texture_) return;
  // With the anchors together, sizeDelta is the size itself. A 256-pixel-wide texture with uv
  // width 0.5 becomes 128 wide.
  rect->SetAnchorMax(rect->anchorMin());
  rect->SetSizeDelta({texture_->Width() * uvRect_.width, texture_->Height() * uvRect_.height});
}

void RawImage::OnPopulateMesh(UiMesh& mesh, float) {
  RectTransform* rect = rectTransform();
  if (!rect) return;
  Rect r = rect->rect();
  if (texture_) {
    mesh.texture = texture_;
    mesh.AddQuad(r.min(), r.max(), uvRect_.min(), uvRect_.max(), color());
  } else {
    // Both corners use the same white point of the atlas page, leaving just the tint.
    UiAtlasPage& page = UiAtlas::Current();
    mesh.texture = page.texture();
    mesh.AddQuad(r.min(), r.max(), page.WhiteUv(), page.WhiteUv(), color());
  }
}

}  // namespace rs
