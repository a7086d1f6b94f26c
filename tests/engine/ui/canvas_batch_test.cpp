// Batching and drawing: one batch per texture run, masks clip geometry, overlay draw calls on
// the null device, world canvases as draw items.

#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "engine/render/null_device.h"
#include "tests/engine/ui/ui_test_world.h"

namespace rs {
namespace {

// Places images and labels on canvases, has the UI system turn them into meshes, and checks the
// resulting draws or the calls they make on a null device. Each canvas that sorts for itself has
// one CanvasDraw, whose mesh holds a sub-mesh per batch. Most tests change components, call
// Rebuild, then look the draw up with Find; those that go straight to DrawOverlay or
// CollectDrawItems rely on these calls to bring the draws up to date.
class CanvasBatchTest : public testing::UiTestWorld {
 protected:
  // With no parent the panel lands under the fixture's canvas, which is why tests look at
  // Find(canvas). Inside the fixture this name hides the picture type, so a picture has to be
  // written rs::Image.
  UiImage* Image(const std::string& name, Vector2 position, Vector2 size,
                 Transform* parent = nullptr) {
    return Panel(name, parent, position, size)->gameObject()->AddComponent<UiImage>();
  }
  Text* Label(const std::string& name, const std::string& text, Transform* parent = nullptr) {
    auto* t = Panel(name, parent, {0, 0}, {400, 100})->gameObject()->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(40);
    return t;
  }
  UiSystem& ui() { return Engine::RequireSystem<UiSystem>(); }
};

// A rounded rectangle, a plain image, text and a circle all take their pixels from the one atlas
// texture, so four graphics need a single draw call.
TEST_F(CanvasBatchTest, AtlasContentSharesOneBatch) {
  Image("Panel", {0, 0}, {500, 300})->SetSprite(Sprite::RoundedRect(24));
  Image("Plain", {0, 100}, {50, 50});
  Label("Label", "125");
  Image("Icon", {-100, 0}, {64, 64})->SetSprite(Sprite::Circle(64));
  ui().Rebuild();
  const CanvasDraw* draw = ui().Find(canvas);
  ASSERT_NE(draw, nullptr);
  EXPECT_EQ(draw->batches.size(), 1u);
  EXPECT_EQ(draw->graphicCount, 4);

  NullDevice device({1080, 1920});
  device.BeginFrame();
  ui().DrawOverlay(device, {1080, 1920});
  EXPECT_EQ(device.Stats().drawCalls, 1);
  EXPECT_EQ(ui().LastStats().overlayDrawCalls, 1);
}

// The photo has a texture of its own and lies between two users of the atlas. The label cannot
// join the first batch without being drawn before the photo, so the atlas is bound twice.
TEST_F(CanvasBatchTest, ATextureChangeSplitsTheBatchInDrawOrder) {
  auto texture = std::make_shared<Texture>(8, 8, Color::Red());
  Image("Back", {0, 0}, {500, 300});
  Image("Photo", {0, 0}, {100, 100})->SetSprite(Sprite::Create(texture));
  Label("Label", "Go");
  ui().Rebuild();
  const CanvasDraw* draw = ui().Find(canvas);
  ASSERT_EQ(draw->batches.size(), 3u);
  EXPECT_EQ(draw->batches[1].texture, texture);
  EXPECT_NE(draw->batches[0].texture, texture);
  EXPECT_EQ(draw->batches[0].texture, draw->batches[2].texture);
  // Sub-mesh k is batch k, in draw order.
  EXPECT_EQ(draw->mesh->SubMeshCount(), 3);
  // The plain image behind is one quad, two triangles with 6 indices, so the photo's indices start
  // at 6.
  EXPECT_EQ(draw->mesh->GetSubMesh(1).indexStart, 6u);

  NullDevice device({1080, 1920});
  device.SetRecording(true);
  device.BeginFrame();
  ui().DrawOverlay(device, {1080, 1920});
  ASSERT_EQ(device.Records().size(), 3u);
  EXPECT_EQ(device.Records()[1].subMesh, 1);
  EXPECT_FALSE(device.Records()[0].state.depthTest);
  EXPECT_EQ(device.Records()[0].state.blend, BlendMode::Alpha);
}

TEST_F(CanvasBatchTest, SmallPicturesJoinTheAtlasSoIconsBatchWithText) {
  // A 4 x 2 picture: the top row red, the bottom row blue, one green pixel at the bottom-left.
  rs::Image picture(4, 2, Color::Red());
  // Picture rows count from the top, so y 1 is the bottom row here.
  for (int x = 0; x < 4; ++x) picture.SetPixel(x, 1, Color::Blue());
  // Replaces one blue pixel, leaving the bottom row green, blue, blue, blue. The odd corner shows
  // up a copy that is flipped or mirrored.
  picture.SetPixel(0, 1, Color::Green());
  SpritePtr icon = Sprite::FromImage(picture, {}, Vector4(0.0f), 100.0f, "Icons/Coin");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->texture(), UiAtlas::Current().texture());
  EXPECT_EQ(icon->name(), "Icons/Coin");
  // The sprite's rectangle (origin bottom-left) covers the copied pixels exactly.
  const Rect r = icon->rect();
  EXPECT_EQ(r.width, 4.0f);
  EXPECT_EQ(r.height, 2.0f);
  // Sprite rectangles count rows from the bottom while the texture stores them from the top, so
  // the row is flipped: in a texture 8 high, y 2 is stored row 5. The four bytes of the pixel are
  // then packed with red highest, as FromHex takes them.
  auto atlasPixel = [&](float x, float bottomUpY) {
    const Texture& t = *icon->texture();
    const int row = t.Height() - 1 - static_cast<int>(bottomUpY);
    const size_t i = (static_cast<size_t>(row) * t.Width() + static_cast<size_t>(x)) * 4;
    return Color::FromHex(static_cast<uint32_t>(t.Pixels()[i]) << 24 |
                          static_cast<uint32_t>(t.Pixels()[i + 1]) << 16 |
                          static_cast<uint32_t>(t.Pixels()[i + 2]) << 8 | t.Pixels()[i + 3]);
  };
  EXPECT_EQ(atlasPixel(r.x, r.y).ToRgba8(), Color::Green().ToRgba8());
  // The top-right pixel, three columns and one row away from the green corner.
  EXPECT_EQ(atlasPixel(r.x + 3, r.y + 1).ToRgba8(), Color::Red().ToRgba8());
  // A part of the picture keeps its place inside it.
  SpritePtr part = Sprite::FromImage(picture, Rect(1, 0, 3, 1));
  // The part starts at column 1 of the bottom row, just past the green pixel, so its first pixel
  // is blue. Counting its rows from the top would give red.
  EXPECT_EQ(atlasPixel(part->rect().x, part->rect().y).ToRgba8(), Color::Blue().ToRgba8());

