// UI components in data: templates that name them, sprite and font assets by path, and copies
// of live UI trees.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/data/data.h"
#include "engine/render/image.h"
#include "tests/engine/ui/ui_test_world.h"

namespace rs {
namespace {

// Builds UI trees from JSON templates and from live objects, and checks that the results are laid
// out, drawn and touched like ones made in code. Each test gets its own temporary content folder,
// where it writes its assets before loading them by path without an extension. Component types are
// registered before a template is loaded, and the shared resource root is pointed at the folder
// for the length of the test. Teardown restores that root before deleting the folder.
class UiDataTest : public testing::UiTestWorld {
 protected:
  void SetUp() override {
    UiTestWorld::SetUp();
    static std::atomic<int> counter{0};
    // The process id separates test processes running at once, and the counter separates tests
    // within one process.
    root = std::filesystem::temp_directory_path() /
           ("roadsquad_ui_data_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(root / "resources" / "UI");
    RegisterDataModule();
    RegisterUiComponents();
    Resources::SetRoot(root);
  }
  void TearDown() override {
    Resources::SetRoot(ROADSQUAD_CONTENT_DIR);
    std::filesystem::remove_all(root);
    UiTestWorld::TearDown();
  }
  void Write(const std::string& path, const std::string& text) {
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next load. It doesn't create folders, so the path must lie in one that exists.
    std::ofstream(root / "resources" / path) << text;
  }
  std::filesystem::path root;
};

TEST_F(UiDataTest, ATemplateBuildsAWorkingUiTree) {
  Image icon(8, 4, Color::Red());
  // The uneven 8 x 4 size is read back later as the sprite's size, which shows that this very
  // image was loaded.
  ASSERT_TRUE(icon.SavePng((root / "resources" / "UI" / "Coin.png").string()));
  Write("UI/Panel.sprite.json", R"({"generated": "RoundedRect12"})");
  Write("UI/Bar.json", R"({
    "root": {
      "name": "Bar",
      "components": [
        { "type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
          "anchoredPosition": [-40, -40], "sizeDelta": [320, 120] },
        { "type": "UiImage", "sprite": "UI/Panel", "fields": { "type": "Sliced" },
          "color": "#00000080" },
        { "type": "Button", "targetGraphic": "." },
        { "type": "CanvasGroup", "alpha": 0.5 }
      ],
      "children": [
        { "name": "Coin",
          "components": [
            { "type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
              "anchoredPosition": [10, 0], "sizeDelta": [80, 80] },
            { "type": "UiImage", "sprite": "UI/Coin", "preserveAspect": true } ] },
        { "name": "Count",
          "components": [
            { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-100, 0],
              "anchoredPosition": [40, 0] },
            { "type": "Text", "text": "<b>125</b>", "fontSize": 64, "alignment": "MiddleRight",
              "color": "#FFFFFF" },
            { "type": "UiOutline", "effectDistance": [3, -3] } ] }
      ]
    }
  })");
  auto bar = Resources::Load<Template>("UI/Bar");
  ASSERT_TRUE(bar);
  GameObject* copy = Instantiate(*bar, canvasRect());
  ASSERT_NE(copy, nullptr);
  // The object must end up with a RectTransform as its transform, not a plain one, or the
  // template's layout values would have nowhere to go.
  auto* rect = dynamic_cast<RectTransform*>(copy->transform());
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->parent(), canvasRect());
  // Top-right corner of the 1080 x 1920 canvas, 40 in.
  auto corners = rect->GetWorldCorners();
  EXPECT_NEAR(corners[2].x, 1040, 1e-3f);
  EXPECT_NEAR(corners[2].y, 1880, 1e-3f);

