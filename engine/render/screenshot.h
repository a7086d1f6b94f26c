#pragma once
// Screenshot: reads what a device drew (the backbuffer or a render texture) and writes it as a
// PNG, top row first as images are viewed. On the null device there is nothing to read and it
// reports that instead of writing an empty file.

#include <string>

#include "engine/render/render_device.h"

namespace rs {

struct Screenshot {
  static bool Save(RenderDevice& device, const std::string& path, std::string* error = nullptr,
                   const RenderTexture* target = nullptr);
};

}  // namespace rs
