#pragma once
// Transition: a full-screen cover. Show plays the show side of its animations and calls back
// when the longest has played; Hide plays them back and calls back when the longest hide has
// passed. Play covers the screen, runs the callback under the cover, and uncovers. While it
// covers (from Show to the end of Hide) it may block the player's touches, as its own owner;
// it releases the block when it is destroyed.
//
//   WindowManager::Instance()->PlayTransition([] { Teleport(); });

#include <functional>

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "game/common/animation/base_animation_extensions.h"

namespace roadsquad {

class Transition : public rs::Component {
  RS_COMPONENT(Transition)

 public:
  AnimationList animations;
  bool isNeedDisableTouches = true;

  // With no animations nothing plays, nothing is blocked and the callback never runs.
  void Show(std::function<void()> callback);
  void Hide(std::function<void()> callback);
  void Play(std::function<void()> shownCallback);

  void VisitFields(rs::FieldVisitor& v) override;
  void OnDestroy() override;

 private:
  bool HasAnimations() const;
};

}  // namespace roadsquad
