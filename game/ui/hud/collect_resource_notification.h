#pragma once
// CollectResourceNotification: the "+amount" with the currency's icon that rises over a crowd
// member who picked up a resource. Pickups of the same currency while it is up add to its
// amount instead of stacking numbers; when its time is over it tells its owner (so the next
// pickup starts a new one) and goes back to the pool.

#include <functional>
#include <string>

#include "engine/core/animation_curve.h"
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/common/resource_type.h"

namespace roadsquad {

class CollectResourceNotification : public rs::Component {
  RS_COMPONENT(CollectResourceNotification)

 public:
  static constexpr float TIME_FOR_DESPAWN = 0.3f;  // real seconds

  rs::Ref<rs::RectTransform> rectTransform;
  rs::Ref<rs::UiImage> resourceImage;
  float textSizeByOneSymbol = 40.0f;  // label width per character, canvas units
  rs::Ref<rs::Text> text;
  rs::Ref<rs::Transform> moveTransform;  // the part that drifts
  rs::Vector3 moveOffset{0.0f, 80.0f, 0.0f};
  float duration = 1.0f;
  rs::Vector3 spawnOffset{0.0f};
  rs::Ref<rs::CanvasGroup> fadeGroup;
  rs::AnimationCurve fadeAnimationCurve = rs::AnimationCurve::Linear(0, 1, 1, 1);
  float maxFade = 0.75f;

  void Initialize(ResourceType type, int amount,
                  std::function<void(ResourceType)> onNotificationDestroyed);
  void IncreaseAmount(int amount);
  void SetText(const std::string& value);

  ResourceType GetResourceType() const { return resourceType; }
  void SetResourceType(ResourceType value) { resourceType = value; }
  int CurrentAmount() const { return currentAmount; }
  bool IsAnimationStarted() const { return isAnimationStarted; }
  float TimeFactor() const { return timeFactor; }

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Tells the owner first, on every way back, so a switched-off canvas never leaves the owner
  // adding to a notification that is parked.
  void BackToPool();

  int currentAmount = 0;
  bool isAnimationStarted = false;
  float timeFactor = 0.0f;
  bool isNeedReturnInPool = false;
  std::function<void(ResourceType)> callback;
  ResourceType resourceType = ResourceType::None;
  rs::Vector3 moveStart{0.0f};  // where the drifting part starts, read once
};

}  // namespace roadsquad
