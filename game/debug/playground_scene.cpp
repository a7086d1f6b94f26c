/*
 * Builds a small battle scene in code: a road, cameras, a UI, a crowd from a template and a few
 * shooting posts. The registered builder adds just a director and a pilot to one object. The
 * director's Awake makes the world, cameras and UI; its Start makes the crowd and posts and then
 * writes the pilot's script. From there the pilot steers with injected touches until a mouse press
 * ends its part. The K key and the pilot's timer share one WipeOut, and the crowd's OnAllDied
 * event schedules the respawn.
 */
#include "game/debug/playground_scene.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/core.h"
#include "engine/data/data.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui.h"
#include "game/camera/camera_controller.h"
#include "game/enemies/enemy.h"
#include "game/units/enemy_activator.h"
#include "game/units/floating_joystick.h"
#include "game/units/follower_player.h"
#include "game/units/player_controller.h"
#include "game/units/point_to_follow.h"
#include "game/units/unit_zone.h"
#include "game/units/weapons/bullet_controller.h"

namespace roadsquad {
namespace {

using rs::Color;
using rs::GameObject;
using rs::MaterialPtr;
using rs::Transform;
using rs::Vector2;
using rs::Vector3;

constexpr const char* SCENE_NAME = "playground";
constexpr const char* CROWD_TEMPLATE = "Players/PlayerController";
constexpr const char* JOYSTICK_TEMPLATE = "Players/FloatingJoystick";
// Serves as the starting place and as the respawn point, so moving it moves both.
const Vector3 CROWD_START{0, 0, 0};
// The posts stand ahead of the crowd, in reach of a crowd that walks a few seconds.
const Vector3 POSTS[] = {{-4.5f, 0, 22}, {3.5f, 0, 25}, {-1.0f, 0, 31}, {6.5f, 0, 33}};
// The crowd grows to a dozen: every infantry kind, mixed.
const CharacterType EXTRA_UNITS[] = {CharacterType::Sniper,       CharacterType::Shotgun,
                                     CharacterType::RocketBomber, CharacterType::Soldier,
                                     CharacterType::Shotgun,      CharacterType::Sniper,
                                     CharacterType::RocketBomber, CharacterType::Soldier,
                                     CharacterType::Shotgun,      CharacterType::Sniper};
constexpr float CROWD_RESPAWN_DELAY = 2.0f;

// One instance lives in the director, and the props share its materials, so changing a material
// changes each prop that uses it.
struct Palette {
  MaterialPtr sand = rs::Material::Lit(Color::FromHex(0xE2C48EFF), "Sand");
  MaterialPtr darkSand = rs::Material::Lit(Color::FromHex(0xCDAA72FF), "DarkSand");
  MaterialPtr grass = rs::Material::Lit(Color::FromHex(0x6FA346FF), "Grass");
  MaterialPtr road = rs::Material::Lit(Color::FromHex(0x77777AFF), "Road");
  MaterialPtr laneMark = rs::Material::Lit(Color::FromHex(0xE8E6DCFF), "LaneMark");
  MaterialPtr maroon = rs::Material::Lit(Color::FromHex(0x6E1E24FF), "BanditMaroon");
  MaterialPtr black = rs::Material::Lit(Color::FromHex(0x202024FF), "BanditBlack");
  MaterialPtr bandana = rs::Material::Lit(Color::FromHex(0xD2232AFF), "Bandana");
  MaterialPtr skin = rs::Material::Lit(Color::FromHex(0xC99068FF), "Skin");
  MaterialPtr sandbag = rs::Material::Lit(Color::FromHex(0xA8895AFF), "Sandbag");
};

// Gives an object a mesh and a material but no collider: props are scenery and block neither units
// nor bullets. Position and scale are local to the parent.
GameObject* Prop(const std::string& name, const char* mesh, const MaterialPtr& material,
                 Vector3 position, Vector3 scale, Transform* parent) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform()->SetLocalPosition(position);
  o->transform()->SetLocalScale(scale);
  o->AddComponent<rs::MeshFilter>()->SetMeshPath(mesh);
  o->AddComponent<rs::MeshRenderer>()->SetSharedMaterial(material);
  return o;
}

// The posts fire the crowd's rifle bullet on the enemies' bullet layer, which the project
// settings let through enemies and into the crowd.
std::shared_ptr<rs::Template> MakeEnemyBulletTemplate() {
  // Everything but the name and the layer comes from the base template, so changes to the crowd's
  // bullet reach the posts as well.
  return rs::Template::FromJson(
      R"({"root": {"template": "Weapons/Bullet", "name": "EnemyBullet", "layer": "EnemyBullet"}})",
      "playground enemy bullet", rs::Template::Shape::Template, "Playground/EnemyBullet");
}

// --- The bandit post: a stationary enemy that shoots the nearest crowd member it sees ---

// A post is a plain enemy that never walks: it turns to and shoots the nearest crowd member its
// detection trigger sees, like any enemy does.
class PlaygroundTarget : public Enemy {
  RS_COMPONENT(PlaygroundTarget)
};

// Puts together a complete post and links its parts, but does not initialize it: the caller does
// that once this has returned and every field is set.
PlaygroundTarget* BuildPost(const Palette& p, Vector3 position, Transform* parent,
                            const std::shared_ptr<rs::Template>& bulletTemplate) {
  const int enemyLayer = rs::LayerMask::NameToLayer("Enemy");
  const int triggerLayer = rs::LayerMask::NameToLayer("Trigger");
  // Lives until the function returns, so all parts of the post are made and linked within one
  // batch.
  rs::CreationBatch batch;
  GameObject* root = GameObject::Create("BanditPost", parent);
  root->transform()->SetPosition(position);
  root->transform()->SetRotation(rs::math::Euler(0, 180, 0));  // facing the crowd
  root->SetLayer(enemyLayer);
  auto* body = root->AddComponent<rs::Rigidbody>();
  body->SetUseGravity(false);
  body->SetMass(50);
  // Hits and collisions cannot push or tip the post over. Rotation around Y stays free because the
  // post has to turn toward its target.
  body->SetConstraints(rs::RigidbodyConstraints::FreezePosition |
                       rs::RigidbodyConstraints::FreezeRotationX |
                       rs::RigidbodyConstraints::FreezeRotationZ);
  auto* solid = root->AddComponent<rs::CapsuleCollider>();
  // The root sits at the feet: a height of 1.8 around a centre at 0.9 covers 0 to 1.8 above the
  // ground.
  solid->SetRadius(0.45f);
  solid->SetHeight(1.8f);
  solid->SetCenter({0, 0.9f, 0});
  auto* post = root->AddComponent<PlaygroundTarget>();
  post->rigidbody = body;
  post->collider = solid;

  // Sandbags stay put; the bandit behind them is the model that falls and comes back.
  for (int i = 0; i < 5; ++i) {
    // The five bags form an arc of radius 1.1 in front of the bandit, from -1.1 to 1.1 radians.
    // The last one, i = 4, lands at x 0.98, z 0.50, and each is turned by its own angle to follow
    // the curve.
    const float a = (i - 2) * 0.55f;
    Prop("Sandbag", "Primitives/Box", p.sandbag, {1.1f * std::sin(a), 0.25f, 1.1f * std::cos(a)},
         {0.7f, 0.45f, 0.4f}, root->transform())
        ->transform()
        ->SetLocalRotation(rs::math::Euler(0, a * rs::math::kRad2Deg, 0));
  }
  GameObject* model = GameObject::Create("Model", root->transform());
  Transform* m = model->transform();
  Prop("Legs", "Primitives/Box", p.black, {0, 0.45f, 0}, {0.5f, 0.9f, 0.35f}, m);
  Prop("Torso", "Primitives/Box", p.maroon, {0, 1.2f, 0}, {0.7f, 0.7f, 0.45f}, m);
  Prop("Head", "Primitives/Sphere", p.skin, {0, 1.75f, 0}, {0.42f, 0.42f, 0.42f}, m);
  Prop("Bandana", "Primitives/Cylinder", p.bandana, {0, 1.82f, 0}, {0.45f, 0.06f, 0.45f}, m);
  Prop("Gun", "Primitives/Box", p.black, {0.25f, 1.2f, 0.45f}, {0.1f, 0.12f, 0.8f}, m);
  GameObject* muzzle = GameObject::Create("Muzzle", m);
  // The gun box ends at z 0.85 (0.45 plus half of 0.8), so the muzzle sits 0.1 in front of it.
  muzzle->transform()->SetLocalPosition({0.25f, 1.2f, 0.95f});
  auto* gun = muzzle->AddComponent<BulletController>();
  gun->bulletsCount = 1;
  gun->bulletTemplate.Set(bulletTemplate);

  // A trigger on its own layer, apart from the solid capsule; Connect ties it to this post and
  // marks it as an enemy.
  GameObject* zone = GameObject::Create("Zone", root->transform());
  zone->SetLayer(triggerLayer);
  auto* zoneShape = zone->AddComponent<rs::SphereCollider>();
  zoneShape->SetRadius(0.6f);
  zoneShape->SetCenter({0, 0.9f, 0});
  zoneShape->SetIsTrigger(true);
  zone->AddComponent<UnitZone>()->Connect(post, UnitType::Enemy);

  GameObject* detect = GameObject::Create("Activator", root->transform());
  detect->SetLayer(triggerLayer);
  auto* detectShape = detect->AddComponent<rs::SphereCollider>();
  // Smaller than the bulletRange of 12 set below, so a target noticed at the edge is already
  // within the bullets' range. Keep that order when tuning either value.
  detectShape->SetRadius(10);
  detectShape->SetIsTrigger(true);
  auto* activator = detect->AddComponent<EnemyActivator>();
  activator->raycastLayerMask = rs::LayerMask::GetMask("Obstacle");

  post->enemyActivator = activator;
  post->model = model;
  post->bulletController = gun;
  post->healthSettings.healthPoints = 350;
  post->healthSettings.respawnTime = 8;
  post->healthSettings.healDelay = 4;
  post->healthSettings.healingTime = 10;
  post->fireRate = 1.8f;
  post->fireVariation = 0.2f;
  post->bulletDamage = 24;
  post->bulletRange = 12;
  post->forceShootingRange = 100;  // a post fires the moment it has a target
  // Goes with the frozen position of the body: to let a post walk, both would have to change.
  post->speedCoefficient = 0;
  post->minDistanceToStop = 1000;
  post->rotationSpeed = 6;
  post->deadBodyHideTime = 2;
  post->deadBodyFallTime = 1;
  post->respawnFlyDuration = 2.5f;
  post->parachuteTemplate.SetPath("Units/Parachute");
  return post;
}

// --- The pilot: plays the stick until somebody presses the mouse ---

class PlaygroundPilot : public rs::Component {
  RS_COMPONENT(PlaygroundPilot)

