#pragma once
// Button: a selectable that raises onClick when it is pressed and released over itself while
// interactable (a drag that starts on it cancels the click). Its colour tint shows hover,
// press and disabled states.
//
//   button->onClick.AddListener([] { WindowManager::Instance()->ShowWindow(WindowType::MenuScreen);
//   });

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace rs {

class Button : public Selectable, public IPointerClickHandler {
  RS_COMPONENT(Button)

 public:
  Event<> onClick;

  // Clicks it from code (only when active and interactable).
  void Press();
  void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace rs
