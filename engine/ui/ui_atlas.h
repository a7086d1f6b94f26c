#pragma once
// UiAtlas: the shared textures the UI draws from. Each page is one RGBA texture holding a
// white block (plain images), the generated sprites (rounded panels, circles) and the glyphs of
// every font and size in use, so a screen of panels and labels usually draws in one call.
// Space is handed out on shelves and never reused; a full page makes a new current page
// (content drawn from the old one keeps working). Pages never move what they hold.
//
//   UiAtlasPage& page = UiAtlas::Current();
//   if (auto slot = page.Allocate(20, 28)) page.WriteAlpha(*slot, coverage);

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/property_set.h"
#include "engine/render/texture.h"
#include "engine/ui/rect.h"

namespace rs {

// A rectangle of a page in pixels, from the top-left corner (the way pixels are written).
struct AtlasSlot {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// A glyph baked into a page: where it is and how it sits on the baseline, in the pixels of
// the size it was baked at.
struct AtlasGlyph {
  AtlasSlot slot;
  float left = 0;     // from the pen position to the bitmap's left edge
  float top = 0;      // from the baseline up to the bitmap's top edge
  bool blank = true;  // nothing to draw (spaces, missing glyphs)
};

class UiAtlasPage {
 public:
  static constexpr int SIZE = 1024;
  static constexpr int PADDING = 1;

  UiAtlasPage();
  const TexturePtr& texture() const { return texture_; }
  int index() const { return index_; }

  // A free slot of at least this size with a clear border around it; nothing when full.
  std::optional<AtlasSlot> Allocate(int width, int height);
  // Writes white pixels with this coverage (width x height bytes, top row first).
  void WriteAlpha(const AtlasSlot& slot, std::span<const uint8_t> coverage);
  void WriteRgba(const AtlasSlot& slot, std::span<const uint8_t> rgba);
  // Texture coordinates (origin bottom-left) of a slot: min and max.
  Vector4 Uv(const AtlasSlot& slot) const;
  // The slot in texture pixels with the origin at the bottom-left (sprite rectangles).
  Rect PixelRect(const AtlasSlot& slot) const;
  // The middle of the white block.
  Vector2 WhiteUv() const { return whiteUv_; }

  // Glyphs baked into this page, by a key the font makes of face, size and character.
  std::unordered_map<uint64_t, AtlasGlyph>& glyphs() { return glyphs_; }

 private:
  friend class UiAtlas;
  struct Shelf {
    int y;
    int height;
    int x;
  };
  std::shared_ptr<Texture> writable_;
  TexturePtr texture_;
  std::vector<Shelf> shelves_;
  int nextShelfY_ = 0;
  Vector2 whiteUv_{0.0f};
  int index_ = 0;
  std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
};

class UiAtlas {
 public:
  // The page new content goes to (made on first use).
  static UiAtlasPage& Current();
  // Starts a new current page (the old one was full).
  static UiAtlasPage& NewPage();
  static int PageCount();
  // Drops every page (tests); graphics rebuild their geometry on the next frame.
  static void Reset();
  // Grows on every Reset, so cached glyph positions know to rebuild.
  static uint64_t generation();
};

}  // namespace rs
