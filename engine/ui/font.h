#pragma once
// Font: a TrueType face read with stb_truetype, measured at any size and baked into the UI
// atlas at a few pixel sizes (size buckets: a glyph is baked at the smallest bucket at least
// as large as it shows on screen, so text stays sharp on every screen without a texture per
// size). Sizes are em sizes in canvas units, as labels set them.
//
// Default() is DejaVu Sans with DejaVu Sans Bold as its bold face (the game's labels are bold):
// the shipped game's own copies in <content>/fonts/ (cut down to the glyphs its texts use by
// tools/content/pack_content.py), else the system's DejaVu package. When the files are missing
// the default still measures text (fixed advances) but draws nothing, and says so once in the log.
//
//   auto font = Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", &error);
//   float width = font->Advance('W', 48);

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/ui_atlas.h"

namespace rs {

class Font {
 public:
  static constexpr int MAX_BAKED_SIZE = 128;

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Null and the error set when the file is missing or not a font.
  static std::shared_ptr<Font> Load(const std::string& path, std::string* error = nullptr);
  static std::shared_ptr<Font> FromBytes(std::vector<uint8_t> bytes, std::string name,
                                         std::string* error = nullptr);
  // A face with no glyphs that still measures text (the fallback when a file is missing).
  static std::shared_ptr<Font> Placeholder(std::string name);
  static const std::shared_ptr<Font>& Default();
  // The file Default() reads its regular or bold face from for the content folder `contentDir`.
  static std::string DefaultFaceFile(const std::filesystem::path& contentDir, bool bold);

  const std::string& name() const { return name_; }
  // True when the face has real glyphs.
  bool hasGlyphs() const;
  uint32_t id() const { return id_; }

  // The face <b> and FontStyle::Bold use (itself when it has none).
  const Font& Face(bool bold) const { return bold && boldFace_ ? *boldFace_ : *this; }
  const std::shared_ptr<Font>& boldFace() const { return boldFace_; }
  void SetBoldFace(std::shared_ptr<Font> bold) { boldFace_ = std::move(bold); }

  // Metrics at em size `size`: ascent above the baseline (positive), descent below it
  // (negative), the distance between baselines of single-spaced lines.
  float Ascent(float size) const;
  float Descent(float size) const;
  float LineHeight(float size) const;
  float Advance(char32_t codepoint, float size) const;
  float Kerning(char32_t left, char32_t right, float size) const;
  bool HasGlyph(char32_t codepoint) const;

  // The pixel size glyphs that show `pixelSize` pixels tall are baked at.
  static int BucketFor(float pixelSize);
  // The glyph baked at `bucket` pixels into `page`, baking it on first use; null when the page
  // has no room for it.
  const AtlasGlyph* GetGlyph(UiAtlasPage& page, char32_t codepoint, int bucket) const;

 private:
  struct Impl;
  Font();
  int GlyphIndex(char32_t codepoint) const;

  std::string name_;
  std::unique_ptr<Impl> impl_;
  std::shared_ptr<Font> boldFace_;
  uint32_t id_ = 0;
  mutable std::unordered_map<char32_t, int> glyphIndex_;
  mutable std::unordered_map<char32_t, int> advance_;  // font units
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace rs
