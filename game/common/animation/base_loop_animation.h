#pragma once
// BaseLoopAnimation: an effect that repeats until stopped (a pulse, a glint, a fade, a sway, a
// spin). It starts itself on its first frame when beginOnStart is set; show animations on the
// same object start it once they have shown and stop it when they hide.
//
// Most members run a per-frame routine of cycles (PlayCycles): wait the info's delay, then let
// t run from 0 to 1 over its duration, handing curve(t) to the member each frame, and start
// over. A routine dies with its object's deactivation; the member then counts as stopped, so a
// show animation starts it again when the object is shown next.

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "game/common/animation/animation_info.h"

namespace roadsquad {

class BaseLoopAnimation;
using LoopAnimationList = std::vector<rs::Ref<BaseLoopAnimation>>;

class BaseLoopAnimation : public rs::Component {
  RS_COMPONENT(BaseLoopAnimation)

 public:
  bool beginOnStart = true;
  bool canStartByOtherAnimation = true;
  bool isAnimationStopped = false;

  bool IsAnimationStopped() const { return isAnimationStopped; }
  bool CanStartByOtherAnimation() const { return canStartByOtherAnimation; }

  virtual void StartAnimation() = 0;
  virtual void StopAnimation() = 0;

  // Every loop animation on the object, in component order.
  static LoopAnimationList CollectOn(const rs::GameObject& object);
  // Starts the members that exist, may be started by another animation, are enabled and are
  // stopped: what a show animation does when it has shown.
  static void StartStopped(const LoopAnimationList& loops);
  // Stops every member that exists (only the enabled ones with onlyEnabled).
  static void StopAll(const LoopAnimationList& loops, bool onlyEnabled = false);

  void VisitFields(rs::FieldVisitor& v) override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override { StopAnimation(); }

 protected:
  // The usual cycle, repeated until stopped. beginCycle (may be empty) runs before each delay;
  // apply gets curve(t) every frame of the animate phase, from t = 0 to t = 1.
  rs::Routine PlayCycles(const AnimationInfo* info, std::function<void()> beginCycle,
                         std::function<void(float)> apply);
  // Starts a routine in place of the running one (none when the component is inactive).
  void RunRoutine(rs::Routine routine);
  void StopRunningRoutine();
  bool IsRoutineRunning() const;

 private:
  rs::RoutineHandle routine_;
};

}  // namespace roadsquad
