// Filled, sliced and simple image geometry: which part of the rectangle is covered, and with
// which texture coordinates.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/engine/ui/ui_test_world.h"

namespace rs {
namespace {

// Checks image mesh building at two levels. The parameterised and plain tests call ImageGeometry
// directly with literal rectangles and compare the resulting area, bounds and texture coordinates
// with numbers worked out by hand. The UiImageTest cases go through a UiImage on a canvas panel,
// where sprite, type, fill amount and rect size have to reach the mesh without a frame being
// stepped. FILLS drives FillTest, whose expected values all derive from RECT and UV, so changing
// either constant also means reworking the boxes in the table.
const Rect RECT{0, 0, 200, 100};
// Held as xMin, yMin, xMax, yMax, which is why FillTest uses z - x and w - y as the extents. It
// starts away from zero, so a fill that ignored the sprite's offset in its texture would fail.
const Vector4 UV{0.5f, 0.25f, 1.0f, 0.75f};

// Starts inverted so that the first vertex replaces both corners. With no vertices it stays
// inverted, and its width and height come out negative.
struct Bounds2 {
  Vector2 min{1e9f}, max{-1e9f};
};

Bounds2 BoundsOf(const UiMesh& mesh) {
  Bounds2 b;
  for (const UiVertex& v : mesh.vertices) {
    b.min = glm::min(b.min, Vector2(v.position));
    b.max = glm::max(b.max, Vector2(v.position));
  }
  return b;
}

// One row of the fill table. Area and box are separate checks because a radial fill can touch
// every side of its box while covering only part of it.
struct FillCase {
  // Becomes part of the GoogleTest test name, so it must be unique and use only letters, digits
  // and underscores.
  const char* name;
  FillMethod method;
  // A FillOrigin constant, to be read together with the method: each row pairs the method with an
  // origin of its own kind.
  int origin;
  bool clockwise;
  float amount;
  float areaFraction;
  Rect covers;  // every vertex lies inside this box
};

// Radial amounts follow the rectangle's proportions, not true angles. In radial_eighth the cut
// runs along the diagonal of the 100 x 50 bottom-left quadrant, giving 2500 of 20000 square units
// and a box as large as the quadrant. A true 45 degree ray from the centre (100, 50) would meet
// the bottom edge at x = 50 and cover only 1250.
const FillCase FILLS[] = {
    {"horizontal_zero", FillMethod::Horizontal, FillOrigin::Left, true, 0.0f, 0.0f, {0, 0, 0, 0}},
    {"horizontal_quarter_left",
     FillMethod::Horizontal,
     FillOrigin::Left,
     true,
     0.25f,
     0.25f,
     {0, 0, 50, 100}},
    {"horizontal_half_right",
     FillMethod::Horizontal,
     FillOrigin::Right,
     true,
     0.5f,
     0.5f,
     {100, 0, 100, 100}},
    {"horizontal_full",
     FillMethod::Horizontal,
     FillOrigin::Left,
     true,
     1.0f,
     1.0f,
     {0, 0, 200, 100}},
    {"vertical_quarter_bottom",
     FillMethod::Vertical,
     FillOrigin::Bottom,
     true,
     0.25f,
     0.25f,
     {0, 0, 200, 25}},
    {"vertical_half_top",
     FillMethod::Vertical,
     FillOrigin::Top,
     true,
     0.5f,
     0.5f,
     {0, 50, 200, 50}},
    {"vertical_full", FillMethod::Vertical, FillOrigin::Bottom, true, 1.0f, 1.0f, {0, 0, 200, 100}},
    {"radial_zero", FillMethod::Radial360, FillOrigin::Bottom360, true, 0.0f, 0.0f, {0, 0, 0, 0}},
    // From the bottom edge's middle, clockwise: first the bottom-left quadrant, then the left half.
    {"radial_quarter_bottom_cw",
     FillMethod::Radial360,
     FillOrigin::Bottom360,
     true,
     0.25f,
     0.25f,
     {0, 0, 100, 50}},
    {"radial_half_bottom_cw",
     FillMethod::Radial360,
     FillOrigin::Bottom360,
     true,
     0.5f,
     0.5f,
     {0, 0, 100, 100}},
    {"radial_quarter_bottom_ccw",
     FillMethod::Radial360,
     FillOrigin::Bottom360,
     false,
     0.25f,
     0.25f,
     {100, 0, 100, 50}},
    {"radial_quarter_top_cw",
     FillMethod::Radial360,
     FillOrigin::Top360,
     true,
     0.25f,
     0.25f,
     {100, 50, 100, 50}},
    {"radial_half_left_cw",
     FillMethod::Radial360,
     FillOrigin::Left360,
     true,
     0.5f,
     0.5f,
     {0, 50, 200, 50}},
    {"radial_eighth",
     FillMethod::Radial360,
     FillOrigin::Bottom360,
     true,
     0.125f,
     0.125f,
     {0, 0, 100, 50}},
    {"radial_full",
     FillMethod::Radial360,
     FillOrigin::Right360,
     true,
     1.0f,
     1.0f,
     {0, 0, 200, 100}},
    {"radial90_half",
     FillMethod::Radial90,
     FillOrigin::BottomLeft,
     true,
     0.5f,
     0.5f,
     {0, 0, 200, 100}},
    {"radial180_half_bottom_cw",
     FillMethod::Radial180,
     FillOrigin::Bottom180,
     true,
     0.5f,
     0.5f,
     {0, 0, 100, 100}},
};

class FillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillTest, CoversTheRightPart) {
  const FillCase& c = GetParam();
  UiMesh mesh;
  ImageGeometry::Filled(mesh, RECT, UV, c.method, c.origin, c.amount, c.clockwise, Color::White());
  EXPECT_NEAR(mesh.Area(), c.areaFraction * RECT.width * RECT.height, 0.5f);
  // A zero fill must produce no geometry at all, not just flat quads. Returning here also keeps
  // BoundsOf away from a mesh without vertices.
  if (c.areaFraction == 0.0f) {
    EXPECT_TRUE(mesh.IsEmpty());
    return;
  }
  for (const UiVertex& v : mesh.vertices) {
    EXPECT_GE(v.position.x, c.covers.xMin() - 1e-3f);
    EXPECT_LE(v.position.x, c.covers.xMax() + 1e-3f);
    EXPECT_GE(v.position.y, c.covers.yMin() - 1e-3f);
    EXPECT_LE(v.position.y, c.covers.yMax() + 1e-3f);
    // Texture coordinates follow the position across the sprite's uv rectangle.
    EXPECT_NEAR(v.uv.x, UV.x + (UV.z - UV.x) * v.position.x / RECT.width, 1e-5f);
    // For example, a vertex at (50, 50) must have uv (0.5 + 0.5 * 50 / 200, 0.25 + 0.5 * 50 / 100)
    // = (0.625, 0.5).
    EXPECT_NEAR(v.uv.y, UV.y + (UV.w - UV.y) * v.position.y / RECT.height, 1e-5f);
  }
  // The loop above only proves that nothing sticks out of the box. Matching width and height as
  // well forces the mesh to reach all four sides.
  Bounds2 b = BoundsOf(mesh);
  EXPECT_NEAR(b.max.x - b.min.x, c.covers.width, 1e-3f);
  EXPECT_NEAR(b.max.y - b.min.y, c.covers.height, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Fills, FillTest, ::testing::ValuesIn(FILLS),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Sweeps the amount from 0 to 1 in steps of 0.025, which lands on the quadrant borders (0.25, 0.5,
// 0.75) and on the corners between them (0.125, 0.375 and so on), where the shape of the fill
// changes.
TEST(ImageGeometryTest, RadialFillGrowsSteadily) {
  // Below any area, so the empty mesh at step 0 passes the first comparison.
  float previous = -1;
  for (int step = 0; step <= 40; ++step) {
    UiMesh mesh;
    float amount = step / 40.0f;
    ImageGeometry::Filled(mesh, {0, 0, 100, 100}, {0, 0, 1, 1}, FillMethod::Radial360,
                          FillOrigin::Top360, amount, false, Color::White());
    float area = mesh.Area();
    // The tolerance lets equal areas pass, so this catches a fill that shrinks, not one that
    // stalls.
    EXPECT_GT(area, previous - 1e-3f) << amount;
    previous = area;
  }
  EXPECT_NEAR(previous, 10000, 0.5f);
}

TEST(ImageGeometryTest, SlicedKeepsCornersAndShrinksThemWhenTooSmall) {
  UiMesh mesh;
  ImageGeometry::Sliced(mesh, {0, 0, 300, 100}, {0, 0, 1, 1}, {0.25f, 0.25f, 0.75f, 0.75f},
                        {20, 20, 20, 20}, true, Color::White());
  // Three columns by three rows, with two triangles per piece.
  EXPECT_EQ(mesh.indices.size(), 9u * 6u);
  EXPECT_NEAR(mesh.Area(), 300 * 100, 1e-2f);
  // The bottom-left corner piece is 20 x 20 and samples the sprite's corner.
  bool foundCorner = false;
  // Relies on each piece having four vertices of its own, with the lower-left at i and the
  // upper-right at i + 2. Sharing vertices between pieces would break this search.
  for (size_t i = 0; i + 3 < mesh.vertices.size(); i += 4) {
    if (mesh.vertices[i].position == Vector3(0, 0, 0) &&
        mesh.vertices[i + 2].position == Vector3(20, 20, 0)) {
      foundCorner = true;
      EXPECT_EQ(mesh.vertices[i + 2].uv, Vector2(0.25f, 0.25f));
    }
  }
  EXPECT_TRUE(foundCorner);

  UiMesh hollow;
  ImageGeometry::Sliced(hollow, {0, 0, 300, 100}, {0, 0, 1, 1}, {0.25f, 0.25f, 0.75f, 0.75f},
                        {20, 20, 20, 20}, false, Color::White());
  // Without the centre, the middle piece of (300 - 40) x (100 - 40) is missing, leaving 14400.
  EXPECT_NEAR(hollow.Area(), 300 * 100 - 260 * 60, 1e-2f);

  // 30-unit borders on a 40-unit-high rectangle shrink to 20 each and still meet.
  UiMesh small;
  // The two borders want 30 + 30 = 60 units of height but only 40 exist, so they scale by 40 / 60.
  ImageGeometry::Sliced(small, {0, 0, 300, 40}, {0, 0, 1, 1}, {0.25f, 0.25f, 0.75f, 0.75f},
                        {30, 30, 30, 30}, true, Color::White());
  EXPECT_NEAR(small.Area(), 300 * 40, 1e-2f);
  for (const UiVertex& v : small.vertices) EXPECT_LE(v.position.y, 40 + 1e-3f);
}

// The aspect is width over height, and the pivot decides how the spare room is split. In the last
// case 100 x 200 at aspect 2 gives a height of 50, and the spare 150 times pivot y 1 puts the
// bottom edge at 150.
TEST(ImageGeometryTest, PreserveAspectFitsInsideByThePivot) {
  Rect fitted = ImageGeometry::PreserveAspect({0, 0, 200, 100}, 1.0f, {0.5f, 0.5f});
  EXPECT_EQ(fitted, Rect(50, 0, 100, 100));
  fitted = ImageGeometry::PreserveAspect({0, 0, 200, 100}, 1.0f, {0, 0});
  EXPECT_EQ(fitted, Rect(0, 0, 100, 100));
  fitted = ImageGeometry::PreserveAspect({0, 0, 100, 200}, 2.0f, {0.5f, 1});
  EXPECT_EQ(fitted, Rect(0, 150, 100, 50));
}

using UiImageTest = testing::UiTestWorld;

// No frame runs between a setter and GetMesh, so the mesh has to be brought up to date when it is
// asked for.
TEST_F(UiImageTest, FilledImageRebuildsWhenTheAmountChanges) {
  RectTransform* rect = Panel("Bar", nullptr, {0, 0}, {400, 50}, {0.5f, 0.5f}, {0, 0});
  auto* image = rect->gameObject()->AddComponent<UiImage>();
  image->SetType(UiImage::Type::Filled);
  image->SetFillMethod(FillMethod::Horizontal);
  image->SetFillAmount(0.5f);
  const UiMesh& half = image->GetMesh(1.0f);
  EXPECT_NEAR(half.Area(), 200 * 50, 1e-2f);
  image->SetFillAmount(1.5f);  // clamped
  EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
  EXPECT_NEAR(image->GetMesh(1.0f).Area(), 400 * 50, 1e-2f);
  // The rect growing is seen too.
  rect->SetSizeDelta({800, 50});
  // This change is made on the RectTransform, not through an image setter, so the image must
  // notice the new size itself.
  EXPECT_NEAR(image->GetMesh(1.0f).Area(), 800 * 50, 1e-2f);
}

TEST_F(UiImageTest, SlicedSpriteBordersScaleWithPixelsPerUnit) {
  RectTransform* rect = Panel("Panel", nullptr, {0, 0}, {300, 200});
  auto* image = rect->gameObject()->AddComponent<UiImage>();
  image->SetSprite(Sprite::RoundedRect(24));
  image->SetType(UiImage::Type::Sliced);
  image->SetPixelsPerUnitMultiplier(2.0f);  // borders half as wide
  const UiMesh& mesh = image->GetMesh(1.0f);
  ASSERT_FALSE(mesh.IsEmpty());
  // Finds the second column of vertices: those on the left edge at -150 are skipped, and the
  // smallest x left is the inner side of the left border. The 24-unit border divided by the
  // multiplier 2 puts it at -138.
  float smallestX = 1e9f;
  for (const UiVertex& v : mesh.vertices)
    if (v.position.x > -150 + 1e-3f) smallestX = std::min(smallestX, v.position.x);
  EXPECT_NEAR(smallestX, -150 + 12, 1e-3f);
  EXPECT_EQ(mesh.texture, image->sprite()->texture());
}

TEST_F(UiImageTest, SetNativeSizeUsesTheSpritePixels) {
  auto texture = std::make_shared<Texture>(64, 32);
  // The empty rectangle argument stands for the whole texture, as the expected 128 x 64 shows.
  auto sprite =
      Sprite::Create(texture, {}, Vector4(0.0f), 50.0f);  // 50 pixels per unit: twice the size
  RectTransform* rect = Panel("Icon", nullptr, {0, 0}, {10, 10});
  auto* image = rect->gameObject()->AddComponent<UiImage>();
  image->SetSprite(sprite);
  image->SetNativeSize();
  // 64 / 50 = 1.28 units, times 100 canvas pixels per unit, gives 128; the panel's 10 x 10 is
  // replaced.
  EXPECT_EQ(rect->rect().size(), Vector2(128, 64));
}

}  // namespace
}  // namespace rs
