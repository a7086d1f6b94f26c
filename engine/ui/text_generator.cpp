/*
 * Lays out text in passes: markup is parsed into styled characters, Measure gives them sizes and
 * advances, BreakLines cuts them into index ranges, and LayoutAt stacks, truncates and aligns the
 * lines. With best fit on, a binary search repeats the whole layout at different sizes and lets
 * Fits judge each one. The y axis points up, so lower lines have smaller tops. Kerning travels in
 * an array parallel to the characters because it counts only between neighbours on the same line.
 */
#include "engine/ui/text_generator.h"

#include <algorithm>
#include <cmath>

namespace rs {
namespace {

// Slack in canvas units, so that rounding in summed float advances does not push out text that
// exactly fills the rectangle.
constexpr float FIT_TOLERANCE = 0.01f;

bool IsSpace(char32_t c) {
  return c == U' ' || c == U'\t' || c == U'\u00A0' || c == U'\u3000';
}
bool IsBreak(char32_t c) {
  return c == U'\n';
}

const Font& FontOf(const TextSettings& s) {
  return s.font ? *s.font : *Font::Default();
}

struct LineRange {
  int first = 0;
  int count = 0;
};

// The characters with their sizes and advances (kerning against the previous character is
// added to `advance` of the later one only when both sit on the same line; see Place).
std::vector<TextChar> Measure(const std::vector<StyledChar>& styled, const TextSettings& s,
                              float baseSize, std::vector<float>& kerning) {
  const Font& font = FontOf(s);
  bool baseBold = s.fontStyle == FontStyle::Bold;
  std::vector<TextChar> chars(styled.size());
  kerning.assign(styled.size(), 0.0f);
  for (size_t i = 0; i < styled.size(); ++i) {
    const StyledChar& in = styled[i];
    TextChar& c = chars[i];
    c.codepoint = in.codepoint;
    c.bold = baseBold || in.bold;
    c.hasColor = in.hasColor;
    c.color = in.color;
    // A size set by markup stays fixed while best fit varies the base size, so the search scales
    // only the other characters.
    c.size = in.size > 0 ? static_cast<float>(in.size) : baseSize;
    const Font& face = font.Face(c.bold);
    if (IsBreak(c.codepoint) || c.codepoint == U'\r') {
      c.advance = 0;
    } else if (c.codepoint == U'\t') {
      // A tab is a fixed four spaces wide, not a jump to a column.
      c.advance = face.Advance(U' ', c.size) * 4.0f;
    } else {
      c.advance = face.Advance(c.codepoint, c.size);
    }
    // A kerning pair needs one face and one size on both sides. Entry i belongs to the gap before
    // character i, so entry 0 stays 0.
    if (i > 0 && chars[i - 1].bold == c.bold && chars[i - 1].size == c.size &&
        !IsBreak(chars[i - 1].codepoint))
      kerning[i] = face.Kerning(chars[i - 1].codepoint, c.codepoint, c.size);
  }
  return chars;
}

// Adds characters until one would pass the width, then cuts after the line's last space, or before
// that character if there is none. With width 50 and advances of 10, "ab cdefg" overflows at e:
// "ab " becomes a line, and "cd", 20 wide, carries over to the next. The ranges follow each other
// without gaps, so each character belongs to exactly one line.
std::vector<LineRange> BreakLines(const std::vector<TextChar>& chars,
                                  const std::vector<float>& kerning, bool wrap, float width) {
  std::vector<LineRange> lines;
  int n = static_cast<int>(chars.size());
  int lineStart = 0;
  int lastSpace = -1;
  float x = 0;
  auto lineWidth = [&](int from, int to) {  // pen advance over [from, to)
    float w = 0;
    for (int k = from; k < to; ++k)
      w += chars[static_cast<size_t>(k)].advance + (k > from ? kerning[static_cast<size_t>(k)] : 0);
    return w;
  };
  for (int i = 0; i < n; ++i) {
    const TextChar& c = chars[static_cast<size_t>(i)];
    if (IsBreak(c.codepoint)) {
      lines.push_back({lineStart, i - lineStart + 1});
      lineStart = i + 1;
      lastSpace = -1;
      x = 0;
      continue;
    }
    float step = c.advance + (i > lineStart ? kerning[static_cast<size_t>(i)] : 0);
    // Spaces do not trigger a wrap and may hang past the edge. Requiring i > lineStart keeps at
    // least one character on a line, so a width of 0 gives single characters, not empty lines.
    if (wrap && !IsSpace(c.codepoint) && i > lineStart && x + step > width + FIT_TOLERANCE) {
      if (lastSpace >= lineStart) {
        lines.push_back({lineStart, lastSpace - lineStart + 1});
        lineStart = lastSpace + 1;
      } else {
        lines.push_back({lineStart, i - lineStart});
        lineStart = i;
      }
      lastSpace = -1;
      // The characters after the cut are summed again, because the first of them no longer has
      // kerning before it.
      x = lineWidth(lineStart, i);
      step = c.advance + (i > lineStart ? kerning[static_cast<size_t>(i)] : 0);
    }
    x += step;
    if (IsSpace(c.codepoint)) lastSpace = i;
  }
  // The last line (empty text and text ending in a line break still have one).
  if (lineStart < n || lines.empty() || IsBreak(chars.back().codepoint))
    lines.push_back({lineStart, n - lineStart});
  return lines;
}

float HorizontalFactor(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
      return 0.5f;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
      return 1.0f;
    default:
      return 0.0f;
  }
}

// Relies on the enum's order of three rows of three: MiddleRight is 5, and 5 / 3 is 1.
int VerticalBand(TextAnchor a) {
  return static_cast<int>(a) / 3;
}  // 0 upper, 1 middle, 2 lower

// Lines are first measured from a top of 0 and moved afterwards, since the block height that
// alignment needs is known only after truncation.
TextLayout LayoutAt(const std::vector<StyledChar>& styled, const TextSettings& s, const Rect& rect,
                    int baseSize, bool wrap, bool truncate) {
  TextLayout layout;
  layout.fontSizeUsed = baseSize;
  const Font& font = FontOf(s);
  std::vector<float> kerning;
  layout.chars = Measure(styled, s, static_cast<float>(baseSize), kerning);
  std::vector<LineRange> ranges = BreakLines(layout.chars, kerning, wrap, rect.width);
  layout.totalLines = static_cast<int>(ranges.size());
  float spacing = s.lineSpacing;

  // Line metrics and tops, relative to a block top at 0.
  std::vector<TextLine> lines;
  float top = 0;
  bool baseBold = s.fontStyle == FontStyle::Bold;
  for (const LineRange& range : ranges) {
    TextLine line;
    line.firstChar = range.first;
    line.charCount = range.count;
    float ascent = 0, height = 0;
    bool any = false;
    // Starts before the line, so a line of nothing but spaces gets width 0; spaces between words
    // are still counted.
    int lastVisible = range.first - 1;
    for (int k = range.first; k < range.first + range.count; ++k) {
      const TextChar& c = layout.chars[static_cast<size_t>(k)];
      // A line break sets the height only when it is alone on its line. After other characters, a
      // break in a larger size does not push the lines apart.
      if (IsBreak(c.codepoint) && range.count > 1) continue;
      const Font& face = font.Face(c.bold);
      ascent = std::max(ascent, face.Ascent(c.size));
      height = std::max(height, face.LineHeight(c.size));
      any = true;
      if (!IsSpace(c.codepoint) && !IsBreak(c.codepoint)) lastVisible = k;
    }
    // Only an empty range gets here, from empty text or after a final line break. The base size
    // still gives it a height and a baseline for the caret.
    if (!any) {
      const Font& face = font.Face(baseBold);
      ascent = face.Ascent(static_cast<float>(baseSize));
      height = face.LineHeight(static_cast<float>(baseSize));
    }
    float width = 0;
    for (int k = range.first; k <= lastVisible; ++k)
      width += layout.chars[static_cast<size_t>(k)].advance +
               (k > range.first ? kerning[static_cast<size_t>(k)] : 0);
    line.width = width;
    line.height = height;
    line.top = top;
    line.baseline = top - ascent;
    lines.push_back(line);
    // Spacing scales the step to the next line, not the line's own height. With height 20 and
    // spacing 1.5 the tops are 0, -30 and -60, and three lines take 60 + 20 = 80.
    top -= height * spacing;
  }

  // Keep the lines that fit the rectangle's height.
  size_t shown = lines.size();
  if (truncate) {
    shown = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      float blockHeight = lines[0].top - lines[i].top + lines[i].height;
      // With those numbers a rectangle 55 high shows two lines (30 + 20 = 50) and stops at the
      // third.
      if (blockHeight > rect.height + FIT_TOLERANCE) break;
      shown = i + 1;
    }
  }
  // Characters of the dropped lines remain in `chars` with line -1, because the placing loop below
  // visits only the lines kept.
  lines.resize(shown);
  float blockHeight = lines.empty() ? 0.0f : lines[0].top - lines.back().top + lines.back().height;
  float maxWidth = 0;
  for (const TextLine& line : lines) maxWidth = std::max(maxWidth, line.width);
  layout.size = {maxWidth, blockHeight};

