#include "game/debug/autopilot/autopilot.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "game/ads/quillo_controller.h"
#include "game/debug/autopilot/autopilot_ambush_answer.h"
#include "game/debug/autopilot/autopilot_route.h"
#include "game/debug/autopilot/autopilot_rush_answer.h"
#include "game/debug/autopilot/pilot_report.h"
#include "game/debug/autopilot/weak_pilot_answers.h"
#include "game/enemies/boss_unit.h"
#include "game/enemies/enemy.h"
#include "game/flow/level.h"
#include "game/flow/level_manager.h"
#include "game/level_objects/gates/gate.h"
#include "game/level_objects/resources/base_chest.h"
#include "game/level_objects/resources/rewarded_truck.h"
#include "game/level_objects/resources/track_reward_popup.h"
#include "game/map/map_window.h"
#include "game/persistence/currency_manager.h"
#include "game/rush_mode/rush_mode_controller.h"
#include "game/ui/upgrades/custom_button.h"
#include "game/ui/upgrades/upgrade_item.h"
#include "game/ui/windows/rate_us_window.h"
#include "game/ui/windows/revive_window.h"
#include "game/units/player_controller.h"
#include "game/units/point_to_follow.h"

namespace roadsquad {
namespace {

// ROADSQUAD_AUTOPLAY_TRACE=1 logs every waypoint reached, with the level's time (for
// screenshots at the right moments and for tuning levels).
bool IsTracing() {
  // The environment is read on the first call and the answer is kept for the process. Only the
  // variable's presence counts, so a value of 0 turns tracing on too.
  static const bool tracing = std::getenv("ROADSQUAD_AUTOPLAY_TRACE") != nullptr;
  return tracing;
}

// ROADSQUAD_AUTOPLAY_STOP=<wait>[#n]+<seconds> (e.g. "BossDead+4", "ChestDropped#7+2") ends the
// run that long after the pilot reaches the n-th stop of that kind (the first without #n), so a
// --screenshot catches that moment of the level. "Rush+1" stops a second after a rush begins.
struct StopRequest {
  AutopilotWait wait = AutopilotWait::None;
  float delay = 0;
  int occurrence = 1;
  bool isRush = false;
  bool isSet = false;
};

StopRequest ReadStopRequest() {
  StopRequest request;
  const char* text = std::getenv("ROADSQUAD_AUTOPLAY_STOP");
  if (!text) return request;
  const std::string value(text);
  const size_t plus = value.find('+');
  std::string name = value.substr(0, plus);
  if (const size_t hash = name.find('#'); hash != std::string::npos) {
    request.occurrence = std::max(1, std::atoi(name.c_str() + hash + 1));
    name.resize(hash);
  }
  request.isRush = name == "Rush";
  request.isSet = request.isRush;
  for (int i = 0; i < rs::EnumNames<AutopilotWait>::count; ++i)
    if (name == rs::EnumNames<AutopilotWait>::values[i]) {
      request.wait = static_cast<AutopilotWait>(i);
      request.isSet = true;
    }
  if (plus != std::string::npos) request.delay = std::strtof(value.c_str() + plus + 1, nullptr);
  if (!request.isSet) rs::Log::Warning("autoplay: ROADSQUAD_AUTOPLAY_STOP names no stop: ", value);
  return request;
}

// Height is left out, so a point drawn above or below the leader still counts as near: (3, 5, 4)
// is 5 away from the origin.
float GroundDistance(rs::Vector3 a, rs::Vector3 b) {
  rs::Vector3 d = a - b;
  d.y = 0;
  return glm::length(d);
}

}  // namespace

Autopilot* Autopilot::StartForRun(int levels, uint32_t seed, PilotStyle style) {
  rs::GameObject* object = rs::GameObject::Create("Autopilot");
  // A tool, not part of the game: a replay of this run without the pilot sums up the same.
  rs::SceneManager::KeepAsTool(object);
  Autopilot* pilot = object->AddComponent<Autopilot>();
  pilot->levelsToPlay = levels;
  pilot->ambushAnswer = AutopilotAmbushAnswer(seed);
  pilot->style = style;
  return pilot;
}

void Autopilot::Awake() {
  rushListener = RushModeController::OnRushModeChanged.AddListener([this](bool isOn) {
    static const StopRequest stop = ReadStopRequest();
    if (isOn && stop.isRush && stopAtTime < 0) stopAtTime = rs::Time::time() + stop.delay;
  });
  LevelManager::OnLevelCreated.Add(this, &Autopilot::LevelManager_OnLevelCreated);
  LevelManager::OnLevelEnded.Add(this, &Autopilot::LevelManager_OnLevelEnded);
}

void Autopilot::OnDestroy() {
  RushModeController::OnRushModeChanged.RemoveListener(rushListener);
  LevelManager::OnLevelCreated.RemoveAll(this);
  LevelManager::OnLevelEnded.RemoveAll(this);
}

void Autopilot::LevelManager_OnLevelCreated(bool) {
  // With levelsToPlay at 2, the creation of the third level is what quits. At 0 the test never
  // passes.
  if (levelsToPlay > 0 && completedLevels >= levelsToPlay) {
    ReleaseFinger();
    rs::Engine::Quit();
    return;
  }
  // An empty level reference makes the next Update treat the level as new and look up its route,
  // and lastAliveCount at -1 makes the first head count a baseline instead of a loss.
  level.Reset();
  route.Reset();
  waypointIndex = -1;
  hasLastLeaderPosition = false;
  isLevelOver = false;
  deaths = 0;
  lastAliveCount = -1;
  levelStartTime = rs::Time::time();
  levelStartReal = std::chrono::steady_clock::now();
}

void Autopilot::LevelManager_OnLevelEnded(bool isWin) {
  if (!isWin || isLevelOver) return;
  isLevelOver = true;
  ReleaseFinger();
  PrintSummary();
  if (PilotReport* report = PilotReport::ForRun())
    report->EndLevel(true, rs::Time::time() - levelStartTime, deaths);
  ++completedLevels;
}

void Autopilot::OnApplicationQuit() {
  // A level the run ended in before its finish is reported as not completed.
  if (PilotReport* report = PilotReport::ForRun())
    report->Finish(rs::Time::time() - levelStartTime, deaths);
}

void Autopilot::PrintSummary() {
  // Two clocks are compared: 132.4 s of game time in 2.1 s of real time means the run went about
  // 63 times faster than play.
  const double simulated = rs::Time::time() - levelStartTime;
  const double real =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - levelStartReal).count();
  CurrencyManager* currencies = CurrencyManager::Instance();
  std::printf("autoplay: %s %.1f s simulated, %.1f s real, %d deaths, Money %d, Oil %d, Steel %d\n",
              levelKey.empty() ? "level" : levelKey.c_str(), simulated, real, deaths,
              currencies->Money(), currencies->Oil(), currencies->Steel());
  // Output to a pipe or file is buffered, so without the flush a reader would see the line late.
  std::fflush(stdout);
}

