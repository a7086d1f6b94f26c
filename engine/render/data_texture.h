#pragma once
// DataTexture: numbers for a shader rather than a picture: RGBA texels of 32-bit floats, read
// exactly with texelFetch (never filtered). A whole model's part matrices travel this way, one
// frame at a time (see ModelBatchRoot). Fill() replaces all texels and the size together.
//
//   auto data = std::make_shared<DataTexture>("part matrices");
//   data->Fill(texels, DataTexture::WIDTH);

#include <span>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/render/texture.h"

namespace rs {

class DataTexture : public Texture {
 public:
  // Texels per row; a long list wraps onto more rows.
  static constexpr int WIDTH = 1024;

  explicit DataTexture(std::string name = {});

  // The texels in order, WIDTH a row (the last row padded with zeros).
  void Fill(std::span<const glm::vec4> texels);
  const std::vector<glm::vec4>& Texels() const { return texels_; }

 private:
  std::vector<glm::vec4> texels_;
};

}  // namespace rs
