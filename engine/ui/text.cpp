/*
 * Keeps a label's settings, caches its layout and preferred sizes, and turns the layout into glyph
 * quads. Setters that affect the layout end in SettingsChanged, which only marks things stale; the
 * measuring waits until layout(), preferredWidth() or preferredHeight() is next called.
 * OnPopulateMesh walks the characters of layout() and fetches their glyphs from the current atlas
 * page. VisitFields writes the fields without the setters, so it repeats their follow-up work
 * itself.
 */
#include "engine/ui/text.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/font_assets.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_atlas.h"

namespace rs {

void Text::SettingsChanged() {
  layoutDirty_ = true;
  // The preferred sizes are measured apart from layout_, so they have flags of their own to clear.
  preferredWidthKnown_ = preferredHeightKnown_ = false;
  SetVerticesDirty();
  // Labels ask layout for their text's size.
  if (RectTransform* rect = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rect);
}

void Text::SetText(std::string text) {
  // Setting the same text again, even every frame, costs no new layout.
  if (text == text_) return;
  text_ = std::move(text);
  SettingsChanged();
}

void Text::SetFont(FontPtr font) {
  settings_.font = std::move(font);
  SettingsChanged();
}

void Text::SetFontPath(std::string path) {
  fontPath_ = std::move(path);
  // The path is kept whatever Load returns; with a null font the label draws in Font::Default().
  SetFont(FontAssets::Load(fontPath_));
}

void Text::SetFontSize(int size) {
  size = std::max(size, 1);
  if (size == settings_.fontSize) return;
  settings_.fontSize = size;
  SettingsChanged();
}
void Text::SetFontStyle(FontStyle style) {
  settings_.fontStyle = style;
  SettingsChanged();
}
void Text::SetLineSpacing(float spacing) {
  settings_.lineSpacing = spacing;
  SettingsChanged();
}
void Text::SetSupportRichText(bool value) {
  settings_.richText = value;
  SettingsChanged();
}
void Text::SetAlignment(TextAnchor alignment) {
  settings_.alignment = alignment;
  SettingsChanged();
}
void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
  settings_.horizontalOverflow = mode;
  SettingsChanged();
}
void Text::SetVerticalOverflow(VerticalWrapMode mode) {
  settings_.verticalOverflow = mode;
  SettingsChanged();
}
void Text::SetResizeTextForBestFit(bool value) {
  settings_.resizeTextForBestFit = value;
  SettingsChanged();
}
void Text::SetResizeTextMinSize(int size) {
  settings_.resizeTextMinSize = std::max(size, 1);
  SettingsChanged();
}
void Text::SetResizeTextMaxSize(int size) {
  settings_.resizeTextMaxSize = std::max(size, 1);
  SettingsChanged();
}
void Text::SetVisibleCharacters(int count) {
  // Every negative count becomes -1, so -5 on a label already showing everything changes nothing.
  count = std::max(count, -1);
  if (count == visibleCharacters_) return;
  visibleCharacters_ = count;
  // Only the quads are redone: hidden characters keep their places in the layout, so the text does
  // not shift as more of it appears.
  SetVerticesDirty();
}

const TextLayout& Text::layout() {
  RectTransform* rect = rectTransform();
  uint64_t version = rect ? rect->rectVersion() : 0;
  // The version catches a changed rectangle, which does not pass through SettingsChanged. The
  // returned reference is to the cache, so a later call can overwrite what it shows.
  if (layoutDirty_ || version != layoutRectVersion_) {
    layout_ = TextGenerator::Layout(text_, settings_, rect ? rect->rect() : Rect{});
    layoutDirty_ = false;
    layoutRectVersion_ = version;
  }
  return layout_;
}

float Text::preferredWidth() {
  if (!preferredWidthKnown_) {
    preferredWidth_ = TextGenerator::PreferredWidth(text_, settings_);
    preferredWidthKnown_ = true;
  }
  return preferredWidth_;
}

float Text::preferredHeight() {
  RectTransform* rect = rectTransform();
  const float width = rect ? rect->rect().width : 0.0f;
  // Wrapping makes the height depend on the width, so a new width measures again, while a change
  // of the rectangle's height alone reuses the value.
  if (!preferredHeightKnown_ || width != preferredHeightWidth_) {
    preferredHeight_ = TextGenerator::PreferredHeight(text_, settings_, width);
    preferredHeightWidth_ = width;
    preferredHeightKnown_ = true;
  }
  return preferredHeight_;
}