 public:
  static constexpr int FINGER = 1;
  // Where the stick is held at each moment: a direction (x right, y forward) or released.
  struct Key {
    // Seconds on the pilot's clock. Keys must be in rising order, because Update takes the last
    // one already passed and reads the script's length from the final key. A key holds until the
    // next one.
    float time;
    std::optional<Vector2> stick;
  };
  std::vector<Key> script;
  float loopFrom = 0;  // the script repeats from here once it ran out
  // May be left empty; Update checks it before calling.
  std::function<void()> onWipeOut;
  // Seconds on the pilot's clock; a negative value means no scripted wipe-out.
  float wipeOutAt = -1;

  void Update() override {
    if (isOff) return;
    // The injected finger is lifted before isOff is set, since later frames return at the top and
    // would leave it pressed for good. The clock stops as well, so a wipe-out that has not
    // happened by now is dropped.
    if (rs::Input::GetMouseButtonDown(0)) {
      // Somebody took over.
      if (isDown) rs::Input::InjectPointerUp(FINGER, fingerAt);
      isOff = true;
      return;
    }
    clock += rs::Time::deltaTime();
    // Compared with the running clock and not with the looped time below, and guarded by a flag,
    // so it happens once however often the script repeats.
    if (wipeOutAt >= 0 && clock >= wipeOutAt && !wipedOut) {
      wipedOut = true;
      if (onWipeOut) onWipeOut();
    }
    const float length = script.empty() ? 0 : script.back().time;
    float t = clock;
    // With loopFrom 15.5 and a length of 26, a clock of 30 becomes 15.5 + fmod(14.5, 10.5) = 19.5.
    // The first test keeps fmod from dividing by zero when there is nothing to loop.
    if (length > loopFrom && t > length) t = loopFrom + std::fmod(t - loopFrom, length - loopFrom);
    // Stays released until the first key's time has come, and for an empty script.
    std::optional<Vector2> stick;
    for (const Key& key : script)
      if (key.time <= t) stick = key.stick;
    const Vector2 screen = rs::Input::screenSize();
    const Vector2 centre{screen.x * 0.5f, screen.y * 0.22f};
    const float reach = screen.x * 0.12f;
    if (!stick) {
      if (isDown) rs::Input::InjectPointerUp(FINGER, fingerAt);
      isDown = false;
      return;
    }
    // The scripted directions are not normalized: (0.5, 1) pulls the finger about 1.12 times the
    // reach away from the centre.
    const Vector2 target = centre + *stick * reach;
    // Press at the centre first and move from the next frame on, so the stick gets a starting
    // point to measure the drag from.
    if (!isDown) {
      fingerAt = centre;
      rs::Input::InjectPointerDown(FINGER, fingerAt);
      isDown = true;
      return;
    }
    // The finger slides over a few frames, as a thumb does.
    fingerAt += (target - fingerAt) * 0.35f;
    rs::Input::InjectPointerMove(FINGER, fingerAt);
  }

