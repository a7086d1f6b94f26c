#pragma once
// CanvasGroup: a transparency group over an object and everything below it. `alpha`
// multiplies the opacity of every graphic inside (windows fade in and out through it);
// `interactable` false turns every button, toggle and field inside off; `blocksRaycasts` false
// lets touches pass through the group's graphics to what lies behind. Groups nest: values
// combine with the groups above unless `ignoreParentGroups` is set.
//
//   auto* group = window->AddComponent<CanvasGroup>();
//   group->SetAlpha(0);            // invisible, still laid out
//   group->SetBlocksRaycasts(false);

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"

namespace rs {

class GameObject;
class Transform;

class CanvasGroup : public Component {
  RS_COMPONENT(CanvasGroup)

 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float value);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool value);
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool value);

  // What the groups on and above `transform` say together (enabled groups only).
  struct Effect {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static Effect Combined(const Transform* transform);

  ~CanvasGroup() override;
  void VisitFields(FieldVisitor& visitor) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void NotifySelectables();

  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
  const GameObject* indexedOn_ = nullptr;
};

}  // namespace rs
