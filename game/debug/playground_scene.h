#pragma once
// The crowd playground (`roadsquad --scene playground`): a sand field with a road, the infantry
// crowd of Players/PlayerController grown to a dozen units of every infantry kind, and four
// stationary bandit posts that shoot back. Drag anywhere with the mouse (or a finger) to steer
// the leader point; K kills the whole crowd, which drops back in by parachute at the start.
//
// Until the mouse is first pressed a pilot drives the joystick through the real input path
// (injected touches): into the fight, around the posts, back again. Screenshot runs use it:
//   roadsquad --scene playground --frames 300 --screenshot out.png
//
// Nothing here is saved: the extra units join without touching the saved crowd list.

namespace roadsquad {

// Registers the "playground" scene; the game module calls it at start-up.
void RegisterPlaygroundScene();

}  // namespace roadsquad
