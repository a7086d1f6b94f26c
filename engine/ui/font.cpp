/*
 * Parses TrueType data with stb_truetype, measures text by scaling font units to the asked size,
 * and rasterises glyphs into an atlas page the first time they are needed. Load reads a file and
 * hands its bytes to FromBytes; Default does this once for the regular and bold faces and keeps
 * the result. A face from Placeholder stays invalid: its metrics are fixed fractions of the size
 * and it has no bitmaps. Const methods fill the glyph index and advance caches without a lock, so
 * one Font must not be measured from two threads at once.
 */
#include "engine/ui/font.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/core/log.h"
#include "engine/data/content_file.h"
#include "engine/data/resources.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace rs {
namespace {
constexpr const char* SYSTEM_FONT_FOLDER = "/usr/share/fonts/truetype/dejavu";
constexpr const char* DEFAULT_REGULAR = "DejaVuSans.ttf";
constexpr const char* DEFAULT_BOLD = "DejaVuSans-Bold.ttf";
// Must stay in ascending order, since BucketFor takes the first entry that is large enough, and
// each value must fit the 11 bits GetGlyph gives it in its key.
constexpr int BUCKETS[] = {8,  10, 12, 14, 16, 18, 20, 24, 28,  32,
                           36, 40, 48, 56, 64, 72, 80, 96, 112, 128};

// Ids start at 1 and go into the glyph keys, which keeps two faces that share an atlas page apart.
std::atomic<uint32_t> nextFontId{1};
}  // namespace

struct Font::Impl {
  // stbtt_fontinfo points into this buffer instead of copying it, so the bytes must not be changed
  // or reallocated once stbtt_InitFont has run.
  std::vector<uint8_t> bytes;
  stbtt_fontinfo info{};
  bool valid = false;
  int ascent = 0, descent = 0, lineGap = 0;
  int unitsPerEm = 2048;
};

Font::Font() : impl_(std::make_unique<Impl>()), id_(nextFontId++) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::FromBytes(std::vector<uint8_t> bytes, std::string name,
                                      std::string* error) {
  auto font = std::shared_ptr<Font>(new Font());
  font->name_ = std::move(name);
  Impl& impl = *font->impl_;
  impl.bytes = std::move(bytes);
  // An empty buffer is turned into the error offset here, so stb never reads from it. Index 0
  // picks the first face when the file is a collection.
  int offset = impl.bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(impl.bytes.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&impl.info, impl.bytes.data(), offset)) {
    if (error) *error = "'" + font->name_ + "' is not a TrueType font";
    return nullptr;
  }
  impl.valid = true;
  stbtt_GetFontVMetrics(&impl.info, &impl.ascent, &impl.descent, &impl.lineGap);
  // The scale that makes one em one pixel is 1 / unitsPerEm, so inverting it recovers the em size:
  // 1/2048 gives 2048. Rounding removes the float error.
  float scale = stbtt_ScaleForMappingEmToPixels(&impl.info, 1.0f);
  impl.unitsPerEm = scale > 0 ? static_cast<int>(std::lround(1.0f / scale)) : 2048;
  return font;
}

std::shared_ptr<Font> Font::Load(const std::string& path, std::string* error) {
  std::string why;
  std::optional<std::string> read = ContentFile::Read(path, &why);
  if (!read) {
    if (error) *error = "font file '" + path + "' cannot be read (" + why + ")";
    return nullptr;
  }
  std::vector<uint8_t> bytes(read->begin(), read->end());
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path becomes
  // the name.
  std::string name = path.substr(path.find_last_of('/') + 1);
  return FromBytes(std::move(bytes), std::move(name), error);
}

std::shared_ptr<Font> Font::Placeholder(std::string name) {
  auto font = std::shared_ptr<Font>(new Font());
  font->name_ = std::move(name);
  return font;
}

std::string Font::DefaultFaceFile(const std::filesystem::path& contentDir, bool bold) {
  const char* name = bold ? DEFAULT_BOLD : DEFAULT_REGULAR;
  // The error_code overload makes a missing folder count as "not there" instead of throwing. The
  // system path is returned unchecked; Load reports it if it cannot be read.
  std::error_code missing;
  std::filesystem::path shipped = contentDir / "fonts" / name;
  if (std::filesystem::is_regular_file(shipped, missing)) return shipped.string();
  return std::string(SYSTEM_FONT_FOLDER) + "/" + name;
}