void Autopilot::CountDeaths() {
  PlayerController* crowd = PlayerController::Current();
  if (!crowd) return;
  const int alive = crowd->AliveCharacters();
  // Only drops between frames add up: counts of 12, 9, 11, 10 give 3 + 1 = 4 deaths, and the rise
  // to 11 just moves the baseline.
  if (lastAliveCount >= 0 && alive < lastAliveCount) deaths += lastAliveCount - alive;
  lastAliveCount = alive;
}

bool Autopilot::IsWaitMet(const AutopilotRoute& path, int index) const {
  const AutopilotWaypoint& waypoint = path.waypoints[static_cast<size_t>(index)];
  const rs::Vector3 at = path.WorldPosition(index);
  Level* current = level.Get();
  switch (waypoint.waitFor) {
    case AutopilotWait::None:
      return true;
    case AutopilotWait::GateOpen:
      if (current)
        for (const rs::Ref<Gate>& gate : current->gates)
          if (gate && gate->IsClosed() &&
              GroundDistance(gate->transform()->position(), at) <= waypoint.reach)
            return false;
      return true;
    case AutopilotWait::ChestDropped:
      if (current)
        for (const rs::Ref<BaseChest>& chest : current->resourcesBuildings)
          if (chest && chest->gameObject()->activeInHierarchy() && !chest->HasEverDropped() &&
              !(style == PilotStyle::Weak && dynamic_cast<const RewardedTruck*>(chest.Get())) &&
              GroundDistance(chest->transform()->position(), at) <= waypoint.reach)
            return false;
      return true;
    case AutopilotWait::EnemiesCleared:
      // The weak pilot walks on through the fight.
      if (style == PilotStyle::Weak) return true;
      // Fallen enemies drop back in after a while; the fight counts as won once every enemy
      // that stood there on arrival has fallen once.
      for (const auto& [enemy, hasFallen] : enemiesAtArrival)
        if (!hasFallen) return false;
      return true;
    case AutopilotWait::BossDead:
      if (current)
        for (const rs::Ref<BossUnit>& boss : current->bossUnits)
          if (boss && boss->IsAlive()) return false;
      return true;
    case AutopilotWait::AmbushDone:
      return !current || AutopilotAmbushAnswer::IsDone(*current, at, waypoint.reach,
                                                       style != PilotStyle::Weak);
  }
  return true;
}