 private:
  float clock = 0;
  bool isDown = false;
  bool isOff = false;
  bool wipedOut = false;
  Vector2 fingerAt{0.0f};
};

// --- Building ---

void BuildWorld(const Palette& p) {
  GameObject* look = GameObject::Create("RenderSettings");
  look->AddComponent<rs::RenderSettings>();
  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetRotation(rs::math::LookRotation(Vector3(-0.4f, -1.0f, 0.6f)));
  auto* light = sun->AddComponent<rs::Light>();
  light->shadowStrength = 0.6f;
  light->shadowDistance = 60.0f;

  // The layers are stacked by height so that their surfaces do not flicker against each other:
  // patches end at 0.01, verges at 0.03, the road at 0.04, and the lane marks lie from 0.04 to
  // 0.05.
  Transform* w = GameObject::Create("Ground")->transform();
  Prop("Sand", "Primitives/Plane", p.sand, {0, 0, 30}, {12, 1, 16}, w);
  Prop("Road", "Primitives/Box", p.road, {0, 0.02f, 30}, {8, 0.04f, 160}, w);
  Prop("VergeLeft", "Primitives/Box", p.grass, {-4.4f, 0.015f, 30}, {0.8f, 0.03f, 160}, w);
  Prop("VergeRight", "Primitives/Box", p.grass, {4.4f, 0.015f, 30}, {0.8f, 0.03f, 160}, w);
  for (int i = 0; i < 32; ++i)
    Prop("LaneMark", "Primitives/Box", p.laneMark, {0, 0.045f, -40.0f + i * 5.0f},
         {0.18f, 0.01f, 2.2f}, w);
  const Vector3 patches[] = {
      {-11, 0.005f, 8}, {12, 0.005f, 20}, {-13, 0.005f, 36}, {10, 0.005f, 48}};
  for (const Vector3& at : patches)
    Prop("Patch", "Primitives/Box", p.darkSand, at, {5, 0.01f, 4}, w);
}

CameraController* BuildCameras() {
  rs::CreationBatch batch;
  GameObject* rig = GameObject::Create("CameraController");
  GameObject* camera = GameObject::Create("MainCamera", rig->transform());
  camera->SetTag("MainCamera");
  // The same as the main virtual camera's follow offset from a crowd at the origin, with the same
  // field of view, so the picture does not swing at the start. Change these values together.
  camera->transform()->SetPosition({0, 14, -9});
  camera->transform()->SetRotation(rs::math::Euler(55, 0, 0));
  auto* lens = camera->AddComponent<rs::Camera>();
  lens->fieldOfView = 58;
  lens->farClipPlane = 300;
  auto* brain = camera->AddComponent<rs::CameraBrain>();
  auto* main =
      GameObject::Create("MainVirtualCamera", rig->transform())->AddComponent<rs::VirtualCamera>();
  main->lens.fieldOfView = 58;
  main->followOffset = {0, 14, -9};
  main->followDamping = {0.3f, 0.3f, 0.3f};
  auto* boss =
      GameObject::Create("BossVirtualCamera", rig->transform())->AddComponent<rs::VirtualCamera>();
  boss->priority = 20;
  boss->followOffset = {0, 18, -12};
  // This view is higher and farther back than the main one. It starts disabled, and nothing in
  // this scene's own code enables it; the controller gets it along with the main camera.
  boss->SetEnabled(false);
  auto* controller = rig->AddComponent<CameraController>();
  controller->brain = brain;
  controller->mainVirtualCamera = main;
  controller->bossVirtualCamera = boss;
  return controller;
}

// One anchor is used for both corners, so the rectangle keeps its fixed size and the position is
// the distance of its centre from that anchor.
rs::RectTransform* UiRect(const std::string& name, rs::RectTransform* parent, Vector2 anchor,
                          Vector2 position, Vector2 size) {
  rs::RectTransform* rect = rs::RectTransform::Create(name, parent);
  rect->Set(anchor, anchor, {0.5f, 0.5f}, position, size);
  return rect;
}

// Returns the banner's label, which the director rewrites as the numbers change.
rs::Text* BuildUi() {
  rs::RectTransform* root = rs::RectTransform::Create("GameCanvas");
  root->gameObject()->AddComponent<rs::Canvas>();
  auto* scaler = root->gameObject()->AddComponent<rs::CanvasScaler>();
  scaler->SetUiScaleMode(rs::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  // Sizes below are in these units: a banner 1000 wide leaves 40 free on either side of 1080.
  scaler->SetReferenceResolution({1080, 1920});
  root->gameObject()->AddComponent<rs::GraphicRaycaster>();
  GameObject::Create("EventSystem")->AddComponent<rs::EventSystem>();

  // The game screen's stick, the whole screen its touch area.
  if (auto stick = rs::Resources::Load<rs::Template>(JOYSTICK_TEMPLATE))
    rs::Instantiate(*stick, root);
  else
    rs::Log::Error("playground: no joystick template '", JOYSTICK_TEMPLATE, "'");

  // Anchored to the middle of the top edge: with its centre at -110 and a height of 150 it covers
  // 35 to 185 units below the edge.
  rs::RectTransform* banner = UiRect("Banner", root, {0.5f, 1}, {0, -110}, {1000, 150});
  auto* backing = banner->gameObject()->AddComponent<rs::UiImage>();
  backing->SetSprite(rs::Sprite::RoundedRect(32));
  backing->SetType(rs::UiImage::Type::Sliced);
  backing->SetColor(Color(0, 0, 0, 0.35f));
  // The stick's touch area is the whole screen, so the banner and its text must let touches
  // through or they would take those that start on them.
  backing->SetRaycastTarget(false);
  rs::RectTransform* labelRect = rs::RectTransform::Create("Text", banner);
  // Stretched over the banner and 40 units narrower, which leaves 20 on each side of the text.
  labelRect->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, 0});
  auto* label = labelRect->gameObject()->AddComponent<rs::Text>();
  label->SetFontSize(46);
  label->SetFontStyle(rs::FontStyle::Bold);
  label->SetAlignment(rs::TextAnchor::MiddleCenter);
  label->SetRaycastTarget(false);
  labelRect->gameObject()->AddComponent<rs::UiOutline>();
  return label;
}

