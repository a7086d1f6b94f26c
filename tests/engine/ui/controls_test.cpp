// Controls: button clicks and tints, toggles and groups, drop-downs, text fields.

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test_world.h"

namespace rs {
namespace {

// Drives the controls as a player would: a test builds one from panels, sends touches at screen
// positions and checks its state, tint and events. Tap is the usual way in, and the text field
// tests add queued keyboard input.
class ControlsTest : public testing::UiTestWorld {
 protected:
  // The middle of the 1080 x 1920 screen, where a panel at {0, 0} sits. Adding a panel's own
  // offset gives the point to tap, with y pointing up.
  static constexpr Vector2 CENTRE{540, 960};

  Button* MakeButton(const std::string& name, Vector2 position = {0, 0}) {
    RectTransform* rect = Panel(name, nullptr, position, {300, 120});
    // The image gives touches something to hit. It is added before the button, which is later
    // found to have a target graphic although no test assigns one.
    rect->gameObject()->AddComponent<UiImage>();
    return rect->gameObject()->AddComponent<Button>();
  }
  void Tap(Vector2 where) {
    // A click needs a press and a release at the same place. Clearing the pointers afterwards
    // makes the next tap a new touch and leaves nothing resting on the control.
    Finger(where, true);
    Finger(where, false);
    NoPointers();
  }
};

TEST_F(ControlsTest, ButtonClicksOnlyWhenInteractable) {
  Button* button = MakeButton("Claim");
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  Tap(CENTRE);
  EXPECT_EQ(clicks, 1);

  button->SetInteractable(false);
  Tap(CENTRE);
  EXPECT_EQ(clicks, 1);
  button->SetInteractable(true);

  // A transparency group that is not interactable turns the button off too.
  auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
  // The group sits on the canvas, above the button, so this covers inheritance: the button's own
  // flag is still true, yet it must refuse the tap.
  group->SetInteractable(false);
  EXPECT_FALSE(button->IsInteractable());
  Tap(CENTRE);
  EXPECT_EQ(clicks, 1);
  group->SetInteractable(true);
  Tap(CENTRE);
  EXPECT_EQ(clicks, 2);
  // Press() clicks from code, under the same rules.
  button->Press();
  EXPECT_EQ(clicks, 3);
  // Press() bypasses the touch system, so it has to check for an inactive object itself; the count
  // stays at 3.
  button->gameObject()->SetActive(false);
  button->Press();
  EXPECT_EQ(clicks, 3);
}

TEST_F(ControlsTest, EveryTransparencyGroupOnAnObjectCounts) {
  // A window fades with its own group while a second one on the same object hides all UI.
  Button* button = MakeButton("Claim");
  auto* fade = button->gameObject()->AddComponent<CanvasGroup>();
  auto* hideAll = button->gameObject()->AddComponent<CanvasGroup>();
  fade->SetAlpha(0.5f);
  hideAll->SetAlpha(0.0f);
  hideAll->SetInteractable(false);
  // The hiding group wins on both counts here. Once it is disabled, 0.5 from the fading group is
  // all that is left, which shows that disabled groups are left out.
  const CanvasGroup::Effect effect = CanvasGroup::Combined(button->transform());
  EXPECT_FLOAT_EQ(effect.alpha, 0.0f);
  EXPECT_FALSE(effect.interactable);
  EXPECT_FALSE(button->IsInteractable());
  hideAll->SetEnabled(false);
  EXPECT_FLOAT_EQ(CanvasGroup::Combined(button->transform()).alpha, 0.5f);
  EXPECT_TRUE(button->IsInteractable());
}

TEST_F(ControlsTest, ButtonTintFollowsItsState) {
  Button* button = MakeButton("Claim");
  ColorBlock colors;
  colors.normalColor = Color(1, 1, 1, 1);
  colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
  colors.disabledColor = Color(0.2f, 0.2f, 0.2f, 0.5f);
  // The waits below depend on this value: 0.2 s is twice the fade, and a single 0.05 s frame is
  // half of it.
  colors.fadeDuration = 0.1f;
  button->SetColors(colors);
  Graphic* graphic = button->targetGraphic();
  ASSERT_NE(graphic, nullptr);
  EXPECT_EQ(graphic->tint(), Color::White());

  Finger(CENTRE, true);
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
  StepSeconds(0.2);  // the fade has run out
  EXPECT_EQ(graphic->tint(), Color(0.5f, 0.5f, 0.5f, 1));
  Finger(CENTRE, false);
  // Both steps are needed to get back to the normal colour: the release ends the press, and
  // removing the pointer means it no longer rests on the button.
  NoPointers();
  StepSeconds(0.2);
  EXPECT_EQ(graphic->tint(), Color::White());

  // The fade runs in unscaled time: a paused game still shows it.
  Time::SetTimeScale(0);
  button->SetInteractable(false);
  StepFrame(0.05f);
  Color halfway = graphic->tint();
  // Halfway from 1 to 0.2 would be about 0.6. The loose bounds prove that the fade is under way
  // without fixing its curve.
  EXPECT_GT(halfway.r, 0.2f);
  EXPECT_LT(halfway.r, 1.0f);
  StepSeconds(0.2);
  EXPECT_EQ(graphic->tint(), Color(0.2f, 0.2f, 0.2f, 0.5f));
  // Game time was stopped above and has to run again before the test ends.
  Time::SetTimeScale(1);
  // The designer's colour is untouched.
  EXPECT_EQ(graphic->color(), Color::White());
}

TEST_F(ControlsTest, TogglesFlipAndGroupsKeepOneOn) {
  auto makeToggle = [&](const std::string& name, Vector2 position, ToggleGroup* group) {
    RectTransform* rect = Panel(name, nullptr, position, {100, 100});
    rect->gameObject()->AddComponent<UiImage>();
    RectTransform* check = Panel("Check", rect, {0, 0}, {60, 60});
    auto* mark = check->gameObject()->AddComponent<UiImage>();
    auto* toggle = rect->gameObject()->AddComponent<Toggle>();
    // With no transition the mark shows or hides at once, so its tint can be checked right after a
    // tap.
    toggle->SetToggleTransition(Toggle::ToggleTransition::None);
    toggle->SetGraphic(mark);
    // The toggle is set to off before it joins the group, and silently, so the starting state is
    // known and no event is raised by the setup.
    toggle->SetIsOnWithoutNotify(false);
    toggle->SetGroup(group);
    return toggle;
  };
  Toggle* single = makeToggle("Haptics", {0, 500}, nullptr);
  std::vector<bool> changes;
  single->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
  Tap(CENTRE + Vector2(0, 500));
  Tap(CENTRE + Vector2(0, 500));
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  // The mark is hidden through its tint's alpha; its object and its own colour are not what
  // changes.
  EXPECT_EQ(single->graphic()->tint().a, 0.0f);  // the check mark is hidden when off

  auto* group = GameObject::Create("Group")->AddComponent<ToggleGroup>();
  // The toggles are 100 wide and centred 200 to either side, so they cover -250 to -150 and 150 to
  // 250 and a tap can hit just one.
  Toggle* a = makeToggle("A", {-200, 0}, group);
  Toggle* b = makeToggle("B", {200, 0}, group);
  Tap(CENTRE + Vector2(-200, 0));
  EXPECT_TRUE(a->isOn());
  Tap(CENTRE + Vector2(200, 0));
  EXPECT_FALSE(a->isOn());
  EXPECT_TRUE(b->isOn());
  // Tapping the one that is on keeps it on while switching off is not allowed...
  Tap(CENTRE + Vector2(200, 0));
  EXPECT_TRUE(b->isOn());
  // ...and turns it off when it is.
  group->SetAllowSwitchOff(true);
  Tap(CENTRE + Vector2(200, 0));
  EXPECT_FALSE(b->isOn());
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ControlsTest, DropdownOpensChoosesAndCloses) {
  RectTransform* rect = Panel("Quality", nullptr, {0, 0}, {400, 100});
  rect->gameObject()->AddComponent<UiImage>();
  RectTransform* captionRect = Panel("Caption", rect, {0, 0}, {380, 90});
  auto* caption = captionRect->gameObject()->AddComponent<Text>();
  // The caption covers nearly the whole control. Without this, a tap at the centre would land on
  // the text instead of the control's own image.
  caption->SetRaycastTarget(false);
  auto* dropdown = rect->gameObject()->AddComponent<Dropdown>();
  dropdown->SetCaptionText(caption);
  // The tap on an item further down is worked out from this height, so the two must change
  // together.
  dropdown->SetItemHeight(100);
  dropdown->AddOptions({"Low", "Medium", "High"});
  // Adding options fills the caption with the first one, although no value has been set.
  EXPECT_EQ(caption->text(), "Low");
  std::vector<int> chosen;
  dropdown->onValueChanged.AddListener([&](int v) { chosen.push_back(v); });

  Tap(CENTRE);
  ASSERT_TRUE(dropdown->IsExpanded());
  // The list hangs below the control: item k is centred 100 * k + 50 below its bottom edge.
  Tap(CENTRE + Vector2(0, -50 - 100 * 2 - 50));
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_EQ(caption->text(), "High");
  EXPECT_EQ(chosen, (std::vector<int>{2}));

  // A tap outside the open list closes it without a change.
  Tap(CENTRE);
  ASSERT_TRUE(dropdown->IsExpanded());
  // The control ends at y = 1010 and its list hangs downwards, so y = 1800 is clear of both.
  Tap({100, 1800});
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(chosen.size(), 1u);
  StepFrame();  // the closed list's objects are freed at the end of the frame
  EXPECT_EQ(GameObject::Find("Dropdown List"), nullptr);

  dropdown->SetValue(7);  // clamped
  EXPECT_EQ(dropdown->value(), 2);
  dropdown->SetValue(0);
  // The 0 recorded here shows that setting a value from code notifies listeners, just as a tap
  // does.
  EXPECT_EQ(chosen.back(), 0);
}

// Adds one text field in the middle of the screen, with a label for the typed text and a
// placeholder for when it is empty. The two vectors collect the end-edit and submit events in
// order, so tests can check both what was sent and how often.
class InputFieldTest : public ControlsTest {
 protected:
  void SetUp() override {
    // The base set-up must come first, since the panels below are placed on the canvas it
    // provides.
    ControlsTest::SetUp();
    RectTransform* rect = Panel("Name", nullptr, {0, 0}, {600, 100});
    rect->gameObject()->AddComponent<UiImage>();
    RectTransform* labelRect = Panel("Text", rect, {0, 0}, {580, 90});
    label = labelRect->gameObject()->AddComponent<Text>();
    // The label and the placeholder both lie over the field, so neither may take the tap meant for
    // it.
    label->SetRaycastTarget(false);
    RectTransform* placeholderRect = Panel("Placeholder", rect, {0, 0}, {580, 90});
    placeholder = placeholderRect->gameObject()->AddComponent<Text>();
    placeholder->SetRaycastTarget(false);
    placeholder->SetText("Enter a name");
    field = rect->gameObject()->AddComponent<InputField>();
    field->SetTextComponent(label);
    field->SetPlaceholder(placeholder);
    field->onEndEdit.AddListener([this](const std::string& t) { ended.push_back(t); });
    field->onSubmit.AddListener([this](const std::string& t) { submitted.push_back(t); });
  }
  // Text is queued and handled during the next frame, so the step is part of typing: without it
  // the field would still hold the old text.
  void Type(const std::string& text) {
    UiKeyboard::PushText(text);
    StepFrame();
  }
  void Key(UiKey key) {
    UiKeyboard::PushKey(key);
    StepFrame();
  }

