#pragma once
// RenderTexture: a texture a camera renders into (a colour buffer with an optional depth
// buffer), or a depth-only target such as the shadow map, which shaders sample with depth
// comparison. Its pixels live on the GPU; read them back with RenderDevice::ReadPixels.

#include "engine/render/texture.h"

namespace rs {

enum class RenderTextureFormat { Color, Depth };

class RenderTexture : public Texture {
 public:
  RenderTexture(int width, int height, RenderTextureFormat format = RenderTextureFormat::Color,
                bool hasDepth = true, std::string name = {});

  RenderTextureFormat Format() const { return format_; }
  // Colour targets only: whether a depth buffer comes with the colour buffer.
  bool HasDepth() const { return hasDepth_; }
  // Drops the GPU contents; the next use reallocates at the new size.
  void SetSize(int width, int height);

  bool IsRenderTarget() const override { return true; }

 private:
  RenderTextureFormat format_;
  bool hasDepth_;
};

}  // namespace rs
