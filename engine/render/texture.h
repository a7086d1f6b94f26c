#pragma once
// Texture: an RGBA8 image a shader samples ("_MainTex", a particle's soft dot, the UI's glyph
// atlas). The pixels stay on the CPU side so a texture can be edited (a glyph atlas growing)
// and re-uploaded, and so headless runs need no GPU at all. RenderTexture derives from it, so
// whatever a camera renders into can be sampled like any other texture.
//
// Pixel rows are stored top row first (as PNGs and glyph bitmaps come), and UV (0, 0) samples
// the bottom-left corner, UV (1, 1) the top-right: a glyph at rows y0..y1 of an atlas of height
// H spans v = 1 - y1 / H .. 1 - y0 / H.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/gpu_resource.h"
#include "engine/render/image.h"

namespace rs {

enum class TextureFilter { Nearest, Linear, Mipmapped };
enum class TextureWrap { Clamp, Repeat };

class Texture {
 public:
  // A width x height texture of one colour (width, height at least 1).
  Texture(int width, int height, const Color& fill = Color::White(), std::string name = {});
  virtual ~Texture() = default;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // From RGBA8 bytes, rows top first. Null (and an error in the log) when the byte count does
  // not match the size.
  static std::shared_ptr<Texture> FromRgba(int width, int height, std::span<const uint8_t> rgba,
                                           std::string name = {});
  // White pixels whose alpha is the given coverage: glyph atlases and masks.
  static std::shared_ptr<Texture> FromAlpha(int width, int height, std::span<const uint8_t> alpha,
                                            std::string name = {});
  static std::shared_ptr<Texture> FromImage(const Image& image, std::string name = {});
  // Null and the error set when the file is missing or not a PNG.
  static std::shared_ptr<Texture> LoadPng(const std::string& path, std::string* error = nullptr);
  // A round dot fading to transparent at the edge; the default look of particles.
  static std::shared_ptr<Texture> SoftDot(int size = 64);

  const std::string& Name() const { return name_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }

  // Replaces all pixels (same size); false when the byte count is wrong.
  bool SetPixels(std::span<const uint8_t> rgba);
  // Writes an RGBA8 rectangle at (x, y) from the top-left; false if it does not fit.
  bool SetRegion(int x, int y, int width, int height, std::span<const uint8_t> rgba);

  TextureFilter Filter() const { return filter_; }
  void SetFilter(TextureFilter filter);
  TextureWrap Wrap() const { return wrap_; }
  void SetWrap(TextureWrap wrap);

  virtual bool IsRenderTarget() const { return false; }
  uint64_t Serial() const { return serial_; }
  uint32_t Version() const { return version_; }
  GpuSlot& Gpu() const { return gpu_; }

 protected:
  void Changed() { ++version_; }
  void Resize(int width, int height);

  std::string name_;
  int width_ = 1;
  int height_ = 1;
  std::vector<uint8_t> pixels_;
  TextureFilter filter_ = TextureFilter::Linear;
  TextureWrap wrap_ = TextureWrap::Clamp;
  uint64_t serial_;
  uint32_t version_ = 1;
  mutable GpuSlot gpu_;
};

}  // namespace rs