// Returns null when the template is missing or gives no controller. The director accepts that: the
// posts still stand, and the label shows 0/0 for the crowd.
PlayerController* BuildCrowd(CameraController* cameras) {
  std::shared_ptr<rs::Template> crowdTemplate = rs::Resources::Load<rs::Template>(CROWD_TEMPLATE);
  if (!crowdTemplate) {
    rs::Log::Error("playground: no crowd template '", CROWD_TEMPLATE, "'");
    return nullptr;
  }
  Transform* players = GameObject::Create("Players")->transform();
  PlayerController* crowd = rs::InstantiateAs<PlayerController>(*crowdTemplate, nullptr);
  if (!crowd) return nullptr;
  // The order matters: the crowd gets its cameras and parent object first, is then initialized at
  // its place, and only after that takes in extra units.
  crowd->Preinitialize(cameras, players, CROWD_START);
  crowd->Initialize(CROWD_START, CROWD_START, false, nullptr);
  // Grown in place: the saved crowd list is not touched.
  for (CharacterType kind : EXTRA_UNITS) crowd->TrySpawnCharacter(kind);
  return crowd;
}

// --- The director: respawns the crowd, K wipes it out, the label counts ---

class PlaygroundDirector : public rs::Component {
  RS_COMPONENT(PlaygroundDirector)

