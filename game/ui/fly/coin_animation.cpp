/*
 * Carries one coin through a burst driven by tweens and then a curved flight stepped by hand in
 * Update. Initialize places the coin and starts its growth and burst; StartAnimation stops the
 * burst, builds three path points and raises the flag that lets Update move it. Points stay in
 * flight space, and Place turns them into world positions, through the camera when the flight is
 * not a UI one. Initialize has to come first, because it sets the share, the settings and the
 * space that the flight uses.
 */
#include "game/ui/fly/coin_animation.h"

#include <algorithm>
#include <utility>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/common/bezier_curve_helper.h"

namespace roadsquad {
namespace {

// The render camera's pose without its scale: camera space is metres in front of the lens.
rs::Matrix4 PoseOf(const rs::Transform& camera) {
  return glm::translate(rs::Matrix4(1.0f), camera.position()) * glm::mat4_cast(camera.rotation());
}

// A draw that falls inside the hole keeps its direction but gets a new distance between the two
// radii. With radius 2 and innerRadius 1, a draw of (0.3, 0.4) has length 0.5 and direction (0.6,
// 0.8); a new distance of 1.5 gives (0.9, 1.2). A draw at the very centre has no direction and
// stays at zero.
rs::Vector3 RandomOnRing(float radius, float innerRadius) {
  const rs::Vector2 disc = rs::Random::insideUnitCircle() * radius;
  if (glm::length(disc) >= innerRadius) return {disc.x, disc.y, 0.0f};
  const float length = glm::length(disc);
  const rs::Vector2 direction = length < 1e-5f ? rs::Vector2(0.0f) : disc / length;
  return rs::Vector3(direction * rs::Random::Range(innerRadius, radius), 0.0f);
}

rs::Vector3 RandomBetween(rs::Vector3 a, rs::Vector3 b) {
  return {rs::Random::Range(a.x, b.x), rs::Random::Range(a.y, b.y), rs::Random::Range(a.z, b.z)};
}

}  // namespace

// With a parent scale of 0.01, an offset of 50 canvas units becomes 0.5 world units. Only the x
// scale is read, so the canvas is taken to be scaled evenly.
float CoinAnimation::UiUnit() const {
  if (!isUIAnimation) return 1.0f;
  const rs::Transform* parent = transform()->parent();
  return parent ? parent->lossyScale().x : 1.0f;
}

rs::Vector3 CoinAnimation::LocalToWorld(rs::Vector3 point) const {
  const rs::Transform* camera = relativeCamera.Get();
  if (!camera) return point;
  return rs::Vector3(PoseOf(*camera) * rs::Vector4(point, 1.0f));
}

rs::Vector3 CoinAnimation::WorldToLocal(rs::Vector3 point) const {
  const rs::Transform* camera = relativeCamera.Get();
  if (!camera) return point;
  return rs::Vector3(glm::inverse(PoseOf(*camera)) * rs::Vector4(point, 1.0f));
}

// UI points are world positions already, so only the other kind goes through the camera.
void CoinAnimation::Place(rs::Vector3 point) {
  transform()->SetPosition(isUIAnimation ? point : LocalToWorld(point));
}

rs::Vector3 CoinAnimation::GetRandomPosition(rs::Vector3 startPosition) const {
  const float unit = UiUnit();
  switch (endPositionType) {
    case RandomEndPositionType::Normal:
      return startPosition + minMaxOffset.RandomValue() * unit;
    case RandomEndPositionType::CircleY:
      return startPosition + RandomOnRing(radius, innerRadius) * unit;
    case RandomEndPositionType::CircleZ: {
      const rs::Vector3 ring = RandomOnRing(radius, innerRadius);
      return startPosition + rs::Vector3(ring.x, 0.0f, ring.y) * unit;
    }
  }
  return {0, 0, 0};
}

void CoinAnimation::Initialize(rs::Vector3 position, rs::Transform* parent,
                               const CoinAnimationInfo& coinAnimationInfo, int coinCount, bool isUI,
                               rs::Transform* camera, float speedUp) {
  info = coinAnimationInfo;
  isUIAnimation = isUI;
  relativeCamera = camera;
  speedUpMultiply = speedUp;
  points.clear();
  isMoveAvailable = false;
  bezierTime = 0.0f;
  currentTime = 0.0f;
  endMoveCallback = nullptr;
  currentMultiply = 1.0f;

  // Parent first: UI offsets are in the units of the canvas the coin lives on.
  transform()->SetParent(parent, true);
  // For a world-space flight the position has to arrive in camera space, since Place converts the
  // result to world space.
  const rs::Vector3 start = position + minMaxPositionOffset.RandomValue() * UiUnit();
  Place(start);

  coinsCount = coinCount;
  // The coin starts almost invisible and grows to normalScale under an id of its own, so ending
  // the burst does not stop the growth.
  transform()->SetLocalScale(rs::Vector3(0.001f));
  scaleTween = scaleAnimationInfo.Setup(
      rs::Tweens::Scale(transform(), info.normalScale, scaleAnimationInfo.duration),
      &scaleAnimationId);

  const rs::Vector3 burst = GetRandomPosition(start);
  restPoint = burst;
  const AnimationInfo& startMove = info.startMoveAnimationInfo;
  if (isUIAnimation) {
    moveTween = startMove.Setup(rs::Tweens::Move(transform(), burst, startMove.duration), this);
    return;
  }
  // World space: the coin is re-placed from camera space at every step, and the endless
  // passes after the first keep it at the burst point while the camera moves.
  rs::Ref<CoinAnimation> self(this);
  // The value passes 1 on later loops and the clamp brings it back: 1.4 still gives the burst
  // point. Each step reads the camera again, which is what keeps the coin still on screen.
  moveTween = startMove
                  .Setup(rs::Tweens::Value<float>(0.0f, 1.0f, startMove.duration,
                                                  [self, start, burst](float p) {
                                                    if (CoinAnimation* coin = self.Get())
                                                      coin->Place(start + (burst - start) *
                                                                              rs::math::Clamp01(p));
                                                  }),
                         &stayOnOnePlaceAnimatioinId)
                  .SetLoops(-1, rs::LoopType::Incremental)
                  .OnStepComplete([self, burst] {
                    if (CoinAnimation* coin = self.Get()) coin->Place(burst);
                  });
}

void CoinAnimation::StartAnimation(rs::Vector3 endPosition, std::function<void(int)> onStartFly,
                                   std::function<void(int)> onEndFly) {
  if (onStartFly) onStartFly(coinsCount);
  // The world-space burst and hold run under this id, the UI burst under the component itself, so
  // both are killed whichever kind the coin is.
  rs::Tweens::Kill(&stayOnOnePlaceAnimatioinId);
  // A burst still under way would pull the coin off its path.
  rs::Tweens::Kill(this);

  const int share = coinsCount;
  endMoveCallback = [onEndFly = std::move(onEndFly), share] {
    if (onEndFly) onEndFly(share);
  };

  // The path begins where the coin is now, even in mid-burst, so it does not jump when it sets
  // off.
  const rs::Vector3 from =
      isUIAnimation ? transform()->position() : WorldToLocal(transform()->position());
  const rs::Vector3 bend = RandomBetween(info.minBezieOffset, info.maxBezieOffset) * UiUnit();
  // The middle point pulls the curve without lying on it. From (0, 0, 0) to (10, 0, 0) with a bend
  // of (0, 3, 0) it is (5, 3, 0), and halfway the coin is at (5, 1.5, 0).
  points = {from, (from + endPosition) * 0.5f + bend, endPosition};
  currentTime = 0.0f;
  bezierTime = 0.0f;
  isMoveAvailable = true;
}

void CoinAnimation::SpeedUp() {
  rs::Tweens::Complete(&stayOnOnePlaceAnimatioinId, /*withCallbacks=*/false);
  currentMultiply = speedUpMultiply;
  moveTween.SetTimeScale(speedUpMultiply);
  scaleTween.SetTimeScale(speedUpMultiply);
}

void CoinAnimation::Update() {
  // Once the factors are equal, further touches do nothing. A coin given a factor of 1 starts out
  // equal and so ignores touches altogether.
  if (rs::Input::GetPointerDown() && currentMultiply != speedUpMultiply) SpeedUp();
  if (!isMoveAvailable) {
    // A waiting world-space coin whose hold was cut short still keeps its place on screen.
    if (!isUIAnimation && !rs::Tweens::IsTweening(&stayOnOnePlaceAnimatioinId)) Place(restPoint);
    return;
  }
  const AnimationInfo& move = info.moveAnimationInfo;
  // The factor stretches the coin's own clock: at 4, a flight of 0.8 seconds lands after 0.2
  // seconds of game time.
  currentTime += rs::Time::deltaTime() * currentMultiply;
  // A zero duration would divide by zero here, so progress stays 0 and the landing step below puts
  // the coin on the end point. A curve without keys means steady progress.
  const float t = move.duration > 0.0f ? rs::math::Clamp01(currentTime / move.duration) : 0.0f;
  bezierTime = move.curve.length() > 0 ? move.curve.Evaluate(t) : t;
  Place(BezierCurveHelper::GetBezierPositionForTime(points, bezierTime));
  // Landing is decided by time, not by position.
  if (currentTime >= move.duration) {
    isMoveAvailable = false;
    if (move.duration <= 0.0f) Place(points.back());
    // The receiver may destroy the coin: nothing of it is touched after the call.
    std::function<void()> callback = std::move(endMoveCallback);
    endMoveCallback = nullptr;
    if (callback) callback();
  }
}

void CoinAnimation::OnDestroy() {
  // The tweens are spread over three ids, and killing one id leaves the others running.
  rs::Tweens::Kill(this);
  rs::Tweens::Kill(&stayOnOnePlaceAnimatioinId);
  rs::Tweens::Kill(&scaleAnimationId);
}

void CoinAnimation::VisitFields(rs::FieldVisitor& v) {
  // Only the set-up is visited; the flight's state comes from Initialize.
  Component::VisitFields(v);
  v.Field("endPositionType", endPositionType);
  v.Field("minMaxOffset", minMaxOffset);
  v.Field("radius", radius);
  v.Field("innerRadius", innerRadius);
  v.Field("minMaxPositionOffset", minMaxPositionOffset);
  v.Field("scaleAnimationInfo", scaleAnimationInfo);
  v.Field("rectTransform", rectTransform);
}

}  // namespace roadsquad
