#pragma once
// AdsByInGamePlace: an invisible trigger on the road that asks for an interstitial. With
// isNeedEnableRushMode (the default) it offers the rush mode first, and only while an
// interstitial is available for its place; the ad follows once the rush has begun. Without
// it the interstitial is asked for at once. A gate place reports "ad_interstitial_gate",
// any other "ad_interstitial_in_game_place".
//
// Only the leader point sets it off (crowd members and enemies pass through triggers on our
// layers). It asks once per level life; a place walked through again after a respawn stays
// quiet.

#include <string>

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "game/ads/place_type.h"

namespace rs {
class Collider;
}

namespace roadsquad {

class AdsByInGamePlace : public rs::Component {
  RS_COMPONENT(AdsByInGamePlace)

 public:
  PlaceType placeType = PlaceType::InGamePlace;
  bool isNeedEnableRushMode = true;

  std::string Place() const;
  bool IsUsed() const { return isUsed; }

  void OnTriggerEnter(rs::Collider* other) override;
  void VisitFields(rs::FieldVisitor& v) override;

 private:
  bool isUsed = false;
};

}  // namespace roadsquad
