#pragma once
// NukeWindow: a test aid for trying levels: a button that drops a bomb of unlimited damage on
// the enemy unit nearest to the first living crowd member (within `radius`). Its content stays
// hidden unless the debug tools switch it on (SetDebugEnabled), and it hides again while the
// debug window itself is on screen. Nothing in normal play shows it.

#include <array>

#include "engine/core/animation_curve.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/data/asset_ref.h"
#include "engine/data/template.h"
#include "engine/physics/layer_mask.h"
#include "engine/ui/button.h"
#include "game/ui/base_window.h"

namespace rs {
class Collider;
class GameObject;
}  // namespace rs

namespace roadsquad {

class NukeWindow : public BaseWindow {
  RS_COMPONENT(NukeWindow)

 public:
  static constexpr int HIT_COLLIDERS_COUNT = 50;

  rs::Ref<rs::Button> fireButton;
  rs::Ref<rs::GameObject> nukeObject;
  rs::Ref<rs::Transform> buttonTransform;
  float pressDuration = 0.15f;
  float offset = -12.0f;
  rs::AnimationCurve animationCurve;
  rs::AssetRef<rs::Template> bombTemplate;
  float bulletSpawnHeight = 12.0f;
  float radius = 30.0f;
  rs::LayerMask explosionLayerMask;

  // The debug tools' switch for the aid, and their window being on screen (which hides it).
  static void SetDebugEnabled(bool enabled);
  static bool IsDebugEnabled() { return isDebugEnabled; }
  static void SetDebugWindowShown(bool shown);

  void FireButton_OnClick();

  void Awake() override;
  void OnDestroy() override;
  void VisitFields(rs::FieldVisitor& v) override;

 private:
  void Refresh();

  std::array<rs::Collider*, HIT_COLLIDERS_COUNT> hitAfterExplodeColliders{};
  static inline bool isDebugEnabled = false;
  static inline bool isDebugWindowShown = false;
};

}  // namespace roadsquad
