#pragma once
// BaseBonusBaseEndWindow: the end window of a bonus level; its claim button reads "CLAIM".

#include "game/ui/windows/base_end_level_window.h"

namespace roadsquad {

class BaseBonusBaseEndWindow : public BaseEndLevelWindow {
  RS_COMPONENT(BaseBonusBaseEndWindow)

 public:
  static constexpr const char* CLAIM_BUTTON_TEXT = "CLAIM";

 protected:
  void OnCreated() override;
};

}  // namespace roadsquad
