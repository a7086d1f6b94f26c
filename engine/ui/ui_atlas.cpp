/*
 * Packs small images into square pages and turns their slots into texture coordinates. A caller
 * takes the current page, allocates a slot, writes pixels into it and asks for its coordinates;
 * when Allocate returns nothing, NewPage gives an empty page to go on with. Pages sit behind
 * unique_ptr in one static list, so a page reference stays valid as the list grows, until Reset
 * destroys them.
 */
#include "engine/ui/ui_atlas.h"

#include <algorithm>
#include <cstring>

namespace rs {
namespace {
struct AtlasState {
  std::vector<std::unique_ptr<UiAtlasPage>> pages;
  uint64_t generation = 1;
};
AtlasState& State() {
  static AtlasState state;
  return state;
}
constexpr int WHITE_SIZE = 4;
}  // namespace

UiAtlasPage::UiAtlasPage() {
  writable_ = std::make_shared<Texture>(SIZE, SIZE, Color::Clear(), "UiAtlas");
  texture_ = writable_;
  // The white block is a page's first allocation, at (1, 1). Its middle is (3/1024, 1021/1024),
  // two pixels from each edge of the block, so filtering still reads pure white.
  if (auto slot = Allocate(WHITE_SIZE, WHITE_SIZE)) {
    std::vector<uint8_t> white(WHITE_SIZE * WHITE_SIZE, 255);
    WriteAlpha(*slot, white);
    Vector4 uv = Uv(*slot);
    whiteUv_ = {(uv.x + uv.z) * 0.5f, (uv.y + uv.w) * 0.5f};
  }
}

std::optional<AtlasSlot> UiAtlasPage::Allocate(int width, int height) {
  if (width <= 0 || height <= 0) return AtlasSlot{0, 0, 0, 0};
  // The border counts as used space: a 20 x 28 request takes 22 x 30, and the largest side that
  // fits is 1022.
  int w = width + PADDING * 2, h = height + PADDING * 2;
  if (w > SIZE || h > SIZE) return std::nullopt;
  // The lowest shelf it fits on, wasting the least height.
  Shelf* best = nullptr;
  for (Shelf& shelf : shelves_) {
    if (shelf.height >= h && shelf.x + w <= SIZE && (!best || shelf.height < best->height))
      best = &shelf;
  }
  // A shelf over twice the needed height is used only when no new one fits: for h = 30, a shelf of
  // 64 gives way to a new one of 30 while nextShelfY_ is at most 994.
  if (!best || best->height > h * 2) {
    if (nextShelfY_ + h <= SIZE) {
      shelves_.push_back({nextShelfY_, h, 0});
      nextShelfY_ += h;
      best = &shelves_.back();
    } else if (!best) {
      return std::nullopt;
    }
  }
  AtlasSlot slot{best->x + PADDING, best->y + PADDING, width, height};
  best->x += w;
  return slot;
}

void UiAtlasPage::WriteAlpha(const AtlasSlot& slot, std::span<const uint8_t> coverage) {
  if (slot.width <= 0 || slot.height <= 0) return;
  if (coverage.size() < static_cast<size_t>(slot.width * slot.height)) return;
  std::vector<uint8_t> rgba(static_cast<size_t>(slot.width * slot.height) * 4);
  for (size_t i = 0; i < static_cast<size_t>(slot.width * slot.height); ++i) {
    rgba[i * 4 + 0] = 255;
    rgba[i * 4 + 1] = 255;
    rgba[i * 4 + 2] = 255;
    rgba[i * 4 + 3] = coverage[i];
  }
  writable_->SetRegion(slot.x, slot.y, slot.width, slot.height, rgba);
}

void UiAtlasPage::WriteRgba(const AtlasSlot& slot, std::span<const uint8_t> rgba) {
  if (slot.width <= 0 || slot.height <= 0) return;
  if (rgba.size() < static_cast<size_t>(slot.width * slot.height) * 4) return;
  writable_->SetRegion(slot.x, slot.y, slot.width, slot.height,
                       rgba.first(static_cast<size_t>(slot.width * slot.height) * 4));
}

Vector4 UiAtlasPage::Uv(const AtlasSlot& slot) const {
  const float size = static_cast<float>(SIZE);
  // Slots count y down from the top and texture coordinates count up, so y is flipped: a slot at y
  // = 1 of height 28 spans 995/1024 to 1023/1024.
  return {slot.x / size, 1.0f - (slot.y + slot.height) / size, (slot.x + slot.width) / size,
          1.0f - slot.y / size};
}

Rect UiAtlasPage::PixelRect(const AtlasSlot& slot) const {
  return Rect(static_cast<float>(slot.x), static_cast<float>(SIZE - slot.y - slot.height),
              static_cast<float>(slot.width), static_cast<float>(slot.height));
}

UiAtlasPage& UiAtlas::Current() {
  AtlasState& s = State();
  if (s.pages.empty()) return NewPage();
  return *s.pages.back();
}

UiAtlasPage& UiAtlas::NewPage() {
  AtlasState& s = State();
  s.pages.push_back(std::make_unique<UiAtlasPage>());
  s.pages.back()->index_ = static_cast<int>(s.pages.size() - 1);
  return *s.pages.back();
}

int UiAtlas::PageCount() {
  return static_cast<int>(State().pages.size());
}

void UiAtlas::Reset() {
  State().pages.clear();
  ++State().generation;
}

uint64_t UiAtlas::generation() {
  return State().generation;
}

}  // namespace rs
