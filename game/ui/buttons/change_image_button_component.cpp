/*
 * Shows one of two picture objects by activating it and deactivating the other. Which one is
 * showing is read back from the first picture's active state, so a click continues from whatever
 * an owner last set through ChangeImage.
 */
#include "game/ui/buttons/change_image_button_component.h"

namespace roadsquad {

void ChangeImageButtonComponent::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("isFirstImage", isFirstImage);
  v.Field("firstImage", firstImage);
  v.Field("secondImage", secondImage);
  v.Field("button", button);
  v.Field("isImageSelected", isImageSelected);
}

void ChangeImageButtonComponent::Awake() {
  button = GetComponent<rs::Button>();
  if (rs::Button* clickable = button.Get()) {
    clickable->onClick.Add(this, &ChangeImageButtonComponent::Button_OnClick);
    listenedButton = clickable;
  }
  // Skipped when an owner's Awake has already called ChangeImage, or when the visited fields say a
  // picture is chosen; the default would otherwise overwrite that choice.
  if (!isImageSelected) ChangeImage(isFirstImage);
}

void ChangeImageButtonComponent::OnDestroy() {
  if (rs::Button* clickable = listenedButton.Get())
    clickable->onClick.Remove(this, &ChangeImageButtonComponent::Button_OnClick);
  listenedButton.Reset();
}

void ChangeImageButtonComponent::ChangeImage(bool useFirstImage) {
  if (rs::GameObject* first = firstImage.Get()) first->SetActive(useFirstImage);
  if (rs::GameObject* second = secondImage.Get()) second->SetActive(!useFirstImage);
  isImageSelected = true;
}

void ChangeImageButtonComponent::ChangeImage() {
  ChangeImage(!IsFirstImageShown());
}

bool ChangeImageButtonComponent::IsFirstImageShown() const {
  const rs::GameObject* first = firstImage.Get();
  return first && first->activeSelf();
}

}  // namespace roadsquad