 public:
  rs::Ref<PlayerController> crowd;
  // A destroyed post reads as empty and is not counted as standing, but it stays in the total.
  std::vector<rs::Ref<PlaygroundTarget>> posts;
  rs::Ref<rs::Text> label;

  void Awake() override {
    BuildWorld(palette);
    // The cameras have to exist before Start, which passes them to the crowd.
    cameras = BuildCameras();
    label = BuildUi();
  }
  void Start() override;
  void OnDestroy() override {
    // The crowd may be gone already, so it is asked for first. Killing the tweens tagged with this
    // object cancels a respawn that is still pending.
    if (PlayerController* c = crowd.Get()) c->OnAllDied.RemoveAll(this);
    rs::Tweens::Kill(this);
  }
  void Update() override {
    if (rs::Input::GetKeyDown(rs::KeyCode::K)) WipeOut();
    if (rs::Text* text = label.Get()) {
      PlayerController* c = crowd.Get();
      int standing = 0;
      for (const auto& post : posts)
        if (post && post->IsAlive()) ++standing;
      // Gives, for example, "crowd 9/12   posts 3/4" and a help line. The two escaped bytes are
      // the middle dot in UTF-8, and the space after them ends the hex escape.
      const std::string line = "crowd " + std::to_string(c ? c->AliveCharacters() : 0) + "/" +
                               std::to_string(c ? c->AllCharacters().size() : 0) + "   posts " +
                               std::to_string(standing) + "/" + std::to_string(posts.size()) +
                               "\ndrag to steer  \xC2\xB7  K: wipe out";
      // The text is set only when the line differs from the last one shown, which spares the label
      // an update on every frame.
      if (line != shown) text->SetText(shown = line);
    }
  }
  void WipeOut() {
    if (PlayerController* c = crowd.Get())
      for (FollowerPlayer* unit : c->AliveFriendlyCharacters()) unit->KillInstant();
  }
  // The delayed call holds a reference and not a bare pointer, and looks the crowd up again when
  // it fires, because either may be gone after the delay. SetId lets OnDestroy cancel it.
  void PlayerController_OnAllDied() {
    rs::Ref<PlaygroundDirector> self(this);
    rs::Tweens::DelayedCall(CROWD_RESPAWN_DELAY, [self] {
      if (!self) return;
      if (PlayerController* c = self->crowd.Get()) c->RespawnAllPlayers(CROWD_START);
    }).SetId(this);
  }

