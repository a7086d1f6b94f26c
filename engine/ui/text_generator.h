#pragma once
// TextGenerator: lays out a label: markup, line breaks (explicit "\n" and word wrap at the
// rectangle's width, breaking inside a word only when it alone is too long), line heights
// from the largest size on each line, vertical truncation, the nine alignments and best fit.
// The result (TextLayout) holds every character with its pen position, so labels build their
// quads from it, carets find where text ends and tests read lines and colour runs.
//
//   TextSettings s;
//   s.font = Font::Default();
//   s.fontSize = 48;
//   s.alignment = TextAnchor::MiddleCenter;
//   TextLayout layout = TextGenerator::Layout("<b>Level</b> 3\nGo!", s, rect);
//   layout.lines.size();  // 2

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/field_visitor.h"
#include "engine/ui/font.h"
#include "engine/ui/rect.h"
#include "engine/ui/rich_text.h"

namespace rs {

enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };
enum class FontStyle { Normal = 0, Bold = 1 };

struct TextSettings {
  FontPtr font;  // null: Font::Default()
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Bold;
  float lineSpacing = 1.0f;
  bool richText = true;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
};

// One character after markup, placed.
struct TextChar {
  char32_t codepoint = 0;
  bool bold = false;
  bool hasColor = false;
  Color color = Color::White();
  float size = 0;     // em size in canvas units
  Vector2 pen{0.0f};  // baseline position where the character starts
  float advance = 0;  // how far the pen moves past it
  int line = -1;      // -1: cut off (its line did not fit)
};

struct TextLine {
  int firstChar = 0;
  int charCount = 0;  // including a trailing line break
  float width = 0;    // without trailing spaces
  float height = 0;   // the line's own height (before line spacing)
  float top = 0;      // y of the line's top
  float baseline = 0;
  float startX = 0;  // x where the line's first character starts
};

// Consecutive characters that share colour, weight and size.
struct TextRun {
  int firstChar = 0;
  int charCount = 0;
  bool hasColor = false;
  Color color = Color::White();
  bool bold = false;
  float size = 0;
};

struct TextLayout {
  std::vector<TextChar> chars;
  std::vector<TextLine> lines;  // the lines shown (cut-off lines are left out)
  std::vector<TextRun> runs;
  int fontSizeUsed = 0;  // after best fit
  int totalLines = 0;    // before truncation
  Vector2 size{0.0f};    // widest shown line, height of the shown lines
  // The number of characters after markup (spaces and line breaks included); a typewriter
  // shows the first visibleCharacters of them.
  int characterCount() const { return static_cast<int>(chars.size()); }
  // Where the pen stands after the last shown character (caret position).
  Vector2 EndPosition() const;
};

namespace TextGenerator {

TextLayout Layout(std::string_view text, const TextSettings& settings, const Rect& rect);
// Width the text wants without wrapping; height it wants at `width` with wrapping.
float PreferredWidth(std::string_view text, const TextSettings& settings);
float PreferredHeight(std::string_view text, const TextSettings& settings, float width);

}  // namespace TextGenerator
}  // namespace rs

RS_ENUM_NAMES(rs::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft",
              "MiddleCenter", "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight")
RS_ENUM_NAMES(rs::HorizontalWrapMode, "Wrap", "Overflow")
RS_ENUM_NAMES(rs::VerticalWrapMode, "Truncate", "Overflow")
RS_ENUM_NAMES(rs::FontStyle, "Normal", "Bold")
