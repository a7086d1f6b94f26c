/*
 * Moves pictures between PNG data and RGBA8 memory, and reads, writes and flips their pixels. Both
 * loaders ask stb for four channels and pass its buffer to FromStb, which copies it into the
 * vector and frees it. Pixel access converts between bytes and 0..1 floats and relies on rgba
 * holding width * height * 4 bytes. Saving checks that size before stb reads the vector.
 */
#include "engine/render/image.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace rs {
namespace {

// Clamps first, so 1.7 gives 255 and not a wrapped byte; then rounds to nearest, so 0.5 becomes
// 127.5 and ends as 128.
uint8_t ToByte(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

void SetError(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

// Takes ownership of data, which must be an stb buffer with four channels. When it is null, w and
// h are not used.
std::optional<Image> FromStb(unsigned char* data, int w, int h, std::string* error,
                             const std::string& what) {
  if (!data) {
    SetError(error, what + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unreadable"));
    return std::nullopt;
  }
  Image image;
  image.width = w;
  image.height = h;
  image.rgba.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(data);
  return image;
}

}  // namespace

Image::Image(int w, int h, const Color& fill) : width(std::max(w, 0)), height(std::max(h, 0)) {
  rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  const uint8_t px[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
  for (size_t i = 0; i < rgba.size(); i += 4) std::memcpy(&rgba[i], px, 4);
}

Color Image::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
  // Rows are packed without padding: in an image 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3)
  // * 4 = 92.
  const uint8_t* p =
      &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::SetPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  uint8_t* p =
      &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

void Image::FlipRows() {
  const size_t stride = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> row(stride);
  // The two rows meet in the middle: with height 5, rows 0 and 4 swap, then 1 and 3, and row 2
  // stays.
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
    uint8_t* a = &rgba[static_cast<size_t>(top) * stride];
    uint8_t* b = &rgba[static_cast<size_t>(bottom) * stride];
    std::memcpy(row.data(), a, stride);
    std::memcpy(a, b, stride);
    std::memcpy(b, row.data(), stride);
  }
}

std::optional<Image> Image::LoadPng(const std::string& path, std::string* error) {
  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  return FromStb(data, w, h, error, "cannot read image '" + path + "'");
}

std::optional<Image> Image::DecodePng(std::span<const uint8_t> bytes, std::string* error) {
  // stb takes the length as an int, so a larger span is refused before the cast.
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
    SetError(error, "cannot decode image: no data");
    return std::nullopt;
  }
  int w = 0, h = 0, channels = 0;
  unsigned char* data =
      stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  return FromStb(data, w, h, error, "cannot decode image");
}

bool Image::SavePng(const std::string& path, std::string* error) const {
  // The fields are public, so rgba may not match the sizes; stb would then read past its end.
  if (IsEmpty() || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    SetError(error, "cannot save an empty image to '" + path + "'");
    return false;
  }
  const std::string temp = path + ".tmp";
  if (!stbi_write_png(temp.c_str(), width, height, 4, rgba.data(), width * 4)) {
    SetError(error, "cannot write '" + temp + "'");
    std::remove(temp.c_str());
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    SetError(error, "cannot move '" + temp + "' to '" + path + "': " + ec.message());
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace rs
