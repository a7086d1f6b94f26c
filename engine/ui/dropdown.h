#pragma once
// Dropdown: a control that shows its chosen option (caption text and image) and, when
// clicked, opens a list of every option on top of the whole canvas. Picking an item sets
// `value` and raises onValueChanged; a touch anywhere outside the list closes it. The list is
// built in code from rounded panels and labels (itemHeight tall rows, the chosen one marked),
// so no template is needed.
//
//   dropdown->SetOptions({{"Low"}, {"Medium"}, {"High"}});
//   dropdown->onValueChanged.AddListener([](int quality) { ... });

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprite.h"

namespace rs {

class Text;
class UiImage;
class RectTransform;

class Dropdown : public Selectable, public IPointerClickHandler {
  RS_COMPONENT(Dropdown)

 public:
  struct OptionData {
    std::string text;
    SpritePtr image;
    std::string imagePath;

    void VisitFields(FieldVisitor& v);
  };

  Event<int> onValueChanged;

  const std::vector<OptionData>& options() const { return options_; }
  void SetOptions(std::vector<OptionData> options);
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();
  int value() const { return value_; }
  // Clamped into the options; raises onValueChanged when it changes.
  void SetValue(int value);
  void SetValueWithoutNotify(int value);
  Text* captionText() const { return captionText_.Get(); }
  void SetCaptionText(Text* text);
  UiImage* captionImage() const { return captionImage_.Get(); }
  void SetCaptionImage(UiImage* image);
  float itemHeight() const { return itemHeight_; }
  void SetItemHeight(float height) { itemHeight_ = height > 1 ? height : 1; }
  int itemFontSize() const { return itemFontSize_; }
  void SetItemFontSize(int size) { itemFontSize_ = size > 0 ? size : 1; }

  bool IsExpanded() const { return static_cast<bool>(list_); }
  void Show();
  void Hide();
  // Updates the caption to the chosen option.
  void RefreshShownValue();
  // The list's item objects while it is open (tests, tutorials).
  RectTransform* listRoot() const { return list_.Get(); }

  void OnPointerClick(PointerEventData& eventData) override;
  void VisitFields(FieldVisitor& visitor) override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Called by the list's items.
  void OnItemChosen(int index);

 private:
  void Set(int value, bool notify);

  std::vector<OptionData> options_;
  int value_ = 0;
  Ref<Text> captionText_;
  Ref<UiImage> captionImage_;
  float itemHeight_ = 90.0f;
  int itemFontSize_ = 44;
  Color listColor_{0.12f, 0.14f, 0.18f, 0.95f};
  Color itemColor_{1, 1, 1, 0.0f};
  Color chosenItemColor_{1, 1, 1, 0.18f};
  Color itemTextColor_ = Color::White();

  Ref<RectTransform> list_;
  Ref<RectTransform> blocker_;
};

// A row of an open drop-down list.
class DropdownItem : public Selectable, public IPointerClickHandler {
  RS_COMPONENT(DropdownItem)

 public:
  Ref<Dropdown> owner;
  int index = 0;
  void OnPointerClick(PointerEventData& eventData) override;
};

// The full-canvas catcher behind an open list: a touch on it closes the list.
class DropdownBlocker : public Component, public IPointerClickHandler {
  RS_COMPONENT(DropdownBlocker)

 public:
  Ref<Dropdown> owner;
  void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace rs