  float blockTop;
  switch (VerticalBand(s.alignment)) {
    case 0:
      blockTop = rect.yMax();
      break;
    case 1:
      // Centres the block: from yMin 0, height 100 and block 40 give a top of 70, with 30 left
      // above and below.
      blockTop = rect.yMin() + (rect.height + blockHeight) * 0.5f;
      break;
    default:
      blockTop = rect.yMin() + blockHeight;
      break;
  }
  float hx = HorizontalFactor(s.alignment);
  for (size_t li = 0; li < lines.size(); ++li) {
    TextLine& line = lines[li];
    line.top += blockTop;
    line.baseline += blockTop;
    float x = rect.xMin() + (rect.width - line.width) * hx;
    line.startX = x;
    for (int k = line.firstChar; k < line.firstChar + line.charCount; ++k) {
      TextChar& c = layout.chars[static_cast<size_t>(k)];
      // The first character skips its kerning, as in BreakLines and the width sum above. These
      // must agree, or lines would wrap or align by a different width than the one drawn.
      if (k > line.firstChar) x += kerning[static_cast<size_t>(k)];
      c.pen = {x, line.baseline};
      c.line = static_cast<int>(li);
      x += c.advance;
    }
  }
  layout.lines = std::move(lines);

  // Runs of equal style.
  for (size_t i = 0; i < layout.chars.size(); ++i) {
    const TextChar& c = layout.chars[i];
    if (!layout.runs.empty()) {
      TextRun& last = layout.runs.back();
      // Colours are compared only when both characters carry one. Cut-off characters are included,
      // so the runs cover all of `chars`.
      bool same = last.hasColor == c.hasColor && (!c.hasColor || last.color == c.color) &&
                  last.bold == c.bold && last.size == c.size;
      if (same) {
        ++last.charCount;
        continue;
      }
    }
    layout.runs.push_back({static_cast<int>(i), 1, c.hasColor, c.color, c.bold, c.size});
  }
  return layout;
}

