#pragma once
// CustomButton: a button that can be locked. A locked button shows its locked picture, ignores
// presses (the press animation too) and is not interactable; unlocking brings the normal
// picture back. It may also carry a show/hide animation: Show unlocks when asked once it has
// shown, Hide locks at once.
//
//   claimButton->Lock();                       // the player cannot pay yet
//   claimButton->Button()->onClick.AddListener([this] { Claim(); });

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"

namespace rs {
class Button;
class RectTransform;
class UiImage;
}  // namespace rs

namespace roadsquad {

class BaseAnimation;
class PressedButtonAnimation;

class CustomButton : public rs::Component {
  RS_COMPONENT(CustomButton)

 public:
  rs::Ref<rs::Button> button;
  rs::Ref<rs::UiImage> buttonImage;
  rs::Ref<BaseAnimation> showHideAnimation;  // optional
  // Sprite resource paths; an empty one leaves the picture as it is.
  std::string normalSprite;
  std::string lockedSprite;
  rs::Ref<rs::RectTransform> rectTransform;
  rs::Ref<PressedButtonAnimation> pressedButtonAnimation;  // optional
  bool isLockedOnStart = false;

  rs::Button* Button() const;
  BaseAnimation* ShowHideAnimation() const;
  rs::RectTransform* RectTransform() const;
  // The show/hide animation's side; true without one.
  bool IsShow() const;
  bool IsLocked() const { return isLocked; }

  void Lock();
  void Unlock();
  // Plays the show side when it is hidden, then runs `callback` and, when `isNeedUnlock`,
  // makes the button pressable again (the picture stays).
  void Show(std::function<void()> callback, bool isNeedUnlock);
  // Makes the button unpressable and plays the hide side when it is shown; `callback` runs
  // when hidden, at once without an animation, never when it was already hidden.
  void Hide(bool isImmediate, std::function<void()> callback);
  // Editing aid: takes the parts from the same object; the current picture becomes normal.
  void Reset();

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;

 private:
  void SetPressable(bool pressable);

  bool isLocked = false;
};

}  // namespace roadsquad
