#pragma once
// Autopilot (`roadsquad --autoplay`): plays the game as a thumb would, through the real input
// path. It drags the floating joystick toward the next waypoint of the level's AutopilotRoute,
// lets go to stop where a gate, a building or a fight needs the crowd to stand, and answers
// the windows play opens: it presses their buttons as a tap would, Play on the world map
// included. It waits out the start-up splash and the scene changes (there is no level to steer
// meanwhile). After each level it prints one line:
//
//   autoplay: level_1 132.4 s simulated, 2.1 s real, 3 deaths, Money 40, Oil 0, Steel 15
//
// With a level count it asks the engine to quit once that many levels were completed and the
// next one has started (so the saved index and the analytics of the last level are written).
//
// The pilot's style (PilotStyle) says how it plays: the steady pilot above, or the weak pilot
// of a new player (WeakPilotAnswers), which walks on through enemy groups instead of waiting
// for them to fall. With --pilot-report each level also gets its line in the PilotReport.
//
// For tuning and pictures: ROADSQUAD_AUTOPLAY_TRACE=1 logs each stop reached with the level's
// time; ROADSQUAD_AUTOPLAY_STOP=BossDead+4 ends the run 4 s after the first boss stop
// (ChestDropped#7+2: 2 s after the seventh chest stop; Rush+1: a second into the first rush).

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/debug/autopilot/autopilot_ambush_answer.h"
#include "game/debug/autopilot/autopilot_truck_answer.h"
#include "game/debug/autopilot/pilot_style.h"

namespace roadsquad {

class AutopilotRoute;
class Enemy;
class Level;

class Autopilot : public rs::Component {
  RS_COMPONENT(Autopilot)

 public:
  static constexpr int FINGER = 7;
  // A leader moving further than this in one frame was put somewhere (a respawn).
  static constexpr float JUMP_DISTANCE = 8.0f;
  // Holding the stick this long without the leader moving at all means the touch was lost.
  static constexpr float STALL_SECONDS = 0.5f;

  // Levels to complete before quitting; 0 plays on until the run's own limit.
  int levelsToPlay = 0;
  PilotStyle style = PilotStyle::Steady;

  // Starts the pilot for the whole run (it outlives scene loads); the seed picks how the steady
  // pilot answers the first ambush.
  static Autopilot* StartForRun(int levels, uint32_t seed = 0,
                                PilotStyle style = PilotStyle::Steady);

  int CompletedLevels() const { return completedLevels; }
  int CurrentWaypoint() const { return waypointIndex; }

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void OnApplicationQuit() override;

 private:
  void LevelManager_OnLevelCreated(bool);
  void LevelManager_OnLevelEnded(bool);

  // Answers what play put on screen: the rate prompts (later), the revive offer (watch), an
  // upgrade offer (the first one the crowd's currency pays for; never an ad for an upgrade),
  // an ambush (pay or fight, alternating), the truck's offer (watch), a rush (take it) and the
  // world map (Play).
  void AnswerWindows();
  void Steer(rs::Vector3 from, rs::Vector3 to);
  void ReleaseFinger();
  bool IsWaitMet(const AutopilotRoute& route, int index) const;
  void CountDeaths();
  void PrintSummary();

  AutopilotAmbushAnswer ambushAnswer;
  AutopilotTruckAnswer truckAnswer;
  rs::ListenerId rushListener = 0;
  rs::Ref<Level> level;
  // The enemies a fight stop waits for, and whether each has fallen yet.
  std::vector<std::pair<rs::Ref<Enemy>, bool>> enemiesAtArrival;
  rs::Vector3 lastLeaderPosition{0, 0, 0};
  bool hasLastLeaderPosition = false;
  float stalledSeconds = 0;
  double stopAtTime = -1;
  rs::Ref<AutopilotRoute> route;
  std::string levelKey;
  int waypointIndex = -1;
  float waitedSeconds = 0;
  float travelSeconds = 0;
  bool isArrived = false;
  bool isLevelOver = false;
  bool isFingerDown = false;
  rs::Vector2 fingerAt{0, 0};
  int completedLevels = 0;
  int deaths = 0;
  int lastAliveCount = -1;
  double levelStartTime = 0;
  std::chrono::steady_clock::time_point levelStartReal;
};

}  // namespace roadsquad