const std::shared_ptr<Font>& Font::Default() {
  // Runs once, on the first call, and its outcome lasts for the process, a placeholder included.
  // Resources::root() therefore has to be set before anything asks for the default font.
  static const std::shared_ptr<Font> font = [] {
    std::string error;
    std::shared_ptr<Font> regular = Load(DefaultFaceFile(Resources::root(), false), &error);
    if (!regular) {
      Log::Error("the default UI font is missing (", error,
                 "); text will be measured but not drawn");
      return Placeholder("DejaVuSans");
    }
    if (std::shared_ptr<Font> bold = Load(DefaultFaceFile(Resources::root(), true), &error))
      regular->SetBoldFace(std::move(bold));
    else
      Log::Warning("the bold UI font is missing (", error, "); bold text uses the regular face");
    return regular;
  }();
  return font;
}

bool Font::hasGlyphs() const {
  return impl_->valid;
}

// Multiplying by the float size first avoids integer division: 1500 units at size 40 with 2000
// units per em give 30.
float Font::Ascent(float size) const {
  if (!impl_->valid) return size * 0.8f;
  return impl_->ascent * size / impl_->unitsPerEm;
}

float Font::Descent(float size) const {
  if (!impl_->valid) return size * -0.2f;
  return impl_->descent * size / impl_->unitsPerEm;
}

// The descent is negative, so subtracting it adds its depth: 1500 - (-500) + 100 = 2100 units,
// which is 42 at size 40 with 2000 units per em.
float Font::LineHeight(float size) const {
  if (!impl_->valid) return size * 1.15f;
  return (impl_->ascent - impl_->descent + impl_->lineGap) * size / impl_->unitsPerEm;
}

// Callers check impl_->valid first, because info is not set up on a placeholder. Index 0 means the
// face lacks the character, and that answer is cached too.
int Font::GlyphIndex(char32_t codepoint) const {
  auto it = glyphIndex_.find(codepoint);
  if (it != glyphIndex_.end()) return it->second;
  int index = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint));
  glyphIndex_.emplace(codepoint, index);
  return index;
}

bool Font::HasGlyph(char32_t codepoint) const {
  return impl_->valid && GlyphIndex(codepoint) != 0;
}

// The cache holds unscaled font units, so one entry serves every size. A character the face lacks
// gets the advance of glyph 0.
float Font::Advance(char32_t codepoint, float size) const {
  if (!impl_->valid) return size * (codepoint == U' ' ? 0.3f : 0.55f);
  auto it = advance_.find(codepoint);
  int units;
  if (it != advance_.end()) {
    units = it->second;
  } else {
    int lsb = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, GlyphIndex(codepoint), &units, &lsb);
    advance_.emplace(codepoint, units);
  }
  return units * size / impl_->unitsPerEm;
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
  if (!impl_->valid) return 0.0f;
  int units = stbtt_GetGlyphKernAdvance(&impl_->info, GlyphIndex(left), GlyphIndex(right));
  return units * size / impl_->unitsPerEm;
}

// A size of 25 gives 28, and anything above 128 shares the 128 bucket.
int Font::BucketFor(float pixelSize) {
  for (int bucket : BUCKETS)
    if (bucket >= pixelSize) return bucket;
  return MAX_BAKED_SIZE;
}

const AtlasGlyph* Font::GetGlyph(UiAtlasPage& page, char32_t codepoint, int bucket) const {
  // The id takes the top 32 bits, the bucket bits 21 to 31 and the codepoint the low 21, enough
  // for U+10FFFF. The same character at two bucket sizes thus gets two entries.
  uint64_t key = (static_cast<uint64_t>(id_) << 32) |
                 (static_cast<uint64_t>(bucket & 0x7FF) << 21) |
                 (static_cast<uint64_t>(codepoint) & 0x1FFFFF);
  auto& glyphs = page.glyphs();
  if (auto it = glyphs.find(key); it != glyphs.end()) return &it->second;

  AtlasGlyph glyph;
  if (impl_->valid) {
    int index = GlyphIndex(codepoint);
    float scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, static_cast<float>(bucket));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box is in pixels around the baseline with y pointing down, so y0 is negative above it;
    // y0 = -12 is stored below as top = 12.
    stbtt_GetGlyphBitmapBox(&impl_->info, index, scale, scale, &x0, &y0, &x1, &y1);
    int w = x1 - x0, h = y1 - y0;
    if (w > 0 && h > 0) {
      std::optional<AtlasSlot> slot = page.Allocate(w, h);
      // Returns before anything is cached, so a later call tries to allocate again.
      if (!slot) return nullptr;
      std::vector<uint8_t> coverage(static_cast<size_t>(w * h));
      stbtt_MakeGlyphBitmap(&impl_->info, coverage.data(), w, h, w, scale, scale, index);
      page.WriteAlpha(*slot, coverage);
      glyph.slot = *slot;
      glyph.left = static_cast<float>(x0);
      glyph.top = static_cast<float>(-y0);
      glyph.blank = false;
    }
  }
  // Glyphs without pixels, such as a space, are cached as well and take no atlas room.
  return &glyphs.emplace(key, glyph).first->second;
}

}  // namespace rs
