#pragma once
// BanditAmbush: a roadside story scene. When the leader point walks into its trigger the crowd
// stops and holds its fire, the ambush camera takes over, bandits walk out from the roadside
// (the first one talking, with its speech bubble) and the ambush window asks for a toll in one
// currency or a fight. Paying takes the toll from the balance (live and saved); the bandits
// stand down, walk away and vanish. Fighting turns them into ordinary enemies after
// activationDelay seconds of real time. Either answer finishes the ambush for good
// (OnStoryComplete with its number), which the level manager saves, so a finished ambush never
// starts again after a restart; nor does any ambush while the remote switch for stories is off.
//
// A scene that cannot show the ambush window answers "fight" at once rather than leaving the
// crowd standing for good.

#include <vector>

#include "engine/camera/virtual_camera.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/data/asset_ref.h"
#include "engine/data/template.h"
#include "engine/physics/collider.h"
#include "game/common/resource_type.h"

namespace roadsquad {

class BanditPositions;
class EnemyBandit;
class PlayerController;

class BanditAmbush : public rs::Component {
  RS_COMPONENT(BanditAmbush)

 public:
  static constexpr int CAMERA_ON_PRIORITY = 100;

  rs::Event<int> OnStoryComplete;
  // The ambush window opens (true) or is answered (false).
  static inline rs::Event<bool> OnStoryPopupActivate;

  rs::Ref<rs::Collider> collider;  // the trigger; the collider on this object when not set
  rs::Ref<rs::VirtualCamera> camera;
  rs::AssetRef<rs::Template> enemyTemplate;  // an EnemyBandit
  std::vector<rs::Ref<BanditPositions>> enemyPositions;
  ResourceType resourceType = ResourceType::Money;
  int price = 0;
  float activationDelay = 2.0f;  // real seconds between the answer and the crowd moving on

  void Initialize(int index, bool wasActivated, rs::Transform* enemiesRoot);
  // The talking bandit has arrived: it plays its dialogue.
  void ActivateDialogue(EnemyBandit* bandit);
  // The crowd may move and fight again.
  void DeactivateDialogue();
  // The player's answers. Paying is refused (nothing happens) while the live balance of the
  // toll's currency is short.
  void FightButton_OnClick();
  void PayButton_OnClick();
  bool CanPay() const;

  int Index() const { return index; }
  bool IsArmed() const;
  bool IsStarted() const { return isStarted; }
  bool IsAnswered() const { return isAnswered; }
  const std::vector<rs::Ref<EnemyBandit>>& Enemies() const { return enemies; }

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;
  void OnTriggerEnter(rs::Collider* other) override;

 private:
  void StartAmbush();
  void SpawnBandits();
  // The shared first steps of both answers; false when the ambush was answered already.
  bool Answer(const char* choice);
  void SetCameraPriority(int priority);

  rs::Ref<rs::Transform> enemiesRoot;
  std::vector<rs::Ref<EnemyBandit>> enemies;
  rs::Ref<PlayerController> playerController;
  int index = 0;
  bool isStarted = false;
  bool isAnswered = false;
};

}  // namespace roadsquad
