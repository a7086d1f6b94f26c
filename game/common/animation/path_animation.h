#pragma once
// PathAnimation: a designer-made route for a transform (a helicopter flying in to land or
// flying off), played as one path tween: from wherever the target stands, through the
// waypoints, in `duration` seconds. OnComplete is raised when the route has been played to
// its end; a route that is stopped, replaced by a new Play or whose target dies raises
// nothing.
//
// Waypoints are in the target's parent space when isLocal (a level can then be placed
// anywhere), else in world space; with isRelative they are offsets from where the target
// stands when the route starts. With no waypoints the target stays put for the duration and
// the route still completes, so whoever waits for it is never left hanging.
//
//   landPath->OnComplete.Add(this, &Helicopter::LandPath_OnComplete);
//   landPath->Play();
//
// The route's tween carries tweenId ("Path" unless the designer says otherwise); Stop and
// this component's destruction end only this component's own route, never other routes
// that share the id.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace roadsquad {

class PathAnimation : public rs::Component {
  RS_COMPONENT(PathAnimation)

 public:
  static constexpr const char* DEFAULT_TWEEN_ID = "Path";

  // The route was played to its end.
  rs::Event<> OnComplete;

  // What moves; this component's own transform when not set.
  rs::Ref<rs::Transform> target;
  std::vector<rs::Vector3> waypoints;
  float duration = 2.0f;
  // Seconds before the target sets off.
  float delay = 0.0f;
  rs::Ease ease = rs::Ease::InOutSine;
  rs::PathType pathType = rs::PathType::CatmullRom;
  bool isLocal = true;
  bool isRelative = false;
  // True: equal distance in equal time; false: every leg takes the same time.
  bool constantSpeed = true;
  // Turns the target to face along the route, looking lookAhead (a fraction of it) ahead.
  bool orientToPath = false;
  float lookAhead = 0.01f;
  std::string tweenId = DEFAULT_TWEEN_ID;
  bool isNeedIgnoreTimeScale = false;
  // Plays by itself on the first frame.
  bool playOnStart = false;

  // Starts the route from where the target stands now, in place of a running one. The
  // returned handle is inactive when there is no target.
  rs::Tween Play();
  // Ends the running route where it is, without OnComplete.
  void Stop();
  // True from Play until the route has ended or been stopped (the delay counts).
  bool IsPlaying() const { return tween_.IsActive() && !tween_.IsComplete(); }
  rs::Transform* Target() const;

  void VisitFields(rs::FieldVisitor& v) override;
  void Start() override;
  void OnDestroy() override;

 private:
  rs::Tween tween_;
};

}  // namespace roadsquad
