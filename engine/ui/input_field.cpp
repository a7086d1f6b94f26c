/*
 * Runs an editable text box that appends at the end of its text. Typed text passes through Filter,
 * which returns just the accepted part, and then Apply, which stores the result, refreshes the
 * label and raises onValueChanged. Focus and the event system's selection drive each other:
 * activating selects the object, and selecting activates the field, with focused_ stopping the
 * loop. While focused, Update repositions and blinks a caret image that is created on first need.
 */
#include "engine/ui/input_field.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_keyboard.h"

namespace rs {
namespace {
bool IsDigit(char32_t c) {
  return c >= U'0' && c <= U'9';
}
bool IsLetter(char32_t c) {
  // Everything from 0xC0 up counts as a letter, which admits accented and non-Latin scripts
  // without a character table.
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c >= 0xC0;
}
}  // namespace

void InputField::Awake() {
  Selectable::Awake();
  selectOnPress_ = true;
}

std::string InputField::Filter(const std::string& current, const std::string& input) const {
  std::u32string have = RichText::DecodeUtf8(current);
  std::u32string out;
  for (char32_t c : RichText::DecodeUtf8(input)) {
    // The limit counts decoded characters, not bytes, and includes the text already there: with
    // limit 5 and 3 present, 2 more are accepted.
    if (characterLimit_ > 0 && static_cast<int>(have.size() + out.size()) >= characterLimit_) break;
    // The place the character would take in the finished text, so a minus is accepted only at the
    // very front. IntegerNumber adds just "3" when "-3" is typed after "12".
    size_t position = have.size() + out.size();
    bool accept = false;
    switch (contentType_) {
      case ContentType::Standard:
      case ContentType::Password:
        accept = c >= 0x20 || (c == U'\n' && lineType_ == LineType::MultiLine);
        break;
      case ContentType::IntegerNumber:
        accept = IsDigit(c) || (c == U'-' && position == 0);
        break;
      case ContentType::DecimalNumber: {
        // Both the existing text and this input are searched, so a pasted "-1.5.2" becomes
        // "-1.52".
        bool hasDot =
            have.find(U'.') != std::u32string::npos || out.find(U'.') != std::u32string::npos;
        accept = IsDigit(c) || (c == U'-' && position == 0) || (c == U'.' && !hasDot);
        break;
      }
      case ContentType::Alphanumeric:
        // The 0x80 bound cuts off the wide range that IsLetter accepts.
        accept = IsDigit(c) || (c < 0x80 && IsLetter(c));
        break;
      case ContentType::Name:
        accept = IsLetter(c) || c == U' ' || c == U'-' || c == U'\'';
        break;
    }
    if (accept) out.push_back(c);
  }
  return RichText::EncodeUtf8(out);
}

void InputField::Apply(std::string text, bool notify) {
  if (text == text_) {
    // Needed even for equal text: SetContentType comes through here, and a switch to or from
    // Password changes the label but not text_.
    UpdateLabel();
    return;
  }
  text_ = std::move(text);
  UpdateLabel();
  if (notify) onValueChanged(text_);
}

void InputField::SetText(std::string text) {
  // Filtered against an empty string because the new text replaces the old one instead of
  // following it.
  Apply(Filter({}, text), true);
}
void InputField::SetTextWithoutNotify(std::string text) {
  Apply(Filter({}, text), false);
}

void InputField::SetTextComponent(Text* text) {
  textComponent_ = text;
  if (text) text->SetSupportRichText(false);  // typed "<b>" is text, not markup
  UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
  placeholder_ = placeholder;
  UpdateLabel();
}

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = limit < 0 ? 0 : limit;
  // Runs the present text through the filter again, so a lower limit cuts it at once, without
  // raising onValueChanged.
  SetTextWithoutNotify(text_);
}

void InputField::SetContentType(ContentType type) {
  contentType_ = type;
  SetTextWithoutNotify(text_);
}

void InputField::UpdateLabel() {
  if (Text* label = textComponent_.Get()) {
    if (contentType_ == ContentType::Password)
      label->SetText(std::string(RichText::DecodeUtf8(text_).size(), '*'));
    else
      label->SetText(text_);
  }
  if (Graphic* placeholder = placeholder_.Get()) placeholder->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
  if (focused_ || readOnly_ || !IsInteractable()) return;
  // Set before the selection below: if that leads back here through OnSelect, the guard above
  // returns at once.
  focused_ = true;
  focusTime_ = Time::unscaledTime();
  UiKeyboard::RequestTextInput(true);
  if (EventSystem* es = EventSystem::current();
      es && es->currentSelectedGameObject() != gameObject())
    es->SetSelectedGameObject(gameObject());
  UpdateCaret();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before onEndEdit is raised, so listeners see an unfocused field and a nested call
  // cannot raise the event twice.
  focused_ = false;
  UiKeyboard::RequestTextInput(false);
  UpdateCaret();
  onEndEdit(text_);
}

