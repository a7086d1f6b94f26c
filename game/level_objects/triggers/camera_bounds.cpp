/*
 * Forwards the box trigger's enter and exit callbacks to the listener found for the touching
 * collider. Both use the same lookup and keep no state, so a listener with several colliders gets
 * a call for each one that crosses.
 */
#include "game/level_objects/triggers/camera_bounds.h"

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "game/level_objects/triggers/i_triggered_by_camera_bounds.h"

namespace roadsquad {

ITriggeredByCameraBounds* CameraBounds::ListenerOf(rs::Collider* collider) {
  if (!collider || !collider->gameObject()) return nullptr;
  if (auto* own = collider->gameObject()->GetComponent<ITriggeredByCameraBounds>()) return own;
  // A body's child collider stands for the body's object (an enemy with its collider below).
  rs::Rigidbody* body = collider->attachedRigidbody();
  // When the body sits on the collider's own object, that object has just been searched, so only a
  // different one is tried.
  if (body && body->gameObject() != collider->gameObject())
    return body->gameObject()->GetComponent<ITriggeredByCameraBounds>();
  return nullptr;
}

void CameraBounds::OnTriggerEnter(rs::Collider* other) {
  if (ITriggeredByCameraBounds* listener = ListenerOf(other)) listener->Enter();
}

void CameraBounds::OnTriggerExit(rs::Collider* other) {
  if (ITriggeredByCameraBounds* listener = ListenerOf(other)) listener->Exit();
}

}  // namespace roadsquad
