/*
 * Keeps a list of options and a chosen index, shows that option in the caption, and builds the
 * open list as plain UI objects under the root canvas. A click on the control toggles the list.
 * While it is open, a click goes either to a row, which closes the list and sets the value, or to
 * the blocker, which only closes it. The references to the list and blocker are the open state, so
 * Hide must clear both.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_assets.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace rs {

void Dropdown::OptionData::VisitFields(FieldVisitor& v) {
  v.Field("text", text);
  // The visitor handles assets as untyped, non-const pointers, so const is cast away here and
  // restored on assignment.
  std::shared_ptr<void> handle = std::const_pointer_cast<Sprite>(image);
  v.FieldAssetHandle("image", imagePath, "Sprite", handle);
  // Only a visitor that writes replaces the image; if it supplies no handle, the sprite is loaded
  // from its path.
  if (v.Assigns())
    image = handle ? std::static_pointer_cast<const Sprite>(handle) : SpriteAssets::Load(imagePath);
}

void Dropdown::SetOptions(std::vector<OptionData> options) {
  options_ = std::move(options);
  // Pulls the index into the new range without raising the event.
  Set(value_, false);
  // Needed even when the index stays the same, because the option at that index may now be a
  // different one.
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& t : texts) options_.push_back({t, nullptr, {}});
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options_.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::Set(int value, bool notify) {
  // With three options a request for 5 becomes 2 and one for -1 becomes 0. With none the value is
  // 0.
  int clamped = options_.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
  if (clamped == value_) return;
  value_ = clamped;
  // The caption is updated first, so listeners already see the new state.
  RefreshShownValue();
  if (notify) onValueChanged(value_);
}

void Dropdown::SetValue(int value) {
  Set(value, true);
}
void Dropdown::SetValueWithoutNotify(int value) {
  Set(value, false);
}

void Dropdown::SetCaptionText(Text* text) {
  captionText_ = text;
  RefreshShownValue();
}

void Dropdown::SetCaptionImage(UiImage* image) {
  captionImage_ = image;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  // The index can be out of range when the list is empty or the value came from loaded fields. The
  // caption is then blanked and its image turned off.
  const OptionData* option = value_ >= 0 && value_ < static_cast<int>(options_.size())
                                 ? &options_[static_cast<size_t>(value_)]
                                 : nullptr;
  if (Text* caption = captionText_.Get()) caption->SetText(option ? option->text : std::string());
  if (UiImage* image = captionImage_.Get()) {
    image->SetSprite(option ? option->image : nullptr);
    image->SetEnabled(option && option->image);
  }
}

void Dropdown::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  if (IsExpanded())
    Hide();
  else
    Show();
}

void Dropdown::Show() {
  // An empty option list never opens, and neither does a second list while one is showing.
  if (IsExpanded() || options_.empty() || !isActiveAndEnabled()) return;
  auto* self = GetComponent<RectTransform>();
  Canvas* canvas = self ? GetComponentInParent<Canvas>() : nullptr;
  Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
  RectTransform* rootRect = root ? root->rectTransform() : nullptr;
  if (!rootRect) return;

  // The blocker covers the whole canvas under the list.
  RectTransform* blocker = RectTransform::Create("Dropdown Blocker", rootRect);
  // Anchors at opposite corners with no extra size make it stretch with the canvas.
  blocker->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto* blockerImage = blocker->gameObject()->AddComponent<UiImage>();
  // Invisible, but still a graphic that a raycast can hit.
  blockerImage->SetColor(Color::Clear());
  blocker->gameObject()->AddComponent<DropdownBlocker>()->owner = this;
  blocker_ = blocker;

  // The list hangs below the control, or above it when it would leave the canvas.
  std::array<Vector3, 4> corners = self->GetWorldCorners();
  // Corners run bottom left, top left, top right; they are converted to the canvas's space, where
  // the list is placed.
  Vector2 bottomLeft(rootRect->InverseTransformPoint(corners[0]));
  Vector2 topLeft(rootRect->InverseTransformPoint(corners[1]));
  Vector2 topRight(rootRect->InverseTransformPoint(corners[2]));
  float width = topRight.x - topLeft.x;
  float height = itemHeight_ * static_cast<float>(options_.size());
  Rect canvasRect = rootRect->rect();
  // Below wins when it fits or when above doesn't fit either. With a canvas from -960 to 960, a
  // control from -800 to -710 and a 270 tall list, below would reach -1070 and above only -440, so
  // it opens upward.
  bool below = bottomLeft.y - height >= canvasRect.yMin() || topLeft.y + height > canvasRect.yMax();

  RectTransform* list = RectTransform::Create("Dropdown List", rootRect);
  Vector2 anchor{0.5f, 0.5f};
  Vector2 pivotPoint = below ? bottomLeft : topLeft;
  // The anchor is the canvas centre, so the position is measured from there. The pivot is the
  // list's top edge when it hangs down and its bottom edge when it rises.
  list->Set(anchor, anchor, {0, below ? 1.0f : 0.0f}, pivotPoint - canvasRect.center(),
            {width, height});
  auto* background = list->gameObject()->AddComponent<UiImage>();
  background->SetSprite(Sprite::RoundedRect(16));
  background->SetType(UiImage::Type::Sliced);
  background->SetColor(listColor_);
  list->gameObject()->AddComponent<RectMask>();
  list_ = list;

  for (size_t i = 0; i < options_.size(); ++i) {
    RectTransform* row = RectTransform::Create("Item " + std::to_string(i), list);
    // Each row is pinned to the list's top and spans its width. With 90 tall rows, row 2 starts at
    // -180.
    row->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, -itemHeight_ * static_cast<float>(i)},
             {0, itemHeight_});
    auto* rowImage = row->gameObject()->AddComponent<UiImage>();
    rowImage->SetColor(static_cast<int>(i) == value_ ? chosenItemColor_ : itemColor_);
    auto* item = row->gameObject()->AddComponent<DropdownItem>();
    item->owner = this;
    item->index = static_cast<int>(i);

    RectTransform* labelRect = RectTransform::Create("Item Label", row);
    // The stretched label is 48 units narrower than its row, which leaves 24 on each side.
    labelRect->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-48, 0});
    auto* label = labelRect->gameObject()->AddComponent<Text>();
    // Lets the touch land on the row's own image.
    label->SetRaycastTarget(false);
    label->SetFontSize(itemFontSize_);
    label->SetColor(itemTextColor_);
    label->SetAlignment(TextAnchor::MiddleLeft);
    label->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    label->SetText(options_[i].text);
  }
}

void Dropdown::Hide() {
  if (RectTransform* list = list_.Get()) Destroy(list->gameObject());
  if (RectTransform* blocker = blocker_.Get()) Destroy(blocker->gameObject());
  // Cleared right away, so IsExpanded turns false without waiting on the destroyed objects.
  // Calling Hide with no list open does nothing.
  list_.Reset();
  blocker_.Reset();
}

void Dropdown::OnItemChosen(int index) {
  // Closed before the value changes, so listeners run with the list already gone. Choosing the
  // current option closes the list and raises no event.
  Hide();
  SetValue(index);
}

void Dropdown::Start() {
  RefreshShownValue();
}
void Dropdown::OnDisable() {
  Selectable::OnDisable();
  // The list lives under the root canvas, not under this object, so it has to be removed
  // explicitly.
  Hide();
}
void Dropdown::OnDestroy() {
  Hide();
}

void Dropdown::VisitFields(FieldVisitor& v) {
  Selectable::VisitFields(v);
  v.Field("options", options_);
  v.Field("value", value_);
  v.Field("captionText", captionText_);
  v.Field("captionImage", captionImage_);
  v.Field("itemHeight", itemHeight_);
  v.Field("itemFontSize", itemFontSize_);
  v.Field("listColor", listColor_);
  v.Field("itemColor", itemColor_);
  v.Field("chosenItemColor", chosenItemColor_);
  v.Field("itemTextColor", itemTextColor_);
}

void DropdownItem::OnPointerClick(PointerEventData&) {
  // The owner is looked up on each click because the drop-down may be gone before its row.
  if (Dropdown* dropdown = owner.Get(); dropdown && IsInteractable()) dropdown->OnItemChosen(index);
}

void DropdownBlocker::OnPointerClick(PointerEventData&) {
  if (Dropdown* dropdown = owner.Get()) dropdown->Hide();
}

}  // namespace rs
