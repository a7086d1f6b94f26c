/*
 * Passes the label's text on and hands both references to the field visitor, on top of the base
 * component's fields.
 */
#include "game/ui/windows/claim_button.h"

namespace roadsquad {

void ClaimButton::SetText(const std::string& text) {
  if (rs::Text* label = buttonText.Get()) label->SetText(text);
}

void ClaimButton::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("button", button);
  v.Field("buttonText", buttonText);
}

}  // namespace roadsquad
