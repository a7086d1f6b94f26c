/*
 * Enters the animation components in the engine's ComponentRegistry. The entries form two
 * families, each an abstract base followed by the concrete types registered under that base's type
 * name, plus one component that stands alone. A new animation needs its header included here and a
 * line in the family of the class it derives from.
 */
#include "game/common/animation/animation_components.h"

#include "engine/data/component_registry.h"
#include "game/common/animation/color_animation.h"
#include "game/common/animation/fade_animation.h"
#include "game/common/animation/flare_ui_animation.h"
#include "game/common/animation/local_move_animation.h"
#include "game/common/animation/loop_fade_animation.h"
#include "game/common/animation/loop_local_move_ui_animation.h"
#include "game/common/animation/loop_rotation_ui_animation.h"
#include "game/common/animation/loop_scale_button_animation.h"
#include "game/common/animation/pressed_button_animation.h"
#include "game/common/animation/scale_animation.h"
#include "game/common/animation/whitening_ui_animation.h"

namespace roadsquad {

void RegisterAnimationComponents() {
  using rs::ComponentRegistry;
  // Show and Hide are pure virtual, so no object of this type can be created; it is registered by
  // name alone, ahead of the types that refer to it.
  ComponentRegistry::RegisterAbstract(BaseAnimation::kTypeName);
  ComponentRegistry::Register<ScaleAnimation>(BaseAnimation::kTypeName);
  ComponentRegistry::Register<FadeAnimation>(BaseAnimation::kTypeName);
  ComponentRegistry::Register<LocalMoveAnimation>(BaseAnimation::kTypeName);
  ComponentRegistry::Register<ColorAnimation>(BaseAnimation::kTypeName);

  // Abstract for the same reason: StartAnimation and StopAnimation are left to the derived types.
  ComponentRegistry::RegisterAbstract(BaseLoopAnimation::kTypeName);
  ComponentRegistry::Register<LoopScaleButtonAnimation>(BaseLoopAnimation::kTypeName);
  ComponentRegistry::Register<LoopFadeAnimation>(BaseLoopAnimation::kTypeName);
  ComponentRegistry::Register<LoopLocalMoveUiAnimation>(BaseLoopAnimation::kTypeName);
  ComponentRegistry::Register<WhiteningUiAnimation>(BaseLoopAnimation::kTypeName);
  ComponentRegistry::Register<LoopRotationUIAnimation>(BaseLoopAnimation::kTypeName);
  ComponentRegistry::Register<FlareUiAnimation>(BaseLoopAnimation::kTypeName);

  // No base name is passed, so this entry is tied to neither family.
  ComponentRegistry::Register<PressedButtonAnimation>();
}

}  // namespace roadsquad