  // The icon is drawn between the panel and the text; with its own texture it would split them
  // into three batches, as the photo does above.
  Image("Panel", {0, 0}, {500, 300})->SetSprite(Sprite::RoundedRect(24));
  Image("Coin", {-100, 0}, {64, 64})->SetSprite(icon);
  Label("Label", "125");
  ui().Rebuild();
  EXPECT_EQ(ui().Find(canvas)->batches.size(), 1u);

  // Big pictures, and parts reaching outside a picture, keep a texture of their own.
  rs::Image big(Sprite::ATLAS_MAX_SIDE + 1, 8, Color::Red());
  // One pixel over the side limit is enough to keep a picture out of the atlas.
  EXPECT_NE(Sprite::FromImage(big)->texture(), UiAtlas::Current().texture());
  // This part runs from x 2 to 6 in a picture 4 wide, so two of its columns lie outside.
  EXPECT_NE(Sprite::FromImage(picture, Rect(2, 0, 4, 2))->texture(), UiAtlas::Current().texture());
}

TEST_F(CanvasBatchTest, MasksClipGeometry) {
  // Centred on the canvas, the mask spans x -100..100 and y -50..50.
  RectTransform* mask = Panel("Mask", nullptr, {0, 0}, {200, 100});
  mask->gameObject()->AddComponent<RectMask>();
  Image("Inside", {0, 0}, {100, 50}, mask);
  Image("Across", {150, 0}, {200, 50}, mask);   // spans x 50..250 in the mask's space; kept 50..100
  Image("Outside", {500, 0}, {100, 50}, mask);  // nothing left
  ui().Rebuild();
  const CanvasDraw* draw = ui().Find(canvas);
  ASSERT_NE(draw, nullptr);
  // The image wholly outside, x 450..550, is not counted at all, rather than counted with an empty
  // shape.
  EXPECT_EQ(draw->graphicCount, 2);
  const MeshData& data = draw->mesh->Data();
  float minX = 1e9f, maxX = -1e9f;
  for (const Vector3& p : data.positions) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
  }
  EXPECT_NEAR(minX, -50, 1e-3f);
  // The mask's right edge; unclipped, the middle image would reach 250.
  EXPECT_NEAR(maxX, 100, 1e-3f);
  // The clipped image's uvs are cut with it: the white block keeps its uv, so check area.
  float area = 0;
  for (size_t i = 0; i + 2 < data.indices.size(); i += 3) {
    Vector3 a = data.positions[data.indices[i]], b = data.positions[data.indices[i + 1]],
            c = data.positions[data.indices[i + 2]];
    // Half the cross product of two edges is the triangle's area; the absolute value makes the
    // winding order irrelevant.
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  // 5000 for the whole inner image plus 2500 for the 50 units kept of the other. Unclipped, the
  // two would cover 15000.
  EXPECT_NEAR(area, 100 * 50 + 50 * 50, 0.5f);
}

TEST_F(CanvasBatchTest, GroupsFadeAndSelectableTintsMultiply) {
  RectTransform* window = Panel("Window", nullptr, {0, 0}, {300, 300});
  auto* group = window->gameObject()->AddComponent<CanvasGroup>();
  group->SetAlpha(0.5f);
  UiImage* image = Image("Back", {0, 0}, {100, 100}, window);
  image->SetColor(Color(1, 0.5f, 1, 0.8f));
  // A duration of 0 puts the tint in place at once, so no frame has to pass before the rebuild.
  image->CrossFadeColor(Color(0.5f, 1, 1, 1), 0, true, true);
  ui().Rebuild();
  const MeshData& data = ui().Find(canvas)->mesh->Data();
  ASSERT_FALSE(data.colors.empty());
  // Colour times tint: red is 1 * 0.5 and green 0.5 * 1. The group touches alpha alone, giving 0.8
  // * 1 * 0.5 = 0.4.
  EXPECT_NEAR(data.colors[0].x, 0.5f, 1e-5f);
  EXPECT_NEAR(data.colors[0].y, 0.5f, 1e-5f);
  EXPECT_NEAR(data.colors[0].w, 0.4f, 1e-5f);
  // An invisible group draws nothing but keeps its layout.
  group->SetAlpha(0);
  ui().Rebuild();
  EXPECT_EQ(ui().Find(canvas)->graphicCount, 0);
}

TEST_F(CanvasBatchTest, InactiveAndDisabledGraphicsAreSkipped) {
  UiImage* a = Image("A", {0, 0}, {10, 10});
  UiImage* b = Image("B", {0, 0}, {10, 10});
  a->SetEnabled(false);
  b->gameObject()->SetActive(false);
  Image("C", {0, 0}, {10, 10});
  ui().Rebuild();
  EXPECT_EQ(ui().Find(canvas)->graphicCount, 1);
  // A graphic left out of the draw reports depth -1.
  EXPECT_EQ(a->depth(), -1);
}

// A health bar folded away to nothing by its show animation draws nothing and costs nothing;
// turned on its side in a world canvas it still draws.
TEST_F(CanvasBatchTest, GraphicsScaledToNothingPutNothingIn) {
  RectTransform* bar = Panel("Bar", nullptr, {0, 0}, {100, 20});
  // The image sits on a child, so the scale set on the bar has to reach it through the hierarchy.
  Panel("Fill", bar, {0, 0}, {100, 20})->gameObject()->AddComponent<UiImage>();
  Panel("Back", nullptr, {0, 100}, {100, 20})->gameObject()->AddComponent<UiImage>();
  ui().Rebuild();
  const CanvasDraw* draw = ui().Find(canvas);
  ASSERT_NE(draw, nullptr);
  EXPECT_EQ(draw->graphicCount, 2);
  struct Case {
    const char* what;
    Vector3 scale;
    Quaternion turn;
    int graphics;
  };
  // The other panel is always drawn, so 1 means the bar was left out. Zero on x alone already
  // flattens it, but a quarter turn about y keeps its full scale and must still count.
  const Case cases[] = {
      {"folded flat", {0, 0, 0}, Quaternion(1, 0, 0, 0), 1},
      {"folded sideways", {0, 1, 1}, Quaternion(1, 0, 0, 0), 1},
      {"turned on its side", {1, 1, 1}, math::Euler(0, 90, 0), 2},
      {"shown", {1, 1, 1}, Quaternion(1, 0, 0, 0), 2},
  };
  // The folded cases run first, so the last two also show that a bar once left out comes back.
  for (const Case& c : cases) {
    bar->SetLocalScale(c.scale);
    bar->SetLocalRotation(c.turn);
    ui().Rebuild();
    draw = ui().Find(canvas);
    ASSERT_NE(draw, nullptr) << c.what;
    EXPECT_EQ(draw->graphicCount, c.graphics) << c.what;
  }
}

TEST_F(CanvasBatchTest, OverlaysDrawInSortingOrderAndNestedOverridesSortThemselves) {
  Image("Base", {0, 0}, {10, 10});
  RectTransform* topRoot = RectTransform::Create("Top");
  auto* top = topRoot->gameObject()->AddComponent<Canvas>();
  top->SetSortingOrder(10);
  Image("TopImage", {0, 0}, {10, 10}, topRoot);
  RectTransform* nestedRect = Panel("Nested", nullptr, {0, 0}, {10, 10});
  auto* nested = nestedRect->gameObject()->AddComponent<Canvas>();
  nested->SetOverrideSorting(true);
  nested->SetSortingOrder(20);
  Image("NestedImage", {0, 0}, {10, 10}, nestedRect);

  NullDevice device({1080, 1920});
  device.SetRecording(true);
  device.BeginFrame();
  ui().DrawOverlay(device, {1080, 1920});
  // One call per canvas, in the order 0, 10, 20. The nested canvas lies inside the fixture's
  // canvas, yet its override lets it draw after the separate top one.
  ASSERT_EQ(device.Records().size(), 3u);
  EXPECT_EQ(device.Records()[0].mesh, ui().Find(canvas)->mesh.get());
  EXPECT_EQ(device.Records()[1].mesh, ui().Find(top)->mesh.get());
  EXPECT_EQ(device.Records()[2].mesh, ui().Find(nested)->mesh.get());
  // The nested canvas's image is not drawn twice.
  EXPECT_EQ(ui().Find(canvas)->graphicCount, 1);
}

TEST_F(CanvasBatchTest, WorldCanvasesBecomeTransparentDrawItems) {
  RectTransform* root = RectTransform::Create("Damage");
  auto* world = root->gameObject()->AddComponent<Canvas>();
  world->SetRenderMode(RenderMode::WorldSpace);
  world->SetSortingOrder(3);
  root->gameObject()->SetLayer(5);
  root->SetPosition({1, 2, 3});
  root->SetLocalScale(Vector3(0.01f));
  Label("Number", "25", root);
  std::vector<DrawItem> items;
  ui().CollectDrawItems(items);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].layer, 5);
  EXPECT_EQ(items[0].sortingOrder, 3);
  EXPECT_TRUE(items[0].material->IsTransparent());
  EXPECT_TRUE(items[0].material->DepthTest());
  EXPECT_FALSE(items[0].castShadows);
  // Column 3 of the matrix is the translation, which the canvas's own small scale leaves alone.
  EXPECT_EQ(Vector3(items[0].world[3]), Vector3(1, 2, 3));
  // Overlays are not among them, and world canvases are not drawn as overlays.
  NullDevice device({1080, 1920});
  device.BeginFrame();
  ui().DrawOverlay(device, {1080, 1920});
  // The fixture's overlay canvas holds no graphics, so any call here would come from the world
  // canvas.
  EXPECT_EQ(device.Stats().drawCalls, 0);
}

TEST_F(CanvasBatchTest, AnUnchangedCanvasIsNotUploadedAgain) {
  Image("A", {0, 0}, {10, 10});
  StepFrame();
  ui().Rebuild();
  // Taken after the first build: another frame and rebuild must leave it as it is, and adding an
  // image must move it on.
  uint32_t version = ui().Find(canvas)->mesh->Version();
  StepFrame();
  ui().Rebuild();
  EXPECT_EQ(ui().Find(canvas)->mesh->Version(), version);
  Image("B", {20, 0}, {10, 10});
  ui().Rebuild();
  EXPECT_NE(ui().Find(canvas)->mesh->Version(), version);
}

TEST_F(CanvasBatchTest, DestroyingACanvasDropsItsDraw) {
  Image("A", {0, 0}, {10, 10});
  ui().Rebuild();
  ASSERT_NE(ui().Find(canvas), nullptr);
  Destroy(canvas->gameObject());
  StepFrame();
  ui().Rebuild();
  // Read from the stats because Find would need the pointer of a canvas that has been destroyed.
  EXPECT_EQ(ui().LastStats().drawingRoots, 0);
}

}  // namespace
}  // namespace rs
