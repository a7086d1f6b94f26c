#pragma once
// Sprite: a picture for images: a rectangle of a texture (pixels, origin bottom-left), the
// 9-slice borders that keep their size when the image stretches (left, bottom, right, top in
// pixels), and how many pixels make one canvas unit at the reference pixels per unit.
// Sprites are shared assets (std::shared_ptr) loaded by resource path or made in code.
//
// Generated sprites need no art files: RoundedRect gives a white panel with soft round
// corners, sliced so any size keeps its corners; Circle a white disc whose borders make
// stretched images pills. They live in the UI atlas, so they batch with text.
//
//   image->SetSprite(Sprite::RoundedRect(24));
//   image->SetType(UiImage::Type::Sliced);

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/image.h"
#include "engine/render/property_set.h"
#include "engine/render/texture.h"
#include "engine/ui/rect.h"

namespace rs {

class Sprite;
using SpritePtr = std::shared_ptr<const Sprite>;

class Sprite {
 public:
  // A sprite over `rect` of the texture; a zero-sized rect means the whole texture. Null when
  // the texture is null.
  static std::shared_ptr<Sprite> Create(TexturePtr texture, Rect rect = {},
                                        Vector4 border = Vector4(0.0f),
                                        float pixelsPerUnit = 100.0f, std::string name = {});
  // A generated white rounded rectangle with corners of `radius` pixels (sliced by them).
  static SpritePtr RoundedRect(int radius = 24);
  // A generated white disc `diameter` pixels across, sliced at its radius.
  static SpritePtr Circle(int diameter = 128);
  // A white square (what an image without a sprite shows).
  static SpritePtr White();
  // A sprite over `rect` of a picture (image pixels, origin bottom-left; zero-sized means the
  // whole picture). Pictures up to ATLAS_MAX_SIDE on each side are copied into the UI atlas,
  // so icons batch with the panels and labels around them instead of costing a draw each;
  // bigger ones get a texture of their own.
  static std::shared_ptr<Sprite> FromImage(const Image& image, Rect rect = {},
                                           Vector4 border = Vector4(0.0f),
                                           float pixelsPerUnit = 100.0f, std::string name = {});
  // The HUD's currency and boss icons fit; screen-sized pictures would crowd out the glyphs.
  static constexpr int ATLAS_MAX_SIDE = 128;

  const std::string& name() const { return name_; }
  const TexturePtr& texture() const { return texture_; }
  // In texture pixels, origin bottom-left.
  const Rect& rect() const { return rect_; }
  // Left, bottom, right, top in pixels.
  Vector4 border() const { return border_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  bool hasBorder() const { return border_ != Vector4(0.0f); }
  // Texture coordinates of the rect (xMin, yMin, xMax, yMax) and of its part inside the borders.
  Vector4 OuterUv() const;
  Vector4 InnerUv() const;
  // Every pixel of the rect is fully opaque (the white square, pictures without see-through
  // pixels), so an image showing it hides what is behind it. Unknown for a bare texture: false.
  bool opaque() const { return opaque_; }
  void SetOpaque(bool opaque) { opaque_ = opaque; }

 private:
  // FromImage without looking at the pixels.
  static std::shared_ptr<Sprite> FromImageUnchecked(const Image& image, Rect rect, Vector4 border,
                                                    float pixelsPerUnit, std::string name);

  std::string name_;
  TexturePtr texture_;
  Rect rect_;
  Vector4 border_{0.0f};
  float pixelsPerUnit_ = 100.0f;
  bool opaque_ = false;
};

}  // namespace rs
