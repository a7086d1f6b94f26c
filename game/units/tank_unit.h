#pragma once
// TankUnit: the friendly tank of Technique levels. A follower whose hull always faces its way
// of travel while the turret turns to the target; it explodes into a wreck on death (the wreck
// has its own collider) and leaves track marks while it drives.

#include <vector>

#include "game/units/follower_player.h"

namespace rs {
class TrailRenderer;
}

namespace roadsquad {

class TankUnit : public FollowerPlayer {
  RS_COMPONENT(TankUnit)

 public:
  static constexpr float BODY_ROTATION_ANGLE = 180;
  static constexpr const char* EXPLODE_KEY = "Explode";
  static int ExplodeHash();

  rs::Ref<EffectHandler> shotEffect;
  std::vector<rs::Ref<rs::TrailRenderer>> trails;  // track marks
  rs::Ref<rs::Collider> deathCollider;             // the wreck, enabled only while dead

  void VisitFields(rs::FieldVisitor& v) override;

  using FollowerPlayer::Initialize;
  void Initialize() override;
  void Kill() override;
  void Respawn() override;
  void Fire(rs::Vector3 nextRotation) override;
  // The hull never turns round for walking backwards.
  void SetRotation(rs::Vector3 direction, bool isInstance) override;
  void OnParachuteLand() override;
};

}  // namespace roadsquad
