/*
 * Keeps a button's interactable flag, press animation and picture in step. Lock and Unlock change
 * the sprite and then call SetPressable; Show and Hide also go through SetPressable but leave the
 * sprite alone. Parts are read through refs at each use, and a missing one is skipped.
 */
#include "game/ui/upgrades/custom_button.h"

#include <utility>

#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/common/animation/base_animation.h"
#include "game/common/animation/pressed_button_animation.h"

namespace roadsquad {

rs::Button* CustomButton::Button() const {
  // Without an assigned button, the one on the same object is looked up at every call; the result
  // is not stored in the field.
  if (rs::Button* own = button.Get()) return own;
  return GetComponent<rs::Button>();
}

rs::RectTransform* CustomButton::RectTransform() const {
  return rectTransform.Get();
}

BaseAnimation* CustomButton::ShowHideAnimation() const {
  return showHideAnimation.Get();
}

bool CustomButton::IsShow() const {
  BaseAnimation* animation = showHideAnimation.Get();
  return animation ? animation->IsShow() : true;
}

void CustomButton::SetPressable(bool pressable) {
  if (rs::Button* b = Button()) b->SetInteractable(pressable);
  // The press animation is locked along with the button, so an unpressable button does not move
  // under a finger either.
  if (PressedButtonAnimation* press = pressedButtonAnimation.Get())
    press->SetIsAnimationLocked(!pressable);
}

void CustomButton::Lock() {
  isLocked = true;
  if (rs::UiImage* image = buttonImage.Get(); image && !lockedSprite.empty())
    image->SetSpritePath(lockedSprite);
  SetPressable(false);
}

void CustomButton::Unlock() {
  isLocked = false;
  if (rs::UiImage* image = buttonImage.Get(); image && !normalSprite.empty())
    image->SetSpritePath(normalSprite);
  SetPressable(true);
}

void CustomButton::Show(std::function<void()> callback, bool isNeedUnlock) {
  // The animation may end after this button is gone, so the lambda holds a ref instead of a bare
  // this.
  rs::Ref<CustomButton> self(this);
  auto finish = [self, callback = std::move(callback), isNeedUnlock] {
    if (callback) callback();
    // Tested after the callback because the callback itself may destroy the button; the callback
    // runs in either case.
    if (!self || !isNeedUnlock) return;
    self->isLocked = false;
    self->SetPressable(true);
  };
  BaseAnimation* animation = showHideAnimation.Get();
  // With nothing to play, finish runs before Show returns, so callers must be ready for a
  // synchronous callback.
  if (animation && !animation->IsShow())
    animation->Show(false, std::move(finish));
  else
    finish();
}

void CustomButton::Hide(bool isImmediate, std::function<void()> callback) {
  // isLocked is not touched, so IsLocked() can be false while the button is unpressable. A later
  // Show with isNeedUnlock false leaves it that way.
  SetPressable(false);
  BaseAnimation* animation = showHideAnimation.Get();
  if (!animation) {
    if (callback) callback();
    return;
  }
  if (animation->IsShow()) animation->Hide(isImmediate, std::move(callback));
}

void CustomButton::Reset() {
  button = GetComponent<rs::Button>();
  showHideAnimation = GetComponent<BaseAnimation>();
  buttonImage = GetComponent<rs::UiImage>();
  rectTransform = GetComponent<rs::RectTransform>();
  pressedButtonAnimation = GetComponent<PressedButtonAnimation>();
  if (rs::UiImage* image = buttonImage.Get()) normalSprite = image->spritePath();
}

void CustomButton::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("button", button);
  v.Field("buttonImage", buttonImage);
  v.Field("showHideAnimation", showHideAnimation);
  v.Field("normalSprite", normalSprite);
  v.Field("lockedSprite", lockedSprite);
  v.Field("rectTransform", rectTransform);
  v.Field("pressedButtonAnimation", pressedButtonAnimation);
  v.Field("isLockedOnStart", isLockedOnStart);
}

void CustomButton::Awake() {
  if (isLockedOnStart) Lock();
}

}  // namespace roadsquad