  auto* image = copy->GetComponent<UiImage>();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->type(), UiImage::Type::Sliced);
  ASSERT_TRUE(image->sprite());
  EXPECT_EQ(image->sprite()->border(), Vector4(12));
  // The hex alpha 80 is 128 of 255, about 0.502. The group's alpha of 0.5 is not multiplied into
  // the image's own colour.
  EXPECT_NEAR(image->color().a, 128.0f / 255.0f, 1e-3f);
  // The "." in the template refers to the object itself, so the button finds the image beside it.
  EXPECT_EQ(copy->GetComponent<Button>()->targetGraphic(), image);

  auto* coin = copy->transform()->Find("Coin")->gameObject()->GetComponent<UiImage>();
  ASSERT_TRUE(coin->sprite());
  EXPECT_EQ(coin->sprite()->rect().size(), Vector2(8, 4));
  EXPECT_TRUE(coin->preserveAspect());

  auto* text = copy->transform()->Find("Count")->gameObject()->GetComponent<Text>();
  EXPECT_EQ(text->alignment(), TextAnchor::MiddleRight);
  EXPECT_EQ(text->fontSize(), 64);
  EXPECT_EQ(text->characterCount(), 3);
  auto* textRect = dynamic_cast<RectTransform*>(text->transform());
  // The label stretches over its 320 x 120 parent with a width delta of -100, which leaves 220 x
  // 120.
  EXPECT_EQ(textRect->rect().size(), Vector2(220, 120));

  // It draws and takes touches.
  int clicks = 0;
  copy->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  // The bar covers x 720 to 1040 and y 1760 to 1880. This point also lies over the Count label,
  // and the click still reaches the button on the parent.
  Finger({900, 1820}, true);
  Finger({900, 1820}, false);
  EXPECT_EQ(clicks, 1);
  Engine::RequireSystem<UiSystem>().Rebuild();
  // The three graphics are the background, the coin and the label. The outline only alters the
  // label's mesh and isn't counted.
  EXPECT_EQ(Engine::RequireSystem<UiSystem>().Find(canvas)->graphicCount, 3);
}

TEST_F(UiDataTest, MissingAssetsFallBack) {
  Write("UI/Broken.json", R"({
    "root": { "name": "Broken", "components": [
      { "type": "RectTransform", "sizeDelta": [100, 100] },
      { "type": "UiImage", "sprite": "UI/Nope" } ],
      "children": [ { "name": "Label", "components": [
        { "type": "RectTransform" }, { "type": "Text", "text": "ok", "font": "UI/NoFont" } ] } ] }
  })");
  auto broken = Resources::Load<Template>("UI/Broken");
  // The template itself must load even though the sprite and font it names don't exist.
  ASSERT_TRUE(broken);
  GameObject* copy = Instantiate(*broken, canvasRect());
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->GetComponent<UiImage>()->sprite());
  EXPECT_FALSE(copy->GetComponent<UiImage>()->GetMesh(1).IsEmpty());  // a plain block instead
  auto* text = copy->transform()->Find("Label")->gameObject()->GetComponent<Text>();
  EXPECT_EQ(text->font(), nullptr);  // the default font
  EXPECT_FALSE(text->GetMesh(1).IsEmpty());
}

TEST_F(UiDataTest, CopiesOfLiveTreesKeepCodeSetAssets) {
  RectTransform* panel = Panel("Panel", nullptr, {100, 0}, {200, 80});
  auto* image = panel->gameObject()->AddComponent<UiImage>();
  // This sprite is made in code and isn't loaded from a path here, so the copy has to take it from
  // the live component.
  image->SetSprite(Sprite::Circle(32));
  image->SetType(UiImage::Type::Filled);
  image->SetFillAmount(0.25f);
  GameObject* copy = Instantiate(*panel->gameObject(), canvasRect());
  ASSERT_NE(copy, nullptr);
  auto* copied = copy->GetComponent<UiImage>();
  EXPECT_EQ(copied->sprite(), image->sprite());
  EXPECT_EQ(copied->fillAmount(), 0.25f);
  auto* rect = dynamic_cast<RectTransform*>(copy->transform());
  ASSERT_NE(rect, nullptr);
  // The layout values must come across as well, since the copy hangs under the same canvas and
  // would otherwise sit elsewhere.
  EXPECT_EQ(rect->anchoredPosition(), Vector2(100, 0));
  EXPECT_EQ(rect->rect().size(), Vector2(200, 80));
}

}  // namespace
}  // namespace rs