  InputField* field = nullptr;
  Text* label = nullptr;
  Text* placeholder = nullptr;
  std::vector<std::string> ended, submitted;
};

TEST_F(InputFieldTest, TypingGoesToTheFocusedField) {
  Type("ignored");  // not focused yet
  EXPECT_EQ(field->text(), "");
  Tap(CENTRE);
  ASSERT_TRUE(field->isFocused());
  EXPECT_TRUE(UiKeyboard::textInputRequested());
  EXPECT_EQ(eventSystem->currentSelectedGameObject(), field->gameObject());
  Type("Sgt ");
  Type("Ölm<b>");
  EXPECT_EQ(field->text(), "Sgt Ölm<b>");
  EXPECT_EQ(label->text(), "Sgt Ölm<b>");
  // Rich text must be off, or the typed "<b>" would be read as a tag and vanish from the label.
  EXPECT_FALSE(label->supportRichText());
  EXPECT_FALSE(placeholder->enabled());
  // The four removed are '>', 'b', '<' and 'm'.
  for (int i = 0; i < 4; ++i) Key(UiKey::Backspace);
  EXPECT_EQ(field->text(), "Sgt Öl");
  Key(UiKey::Backspace);
  EXPECT_EQ(field->text(), "Sgt Ö");
  // In UTF-8 this letter takes two bytes, and removing one would leave a broken string.
  Key(UiKey::Backspace);  // a whole character, not a byte
  EXPECT_EQ(field->text(), "Sgt ");
  Key(UiKey::Enter);
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(UiKeyboard::textInputRequested());
  // Enter raises submit and end-edit once each, and both carry the final text, trailing space
  // included.
  EXPECT_EQ(submitted, (std::vector<std::string>{"Sgt "}));
  EXPECT_EQ(ended, (std::vector<std::string>{"Sgt "}));
}

TEST_F(InputFieldTest, ContentTypesAndLimitsFilterText) {
  field->SetContentType(InputField::ContentType::IntegerNumber);
  field->SetCharacterLimit(4);
  Tap(CENTRE);
  Type("-1a2.34");
  // The letter and the point are refused, leaving -1234, and the limit of 4 counts the sign, so
  // the last digit is dropped.
  EXPECT_EQ(field->text(), "-123");
  field->SetContentType(InputField::ContentType::DecimalNumber);
  field->SetCharacterLimit(0);
  field->SetText("");
  Type("3.1.4");
  // A decimal may hold one point; the second is skipped and the digit after it is still accepted.
  EXPECT_EQ(field->text(), "3.14");
  field->SetContentType(InputField::ContentType::Password);
  field->SetText("abc");
  // The label shows one star per character in place of the text.
  EXPECT_EQ(label->text(), "***");
  EXPECT_TRUE(placeholder->enabled() == false);
  field->SetText("");
  EXPECT_TRUE(placeholder->enabled());
}

TEST_F(InputFieldTest, TappingElsewhereEndsTheEdit) {
  Tap(CENTRE);
  Type("42");
  // The field covers x 240 to 840 and y 910 to 1010, so this tap misses it and clears the
  // selection.
  Tap({100, 100});  // nothing there
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"42"}));
  EXPECT_EQ(eventSystem->currentSelectedGameObject(), nullptr);
}

