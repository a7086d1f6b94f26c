#pragma once
// TransformJoinedButton: a button pinned over a world object that goes away when tapped and
// then runs its callback (a one-time offer over a truck, a hint over a building). Switching it
// on or off shows or hides its root with it.

#include <functional>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/ui/hud/transform_joined_ui_item.h"

namespace roadsquad {

class TransformJoinedButton : public TransformJoinedUiItem {
  RS_COMPONENT(TransformJoinedButton)

 public:
  rs::Ref<rs::Button> button;
  rs::Ref<rs::GameObject> root;  // what shows and hides
  std::function<void()> onButtonClick;

  void SetIsActive(bool value) override;
  void Initialize(rs::Camera* camera, rs::Transform* followed, rs::Vector3 screenOffset,
                  std::function<void()> onClick);
  void Button_OnClick();

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  bool listening = false;
};

}  // namespace roadsquad
