/*
 * Plays one route tween at a time and keeps its handle in tween_. Play ends the previous route,
 * copies the settings into a new tween and passes its completion on as the OnComplete event. Stop
 * and OnDestroy work through the same handle, which IsPlaying reads as well.
 */
#include "game/common/animation/path_animation.h"

#include <utility>

namespace roadsquad {

rs::Transform* PathAnimation::Target() const {
  if (rs::Transform* moved = target.Get()) return moved;
  return transform();
}

rs::Tween PathAnimation::Play() {
  // Runs before the target check, so a Play that finds nothing to move still ends the old route.
  // On the first Play the handle is still empty.
  Stop();
  rs::Transform* moved = Target();
  if (!moved) return {};
  // The settings are read here, so changing these fields during a route takes effect at the next
  // Play.
  rs::PathOptions options;
  options.type = pathType;
  options.local = isLocal;
  options.constantSpeed = constantSpeed;
  options.orientToPath = orientToPath;
  options.lookAhead = lookAhead;
  rs::Ref<PathAnimation> self(this);
  tween_ = rs::Tweens::Path(moved, waypoints, duration, options)
               .SetRelative(isRelative)
               .SetEase(ease)
               .SetDelay(delay)
               .SetIgnoreTimeScale(isNeedIgnoreTimeScale)
               .SetId(tweenId)
               .OnComplete([self] {
                 if (PathAnimation* path = self.Get()) path->OnComplete();
               });
  return tween_;
}

void PathAnimation::Stop() {
  // By handle: other routes with the same id (the next level's helicopters) fly on.
  tween_.Kill();
  // Dropping the handle makes IsPlaying false and leaves nothing for a later Stop to act on.
  tween_ = {};
}

void PathAnimation::Start() {
  if (playOnStart) Play();
}

void PathAnimation::OnDestroy() {
  Stop();
}

void PathAnimation::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("target", target);
  v.Field("waypoints", waypoints);
  v.Field("duration", duration);
  v.Field("delay", delay);
  v.Field("ease", ease);
  v.Field("pathType", pathType);
  v.Field("isLocal", isLocal);
  v.Field("isRelative", isRelative);
  v.Field("constantSpeed", constantSpeed);
  v.Field("orientToPath", orientToPath);
  v.Field("lookAhead", lookAhead);
  v.Field("tweenId", tweenId);
  v.Field("isNeedIgnoreTimeScale", isNeedIgnoreTimeScale);
  v.Field("playOnStart", playOnStart);
}

}  // namespace roadsquad