void Text::OnPopulateMesh(UiMesh& mesh, float pixelScale) {
  const TextLayout& l = layout();
  const Font& font = settings_.font ? *settings_.font : *Font::Default();
  // Counts spaces, line breaks and cut-off characters too, as the layout does. A count of 10 on a
  // 6-character label gives 6.
  int limit = visibleCharacters_ < 0 ? l.characterCount()
                                     : std::min(visibleCharacters_, l.characterCount());
  Color base = color();

  // Every glyph of one label comes from one atlas page; when the page fills, the label moves
  // to a fresh page and bakes its glyphs there.
  for (int attempt = 0; attempt < 2; ++attempt) {
    // A second pass must drop the first one's quads, whose texture coordinates belong to the page
    // that filled up.
    mesh.Clear();
    UiAtlasPage& page = UiAtlas::Current();
    mesh.texture = page.texture();
    bool full = false;
    for (int i = 0; i < limit && !full; ++i) {
      const TextChar& c = l.chars[static_cast<size_t>(i)];
      // Cut-off characters and white space draw nothing; the pen positions after them are already
      // in the layout.
      if (c.line < 0 || c.codepoint == U' ' || c.codepoint == U'\n' || c.codepoint == U'\t' ||
          c.codepoint == U'\r')
        continue;
      const Font& face = font.Face(c.bold);
      // Glyphs are baked for their size on screen: size 20 at a pixel scale of 2 asks for the
      // bucket for 40.
      int bucket = Font::BucketFor(c.size * pixelScale);
      const AtlasGlyph* glyph = face.GetGlyph(page, c.codepoint, bucket);
      if (!glyph) {
        full = true;
        break;
      }
      if (glyph->blank) continue;
      // Brings bucket pixels back to canvas units: size 24 from a bucket of 48 gives k = 0.5, so a
      // slot 30 wide makes a quad 15 wide.
      float k = c.size / static_cast<float>(bucket);
      // `top` counts up from the baseline. With k = 0.5, top 40, slot height 50 and the pen at y
      // 100, the quad runs from y 95 to 120.
      Vector2 min{c.pen.x + glyph->left * k, c.pen.y + (glyph->top - glyph->slot.height) * k};
      Vector2 max{min.x + glyph->slot.width * k, c.pen.y + glyph->top * k};
      Vector4 uv = page.Uv(glyph->slot);
      mesh.AddQuad(min, max, {uv.x, uv.y}, {uv.z, uv.w}, c.hasColor ? c.color : base);
    }
    if (!full) return;
    if (attempt == 0) {
      UiAtlas::NewPage();
    } else {
      // The mesh keeps the glyphs that did fit in this second pass.
      Log::Warning("text '", text_.substr(0, 32),
                   "' has more glyphs than one atlas page holds; some are not drawn");
    }
  }
}

void Text::VisitFields(FieldVisitor& v) {
  Graphic::VisitFields(v);
  v.Field("text", text_);
  // The visitor gets copies of the path and the handle, so what it wrote can be compared with the
  // current values below.
  std::string fontPath = fontPath_;
  std::shared_ptr<void> handle = settings_.font;
  v.FieldAssetHandle("font", fontPath, "Font", handle);
  v.Field("fontSize", settings_.fontSize);
  v.Field("fontStyle", settings_.fontStyle);
  v.Field("lineSpacing", settings_.lineSpacing);
  v.Field("richText", settings_.richText);
  v.Field("alignment", settings_.alignment);
  v.Field("horizontalOverflow", settings_.horizontalOverflow);
  v.Field("verticalOverflow", settings_.verticalOverflow);
  v.Field("resizeTextForBestFit", settings_.resizeTextForBestFit);
  v.Field("resizeTextMinSize", settings_.resizeTextMinSize);
  v.Field("resizeTextMaxSize", settings_.resizeTextMaxSize);
  v.Field("visibleCharacters", visibleCharacters_);
  if (v.Assigns()) {
    // The field was written directly, past the minimum that SetFontSize keeps.
    settings_.fontSize = std::max(settings_.fontSize, 1);
    // A new handle wins and is taken with its path, with no load. A changed path alone goes
    // through SetFontPath, which loads the font. The cast relies on the visitor handing back a
    // Font.
    if (handle && handle.get() != settings_.font.get()) {
      fontPath_ = std::move(fontPath);
      settings_.font = std::static_pointer_cast<Font>(handle);
    } else if (fontPath != fontPath_) {
      SetFontPath(std::move(fontPath));
    }
    SettingsChanged();
  }
}

}  // namespace rs
