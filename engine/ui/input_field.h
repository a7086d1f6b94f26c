#pragma once
// InputField: a text box. Pressing it selects it: it asks for the keyboard (UiKeyboard, which
// the platform turns into SDL text input / the on-screen keyboard), shows a blinking caret at
// the end of its text and takes typed text and Backspace / Enter / Escape. Typing goes in at
// the end (there is no cursor movement). The text is filtered by contentType and cut at
// characterLimit characters; Password shows stars. Enter ends a single-line field (onSubmit,
// then onEndEdit); leaving the field any other way raises onEndEdit.
//
//   field->SetTextComponent(label);
//   field->SetContentType(InputField::ContentType::IntegerNumber);
//   field->onEndEdit.AddListener([](const std::string& text) { ... });

#include <string>

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace rs {

class Text;
class UiImage;

class InputField : public Selectable, public IPointerClickHandler, public IKeyboardHandler {
  RS_COMPONENT(InputField)

 public:
  enum class ContentType {
    Standard = 0,
    IntegerNumber = 1,
    DecimalNumber = 2,
    Alphanumeric = 3,
    Name = 4,
    Password = 5
  };
  enum class LineType { SingleLine = 0, MultiLine = 1 };

  Event<const std::string&> onValueChanged;
  Event<const std::string&> onSubmit;
  Event<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Filtered and cut like typed text; raises onValueChanged when it changes.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  Text* textComponent() const { return textComponent_.Get(); }
  void SetTextComponent(Text* text);
  Graphic* placeholder() const { return placeholder_.Get(); }
  void SetPlaceholder(Graphic* placeholder);
  int characterLimit() const { return characterLimit_; }
  // 0: no limit.
  void SetCharacterLimit(int limit);
  ContentType contentType() const { return contentType_; }
  void SetContentType(ContentType type);
  LineType lineType() const { return lineType_; }
  void SetLineType(LineType type) { lineType_ = type; }
  bool readOnly() const { return readOnly_; }
  void SetReadOnly(bool value) { readOnly_ = value; }
  Color caretColor() const { return caretColor_; }
  void SetCaretColor(Color color) { caretColor_ = color; }
  float caretBlinkRate() const { return caretBlinkRate_; }
  void SetCaretBlinkRate(float rate) { caretBlinkRate_ = rate < 0 ? 0 : rate; }

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  // Whether the caret shows this frame (focused and in the visible half of its blink).
  bool IsCaretVisible() const;

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnTextInput(const std::string& utf8) override;
  void OnKey(UiKey key) override;

  void VisitFields(FieldVisitor& visitor) override;
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  // What of `input` this field accepts after `current`.
  std::string Filter(const std::string& current, const std::string& input) const;
  void Apply(std::string text, bool notify);
  void UpdateLabel();
  void UpdateCaret();

  std::string text_;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
  int characterLimit_ = 0;
  ContentType contentType_ = ContentType::Standard;
  LineType lineType_ = LineType::SingleLine;
  bool readOnly_ = false;
  Color caretColor_ = Color::White();
  float caretWidth_ = 4.0f;
  float caretBlinkRate_ = 0.85f;

  bool focused_ = false;
  double focusTime_ = 0;
  Ref<UiImage> caret_;
};

}  // namespace rs

RS_ENUM_NAMES(rs::InputField::ContentType, "Standard", "IntegerNumber", "DecimalNumber",
              "Alphanumeric", "Name", "Password")
RS_ENUM_NAMES(rs::InputField::LineType, "SingleLine", "MultiLine")