void Autopilot::AnswerWindows() {
  if (QuilloController::IsRateUsPopupOpen()) QuilloController::AnswerRateUsPopupLater();
  auto press = [](const rs::Ref<rs::Button>& ref) {
    rs::Button* button = ref.Get();
    if (!button || !button->gameObject()->activeInHierarchy() || !button->IsInteractable())
      return false;
    button->Press();
    return true;
  };
  // Rate us: later. Revive: watch the ad and fight on.
  for (RateUsWindow* window : rs::FindObjectsOfType<RateUsWindow>())
    if (!window->IsHidden()) press(window->closeButton);
  // The world map: on to the next level at once (the map's own moves are short).
  for (MapWindow* window : rs::FindObjectsOfType<MapWindow>())
    if (!window->IsHidden() && !window->IsPlayPressed() && press(window->playButton))
      rs::Log::Info("autoplay: Play on the world map");
  if (style == PilotStyle::Weak) {
    WeakPilotAnswers::Answer();
    return;
  }
  for (ReviveWindow* window : rs::FindObjectsOfType<ReviveWindow>())
    if (!window->IsHidden()) press(window->reviveButton);
  ambushAnswer.Answer();
  truckAnswer.Answer();
  AutopilotRushAnswer::Answer();
  for (UpgradeItem* item : rs::FindObjectsOfType<UpgradeItem>()) {
    if (item->IsByAds() || !item->CanBuy() || item->IsAdRunning()) continue;
    CustomButton* claim = item->claimButton.Get();
    rs::Button* button = claim ? claim->Button() : nullptr;
    if (button && button->IsInteractable()) {
      button->Press();
      break;  // one purchase per frame: the popup rebuilds its offers after each
    }
  }
}

