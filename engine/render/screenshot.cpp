/*
 * Reads a device's picture into an image in memory and saves it as a PNG, returning false if
 * either step fails.
 */
#include "engine/render/screenshot.h"

namespace rs {

bool Screenshot::Save(RenderDevice& device, const std::string& path, std::string* error,
                      const RenderTexture* target) {
  Image image;
  if (!device.ReadPixels(target, image)) {
    if (error) {
      *error = std::string("cannot read pixels from the ") + device.Name() + " device";
    }
    return false;
  }
  return image.SavePng(path, error);
}

}  // namespace rs
