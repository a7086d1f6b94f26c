#pragma once
// ClaimButton: the claim button of an end-of-level window with its label.
//
//   claimButton->SetText("CLAIM");
//   claimButton->Button()->onClick.Add(this, &BaseEndLevelWindow::ClaimButton_OnClick);

#include <string>

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace roadsquad {

class ClaimButton : public rs::Component {
  RS_COMPONENT(ClaimButton)

 public:
  rs::Ref<rs::Button> button;
  rs::Ref<rs::Text> buttonText;

  rs::Button* Button() const { return button.Get(); }
  // Sets the label; nothing without one.
  void SetText(const std::string& text);

  void VisitFields(rs::FieldVisitor& v) override;
};

}  // namespace roadsquad
