#pragma once
// BanditAmbush: a roadside story scene — bandits stop the crowd and ask for a toll in one
// currency, or a fight. Either answer finishes the ambush for good (OnStoryComplete with its
// number), which the level manager saves, so a finished ambush never starts again after a
// restart; nor does any ambush while the remote switch for stories is off.
//
// The scene itself (the crowd stopping, the ambush camera, bandits walking in, the window with
// the pay and fight buttons) joins with the enemies and windows; this keeps the saved state,
// the trigger and the two answers.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "game/common/resource_type.h"

namespace roadsquad {

class BanditAmbush : public rs::Component {
  RS_COMPONENT(BanditAmbush)

 public:
  rs::Event<int> OnStoryComplete;
  // The ambush window opens (true) or is answered (false).
  static inline rs::Event<bool> OnStoryPopupActivate;

  rs::Ref<rs::Collider> collider;  // the trigger; the collider on this object when not set
  ResourceType resourceType = ResourceType::Money;
  int price = 0;
  float activationDelay = 2.0f;  // real seconds between the answer and the crowd moving on

  void Initialize(int index, bool wasActivated, rs::Transform* enemiesRoot);
  // The player's answers.
  void FightButton_OnClick();
  void PayButton_OnClick();

  int Index() const { return index; }
  bool IsArmed() const;

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;

 private:
  void Answer(const char* choice);

  rs::Ref<rs::Transform> enemiesRoot;
  int index = 0;
};

}  // namespace roadsquad
