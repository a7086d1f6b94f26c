#pragma once
// ChangeImageButtonComponent: a two-picture toggle. Each click of the button on its object
// swaps which of the two pictures shows (ON / OFF, a speaker and a crossed-out speaker). The
// switch that owns the setting tells it which picture matches the stored value on creation;
// without one it starts on `isFirstImage`. The pictures are objects, so a label under a picture
// comes and goes with it.

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"

namespace roadsquad {

class ChangeImageButtonComponent : public rs::Component {
  RS_COMPONENT(ChangeImageButtonComponent)

 public:
  bool isFirstImage = true;
  rs::Ref<rs::GameObject> firstImage;
  rs::Ref<rs::GameObject> secondImage;
  rs::Ref<rs::Button> button;  // taken from this object on creation
  bool isImageSelected = false;

  // Shows the first picture (true) or the second (false).
  void ChangeImage(bool useFirstImage);
  // Swaps the pictures.
  void ChangeImage();
  bool IsFirstImageShown() const;

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  void Button_OnClick() { ChangeImage(); }
  rs::Ref<rs::Button> listenedButton;
};

}  // namespace roadsquad