 private:
  std::string shown;
  Palette palette;
  rs::Ref<CameraController> cameras;
  std::shared_ptr<rs::Template> enemyBullet;  // kept while its copies are pooled
};

void PlaygroundDirector::Start() {
  // Made before the posts, since each of them is handed this same template.
  enemyBullet = MakeEnemyBulletTemplate();
  PlayerController* c = BuildCrowd(cameras.Get());
  crowd = c;
  // Subscribed only when there is a crowd; OnDestroy takes the handler off again.
  if (c) c->OnAllDied.Add(this, &PlaygroundDirector::PlayerController_OnAllDied);
  Transform* postsRoot = GameObject::Create("Posts")->transform();
  for (const Vector3& at : POSTS) {
    PlaygroundTarget* post = BuildPost(palette, at, postsRoot, enemyBullet);
    // BuildPost has returned, so its creation batch is over and all settings are in place before
    // the post starts up.
    post->Initialize();
    posts.emplace_back(post);
  }
  if (PlaygroundPilot* pilot = GetComponent<PlaygroundPilot>()) {
    using Key = PlaygroundPilot::Key;
    // Read as "from this time on": released until 0.5, forward until 2.6, then standing until 6.0.
    // The last key repeats a release just to set the length, so the loop ends with a pause from 23
    // to 26.
    pilot->script = {Key{0.3f, std::nullopt},           Key{0.5f, Vector2(0, 1)},
                     Key{2.6f, std::nullopt},  // into range, then hold and fight
                     Key{6.0f, Vector2(0.5f, 1)},       Key{6.6f, std::nullopt},
                     Key{9.0f, Vector2(-0.5f, 1)},      Key{9.6f, std::nullopt},
                     Key{15.5f, Vector2(0, 1)},         Key{17.5f, std::nullopt},
                     Key{20.0f, Vector2(-0.7f, -0.7f)}, Key{21.5f, Vector2(0.7f, 0.7f)},
                     Key{23.0f, std::nullopt},          Key{26.0f, std::nullopt}};
    // The loop begins with the walk forward, after the wipe-out at 12. That falls in the pause
    // from 9.6 to 15.5, and the respawn 2 s later, at 14, leaves the crowd time before the stick
    // moves again.
    pilot->loopFrom = 15.5f;
    // Once the posts had their say, the pilot shows the whole crowd falling and dropping in.
    pilot->wipeOutAt = 12.0f;
    // The callback is kept by another component, so it holds a reference that reads as empty once
    // the director is gone.
    rs::Ref<PlaygroundDirector> self(this);
    pilot->onWipeOut = [self] {
      if (self) self->WipeOut();
    };
  }
}

void BuildPlayground() {
  // The scene is built inside one creation batch; the crowd and the posts are made once
  // everything here woke (the director's Start), the way a level makes them.
  GameObject* director = GameObject::Create("Playground");
  // Both components must sit on the same object: the director's Start finds the pilot with
  // GetComponent, and without one the crowd simply gets no script.
  director->AddComponent<PlaygroundDirector>();
  director->AddComponent<PlaygroundPilot>();
}

}  // namespace

// Only stores the builder under the scene's name; the objects are made when that scene is loaded.
void RegisterPlaygroundScene() {
  rs::SceneManager::RegisterScene(SCENE_NAME, [](rs::Scene&) { BuildPlayground(); });
}

}  // namespace roadsquad
