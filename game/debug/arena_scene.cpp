/*
 * Builds a stress fight from a pair of head counts: a square block of friendly units at the origin
 * with rings of bandits around it, plus the ground, light and camera. ParseArenaSize turns the
 * command text into an ArenaSize, SetArenaSize stores it, and the registered scene reads the
 * stored value when it is built. BuildArena derives one reach from the crowd's size and uses it
 * both to frame the camera and to place the first ring, so these follow the formation's spacing
 * together.
 */
#include "game/debug/arena_scene.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

#include "engine/core/core.h"
#include "engine/data/data.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "game/common/character_parameter_type.h"
#include "game/enemies/enemy.h"
#include "game/units/crowd_info.h"
#include "game/units/follower_player.h"
#include "game/units/player_controller.h"

namespace roadsquad {
namespace {

using rs::GameObject;
using rs::Transform;
using rs::Vector3;

constexpr const char* SCENE_NAME = "arena";
constexpr const char* CROWD_TEMPLATE = "Players/PlayerController";
constexpr const char* ENEMY_TEMPLATE = "Enemies/Bandit";
constexpr float SLOT_SPACING = 1.0f;    // metres between neighbours in the crowd's square
constexpr float RING_SPACING = 1.6f;    // metres between bandits on a ring and between rings
constexpr float FIRST_RING_GAP = 5.0f;  // from the crowd's corner to the first ring
constexpr float UNBREAKABLE_HEALTH = 1e7f;
const CharacterType CROWD_MIX[] = {CharacterType::Soldier, CharacterType::Sniper,
                                   CharacterType::Shotgun, CharacterType::RocketBomber};

// The function-local static starts at ArenaSize's defaults, so the scene can be built even when
// SetArenaSize was never called.
ArenaSize& NextSize() {
  static ArenaSize size;
  return size;
}

bool ParseSide(std::string_view text, int& out) {
  const char* end = text.data() + text.size();
  // from_chars needs no terminating null, so it can stop at the end of a view into a longer
  // string. Requiring at == end rejects trailing text such as "20a", and empty text fails with an
  // error code. A number outside the range is already written to out when this returns false.
  auto [at, failed] = std::from_chars(text.data(), end, out);
  return failed == std::errc() && at == end && out >= 1 && out <= MAX_ARENA_SIDE;
}

// Slot k of a square formation centred on the leader point, filled row by row from the front.
Vector3 SlotOffset(int k, int count) {
  // For a count of 6 this gives 3 columns and a half width of 1 m: slot 0 is at (-1, 0, 1) and
  // slot 4, in the second row, at (0, 0, 0).
  const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(count))));
  const float half = 0.5f * (columns - 1) * SLOT_SPACING;
  return {(k % columns) * SLOT_SPACING - half, 0, half - (k / columns) * SLOT_SPACING};
}

// One formation for every crowd size up to `count`: the same square of slots, so units keep
// their places as the crowd grows.
void GiveSquareFormation(PlayerController& crowd, int count) {
  // The slots hang under the crowd's own transform and get local positions, so the square moves
  // with it.
  Transform* slots = GameObject::Create("ArenaSlots", crowd.transform())->transform();
  CrowdInfo formation;
  for (int k = 0; k < count; ++k) {
    Transform* slot = GameObject::Create("Slot", slots)->transform();
    slot->SetLocalPosition(SlotOffset(k, count));
    formation.spawnTransforms.emplace_back(slot);
  }
  // Sizes 0 to count each need an entry, hence one more than count.
  crowd.crowdInfos.assign(static_cast<size_t>(count) + 1, formation);
}

void BuildGround() {
  GameObject* look = GameObject::Create("RenderSettings");
  look->AddComponent<rs::RenderSettings>();
  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetRotation(rs::math::LookRotation(Vector3(-0.4f, -1.0f, 0.6f)));
  auto* light = sun->AddComponent<rs::Light>();
  light->shadowStrength = 0.6f;
  light->shadowDistance = 80.0f;

  GameObject* ground = GameObject::Create("Ground");
  ground->SetLayer(rs::LayerMask::NameToLayer("Ground"));
  ground->transform()->SetLocalScale({20, 1, 20});
  ground->AddComponent<rs::MeshFilter>()->SetMeshPath("Primitives/Plane");
  ground->AddComponent<rs::MeshRenderer>()->SetSharedMaterial(
      rs::Material::Lit(rs::Color::FromHex(0xE2C48EFF), "ArenaSand"));
  auto* floor = ground->AddComponent<rs::BoxCollider>();
  floor->SetSize({10, 0.2f, 10});  // the plane is 10 m across before scaling
  // The collider is 0.2 m thick, so lowering its centre by half of that puts its top at y = 0,
  // level with the plane.
  floor->SetCenter({0, -0.1f, 0});
}

// Height and setback both grow with the reach: for 200 friendly units it is about 15.6 m, which
// puts the camera about 35 m up and 23 m back.
void BuildCamera(float reach) {
  GameObject* camera = GameObject::Create("MainCamera");
  camera->SetTag("MainCamera");
  camera->transform()->SetPosition({0, reach * 1.6f + 10, -reach * 1.1f - 6});
  camera->transform()->SetRotation(rs::math::Euler(55, 0, 0));
  auto* lens = camera->AddComponent<rs::Camera>();
  lens->fieldOfView = 58;
  lens->farClipPlane = 500;
}