bool Fits(const TextLayout& layout, const Rect& rect, bool wrap) {
  if (static_cast<int>(layout.lines.size()) < layout.totalLines) return false;
  if (layout.size.y > rect.height + FIT_TOLERANCE) return false;
  // Width is tested only without wrapping; with wrapping, the broken-word check below takes its
  // place.
  if (!wrap && layout.size.x > rect.width + FIT_TOLERANCE) return false;
  if (wrap) {
    // A word broken in the middle does not fit either.
    for (size_t i = 1; i < layout.lines.size(); ++i) {
      const TextLine& prev = layout.lines[i - 1];
      int last = prev.firstChar + prev.charCount - 1;
      if (last >= 0 && last + 1 < layout.characterCount()) {
        char32_t end = layout.chars[static_cast<size_t>(last)].codepoint;
        char32_t next = layout.chars[static_cast<size_t>(last + 1)].codepoint;
        // A wrapped line should end in a space or a line break. If "cdefg" was split into "cde"
        // and "fg", the neighbours are e and f, and the size is refused.
        if (!IsSpace(end) && !IsBreak(end) && !IsSpace(next)) return false;
      }
    }
  }
  return true;
}

}  // namespace

Vector2 TextLayout::EndPosition() const {
  // Walks back from the end past cut-off characters; testing before decrementing lets the unsigned
  // index reach 0 safely within the loop.
  for (size_t i = chars.size(); i-- > 0;) {
    const TextChar& c = chars[i];
    if (c.line < 0) continue;
    if (!IsBreak(c.codepoint)) return {c.pen.x + c.advance, c.pen.y};
    // After a line break the caret stands at the start of the next line, when it is shown.
    if (c.line + 1 < static_cast<int>(lines.size())) {
      const TextLine& next = lines[static_cast<size_t>(c.line + 1)];
      return {next.startX, next.baseline};
    }
    // The line after the break is cut off, so the caret stays at the break itself.
    return c.pen;
  }
  // Text with no characters still has one line, whose start already follows the alignment.
  if (!lines.empty()) return {lines[0].startX, lines[0].baseline};
  return {0, 0};
}