void Autopilot::Update() {
  if (stopAtTime >= 0 && rs::Time::time() >= stopAtTime) {
    stopAtTime = -1;
    rs::Engine::Quit();
  }
  CountDeaths();
  AnswerWindows();
  if (isLevelOver) return;
  LevelManager* manager = LevelManager::Current();
  Level* current = manager ? manager->CurrentLevel() : nullptr;
  PlayerController* crowd = PlayerController::Current();
  PointToFollow* leader = crowd ? crowd->MainPointToFollow() : nullptr;
  // An ad over the screen takes the touch away: lift the finger and wait it out, then press
  // again, as a player would.
  if (!current || !leader || QuilloController::IsAdShowing()) {
    ReleaseFinger();
    return;
  }
  if (level.Get() != current) {
    level = current;
    levelKey = current->LevelKey();
    route = AutopilotRoute::ForLevel(*current);
    waypointIndex = -1;
    if (!route) rs::Log::Warning("autoplay: ", levelKey, " has no AutopilotRoute; standing still");
    if (PilotReport* report = PilotReport::ForRun()) {
      report->BeginLevel(PilotStyleName(style), levelKey);
      if (route) report->SetRoadMetres(route->Length());
    }
  }
  AutopilotRoute* path = route.Get();
  if (!path || path->waypoints.empty()) {
    ReleaseFinger();
    return;
  }
  const rs::Vector3 leaderAt = leader->transform()->position();
  // A wiped-out crowd starts again at its checkpoint: the leader jumps there, and the route
  // is picked up where it now stands.
  if (hasLastLeaderPosition && GroundDistance(leaderAt, lastLeaderPosition) > JUMP_DISTANCE)
    waypointIndex = -1;
  const float movedSinceLastFrame =
      hasLastLeaderPosition ? GroundDistance(leaderAt, lastLeaderPosition) : 1.0f;
  lastLeaderPosition = leaderAt;
  hasLastLeaderPosition = true;
  if (waypointIndex < 0) {
    // Resuming at a later checkpoint: pick up the route where the crowd stands.
    waypointIndex = path->NearestWaypoint(leaderAt);
    isArrived = false;
    waitedSeconds = travelSeconds = 0;
  }
  const int count = static_cast<int>(path->waypoints.size());
  if (waypointIndex >= count) {
    ReleaseFinger();
    return;
  }
  const AutopilotWaypoint& waypoint = path->waypoints[static_cast<size_t>(waypointIndex)];
  const rs::Vector3 target = path->WorldPosition(waypointIndex);
  const float dt = rs::Time::deltaTime();
  if (!isArrived) {
    travelSeconds += dt;
    const bool isStoppedByAmbush = waypoint.waitFor == AutopilotWait::AmbushDone &&
                                   AutopilotAmbushAnswer::HasStopped(*current, target, waypoint.reach);
    if (GroundDistance(leaderAt, target) <= waypoint.radius || isStoppedByAmbush) {
      isArrived = true;
      waitedSeconds = 0;
      static const StopRequest stop = ReadStopRequest();
      static int stopsOfThatKind = 0;
      if (stop.isSet && !stop.isRush && stop.wait == waypoint.waitFor && stopAtTime < 0 &&
          ++stopsOfThatKind == stop.occurrence)
        stopAtTime = rs::Time::time() + stop.delay;
      if (IsTracing())
        rs::Log::Info("autoplay: ", levelKey, " waypoint ", waypointIndex, " (",
                      rs::EnumNames<AutopilotWait>::values[static_cast<int>(waypoint.waitFor)],
                      ") at ", rs::Time::time() - levelStartTime, " s");
      enemiesAtArrival.clear();
      if (waypoint.waitFor == AutopilotWait::EnemiesCleared)
        for (Enemy* enemy : rs::FindObjectsOfType<Enemy>())
          if (enemy->IsAlive() && GroundDistance(enemy->Position(), target) <= waypoint.reach)
            enemiesAtArrival.emplace_back(rs::Ref<Enemy>(enemy), false);
    } else if (travelSeconds > waypoint.timeout) {
      rs::Log::Warning("autoplay: ", levelKey, " did not reach waypoint ", waypointIndex, " in ",
                       waypoint.timeout, " s; going on");
      isArrived = true;
      waitedSeconds = waypoint.timeout;
    } else {
      // A stick that stopped answering (its touch was taken by something on screen) is let go
      // and pressed again.
      stalledSeconds = movedSinceLastFrame < 0.001f && isFingerDown ? stalledSeconds + dt : 0.0f;
      if (stalledSeconds > STALL_SECONDS) {
        ReleaseFinger();
        stalledSeconds = 0;
        return;
      }
      Steer(leaderAt, target);
      return;
    }
  }
  ReleaseFinger();
  waitedSeconds += dt;
  for (auto& [enemy, hasFallen] : enemiesAtArrival)
    if (!enemy || !enemy->IsAlive()) hasFallen = true;
  // The weak pilot does not stand out a fight's waiting time either.
  const float waitSeconds =
      style == PilotStyle::Weak && waypoint.waitFor == AutopilotWait::EnemiesCleared
          ? 0.0f
          : waypoint.waitSeconds;
  const bool timedOut = waitedSeconds > waitSeconds + waypoint.timeout;
  if ((waitedSeconds >= waitSeconds && IsWaitMet(*path, waypointIndex)) || timedOut) {
    if (timedOut)
      rs::Log::Warning("autoplay: ", levelKey, " gave up waiting at waypoint ", waypointIndex);
    ++waypointIndex;
    isArrived = false;
    waitedSeconds = travelSeconds = 0;
  }
}

void Autopilot::Steer(rs::Vector3 from, rs::Vector3 to) {
  rs::Vector3 offset = to - from;
  offset.y = 0;
  const float length = glm::length(offset);
  // Already on the spot: dividing by a length near zero would give a useless direction.
  if (length < 1e-4f) return;
  // World x and z become screen x and y. An offset of (3, 0, 4) gives (0.6, 0.8); on a 1080 x 1920
  // screen the centre is (540, 480), the reach 129.6, and the finger heads for about (618, 584).
  const rs::Vector2 stick{offset.x / length, offset.z / length};
  const rs::Vector2 screen = rs::Input::screenSize();
  const rs::Vector2 centre{screen.x * 0.5f, screen.y * 0.25f};
  const float reach = screen.x * 0.12f;
  // The first frame only presses at the centre, so the drag starts from there. Each later frame
  // covers 35% of the remaining way, leaving about 12% after five.
  if (!isFingerDown) {
    fingerAt = centre;
    rs::Input::InjectPointerDown(FINGER, fingerAt);
    isFingerDown = true;
    return;
  }
  // Slide over a few frames, as a thumb does, so the joystick sees a drag and not a jump.
  fingerAt += (centre + stick * reach - fingerAt) * 0.35f;
  rs::Input::InjectPointerMove(FINGER, fingerAt);
}

void Autopilot::ReleaseFinger() {
  // Makes repeated calls harmless: Update calls this on every standing frame, but only the first
  // one sends a lift.
  if (!isFingerDown) return;
  rs::Input::InjectPointerUp(FINGER, fingerAt);
  isFingerDown = false;
}

}  // namespace roadsquad
