/*
 * Passes the run flag on to one crowd model's animator, and does nothing when the animator or its
 * IsRunning parameter is missing.
 */
#include "game/map/map_follower_player.h"

namespace roadsquad {

void MapFollowerPlayer::SetRunState(bool isRun) {
  if (rs::Animator* model = animator.Get(); model && model->HasParameter(IS_RUNNING))
    model->SetBool(IS_RUNNING, isRun);
}

void MapFollowerPlayer::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("characterType", characterType);
  v.Field("animator", animator);
}

}  // namespace roadsquad
