#pragma once
// RushModeWindow: the rush's offer and then its timer. Shown with a RushModeWindowInfo while
// the game stands still: its offer part invites the player, and OK (locked at once, so it
// cannot be pressed twice) starts the rush. Then the offer part hides and the timer part shows
// a bar that empties as the rush runs out. The controller hides the window when the rush ends.
// Its animations run on real time.

#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/ui/ui_image.h"
#include "game/common/animation/base_animation_extensions.h"
#include "game/ui/base_window.h"

namespace roadsquad {

class CustomButton;
struct RushModeWindowInfo;

class RushModeWindow : public BaseWindow {
  RS_COMPONENT(RushModeWindow)

 public:
  AnimationList showHideStartRushModeAnimations;
  rs::Ref<BaseAnimation> showHideRushModeTimerAnimation;
  rs::Ref<CustomButton> okButton;
  rs::Ref<rs::UiImage> rushModeTimerImage;

  bool IsRushModeActive() const { return isRushModeActive; }

  void Show(WindowInfoPtr screenInfo) override;
  void Hide(std::function<void()> onComplete, bool isNeedDestroy) override;
  void OkButton_OnClick();

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void VisitFields(rs::FieldVisitor& v) override;

 private:
  void Info_OnRushModeStarted();

  std::shared_ptr<RushModeWindowInfo> rushModeWindowInfo;
  bool isRushModeActive = false;
};

}  // namespace roadsquad
