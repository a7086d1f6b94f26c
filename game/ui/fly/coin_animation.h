#pragma once
// CoinAnimation: one coin of a coin flight. It pops up at the start point (with a little random
// offset), bursts out to a random point near it and waits there; when told to fly it follows
// a bent path (a quadratic curve through a randomly pushed midpoint) to the end point and
// reports its share of the amount on arrival. A touch on the screen makes it go faster.
//
// A coin flies either in UI space (its positions are world positions of the canvas) or in world
// space relative to a render camera: then its positions are kept in the camera's own space and
// turned into world positions every frame, so it holds its place on screen while the camera
// moves. UI offsets (start offset, burst, bend) are in canvas units: they scale with the canvas.
//
//   coin->Initialize(start, parent, info, 5, /*isUIAnimation=*/true, nullptr, 4);
//   coin->StartAnimation(end, onStartFly, [](int share) { bar->ValueCollected(); });

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "game/common/animation/animation_info.h"
#include "game/common/min_max_vector3.h"
#include "game/ui/fly/coin_animation_info.h"

namespace roadsquad {

// How a coin's burst point is drawn around its start point.
enum class RandomEndPositionType : int {
  Normal = 0,   // a random offset inside minMaxOffset
  CircleY = 1,  // a random point of the ring innerRadius..radius in the x-y plane
  CircleZ = 2,  // the same in the x-z plane
};

class CoinAnimation : public rs::Component {
  RS_COMPONENT(CoinAnimation)

 public:
  using RandomEndPositionType = roadsquad::RandomEndPositionType;

  RandomEndPositionType endPositionType = RandomEndPositionType::Normal;
  MinMaxVector3 minMaxOffset;
  float radius = 1.0f;
  float innerRadius = 0.0f;
  MinMaxVector3 minMaxPositionOffset;
  AnimationInfo scaleAnimationInfo;
  rs::Ref<rs::RectTransform> rectTransform;

  void Initialize(rs::Vector3 position, rs::Transform* parent,
                  const CoinAnimationInfo& coinAnimationInfo, int coinCount, bool isUIAnimation,
                  rs::Transform* relativeCamera, float speedUpMultiply);
  void StartAnimation(rs::Vector3 endPosition, std::function<void(int)> onStartFly,
                      std::function<void(int)> onEndFly);
  // From now on everything of this coin runs speedUpMultiply times faster.
  void SpeedUp();
  // The burst point for a start point (zero for an unknown kind).
  rs::Vector3 GetRandomPosition(rs::Vector3 startPosition) const;
  // Camera space to world and back, read from the render camera at every call (identity
  // without a camera).
  rs::Vector3 LocalToWorld(rs::Vector3 point) const;
  rs::Vector3 WorldToLocal(rs::Vector3 point) const;

  bool IsMoveAvailable() const { return isMoveAvailable; }
  float CurrentMultiply() const { return currentMultiply; }
  int CoinsCount() const { return coinsCount; }
  bool IsUIAnimation() const { return isUIAnimation; }
  // The flight's path: start, bent midpoint, end (camera space for a world-space flight).
  const std::vector<rs::Vector3>& Points() const { return points; }

  void VisitFields(rs::FieldVisitor& v) override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Canvas units to world units for UI offsets (1 outside a canvas or for world flights).
  float UiUnit() const;
  // Puts the coin at a point of its flight space.
  void Place(rs::Vector3 point);

  int coinsCount = 0;
  CoinAnimationInfo info;
  rs::Ref<rs::Transform> relativeCamera;
  bool isUIAnimation = true;
  std::function<void()> endMoveCallback;
  bool isMoveAvailable = false;
  float bezierTime = 0.0f;
  float currentTime = 0.0f;
  float speedUpMultiply = 1.0f;
  float currentMultiply = 1.0f;
  std::vector<rs::Vector3> points;
  // Where the burst ends, in flight space: a waiting world-space coin is held there.
  rs::Vector3 restPoint{0.0f};
  int stayOnOnePlaceAnimatioinId = 0;
  int scaleAnimationId = 0;
  rs::Tween moveTween;
  rs::Tween scaleTween;
};

}  // namespace roadsquad

RS_ENUM_NAMES(roadsquad::RandomEndPositionType, "Normal", "CircleY", "CircleZ")
