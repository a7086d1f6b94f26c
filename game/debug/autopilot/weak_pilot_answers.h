#pragma once
// WeakPilotAnswers: how the weak pilot answers what play puts on screen, as a new player who
// never watches an ad and never buys an upgrade would:
//   - the revive offer in a boss fight: closed (the crowd starts again at its checkpoint);
//   - a bandit ambush: fought when the crowd is at least as many as the bandits, else the toll
//     is paid when it can be, else fought;
//   - the rush offer: taken, because its OK is the only way on (the game stands still under
//     it); the interstitial that follows is the ad place's, not one the player asks for;
//   - the rewarded truck and the upgrade offers: left alone (walking on closes them).

namespace roadsquad {

class WeakPilotAnswers {
 public:
  // Presses one answer on a window that needs one; true when it did.
  static bool Answer();

  // Whether the pilot fights the bandits of the ambush now asking (rather than paying).
  static bool ChoosesFight(int crowdCount, int banditCount, bool isPayLocked);
};

}  // namespace roadsquad