TextLayout TextGenerator::Layout(std::string_view text, const TextSettings& s, const Rect& rect) {
  std::vector<StyledChar> styled = RichText::Parse(text, s.richText);
  bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
  bool truncate = s.verticalOverflow == VerticalWrapMode::Truncate;
  if (!s.resizeTextForBestFit)
    return LayoutAt(styled, s, rect, std::max(s.fontSize, 1), wrap, truncate);

  // Crossed bounds collapse to the maximum: a minimum of 50 with a maximum of 40 searches only 40.
  int low = std::max(1, std::min(s.resizeTextMinSize, s.resizeTextMaxSize));
  int high = std::max(low, s.resizeTextMaxSize);
  // The largest size that fits; the smallest allowed when none does.
  int best = low;
  // The search assumes that once a size fails, larger ones fail too. For 10 to 40 with 22 the
  // largest that fits, it tries 25, 17, 21, 23 and 22.
  while (low <= high) {
    int mid = (low + high) / 2;
    // Trial layouts are not truncated, so Fits sees the full height. The final layout applies the
    // real setting, as the smallest size may still be too tall.
    if (Fits(LayoutAt(styled, s, rect, mid, wrap, false), rect, wrap)) {
      best = mid;
      low = mid + 1;
    } else {
      high = mid - 1;
    }
  }
  return LayoutAt(styled, s, rect, best, wrap, truncate);
}

// The empty rectangle does no harm: without wrapping or truncation it only shifts positions, not
// the measured size. Best fit is off, so fontSize decides the result.
float TextGenerator::PreferredWidth(std::string_view text, const TextSettings& s) {
  TextSettings loose = s;
  loose.resizeTextForBestFit = false;
  loose.horizontalOverflow = HorizontalWrapMode::Overflow;
  loose.verticalOverflow = VerticalWrapMode::Overflow;
  return Layout(text, loose, Rect(0, 0, 0, 0)).size.x;
}

// The horizontal mode is kept, so `width` matters only when the label wraps; otherwise explicit
// line breaks alone set the number of lines.
float TextGenerator::PreferredHeight(std::string_view text, const TextSettings& s, float width) {
  TextSettings loose = s;
  loose.resizeTextForBestFit = false;
  loose.verticalOverflow = VerticalWrapMode::Overflow;
  return Layout(text, loose, Rect(0, 0, width, 0)).size.y;
}

}  // namespace rs