TEST_F(InputFieldTest, TheCaretBlinksAtTheEndOfTheText) {
  Tap(CENTRE);
  Type("AB");
  // No test code creates this object: the field makes it under its label. The path relies on the
  // panel names given in SetUp.
  GameObject* caretObject = GameObject::Find("Name/Text/Caret");
  ASSERT_NE(caretObject, nullptr);
  auto* caret = caretObject->GetComponent<UiImage>();
  auto* caretRect = dynamic_cast<RectTransform*>(caretObject->transform());
  Vector2 end = label->layout().EndPosition();
  // The caret is a child of the label, so its local x can be compared directly with the end of the
  // text layout.
  EXPECT_NEAR(caretRect->localPosition().x, end.x, 1e-3f);
  bool sawOn = false, sawOff = false;
  // The loop notes both states over 90 frames instead of expecting a switch on a given frame, so
  // it does not depend on the exact blink rate.
  for (int i = 0; i < 90; ++i) {
    StepFrame();
    (caret->enabled() ? sawOn : sawOff) = true;
  }
  EXPECT_TRUE(sawOn);
  EXPECT_TRUE(sawOff);
  Key(UiKey::Escape);
  // Escape ends the edit, and the caret must be hidden whichever half of its blink it was in.
  EXPECT_FALSE(caret->enabled());
}

}  // namespace
}  // namespace rs