PlayerController* BuildCrowd(int count) {
  std::shared_ptr<rs::Template> crowdTemplate = rs::Resources::Load<rs::Template>(CROWD_TEMPLATE);
  if (!crowdTemplate) {
    rs::Log::Error("arena: no crowd template '", CROWD_TEMPLATE, "'");
    return nullptr;
  }
  Transform* players = GameObject::Create("Players")->transform();
  PlayerController* crowd = rs::InstantiateAs<PlayerController>(*crowdTemplate, nullptr);
  if (!crowd) return nullptr;
  crowd->Preinitialize(nullptr, players, rs::math::kZero);
  crowd->Initialize(rs::math::kZero, rs::math::kZero, false, nullptr);
  GiveSquareFormation(*crowd, count);
  // The loop ends on the crowd's real size, so units it already holds count toward the total,
  // while i only picks the next type in the mix. A refused spawn must break, since the size might
  // then never reach count; the crowd is returned smaller than asked.
  for (int i = 0; static_cast<int>(crowd->AllCharacters().size()) < count; ++i)
    if (!crowd->TrySpawnCharacter(CROWD_MIX[i % std::size(CROWD_MIX)])) break;
  for (FollowerPlayer* unit : crowd->AllCharacters())
    unit->SetCharacterParameter(CharacterParameterType::Health, UNBREAKABLE_HEALTH);
  return crowd;
}

// Rings of bandits around the crowd's square, facing it, from FIRST_RING_GAP beyond its corner.
std::vector<Enemy*> BuildEnemies(int count, float crowdReach) {
  std::vector<Enemy*> enemies;
  std::shared_ptr<rs::Template> enemyTemplate = rs::Resources::Load<rs::Template>(ENEMY_TEMPLATE);
  if (!enemyTemplate) {
    rs::Log::Error("arena: no enemy template '", ENEMY_TEMPLATE, "'");
    return enemies;
  }
  Transform* root = GameObject::Create("Enemies")->transform();
  float radius = crowdReach + FIRST_RING_GAP;
  while (static_cast<int>(enemies.size()) < count) {
    // With 200 friendly units the first radius is about 15.6 m, which fits 61 bandits; the next
    // rings fit 67 and 73. For 200 bandits the last ring therefore gets the remaining 72. The
    // minimum of 6 keeps the divisor of the angle above zero.
    const int onRing = std::max(6, static_cast<int>(2 * rs::math::kPi * radius / RING_SPACING));
    const int placed = std::min(onRing, count - static_cast<int>(enemies.size()));
    for (int i = 0; i < placed; ++i) {
      const float a = 2 * rs::math::kPi * (i + 0.5f * (enemies.size() % 2)) / onRing;
      // Angle 0 lies on +z and grows toward +x. The crowd stands at the origin, so -at is the
      // direction that faces it.
      const Vector3 at = radius * Vector3(std::sin(a), 0, std::cos(a));
      Enemy* enemy = rs::InstantiateAs<Enemy>(*enemyTemplate, root);
      // A failed instantiation ends the build with the bandits placed so far, so the list can be
      // shorter than count.
      if (!enemy) return enemies;
      enemy->transform()->SetPosition(at);
      enemy->transform()->SetRotation(rs::math::LookRotation(-at));
      enemy->Initialize();
      enemy->SetCharacterParameter(CharacterParameterType::Health, UNBREAKABLE_HEALTH);
      enemy->Enter();  // awake from the start, as if the camera's view box had reached it
      enemies.push_back(enemy);
    }
    radius += RING_SPACING;
  }
  return enemies;
}

}  // namespace

bool ParseArenaSize(const std::string& text, ArenaSize& out, std::string& error) {
  const size_t cross = text.find('x');
  ArenaSize size;
  // The npos test has to come first: npos + 1 wraps to 0, so "200" without a cross would otherwise
  // parse as both sides. Only the first 'x' splits the text, so "2x3x4" fails on its second half.
  // Parsing into a local leaves out untouched on failure.
  if (cross == std::string::npos ||
      !ParseSide(std::string_view(text).substr(0, cross), size.friendly) ||
      !ParseSide(std::string_view(text).substr(cross + 1), size.enemies)) {
    error = "--arena wants NxM (friendly units x enemies, each 1 to " +
            std::to_string(MAX_ARENA_SIDE) + "), got '" + text + "'";
    return false;
  }
  out = size;
  return true;
}

void SetArenaSize(ArenaSize size) {
  NextSize() = size;
}

Arena BuildArena(ArenaSize size) {
  Arena arena;
  // Half the square's diagonal: how far the crowd reaches from its leader point.
  const float columns = std::ceil(std::sqrt(static_cast<float>(size.friendly)));
  // For 200 units: 15 columns, so 0.5 * 15 * 1.414 is about 10.6 m. Counting whole columns, where
  // SlotOffset uses columns - 1, leaves about 0.7 m beyond the corner unit's centre.
  const float crowdReach = 0.5f * columns * SLOT_SPACING * std::sqrt(2.0f);
  BuildGround();
  BuildCamera(crowdReach + FIRST_RING_GAP);
  arena.crowd = BuildCrowd(size.friendly);
  // The bandits are built even when the crowd came back null, so a caller has to check both
  // fields.
  arena.enemies = BuildEnemies(size.enemies, crowdReach);
  return arena;
}

void RegisterArenaScene() {
  // The size is read inside the lambda, so it may be set after registration, up to the moment the
  // scene is built.
  rs::SceneManager::RegisterScene(SCENE_NAME, [](rs::Scene&) { BuildArena(NextSize()); });
}

}  // namespace roadsquad
