/*
 * Builds sprites from textures, pictures and code-drawn shapes, and turns their pixel rectangles
 * into texture coordinates. Every route ends in Create, which fills in defaults. FromImage and
 * Generate first ask the current UI atlas page for room, open a new page once if there is none,
 * and hand Create a rectangle measured from the slot they got. They set the opaque flag after
 * Create, which does not look at pixels. Generated shapes are cached by name and reused while the
 * atlas generation stays the same.
 */
#include "engine/ui/sprite.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/ui/ui_atlas.h"

namespace rs {

std::shared_ptr<Sprite> Sprite::Create(TexturePtr texture, Rect rect, Vector4 border,
                                       float pixelsPerUnit, std::string name) {
  if (!texture) return nullptr;
  auto sprite = std::make_shared<Sprite>();
  Rect whole(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
  sprite->rect_ = (rect.width <= 0 || rect.height <= 0) ? whole : rect;
  sprite->texture_ = std::move(texture);
  sprite->border_ = glm::max(border, Vector4(0.0f));
  sprite->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
  // Reads the name through sprite->texture_, because `texture` was moved from above and is empty
  // by now.
  sprite->name_ = name.empty() ? sprite->texture_->Name() : std::move(name);
  return sprite;
}

namespace {

// Whether the picture's pixels inside `rect` (the whole picture when empty) are all opaque.
bool AllOpaque(const Image& image, Rect rect) {
  const bool whole = rect.width <= 0 || rect.height <= 0;
  // Rounded outwards, so a pixel the rectangle only partly touches is checked too: x from 2.5 to
  // 5.2 checks pixels 2 to 5.
  const int x0 = whole ? 0 : std::max(0, static_cast<int>(std::floor(rect.xMin())));
  const int y0 = whole ? 0 : std::max(0, static_cast<int>(std::floor(rect.yMin())));
  const int x1 =
      whole ? image.width : std::min(image.width, static_cast<int>(std::ceil(rect.xMax())));
  const int y1 =
      whole ? image.height : std::min(image.height, static_cast<int>(std::ceil(rect.yMax())));
  // A rectangle wholly outside the picture has no pixels to check; without this the loops would
  // pass it as opaque.
  if (x0 >= x1 || y0 >= y1) return false;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (image.GetPixel(x, y).a < 1.0f) return false;
  return true;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::FromImage(const Image& image, Rect rect, Vector4 border,
                                          float pixelsPerUnit, std::string name) {
  if (image.IsEmpty()) return nullptr;
  std::shared_ptr<Sprite> sprite =
      FromImageUnchecked(image, rect, border, pixelsPerUnit, std::move(name));
  // Takes the caller's `rect`, in picture pixels; the sprite's own rect may be shifted to its
  // place in the atlas.
  if (sprite) sprite->SetOpaque(AllOpaque(image, rect));
  return sprite;
}

std::shared_ptr<Sprite> Sprite::FromImageUnchecked(const Image& image, Rect rect, Vector4 border,
                                                   float pixelsPerUnit, std::string name) {
  const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
  const bool whole = rect.width <= 0 || rect.height <= 0;
  // A rectangle reaching outside the picture would show the atlas's neighbours.
  const bool inside = whole || (rect.xMin() >= 0 && rect.yMin() >= 0 && rect.xMax() <= w &&
                                rect.yMax() <= h);
  // The size test is on the picture, not on `rect`, because the whole picture is copied even when
  // the sprite shows only a part of it.
  if (inside && image.width <= ATLAS_MAX_SIDE && image.height <= ATLAS_MAX_SIDE) {
    UiAtlasPage* page = &UiAtlas::Current();
    std::optional<AtlasSlot> slot = page->Allocate(image.width, image.height);
    if (!slot) {
      page = &UiAtlas::NewPage();
      slot = page->Allocate(image.width, image.height);
    }
    if (slot) {
      page->WriteRgba(*slot, image.rgba);
      const Rect placed = page->PixelRect(*slot);
      const Rect part = whole ? Rect(0, 0, w, h) : rect;
      // Moves the part from picture to page pixels: a slot at (200, 40) and a part at (8, 8) give
      // a sprite rect at (208, 48), size unchanged.
      return Create(page->texture(),
                    Rect(placed.x + part.x, placed.y + part.y, part.width, part.height), border,
                    pixelsPerUnit, std::move(name));
    }
  }
  // Reached by pictures that are too big, by rectangles reaching outside, and when even a new page
  // had no slot. `name` is moved only in the next statement, as it is needed twice.
  TexturePtr own = Texture::FromImage(image, name);
  return Create(std::move(own), rect, border, pixelsPerUnit, std::move(name));
}

Vector4 Sprite::OuterUv() const {
  if (!texture_) return {0, 0, 1, 1};
  float w = static_cast<float>(texture_->Width()), h = static_cast<float>(texture_->Height());
  return {rect_.xMin() / w, rect_.yMin() / h, rect_.xMax() / w, rect_.yMax() / h};
}

// The borders come off each side before dividing. On a texture 500 wide, a rect from x 100 to 150
// with side borders of 24 gives 124 / 500 = 0.248 to 126 / 500 = 0.252.
Vector4 Sprite::InnerUv() const {
  if (!texture_) return {0, 0, 1, 1};
  float w = static_cast<float>(texture_->Width()), h = static_cast<float>(texture_->Height());
  return {(rect_.xMin() + border_.x) / w, (rect_.yMin() + border_.y) / h,
          (rect_.xMax() - border_.z) / w, (rect_.yMax() - border_.w) / h};
}

namespace {

// Coverage of a pixel by a rounded rectangle of size w x h with corner radius r, with a one
// pixel soft edge (the distance to the shape's edge).
uint8_t RoundedCoverage(float px, float py, float w, float h, float r) {
  // White relies on this: with a radius of 0 the formula below would put every pixel at distance
  // 0, which is only half coverage.
  if (r <= 0.0f) return 255;
  // The nearest point of the rectangle shrunk by r on each side; along the straight sides only one
  // of dx and dy is non-zero. Needs w and h of at least 2r, or the clamp bounds would cross.
  float cx = std::clamp(px, r, w - r), cy = std::clamp(py, r, h - r);
  float dx = px - cx, dy = py - cy;
  float distance = std::sqrt(dx * dx + dy * dy) - r;  // negative inside
  // Falls from 1 half a pixel inside the edge to 0 half a pixel outside it. With r = 24, the pixel
  // centre (0.5, 24.5) is at -0.5 and gets 255; the corner (0.5, 0.5) is at about 9.2 and gets 0.
  float coverage = std::clamp(0.5f - distance, 0.0f, 1.0f);
  return static_cast<uint8_t>(std::lround(coverage * 255.0f));
}

// `inset` pixels are left out of the sprite's rectangle on every side, so a small sprite
// stretched over the whole screen never samples the transparent atlas pixels around it.
SpritePtr Generate(const std::string& name, int width, int height, float radius, Vector4 border,
                   float inset = 0.0f, bool opaque = false) {
  struct Cached {
    uint64_t generation;
    SpritePtr sprite;
  };
  static std::map<std::string, Cached> cache;
  auto it = cache.find(name);
  // The name is the whole key, so it must determine size, radius, border, inset and opacity. An
  // entry from another generation is passed over and replaced below.
  if (it != cache.end() && it->second.generation == UiAtlas::generation()) return it->second.sprite;

  UiAtlasPage* page = &UiAtlas::Current();
  std::optional<AtlasSlot> slot = page->Allocate(width, height);
  if (!slot) {
    page = &UiAtlas::NewPage();
    slot = page->Allocate(width, height);
  }
  // Not cached, so the next request tries again.
  if (!slot) return nullptr;
  std::vector<uint8_t> coverage(static_cast<size_t>(width * height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      coverage[static_cast<size_t>(y * width + x)] = RoundedCoverage(
          x + 0.5f, y + 0.5f, static_cast<float>(width), static_cast<float>(height), radius);
  page->WriteAlpha(*slot, coverage);
  Rect pixels = page->PixelRect(*slot);
  pixels = Rect(pixels.x + inset, pixels.y + inset, pixels.width - 2 * inset,
                pixels.height - 2 * inset);
  std::shared_ptr<Sprite> made = Sprite::Create(page->texture(), pixels, border, 100.0f, name);
  if (made) made->SetOpaque(opaque);
  SpritePtr sprite = made;
  cache[name] = {UiAtlas::generation(), sprite};
  return sprite;
}

}  // namespace

SpritePtr Sprite::RoundedRect(int radius) {
  // Clamped before the name is made, so RoundedRect(0) and RoundedRect(1) share one cache entry.
  radius = std::clamp(radius, 1, 256);
  int size = radius * 2 + 2;  // two pixels of flat middle to stretch
  float r = static_cast<float>(radius);
  return Generate("RoundedRect" + std::to_string(radius), size, size, r, Vector4(r));
}

SpritePtr Sprite::Circle(int diameter) {
  diameter = std::clamp(diameter, 2, 512);
  float r = diameter * 0.5f;
  // An even diameter leaves no middle between the borders; an odd one leaves a pixel: 5 gives a
  // radius of 2.5 and borders of 2.
  return Generate("Circle" + std::to_string(diameter), diameter, diameter, r,
                  Vector4(std::floor(r)));
}

SpritePtr Sprite::White() {
  // Fills 4 x 4 pixels but shows only the middle 2 x 2, all at full coverage, which is what makes
  // the opaque flag true.
  return Generate("White", 4, 4, 0.0f, Vector4(0.0f), 1.0f, true);
}

}  // namespace rs