bool InputField::IsCaretVisible() const {
  if (!focused_) return false;
  if (caretBlinkRate_ <= 0) return true;
  double period = 1.0 / caretBlinkRate_;
  // Measured from the moment of focus, so the caret starts visible. At the default rate of 0.85
  // the period is about 1.18 seconds, and the caret shows for the first 0.59 of each.
  return std::fmod(Time::unscaledTime() - focusTime_, period) < period * 0.5;
}

void InputField::UpdateCaret() {
  Text* label = textComponent_.Get();
  UiImage* caret = caret_.Get();
  if (!label) {
    if (caret) caret->SetEnabled(false);
    return;
  }
  if (!caret) {
    // An unfocused field without a caret has nothing to hide, so none is created.
    if (!focused_) return;
    RectTransform* rect = RectTransform::Create("Caret", label->transform());
    caret = rect->gameObject()->AddComponent<UiImage>();
    caret->SetRaycastTarget(false);
    caret_ = caret;
  }
  caret->SetEnabled(IsCaretVisible());
  if (!focused_) return;
  caret->SetColor(caretColor_);
  auto* rect = dynamic_cast<RectTransform*>(caret->transform());
  const TextLayout& layout = label->layout();
  const Font& font = label->font() ? *label->font() : *Font::Default();
  float size =
      static_cast<float>(layout.fontSizeUsed > 0 ? layout.fontSizeUsed : label->fontSize());
  Vector2 end = layout.EndPosition();
  float descent = font.Descent(size), ascent = font.Ascent(size);
  // The height treats descent as negative: ascent 16 and descent -4 give 20.
  rect->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {caretWidth_, ascent - descent});
  // The caret's place is in the label's own space, whatever its anchors.
  Vector3 local = rect->localPosition();
  rect->SetLocalPosition({end.x, end.y + descent, local.z});
}

void InputField::Update() {
  if (focused_) UpdateCaret();
}

void InputField::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  ActivateInputField();
}

void InputField::OnSelect() {
  Selectable::OnSelect();
  ActivateInputField();
}

void InputField::OnDeselect() {
  Selectable::OnDeselect();
  DeactivateInputField();
}

void InputField::OnTextInput(const std::string& utf8) {
  if (!focused_ || readOnly_) return;
  std::string accepted = Filter(text_, utf8);
  if (accepted.empty()) return;
  Apply(text_ + accepted, true);
}

void InputField::OnKey(UiKey key) {
  if (!focused_) return;
  switch (key) {
    case UiKey::Backspace:
      if (!readOnly_ && !text_.empty()) {
        // Edited as a copy because Apply compares with text_; shortening text_ in place would look
        // like no change and raise no event.
        std::string shorter = text_;
        RichText::PopLastCharacter(shorter);
        Apply(std::move(shorter), true);
      }
      break;
    case UiKey::Enter:
      if (lineType_ == LineType::MultiLine) {
        // Goes through Filter like typed text, so only Standard and Password take the line break.
        OnTextInput("\n");
      } else {
        // Submitting comes before the focus is given up. Clearing the selection ends the edit
        // through OnDeselect; a field that is not the selected object is deactivated directly.
        onSubmit(text_);
        if (EventSystem* es = EventSystem::current();
            es && es->currentSelectedGameObject() == gameObject())
          es->SetSelectedGameObject(nullptr);
        else
          DeactivateInputField();
      }
      break;
    case UiKey::Escape:
      // Escape leaves the field but keeps the typed text, which onEndEdit then reports.
      if (EventSystem* es = EventSystem::current();
          es && es->currentSelectedGameObject() == gameObject())
        es->SetSelectedGameObject(nullptr);
      else
        DeactivateInputField();
      break;
    default:
      break;
  }
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  // Disabling a focused field still ends the edit, withdrawing the keyboard request and raising
  // onEndEdit.
  DeactivateInputField();
  if (UiImage* caret = caret_.Get()) caret->SetEnabled(false);
}

void InputField::VisitFields(FieldVisitor& v) {
  Selectable::VisitFields(v);
  v.Field("text", text_);
  v.Field("textComponent", textComponent_);
  v.Field("placeholder", placeholder_);
  v.Field("characterLimit", characterLimit_);
  v.Field("contentType", contentType_);
  v.Field("lineType", lineType_);
  v.Field("readOnly", readOnly_);
  v.Field("caretColor", caretColor_);
  v.Field("caretWidth", caretWidth_);
  v.Field("caretBlinkRate", caretBlinkRate_);
  // Assigned fields bypass the setters, so the label's markup setting and display are brought up
  // to date here. The text is taken as stored, without Filter or onValueChanged.
  if (v.Assigns()) {
    if (Text* label = textComponent_.Get()) label->SetSupportRichText(false);
    UpdateLabel();
  }
}

}  // namespace rs
