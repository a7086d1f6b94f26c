#pragma once
// Image: RGBA8 pixels in memory with the first row at the top, the way PNG files and screens
// read. Screenshots arrive as Images (the devices flip the GL rows on read-back) and textures
// load from them.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/color.h"

namespace rs {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes, row 0 at the top

  Image() = default;
  Image(int w, int h, const Color& fill = Color::Clear());

  bool IsEmpty() const { return width <= 0 || height <= 0; }
  // (0, 0) is the top-left pixel; out-of-range reads give transparent black.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& color);
  // Swaps top and bottom rows (GL reads bottom-up).
  void FlipRows();

  // Decodes a PNG into RGBA8. Returns nothing and sets the
  // error on a missing file or bad data.
  static std::optional<Image> LoadPng(const std::string& path, std::string* error = nullptr);
  static std::optional<Image> DecodePng(std::span<const uint8_t> bytes,
                                        std::string* error = nullptr);
  // Writes beside the target and renames, so a crash never leaves half a PNG at the path.
  bool SavePng(const std::string& path, std::string* error = nullptr) const;
};

}  // namespace rs
