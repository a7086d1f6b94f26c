/*
 * Builds RGBA8 images in CPU memory and edits them in place. The FromRgba and FromAlpha factories
 * check the byte count before they construct anything, then write straight into pixels_, as
 * SoftDot does; FromImage and LoadPng funnel into FromRgba. Later edits go through the setters,
 * which call Changed() so that the version number shows a stale copy.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"

namespace rs {

// Sizes below 1 are raised to 1, so a 0 x -5 request yields one pixel.
Texture::Texture(int width, int height, const Color& fill, std::string name)
    : name_(std::move(name)), serial_(NextAssetSerial()) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  pixels_ = Image(width_, height_, fill).rgba;
}

// Only the recorded size and the version change here; pixels_ keeps its length.
void Texture::Resize(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  Changed();
}

std::shared_ptr<Texture> Texture::FromRgba(int width, int height, std::span<const uint8_t> rgba,
                                           std::string name) {
  // The sign is tested before the casts, since a negative int would become a huge size_t.
  // Multiplying as size_t keeps large sizes from overflowing int.
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    Log::Error("texture '", name, "': ", rgba.size(), " bytes do not make a ", width, "x", height,
               " RGBA image");
    return nullptr;
  }
  auto t = std::make_shared<Texture>(width, height, Color::Clear(), std::move(name));
  t->pixels_.assign(rgba.begin(), rgba.end());
  return t;
}

std::shared_ptr<Texture> Texture::FromAlpha(int width, int height, std::span<const uint8_t> alpha,
                                            std::string name) {
  if (width <= 0 || height <= 0 ||
      alpha.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
    Log::Error("texture '", name, "': ", alpha.size(), " bytes do not make a ", width, "x", height,
               " alpha image");
    return nullptr;
  }
  auto t = std::make_shared<Texture>(width, height, Color::White(), std::move(name));
  // The fill is already white, so only each fourth byte is written: alpha[2] lands in byte 11.
  for (size_t i = 0; i < alpha.size(); ++i) t->pixels_[i * 4 + 3] = alpha[i];
  return t;
}

std::shared_ptr<Texture> Texture::FromImage(const Image& image, std::string name) {
  return FromRgba(image.width, image.height, image.rgba, std::move(name));
}

std::shared_ptr<Texture> Texture::LoadPng(const std::string& path, std::string* error) {
  auto image = Image::LoadPng(path, error);
  if (!image) return nullptr;
  return FromImage(*image, path);
}

std::shared_ptr<Texture> Texture::SoftDot(int size) {
  size = std::max(size, 2);
  auto t = std::make_shared<Texture>(size, size, Color::White(), "soft dot");
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Samples at pixel centres, mapped to -1..1, so the dot is symmetric: at size 4, x = 0 gives
      // -0.75 and x = 3 gives 0.75.
      const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
      const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
      const float r = std::sqrt(dx * dx + dy * dy);
      // Corner pixels can lie further than 1 from the centre; the clamp makes them fully
      // transparent.
      const float a = std::clamp(1.0f - r, 0.0f, 1.0f);
      // Smoothstep eases the fade at both ends. At size 2, r is about 0.707, a about 0.293, and
      // the stored alpha is 53.
      t->pixels_[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4 +
                 3] = static_cast<uint8_t>(std::lround(a * a * (3.0f - 2.0f * a) * 255.0f));
    }
  }
  return t;
}

bool Texture::SetPixels(std::span<const uint8_t> rgba) {
  if (rgba.size() != pixels_.size()) {
    Log::Error("texture '", name_, "': SetPixels with ", rgba.size(), " bytes, expected ",
               pixels_.size());
    return false;
  }
  pixels_.assign(rgba.begin(), rgba.end());
  Changed();
  return true;
}

bool Texture::SetRegion(int x, int y, int width, int height, std::span<const uint8_t> rgba) {
  if (x < 0 || y < 0 || width < 0 || height < 0 || x + width > width_ || y + height > height_ ||
      rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    Log::Error("texture '", name_, "': region ", width, "x", height, " at ", x, ",", y,
               " does not fit");
    return false;
  }
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  // Source rows are packed but destination rows are width_ pixels apart, hence one copy per row.
  // For a 2 x 2 region at (1, 1) in a 4-wide texture, the rows start at bytes 20 and 36.
  for (int row = 0; row < height; ++row) {
    std::memcpy(&pixels_[(static_cast<size_t>(y + row) * static_cast<size_t>(width_) +
                          static_cast<size_t>(x)) *
                         4],
                &rgba[static_cast<size_t>(row) * rowBytes], rowBytes);
  }
  Changed();
  return true;
}

void Texture::SetFilter(TextureFilter filter) {
  // Setting the same value again leaves the version alone.
  if (filter_ == filter) return;
  filter_ = filter;
  Changed();
}

void Texture::SetWrap(TextureWrap wrap) {
  if (wrap_ == wrap) return;
  wrap_ = wrap;
  Changed();
}

}  // namespace rs
