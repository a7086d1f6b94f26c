/*
 * Asks for an interstitial when the leader point enters the trigger, either directly or through a
 * callback handed to the rush mode, and sets isUsed so that later entries do nothing.
 */
#include "game/ads/ads_by_in_game_place.h"

#include "game/ads/quillo_controller.h"
#include "game/persistence/remote/quillo_app.h"
#include "game/rush_mode/rush_mode_controller.h"
#include "game/units/player_controller.h"
#include "game/units/point_to_follow.h"

namespace roadsquad {

std::string AdsByInGamePlace::Place() const {
  return placeType == PlaceType::Gate ? QuilloApp::AD_INTERSTITIAL_GATE
                                      : QuilloApp::AD_INTERSTITIAL_IN_GAME_PLACE;
}

void AdsByInGamePlace::OnTriggerEnter(rs::Collider* other) {
  // Our layers let crowd members and enemies into triggers too: only the leader point counts.
  if (isUsed || !PointToFollow::FromCollider(other)) return;
  const std::string place = Place();
  if (!isNeedEnableRushMode) {
    isUsed = true;
    QuilloController::ShowInterstitial(place);
    return;
  }
  // Returning here leaves isUsed false, so a later entry can still set the trigger off.
  if (!QuilloController::IsInterstitialAvailable(place)) return;
  PlayerController* crowd = PlayerController::Current();
  if (!crowd) return;
  isUsed = true;
  // The callback holds its own copy of place, so it stays valid after this method returns.
  RushModeController::Instance()->TryStartRushMode(
      crowd->AliveFriendlyCharacters(), [place] { QuilloController::ShowInterstitial(place); });
}

void AdsByInGamePlace::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("placeType", placeType);
  v.Field("isNeedEnableRushMode", isNeedEnableRushMode);
}

}  // namespace roadsquad
