#pragma once
// GameEventSound: a designer's sound on a game event. Put inside the object that raises the
// event (a gate, a chest, a helicopter, the crowd) or anywhere in the scene for the broadcasts,
// it plays its AudioUnit each time the event happens:
//   GateStackPaid      the gate above took a stack of currency
//   GateOpened         the gate above opened after a payment (not when it opens already paid)
//   ResourcesDropped   the chest or building above dropped its resources
//   HelicopterFlying   loops while the helicopter above flies in or away
//   CrowdAllDied       the crowd above lost its last unit
//   LevelCompleted     a level was completed
//   BossActivated      a boss fight began
//   WindowHidden       any window finished hiding
//   CurrencyGained     the crowd gained `resourceType` (None: any currency)

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "game/common/audio/audio_unit.h"
#include "game/common/resource_type.h"
#include "game/level_objects/gates/gate.h"
#include "game/persistence/date_time.h"

namespace roadsquad {

class BaseChest;
class BaseWindow;
class BossUnit;
class Gate;
class Helicopter;
class PlayerController;

enum class GameSoundEvent : int {
  GateStackPaid = 0,
  GateOpened = 1,
  ResourcesDropped = 2,
  HelicopterFlying = 3,
  CrowdAllDied = 4,
  LevelCompleted = 5,
  BossActivated = 6,
  WindowHidden = 7,
  CurrencyGained = 8,
};

class GameEventSound : public rs::Component {
  RS_COMPONENT(GameEventSound)

 public:
  GameSoundEvent gameEvent = GameSoundEvent::GateStackPaid;
  AudioUnit audioUnit;
  ResourceType resourceType = ResourceType::None;  // CurrencyGained only

  void Play();

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Gate_OnResourcesCollected(int, const ResourceAmounts&);
  void Chest_OnResourcesDropped(int, DateTime) { Play(); }
  void PlayerController_OnAllDied() { Play(); }
  void LevelManager_OnLevelEnded(bool completed);
  void BossUnit_OnBossActivated(BossUnit*, bool isOn);
  void BaseWindow_OnHided(BaseWindow*) { Play(); }
  void CurrencyManager_OnCurrencyChanged(ResourceType type, int amount);

  rs::Ref<Gate> gate;
  rs::Ref<BaseChest> chest;
  rs::Ref<Helicopter> helicopter;
  rs::Ref<PlayerController> crowd;
  bool gatePaidHere = false;
  bool wasFlying = false;
  int lastAmount[4] = {-1, -1, -1, -1};
};

}  // namespace roadsquad

RS_ENUM_NAMES(roadsquad::GameSoundEvent, "GateStackPaid", "GateOpened", "ResourcesDropped",
              "HelicopterFlying", "CrowdAllDied", "LevelCompleted", "BossActivated",
              "WindowHidden", "CurrencyGained")
