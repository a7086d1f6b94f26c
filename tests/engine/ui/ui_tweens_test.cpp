// Tween shortcuts for UI values, and the input module's pointers reaching the UI.

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "tests/engine/ui/ui_test_world.h"

namespace rs {
namespace {

using UiTweensTest = testing::UiTestWorld;

// Five tweens run side by side, four of them on components of one object, so the test also shows
// that they do not stop or overwrite each other.
TEST_F(UiTweensTest, ShortcutsMoveUiValues) {
  RectTransform* bar = Panel("Bar", nullptr, {0, 0}, {200, 50});
  auto* image = bar->gameObject()->AddComponent<UiImage>();
  auto* group = bar->gameObject()->AddComponent<CanvasGroup>();
  // Linear easing makes the halfway values plain arithmetic: after 0.5 s of 1 s, x is 50, the
  // width is 200 + (400 - 200) / 2 = 300, and the fill and group alpha are 0.5.
  UiTweens::AnchorPosX(bar, 100, 1.0f).SetEase(Ease::Linear);
  UiTweens::SizeDelta(bar, {400, 50}, 1.0f).SetEase(Ease::Linear);
  UiTweens::FillAmount(image, 0.0f, 1.0f).SetEase(Ease::Linear);
  UiTweens::Fade(group, 0.0f, 1.0f).SetEase(Ease::Linear);
  UiTweens::Fade(image, 0.5f, 1.0f).SetEase(Ease::Linear);
  // Time moves in frames and may not land exactly on the half second, hence the tolerances: 2
  // units on a 100 unit move allow 0.02 s.
  StepSeconds(0.5);
  EXPECT_NEAR(bar->anchoredPosition().x, 50, 2);
  EXPECT_NEAR(bar->rect().width, 300, 4);
  EXPECT_NEAR(image->fillAmount(), 0.5f, 0.02f);
  EXPECT_NEAR(group->alpha(), 0.5f, 0.02f);
  // 1.1 s in total is past every end, so the values must now be exactly the targets.
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(bar->anchoredPosition().x, 100);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(image->color().a, 0.5f);
  EXPECT_EQ(image->color().r, 1.0f);  // a fade leaves the colour alone
}

TEST_F(UiTweensTest, TypewriterRevealsCharactersAndDiesWithItsLabel) {
  RectTransform* rect = Panel("Story", nullptr, {0, 0}, {800, 200});
  auto* text = rect->gameObject()->AddComponent<Text>();
  text->SetText("Bandits!");  // 8 characters
  Tween tween = UiTweens::Typewriter(text, 0.8f);
  // The text is hidden as soon as the tween is created, before any frame runs.
  EXPECT_EQ(text->visibleCharacters(), 0);
  StepSeconds(0.4);
  // 8 characters in 0.8 s are 10 per second, so about 4 show after 0.4 s.
  EXPECT_NEAR(text->visibleCharacters(), 4, 1);
  // Half of the typing is still to come, so the tween can only be inactive because its label is
  // gone, not because it finished.
  Destroy(rect->gameObject());
  StepFrame();
  EXPECT_FALSE(tween.IsActive());
}

using InputIntegrationTest = testing::UiTestWorld;

TEST_F(InputIntegrationTest, InjectedFingersAndTheMouseReachButtons) {
  EventSystem::SetPointerSource(nullptr);  // the input module's pointers
  // Centred on the 1080 x 1920 canvas, the panel covers x 390 to 690 and y 900 to 1020, so (540,
  // 960) is its middle.
  RectTransform* rect = Panel("Play", nullptr, {0, 0}, {300, 120});
  rect->gameObject()->AddComponent<UiImage>();
  auto* button = rect->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });

  Input::InjectPointerDown(1, {540, 960});
  StepFrame();
  Input::InjectPointerUp(1, {540, 960});
  StepFrame();
  EXPECT_EQ(clicks, 1);

  // Down and up between two frames still clicks.
  Input::InjectPointerDown(2, {540, 960});
  Input::InjectPointerUp(2, {540, 960});
  StepFrame();
  EXPECT_EQ(clicks, 2);

  // The mouse hovers (highlight) and clicks as pointer 0.
  Input::InjectMouseMove({540, 960});
  StepFrame();
  EXPECT_TRUE(button->isPointerInside());
  Input::InjectMouseButton(0, true, {540, 960});
  StepFrame();
  Input::InjectMouseButton(0, false, {540, 960});
  StepFrame();
  EXPECT_EQ(clicks, 3);
  EXPECT_TRUE(button->isPointerInside());  // the mouse is still over it
  Input::InjectMouseMove({10, 10});
  StepFrame();
  EXPECT_FALSE(button->isPointerInside());
}

TEST_F(InputIntegrationTest, EditingKeysReachAFocusedField) {
  EventSystem::SetPointerSource(nullptr);
  RectTransform* rect = Panel("Field", nullptr, {0, 0}, {300, 120});
  rect->gameObject()->AddComponent<UiImage>();
  auto* field = rect->gameObject()->AddComponent<InputField>();
  field->SetText("ab");
  // Press and release in one frame are enough to focus the field.
  Input::InjectPointerDown(1, {540, 960});
  Input::InjectPointerUp(1, {540, 960});
  StepFrame();
  ASSERT_TRUE(field->isFocused());
  // One press held for one frame removes one character, from "ab" to "a".
  Input::InjectKey(KeyCode::Backspace, true);
  StepFrame();
  Input::InjectKey(KeyCode::Backspace, false);
  StepFrame();
  EXPECT_EQ(field->text(), "a");
  Input::InjectKey(KeyCode::Return, true);
  StepFrame();
  EXPECT_FALSE(field->isFocused());
}

}  // namespace
}  // namespace rs
