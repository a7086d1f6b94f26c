#pragma once
// BaseLoseWindow: the end-of-level window of a lost level; its title reads "LEVEL FAILED".

#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "game/ui/windows/base_end_level_window.h"

namespace roadsquad {

class BaseLoseWindow : public BaseEndLevelWindow {
  RS_COMPONENT(BaseLoseWindow)

 public:
  static constexpr const char* LEVEL_LOSED = "LEVEL FAILED";

  rs::Ref<rs::Text> loseText;  // optional

  void VisitFields(rs::FieldVisitor& v) override;

 protected:
  void OnCreated() override;
};

}  // namespace roadsquad
