/*
 * Turns a UiImage's settings into the triangles it draws, and keeps drawing and layout told of
 * changes. The setters store a value and mark the vertices dirty; a new sprite also asks layout
 * for a rebuild. OnPopulateMesh later reads the stored state, picks the texture and uvs, reduces
 * the type to one it can draw and hands the work to ImageGeometry. VisitFields writes the same
 * fields without the setters, so it repeats their bookkeeping itself.
 */
#include "engine/ui/ui_image.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_assets.h"
#include "engine/ui/ui_atlas.h"

namespace rs {

void UiImage::SetSprite(SpritePtr sprite) {
  if (sprite == sprite_) return;
  sprite_ = std::move(sprite);
  SetVerticesDirty();
  // Images ask layout for their sprite's size.
  if (RectTransform* rect = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rect);
}

// The path is kept even when the load yields no sprite; the image then draws as a plain colour.
void UiImage::SetSpritePath(std::string path) {
  spritePath_ = std::move(path);
  SetSprite(SpriteAssets::Load(spritePath_));
}

void UiImage::SetType(Type type) {
  type_ = type;
  SetVerticesDirty();
}
void UiImage::SetPreserveAspect(bool value) {
  preserveAspect_ = value;
  SetVerticesDirty();
}
void UiImage::SetFillCenter(bool value) {
  fillCenter_ = value;
  SetVerticesDirty();
}
void UiImage::SetFillMethod(FillMethod method) {
  fillMethod_ = method;
  SetVerticesDirty();
}
void UiImage::SetFillOrigin(int origin) {
  fillOrigin_ = origin;
  SetVerticesDirty();
}
// Clamping comes before the comparison, so a bar driven from 1.2 to 1.5 stays at 1 and rebuilds
// nothing.
void UiImage::SetFillAmount(float amount) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount == fillAmount_) return;
  fillAmount_ = amount;
  SetVerticesDirty();
}
void UiImage::SetFillClockwise(bool value) {
  fillClockwise_ = value;
  SetVerticesDirty();
}
// The floor of 0.01 keeps this factor from making PixelsPerUnit zero, which OnPopulateMesh divides
// the borders by.
void UiImage::SetPixelsPerUnitMultiplier(float value) {
  pixelsPerUnitMultiplier_ = std::max(value, 0.01f);
  SetVerticesDirty();
}

// Example: a sprite at 200 on a canvas whose reference is 100, with multiplier 1, gives 2, so a 32
// pixel border is drawn 16 units wide.
float UiImage::PixelsPerUnit() const {
  float spritePpu = sprite_ ? sprite_->pixelsPerUnit() : 100.0f;
  Canvas* c = canvas();
  float reference = c ? c->referencePixelsPerUnit() : 100.0f;
  return spritePpu / reference * pixelsPerUnitMultiplier_;
}

void UiImage::SetNativeSize() {
  RectTransform* rect = rectTransform();
  if (!rect || !sprite_) return;
  float ppu = sprite_->pixelsPerUnit();
  Canvas* c = canvas();
  float reference = c ? c->referencePixelsPerUnit() : 100.0f;
  Vector2 size = sprite_->rect().size() / ppu * reference;
  // With both anchors at one point the size delta is the whole size, not an addition to the
  // parent's stretch.
  rect->SetAnchorMax(rect->anchorMin());
  rect->SetSizeDelta(size);
}

// A Filled image never counts, even at fillAmount 1.
bool UiImage::FillsItsBoxOpaquely() const {
  if (material()) return false;
  if (sprite_ && !sprite_->opaque()) return false;
  return type_ == Type::Simple || type_ == Type::Tiled || (type_ == Type::Sliced && fillCenter_);
}

TexturePtr UiImage::mainTexture() const {
  if (sprite_) return sprite_->texture();
  return UiAtlas::Current().texture();
}

void UiImage::OnPopulateMesh(UiMesh& mesh, float) {
  RectTransform* rect = rectTransform();
  if (!rect) return;
  Rect r = rect->rect();
  Vector4 uv;
  if (sprite_) {
    mesh.texture = sprite_->texture();
    uv = sprite_->OuterUv();
  } else {
    UiAtlasPage& page = UiAtlas::Current();
    mesh.texture = page.texture();
    Vector2 white = page.WhiteUv();
    // Min and max are the same point, so every vertex samples the middle of the white block and
    // only the colour shows.
    uv = {white.x, white.y, white.x, white.y};
  }
  Color c = color();
  Type type = type_;
  if (type == Type::Tiled) type = Type::Sliced;  // tiling is drawn as slicing
  // Must follow the Tiled step, so a borderless tiled image also ends as Simple. It also
  // guarantees a sprite in the Sliced case below, which dereferences it unchecked.
  if (type == Type::Sliced && (!sprite_ || !sprite_->hasBorder())) type = Type::Simple;

  // The height test guards the division: a 128 by 64 sprite gives an aspect of 2.
  if ((type == Type::Simple || type == Type::Filled) && preserveAspect_ && sprite_ &&
      sprite_->rect().height > 0) {
    r = ImageGeometry::PreserveAspect(r, sprite_->rect().width / sprite_->rect().height,
                                      rect->pivot());
  }
  switch (type) {
    case Type::Simple:
    case Type::Tiled:
      ImageGeometry::Simple(mesh, r, uv, c);
      break;
    case Type::Sliced:
      ImageGeometry::Sliced(mesh, r, uv, sprite_->InnerUv(), sprite_->border() / PixelsPerUnit(),
                            fillCenter_, c);
      break;
    case Type::Filled:
      ImageGeometry::Filled(mesh, r, uv, fillMethod_, fillOrigin_, fillAmount_, fillClockwise_, c);
      break;
  }
}

void UiImage::VisitFields(FieldVisitor& v) {
  Graphic::VisitFields(v);
  // The visitor works on copies, so the old path and sprite are still there to compare with once
  // it has assigned.
  std::string path = spritePath_;
  std::shared_ptr<void> handle = std::const_pointer_cast<Sprite>(sprite_);
  v.FieldAssetHandle("sprite", path, "Sprite", handle);
  v.Field("type", type_);
  v.Field("preserveAspect", preserveAspect_);
  v.Field("fillCenter", fillCenter_);
  v.Field("fillMethod", fillMethod_);
  v.Field("fillOrigin", fillOrigin_);
  v.Field("fillAmount", fillAmount_);
  v.Field("fillClockwise", fillClockwise_);
  v.Field("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier_);
  if (v.Assigns()) {
    fillAmount_ = std::clamp(fillAmount_, 0.0f, 1.0f);
    // A different sprite object wins and is taken with its path, without loading. Otherwise a
    // changed path or a missing handle goes through the loader.
    if (handle && handle.get() != sprite_.get()) {
      spritePath_ = std::move(path);
      sprite_ = std::static_pointer_cast<const Sprite>(handle);
    } else if (path != spritePath_ || !handle) {
      SetSpritePath(std::move(path));
    }
    // Needed even after SetSpritePath, since SetSprite returns early for an unchanged sprite while
    // other fields may have been assigned.
    SetVerticesDirty();
    if (RectTransform* rect = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rect);
  }
}

}  // namespace rs
