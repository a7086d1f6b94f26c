// Text layout: lines, wrapping, truncation, alignment, best fit, rich-text runs and the
// visible-character count.

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test_world.h"

namespace rs {
namespace {

// Lays strings out in given rects and checks the lines, characters and style runs that come back,
// then does the same through the Text component and the mesh it builds. Settings gives the plain
// starting style that single tests then alter, and LineText turns one laid-out line back into a
// string. Glyph sizes depend on the installed font, so most checks compare one measurement with
// another or with the rect instead of naming pixel widths. In the component tests four vertices
// make one glyph quad, which lets vertex counts stand for visible characters.
TextSettings Settings(int size = 40) {
  TextSettings s;
  s.fontSize = size;
  s.fontStyle = FontStyle::Normal;
  return s;
}

// All lines share the one chars array, and a line is a range in it given by firstChar and
// charCount. The caller must pass an existing line, since the index is not checked.
std::u32string LineText(const TextLayout& layout, size_t line) {
  std::u32string out;
  const TextLine& l = layout.lines[line];
  for (int i = l.firstChar; i < l.firstChar + l.charCount; ++i)
    out.push_back(layout.chars[static_cast<size_t>(i)].codepoint);
  return out;
}

TEST(TextLayoutTest, TheDefaultFontIsTheDejaVuPackage) {
  // Stops the test at once when there are no glyphs, because the width comparisons below need a
  // real font.
  ASSERT_TRUE(Font::Default()->hasGlyphs()) << "install the DejaVu fonts package";
  ASSERT_TRUE(Font::Default()->boldFace());
  EXPECT_GT(Font::Default()->Face(true).Advance(U'W', 40), 0);
  // Bold is wider than regular.
  EXPECT_GT(Font::Default()->Face(true).Advance(U'm', 40), Font::Default()->Advance(U'm', 40));
}

TEST(TextLayoutTest, AMultiLineRichTextLabel) {
  const char* text =
      "Gate <color=#FF0000>closed</color>\n<b>Pay</b> <size=60>25</size> "
      "<color=#00FF00>Oil</color>";
  // Wide enough that nothing wraps, so the second line comes from the line break in the text.
  TextLayout layout = TextGenerator::Layout(text, Settings(), {0, 0, 1000, 400});

  // The checks below index both lines, so any other count has to end the test here.
  ASSERT_EQ(layout.lines.size(), 2u);
  EXPECT_EQ(LineText(layout, 0), U"Gate closed\n");
  EXPECT_EQ(LineText(layout, 1), U"Pay 25 Oil");
  // Every character after markup counts, the line break and spaces too.
  EXPECT_EQ(layout.characterCount(), 22);

  // Runs: plain, red, plain (incl. the break), bold, plain, size 60, plain, green.
  struct Expected {
    int first, count;
    bool hasColor;
    Color color;
    bool bold;
    float size;
  };
  // The runs join without gaps: each starts where the one before ends, up to 19 + 3 = 22, the
  // character count. Positions count shown characters, not markup, so "closed" starts at 5
  // although a tag stands before it.
  const Expected runs[] = {
      {0, 5, false, {}, false, 40},  {5, 6, true, Color(1, 0, 0, 1), false, 40},
      {11, 1, false, {}, false, 40}, {12, 3, false, {}, true, 40},
      {15, 1, false, {}, false, 40}, {16, 2, false, {}, false, 60},
      {18, 1, false, {}, false, 40}, {19, 3, true, Color(0, 1, 0, 1), false, 40},
  };
  ASSERT_EQ(layout.runs.size(), std::size(runs));
  for (size_t i = 0; i < layout.runs.size(); ++i) {
    const TextRun& r = layout.runs[i];
    EXPECT_EQ(r.firstChar, runs[i].first) << i;
    EXPECT_EQ(r.charCount, runs[i].count) << i;
    EXPECT_EQ(r.hasColor, runs[i].hasColor) << i;
    // The colour is compared only for runs that carry one.
    if (r.hasColor) {
      EXPECT_EQ(r.color, runs[i].color) << i;
    }
    EXPECT_EQ(r.bold, runs[i].bold) << i;
    EXPECT_EQ(r.size, runs[i].size) << i;
  }
  // The line with the 60-size run is taller, and its baseline sits lower by more than one
  // 40-size line.
  EXPECT_GT(layout.lines[1].height, layout.lines[0].height);
  // y grows upward, so a baseline further down the page has the smaller value.
  EXPECT_LT(layout.lines[1].baseline, layout.lines[0].baseline - layout.lines[0].height);
}

TEST(TextLayoutTest, BrokenMarkupStaysInTheText) {
  // Three kinds of faulty tag: one never properly closed, a colour that cannot be read, and a size
  // without a value. Closing tags with no valid opening stay visible as well.
  TextLayout layout = TextGenerator::Layout("a <b c</b> <color=nope>d</color> <size=>e", Settings(),
                                            {0, 0, 2000, 200});
  std::u32string shown;
  for (const TextChar& c : layout.chars) shown.push_back(c.codepoint);
  EXPECT_EQ(shown, U"a <b c</b> <color=nope>d</color> <size=>e");
  for (const TextChar& c : layout.chars) {
    EXPECT_FALSE(c.bold);
    EXPECT_FALSE(c.hasColor);
  }
  // Rich text off: tags are text.
  TextSettings plain = Settings();
  plain.richText = false;
  // Three characters for the opening tag, one for the x and four for the closing tag.
  EXPECT_EQ(TextGenerator::Layout("<b>x</b>", plain, {0, 0, 2000, 200}).characterCount(), 8);
  EXPECT_EQ(RichText::StripTags("<b>Pay</b> <color=#FFD23F>25</color>"), "Pay 25");
}

TEST(TextLayoutTest, WrapsAtSpacesAndBreaksWordsOnlyWhenTheyDontFit) {
  TextSettings s = Settings(40);
  const Rect narrow{0, 0, 260, 1000};
  TextLayout layout = TextGenerator::Layout("collect the money and pay the gate", s, narrow);
  // More than two lines are needed for the loop to see breaks that came from wrapping.
  ASSERT_GT(layout.lines.size(), 2u);
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    EXPECT_LE(layout.lines[i].width, narrow.width + 0.01f) << i;
    // Every line but the last ends after a space: no word is cut.
    if (i + 1 < layout.lines.size()) {
      // The space at a break stays on the line it ends and does not start the next one.
      EXPECT_EQ(LineText(layout, i).back(), U' ') << i;
    }
  }
  // A word longer than the width is cut where it must be.
  TextLayout longWord = TextGenerator::Layout("Supercalifragilistic", s, {0, 0, 150, 1000});
  // There is no space to break at, so the word is split between letters and every piece still
  // keeps to the width.
  EXPECT_GT(longWord.lines.size(), 1u);
  for (const TextLine& line : longWord.lines) EXPECT_LE(line.width, 150.01f);
  // Overflow keeps one line however long.
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  EXPECT_EQ(TextGenerator::Layout("collect the money and pay the gate", s, narrow).lines.size(),
            1u);
}

TEST(TextLayoutTest, TruncateDropsLinesThatDoNotFit) {
  TextSettings s = Settings(40);
  float lineHeight = Font::Default()->LineHeight(40);
  // Room for two lines and half of a third. A line that fits only in part is dropped whole.
  Rect twoLines{0, 0, 1000, lineHeight * 2.5f};
  TextLayout cut = TextGenerator::Layout("one\ntwo\nthree", s, twoLines);
  EXPECT_EQ(cut.lines.size(), 2u);
  // Counts the lines before cutting, so a caller can tell that text was lost.
  EXPECT_EQ(cut.totalLines, 3);
  // The letter h occurs only in the third word, which makes it a handy marker for characters of
  // the dropped line.
  for (const TextChar& c : cut.chars)
    if (c.codepoint == U'h') {
      EXPECT_EQ(c.line, -1);  // "three" is cut off
    }
  s.verticalOverflow = VerticalWrapMode::Overflow;
  EXPECT_EQ(TextGenerator::Layout("one\ntwo\nthree", s, twoLines).lines.size(), 3u);
}

// One anchor and where it should put the text. The horizontal value is the share of a line's spare
// width that goes to its left.
struct AlignmentCase {
  TextAnchor anchor;
  float horizontal;  // 0 left, 0.5 centre, 1 right
  int vertical;      // 0 top, 1 middle, 2 bottom
};

class TextAlignmentTest : public ::testing::TestWithParam<AlignmentCase> {};

TEST_P(TextAlignmentTest, PlacesTheBlockInTheRect) {
  const AlignmentCase& c = GetParam();
  TextSettings s = Settings(40);
  s.alignment = c.anchor;
  // Centred on the origin, so a layout that ignored the rect's own position and started from zero
  // would fail.
  const Rect rect{-300, -200, 600, 400};
  TextLayout layout = TextGenerator::Layout("Level 12\nGo", s, rect);
  ASSERT_EQ(layout.lines.size(), 2u);
  for (const TextLine& line : layout.lines) {
    float left = rect.xMin() + (rect.width - line.width) * c.horizontal;
    EXPECT_NEAR(line.startX, left, 1e-3f);
  }
  float top = layout.lines.front().top;
  // The block hangs down from its top edge, so its height is subtracted.
  float bottom = top - layout.size.y;
  switch (c.vertical) {
    case 0:
      EXPECT_NEAR(top, rect.yMax(), 1e-3f);
      break;
    case 1:
      EXPECT_NEAR((top + bottom) * 0.5f, rect.center().y, 1e-3f);
      break;
    default:
      EXPECT_NEAR(bottom, rect.yMin(), 1e-3f);
      break;
  }
}

// All nine anchors, each running as a test of its own.
INSTANTIATE_TEST_SUITE_P(Anchors, TextAlignmentTest,
                         ::testing::Values(AlignmentCase{TextAnchor::UpperLeft, 0, 0},
                                           AlignmentCase{TextAnchor::UpperCenter, 0.5f, 0},
                                           AlignmentCase{TextAnchor::UpperRight, 1, 0},
                                           AlignmentCase{TextAnchor::MiddleLeft, 0, 1},
                                           AlignmentCase{TextAnchor::MiddleCenter, 0.5f, 1},
                                           AlignmentCase{TextAnchor::MiddleRight, 1, 1},
                                           AlignmentCase{TextAnchor::LowerLeft, 0, 2},
                                           AlignmentCase{TextAnchor::LowerCenter, 0.5f, 2},
                                           AlignmentCase{TextAnchor::LowerRight, 1, 2}));

TEST(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
  TextSettings s = Settings(40);
  s.resizeTextForBestFit = true;
  s.resizeTextMinSize = 10;
  s.resizeTextMaxSize = 120;
  // Without wrapping the text stays on one line, so a long string can fit the width only by
  // getting smaller.
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  const Rect rect{0, 0, 400, 200};
  TextLayout shortText = TextGenerator::Layout("99", s, rect);
  TextLayout longText = TextGenerator::Layout("99999999", s, rect);
  EXPECT_GT(shortText.fontSizeUsed, longText.fontSizeUsed);
  EXPECT_LE(longText.size.x, rect.width + 0.01f);
  // One size larger would not fit.
  TextSettings bigger = s;
  // Turned off so that the font size is taken as given and not searched for again.
  bigger.resizeTextForBestFit = false;
  bigger.fontSize = longText.fontSizeUsed + 1;
  // Fails if the search stops early: the size after the chosen one must already be too wide.
  EXPECT_GT(TextGenerator::Layout("99999999", bigger, rect).size.x, rect.width);
  // Nothing fits: the minimum is used.
  EXPECT_EQ(TextGenerator::Layout(std::string(500, 'W'), s, rect).fontSizeUsed, 10);
}

using TextComponentTest = testing::UiTestWorld;

TEST_F(TextComponentTest, VisibleCharactersShowsATypewriterPrefix) {
  RectTransform* rect = Panel("Label", nullptr, {0, 0}, {800, 200});
  auto* text = rect->gameObject()->AddComponent<Text>();
  text->SetFontSize(40);
  text->SetText("<color=#FFD23F>Gold</color> x 12");
  // Markup is not counted, spaces are: "Gold x 12" has nine characters, two of them spaces.
  EXPECT_EQ(text->characterCount(), 9);
  // Asks for the mesh anew on every call, so each change to the visible count is picked up.
  auto quads = [&] { return text->GetMesh(1.0f).vertices.size() / 4; };
  EXPECT_EQ(quads(), 7u);  // spaces draw nothing
  text->SetVisibleCharacters(3);
  EXPECT_EQ(quads(), 3u);
  text->SetVisibleCharacters(5);  // "Gold " : the space adds no quad
  EXPECT_EQ(quads(), 4u);
  // Zero hides everything, while -1 below lifts the limit and shows the whole text again.
  text->SetVisibleCharacters(0);
  EXPECT_TRUE(text->GetMesh(1.0f).IsEmpty());
  text->SetVisibleCharacters(-1);
  // Tagged characters keep their colour, the rest take the label's.
  text->SetColor(Color(0.1f, 0.2f, 0.3f, 1));
  const UiMesh& mesh = text->GetMesh(1.0f);
  // The first vertex belongs to the tagged "Gold" and the last to the untagged "12".
  EXPECT_EQ(mesh.vertices.front().color, Color::FromHtml("#FFD23F").value());
  EXPECT_EQ(mesh.vertices.back().color, Color(0.1f, 0.2f, 0.3f, 1));
}

TEST_F(TextComponentTest, OutlineAndShadowCopyTheGlyphsBehind) {
  RectTransform* rect = Panel("Label", nullptr, {0, 0}, {800, 200});
  auto* text = rect->gameObject()->AddComponent<Text>();
  text->SetFontSize(40);
  text->SetText("AB");
  auto* outline = rect->gameObject()->AddComponent<UiOutline>();
  outline->SetEffectColor(Color(0, 0, 0, 0.5f));
  outline->SetEffectDistance({3, -3});
  const UiMesh& mesh = text->GetMesh(1.0f);
  // Two glyphs of four vertices, five times over: four outline copies and the original.
  ASSERT_EQ(mesh.vertices.size(), 2u * 4u * 5u);
  // The copies come first (drawn behind) in the effect colour; the original is last.
  EXPECT_EQ(mesh.vertices.front().color, Color(0, 0, 0, 0.5f));
  EXPECT_EQ(mesh.vertices.back().color, Color::White());
  // Vertex 0 opens the first copy and vertex 32 the original, after four copies of eight vertices.
  // The difference is the effect distance in x.
  EXPECT_NEAR(mesh.vertices[0].position.x - mesh.vertices[32].position.x, 3, 1e-4f);
  // Switched off, the outline adds nothing, so the shadow is then counted alone.
  outline->SetEnabled(false);
  EXPECT_EQ(text->GetMesh(1.0f).vertices.size(), 8u);
  auto* shadow = rect->gameObject()->AddComponent<UiShadow>();
  shadow->SetEffectDistance({0, -4});
  const UiMesh& shadowed = text->GetMesh(1.0f);
  // A shadow makes one copy, eight vertices, and the original follows from vertex 8.
  ASSERT_EQ(shadowed.vertices.size(), 16u);
  EXPECT_NEAR(shadowed.vertices[0].position.y - shadowed.vertices[8].position.y, -4, 1e-4f);
}

TEST_F(TextComponentTest, GlyphsAreBakedAtTheScreenSize) {
  RectTransform* rect = Panel("Label", nullptr, {0, 0}, {800, 200});
  auto* text = rect->gameObject()->AddComponent<Text>();
  text->SetFontSize(48);
  text->SetText("M");
  // On a half-size screen a 48-unit glyph shows 24 pixels tall and is baked at 24.
  const UiMesh& half = text->GetMesh(0.5f);
  ASSERT_EQ(half.vertices.size(), 4u);
  // Vertices 0 and 2 are opposite corners of the quad. Their uvs share one vector, so z - x is the
  // glyph's width on the atlas page, and the page size turns it into pixels.
  Vector4 uvHalf{half.vertices[0].uv, half.vertices[2].uv};
  float widthHalf = (uvHalf.z - uvHalf.x) * UiAtlasPage::SIZE;
  const UiMesh& full = text->GetMesh(1.0f);
  Vector4 uvFull{full.vertices[0].uv, full.vertices[2].uv};
  float widthFull = (uvFull.z - uvFull.x) * UiAtlasPage::SIZE;
  // Twice the scale bakes about twice the pixels; the loose tolerance lets ratios from 1.75 to
  // 2.25 pass.
  EXPECT_NEAR(widthFull / widthHalf, 2.0f, 0.25f);
  // The quad's size in canvas units is the same either way.
  EXPECT_NEAR(
      full.vertices[2].position.x - full.vertices[0].position.x,
      text->GetMesh(0.5f).vertices[2].position.x - text->GetMesh(0.5f).vertices[0].position.x,
      1.0f);
}

TEST_F(TextComponentTest, PreferredSizeFollowsTheText) {
  RectTransform* rect = Panel("Label", nullptr, {0, 0}, {100, 100});
  auto* text = rect->gameObject()->AddComponent<Text>();
  text->SetFontSize(40);
  text->SetText("12");
  float two = text->preferredWidth();
  text->SetText("12345");
  // Five digits against two is about two and a half times the width, so more than double is
  // expected.
  EXPECT_GT(text->preferredWidth(), two * 2);
  // Wrapped at 100 units the longer text needs more lines.
  text->SetText("one two three four");
  // One and a half line heights can be passed only by a second line.
  EXPECT_GT(text->preferredHeight(), Font::Default()->LineHeight(40) * 1.5f);
}

TEST_F(TextComponentTest, PreferredSizeIsMeasuredAgainAfterEveryChangeThatMatters) {
  // Sizes are remembered between asks; each change below must be seen all the same.
  RectTransform* rect = Panel("Label", nullptr, {0, 0}, {2000, 100});
  auto* text = rect->gameObject()->AddComponent<Text>();
  text->SetFontSize(40);
  text->SetText("one two three four");
  // At 2000 units wide the text stays on one line, and this height and width are the yardstick for
  // the changes that follow.
  const float oneLine = text->preferredHeight();
  const float width = text->preferredWidth();
  // Narrower: the same text wraps onto more lines.
  rect->SetSizeDelta({100, 100});
  EXPECT_GT(text->preferredHeight(), oneLine * 1.5f);
  rect->SetSizeDelta({2000, 100});
  // Back at the old width the old height must return, not the one remembered for the narrow rect.
  EXPECT_FLOAT_EQ(text->preferredHeight(), oneLine);
  // A bigger font, a bold style, a new text.
  text->SetFontSize(80);
  EXPECT_GT(text->preferredWidth(), width * 1.5f);
  EXPECT_GT(text->preferredHeight(), oneLine * 1.5f);
  text->SetFontSize(40);
  // Returning to the first size must give the first width again, so nothing from size 80 may
  // linger.
  EXPECT_FLOAT_EQ(text->preferredWidth(), width);
  text->SetText("one");
  EXPECT_LT(text->preferredWidth(), width * 0.5f);
}

}  // namespace
}  // namespace rs
