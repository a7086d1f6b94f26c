#pragma once
// BaseWinWindow: the end-of-level window of a won level; its titles read "LEVEL n" with the
// last completed level's number.

#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "game/ui/windows/base_end_level_window.h"

namespace roadsquad {

class BaseWinWindow : public BaseEndLevelWindow {
  RS_COMPONENT(BaseWinWindow)

 public:
  static constexpr const char* LEVEL_COMPLETED = "LEVEL {0}";

  rs::Ref<rs::Text> winText;        // optional
  rs::Ref<rs::Text> shadowWinText;  // optional

  void VisitFields(rs::FieldVisitor& v) override;

 protected:
  void OnCreated() override;
};

}  // namespace roadsquad
