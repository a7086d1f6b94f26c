#pragma once
// Text: a label. Settings as in TextSettings (font, size, bold by default, line spacing,
// alignment, wrap / overflow / truncate, best fit, rich text); `visibleCharacters` shows only
// the first N characters (typewriter effects tween it from 0 to characterCount()). The layout
// is cached and redone only when the text, a setting or the rectangle changes; a colour change
// rebuilds only the quads. Characters with a <color> tag keep their colour; the rest take the
// label's colour.
//
//   auto* label = RectTransform::Create("Count", bar)->gameObject()->AddComponent<Text>();
//   label->SetFontSize(64);
//   label->SetAlignment(TextAnchor::MiddleRight);
//   label->SetText("<color=#FFD23F>125</color>");
//   label->gameObject()->AddComponent<UiOutline>();

#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_generator.h"

namespace rs {

class Text : public Graphic {
  RS_COMPONENT(Text)

 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text);
  const FontPtr& font() const { return settings_.font; }
  // Null restores the default font.
  void SetFont(FontPtr font);
  // A font file path (a resource path when the data module is present, or a file path).
  const std::string& fontPath() const { return fontPath_; }
  void SetFontPath(std::string path);
  int fontSize() const { return settings_.fontSize; }
  void SetFontSize(int size);
  FontStyle fontStyle() const { return settings_.fontStyle; }
  void SetFontStyle(FontStyle style);
  float lineSpacing() const { return settings_.lineSpacing; }
  void SetLineSpacing(float spacing);
  bool supportRichText() const { return settings_.richText; }
  void SetSupportRichText(bool value);
  TextAnchor alignment() const { return settings_.alignment; }
  void SetAlignment(TextAnchor alignment);
  HorizontalWrapMode horizontalOverflow() const { return settings_.horizontalOverflow; }
  void SetHorizontalOverflow(HorizontalWrapMode mode);
  VerticalWrapMode verticalOverflow() const { return settings_.verticalOverflow; }
  void SetVerticalOverflow(VerticalWrapMode mode);
  bool resizeTextForBestFit() const { return settings_.resizeTextForBestFit; }
  void SetResizeTextForBestFit(bool value);
  int resizeTextMinSize() const { return settings_.resizeTextMinSize; }
  void SetResizeTextMinSize(int size);
  int resizeTextMaxSize() const { return settings_.resizeTextMaxSize; }
  void SetResizeTextMaxSize(int size);
  // -1 (the default) shows every character.
  int visibleCharacters() const { return visibleCharacters_; }
  void SetVisibleCharacters(int count);

  const TextSettings& settings() const { return settings_; }
  // The layout in the current rectangle.
  const TextLayout& layout();
  int characterCount() { return layout().characterCount(); }
  float preferredWidth();
  float preferredHeight();

  void VisitFields(FieldVisitor& visitor) override;

 protected:
  void OnPopulateMesh(UiMesh& mesh, float pixelScale) override;
  bool DependsOnPixelScale() const override { return true; }

 private:
  void SettingsChanged();

  std::string text_;
  std::string fontPath_;
  TextSettings settings_;
  int visibleCharacters_ = -1;

  TextLayout layout_;
  bool layoutDirty_ = true;
  uint64_t layoutRectVersion_ = 0;
  // Layout groups ask for the preferred size many times per pass: measured once per text and
  // settings (and width, for the height).
  float preferredWidth_ = 0;
  bool preferredWidthKnown_ = false;
  float preferredHeight_ = 0;
  float preferredHeightWidth_ = 0;
  bool preferredHeightKnown_ = false;
};

}  // namespace rs
