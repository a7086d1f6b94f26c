#include "engine/render/render_texture.h"

namespace rs {

RenderTexture::RenderTexture(int width, int height, RenderTextureFormat format, bool hasDepth,
                             std::string name)
    : Texture(1, 1, Color::Clear(), std::move(name)), format_(format), hasDepth_(hasDepth) {
  // No CPU pixels: the contents only exist on the GPU.
  pixels_.clear();
  Resize(width, height);
}

void RenderTexture::SetSize(int width, int height) {
  if (width == width_ && height == height_) return;
  Resize(width, height);
}

}  // namespace rs
