#include "engine/render/data_texture.h"

#include <algorithm>

namespace rs {

DataTexture::DataTexture(std::string name) : Texture(1, 1, Color::Clear(), std::move(name)) {
  pixels_.clear();  // the texels live as floats
  filter_ = TextureFilter::Nearest;
}

void DataTexture::Fill(std::span<const glm::vec4> texels) {
  const int count = std::max(static_cast<int>(texels.size()), 1);
  const int width = std::min(count, WIDTH);
  const int height = (count + width - 1) / width;
  texels_.assign(texels.begin(), texels.end());
  texels_.resize(static_cast<size_t>(width) * static_cast<size_t>(height), glm::vec4(0.0f));
  Resize(width, height);  // also marks the texture for upload
}

}  // namespace rs
