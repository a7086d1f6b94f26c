#pragma once
// RawImage: a whole texture (or a part of it by uvRect) in a rectangle, with no sprite: a
// camera's render texture shown on screen, the scene-change cover's snapshot.

#include "engine/ui/graphic.h"
#include "engine/ui/rect.h"

namespace rs {

class RawImage : public Graphic {
  RS_COMPONENT(RawImage)

 public:
  const TexturePtr& texture() const { return texture_; }
  void SetTexture(TexturePtr texture);
  // The part of the texture shown, in texture coordinates (origin bottom-left).
  Rect uvRect() const { return uvRect_; }
  void SetUvRect(Rect rect);
  // Sizes the rectangle to the texture's pixels times the uv rectangle.
  void SetNativeSize();

 protected:
  void OnPopulateMesh(UiMesh& mesh, float pixelScale) override;

 private:
  TexturePtr texture_;
  Rect uvRect_{0, 0, 1, 1};
};

}  // namespace rs
