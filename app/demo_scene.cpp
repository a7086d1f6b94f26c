/*
 * Builds a self-animating showcase scene out of code alone: ground, props, a squad, an explosion,
 * a drone and a HUD. One palette supplies the shared materials and soldier meshes to the builder
 * functions, and small components then move things as functions of the game clock instead of
 * adding up steps. The explosion and the drone's trail are built before the HUD, whose button and
 * toggle act on them through references. Camera, sun, landmark and title take their layout from
 * the header constants, which the screenshot probes use as well.
 */
#include "app/demo_scene.h"

#include <cmath>
#include <string>

#include "engine/core/core.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"

namespace roadsquad {
namespace {

using rs::Color;
using rs::GameObject;
using rs::Material;
using rs::MaterialPtr;
using rs::Transform;
using rs::Vector2;
using rs::Vector3;

// The demo's palette (art direction).
struct Palette {
  // One material per colour, made once with the palette; all the soldiers' bodies, for example,
  // refer to the same olive material.
  MaterialPtr sand = Material::Lit(Color::FromHex(0xE2C48EFF), "Sand");
  MaterialPtr darkSand = Material::Lit(Color::FromHex(0xCDAA72FF), "DarkSand");
  MaterialPtr grass = Material::Lit(Color::FromHex(0x6FA346FF), "Grass");
  MaterialPtr road = Material::Lit(Color::FromHex(0x77777AFF), "Road");
  MaterialPtr laneMark = Material::Lit(Color::FromHex(0xE8E6DCFF), "LaneMark");
  MaterialPtr olive = Material::Lit(Color::FromHex(0x5E6B2FFF), "Olive");
  MaterialPtr tan = Material::Lit(Color::FromHex(0xC8B07AFF), "Tan");
  MaterialPtr gunBlack = Material::Lit(Color::FromHex(0x202020FF), "GunBlack");
  MaterialPtr concrete = Material::Lit(Color::FromHex(0xC9C5BCFF), "Concrete");
  MaterialPtr steel = Material::Lit(Color::FromHex(0x7D8A99FF), "Steel");
  MaterialPtr maroon = Material::Lit(Color::FromHex(0x6E1E24FF), "Maroon");
  MaterialPtr orange = Material::Lit(Color::FromHex(0xE07020FF), "Orange");
  MaterialPtr oil = Material::Lit(Color::FromHex(0x1C1C22FF), "OilBarrel");
  MaterialPtr violet = Material::Lit(Color::FromHex(0x7A3FB0FF), "OilBand");
  MaterialPtr drone = Material::Lit(Color::FromHex(0x3A4048FF), "Drone");
  // Soldiers are many and small: fewer segments than the built-in shapes (the low-poly look).
  std::shared_ptr<rs::Mesh> body =
      std::make_shared<rs::Mesh>(rs::Primitives::Capsule(0.5f, 2.0f, 12, 3), "SoldierBody");
  std::shared_ptr<rs::Mesh> helmet =
      std::make_shared<rs::Mesh>(rs::Primitives::Sphere(0.5f, 12, 6), "Helmet");
};

// Position, rotation and scale are local to `parent`, so a scaled parent also scales the child's
// offset and size. The object is returned for callers that go on to add components, children or
// another mesh.
GameObject* Prop(const std::string& name, const char* mesh, const MaterialPtr& material,
                 Vector3 position, Vector3 scale = rs::math::kOne, Transform* parent = nullptr,
                 Vector3 euler = {0, 0, 0}) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform()->SetLocalPosition(position);
  o->transform()->SetLocalRotation(rs::math::Euler(euler));
  o->transform()->SetLocalScale(scale);
  o->AddComponent<rs::MeshFilter>()->SetMeshPath(mesh);
  o->AddComponent<rs::MeshRenderer>()->SetSharedMaterial(material);
  return o;
}

// The squad marches up and down the road together.
class SquadMarch : public rs::Component {
  RS_COMPONENT(SquadMarch)
 public:
  void Update() override {
    const float t = static_cast<float>(rs::Time::time());
    // Computed from the clock, so it does not drift with the frame rate: z swings between -1.5 and
    // 1.5 about every 7 seconds (2 pi / 0.9). The whole position is overwritten, so placing the
    // squad elsewhere by its transform would not last.
    transform()->SetPosition({0.0f, 0.0f, 1.5f * std::sin(t * 0.9f)});
  }
};

// Each soldier bobs as it runs.
class RunBob : public rs::Component {
  RS_COMPONENT(RunBob)
 public:
  // The resting place in the squad. Update rebuilds the local position from it, so a soldier is
  // moved by changing this and not its transform.
  Vector3 slot{0.0f};
  float phase = 0.0f;
  void Update() override {
    const float t = static_cast<float>(rs::Time::time());
    // The absolute value turns the sine into hops: the height stays between 0 and 0.08 above the
    // slot, with a landing about every 0.45 seconds (pi / 7). Being local, the bob adds to the
    // squad's march.
    transform()->SetLocalPosition(
        slot + Vector3(0.0f, 0.08f * std::abs(std::sin(t * 7.0f + phase)), 0.0f));
  }
};

// The drone flies a figure of eight over the road.
class FigureEight : public rs::Component {
  RS_COMPONENT(FigureEight)
 public:
  Vector3 centre{0.0f, 3.8f, 16.0f};
  void Update() override {
    const float t = static_cast<float>(rs::Time::time()) * 0.8f;
    // z runs at twice the rate of x, which draws the eight as seen from above: x spans -4.5 to 4.5
    // and z 13 to 19 around the default centre. A full round takes about 7.9 seconds (2 pi / 0.8).
    const Vector3 p =
        centre + Vector3(4.5f * std::sin(t), 0.6f * std::sin(t * 3.0f), 3.0f * std::sin(2.0f * t));
    // The same curve a moment later; the difference between the two points is the heading. Both
    // expressions have to change together, or the drone will not face the way it flies.
    const Vector3 ahead =
        centre + Vector3(4.5f * std::sin(t + 0.05f), 0.6f * std::sin((t + 0.05f) * 3.0f),
                         3.0f * std::sin(2.0f * (t + 0.05f)));
    transform()->SetPosition(p);
    // A direction of almost no length gives no usable rotation, so the last one is kept.
    if (rs::math::Distance(ahead, p) > 1e-4f)
      transform()->SetRotation(rs::math::LookRotation(ahead - p));
  }
};

// Moves the health bar and the cooldown ring, and counts blasts.
class DemoHud : public rs::Component {
  RS_COMPONENT(DemoHud)
 public:
  // BuildHud fills these in after adding the component, and each use tests Get() first, so a
  // missing widget is skipped.
  rs::Ref<rs::UiImage> healthFill;
  rs::Ref<rs::UiImage> cooldownFill;
  rs::Ref<rs::Text> moneyLabel;
  // Has to agree with the "1250" that BuildHud writes into the label, because the text is not
  // refreshed until the first AddMoney.
  int money = 1250;
  void Update() override {
    const float t = static_cast<float>(rs::Time::time());
    // Swings between 0.15 and 0.95, so the fill stays inside 0 to 1.
    if (rs::UiImage* h = healthFill.Get()) h->SetFillAmount(0.55f + 0.4f * std::sin(t * 0.7f));
    // A sawtooth that refills every 2.5 seconds: at t = 4 it is 1.6 modulo 1, or 0.6. It follows
    // the clock alone; pressing FIRE does not restart it.
    if (rs::UiImage* c = cooldownFill.Get()) c->SetFillAmount(std::fmod(t / 2.5f, 1.0f));
  }
  void AddMoney(int amount) {
    money += amount;
    if (rs::Text* label = moneyLabel.Get()) label->SetText(std::to_string(money));
  }
};

// The flat pieces are stacked at slightly different heights so that their top faces do not flicker
// against each other: sand at 0, patches 0.01, verges 0.03, road 0.04, lane marks 0.05. Keep these
// gaps when changing a thickness, since a box's y is its centre.
void BuildGround(const Palette& p) {
  GameObject* world = GameObject::Create("World");
  Transform* w = world->transform();
  Prop("Sand", "Primitives/Plane", p.sand, {0, 0, 90}, {16, 1, 30}, w);  // 160 x 300
  Prop("Road", "Primitives/Box", p.road, {0, 0.02f, 90}, {7, 0.04f, 300}, w);
  // The verge is 0.8 wide around 3.9, so it starts at 3.5, exactly where the 7-wide road ends.
  Prop("VergeLeft", "Primitives/Box", p.grass, {-3.9f, 0.015f, 90}, {0.8f, 0.03f, 300}, w);
  Prop("VergeRight", "Primitives/Box", p.grass, {3.9f, 0.015f, 90}, {0.8f, 0.03f, 300}, w);
  // Marks run from z = -10 to 235 in steps of 5; each is 2.2 long, which leaves gaps of 2.8.
  for (int i = 0; i < 50; ++i)
    Prop("LaneMark", "Primitives/Box", p.laneMark, {0, 0.045f, -10.0f + i * 5.0f},
         {0.18f, 0.01f, 2.2f}, w);
  // Darker patches of sand, kept clear of the landmark's sample spots.
  const Vector3 patches[] = {
      {-9, 0.005f, 6}, {-12, 0.005f, 30}, {11, 0.005f, 40}, {-7, 0.005f, 52}, {13, 0.005f, 8}};
  for (const Vector3& at : patches)
    Prop("Patch", "Primitives/Box", p.darkSand, at, {4.5f, 0.01f, 3.5f}, w);
}

void BuildProps(const Palette& p) {
  GameObject* props = GameObject::Create("Props");
  Transform* t = props->transform();
  // Centre and size are the constants ComputeDemoProbes works from, so the block and its sample
  // points move together. That also needs the "Props" parent to stay at the origin with no
  // rotation or scale.
  Prop("Landmark", "Primitives/Box", p.concrete, demo::kLandmarkCenter, demo::kLandmarkSize, t);
  // A gate: two concrete pillars, a steel sash and a price panel.
  Prop("GatePillarLeft", "Primitives/Cylinder", p.concrete, {-4.3f, 2.5f, 34}, {1.2f, 5, 1.2f}, t);
  Prop("GatePillarRight", "Primitives/Cylinder", p.concrete, {4.3f, 2.5f, 34}, {1.2f, 5, 1.2f}, t);
  Prop("GateSash", "Primitives/Box", p.steel, {0, 4.4f, 34}, {7.6f, 0.5f, 0.4f}, t);
  Prop("GatePanel", "Primitives/Box", p.maroon, {0, 3.4f, 34}, {2.4f, 1.2f, 0.2f}, t);
  // Crates, cones and oil barrels along the roadside.
  Prop("Crate", "Primitives/Box", p.maroon, {-6.5f, 0.75f, 14}, {1.5f, 1.5f, 1.5f}, t, {0, 25, 0});
  Prop("Crate", "Primitives/Box", p.maroon, {-7.2f, 0.6f, 16.2f}, {1.2f, 1.2f, 1.2f}, t,
       {0, -10, 0});
  // Four cones at x = -3, -1, 1 and 3, a line across the road.
  for (int i = 0; i < 4; ++i)
    Prop("Cone", "Primitives/Cone", p.orange, {-3.0f + i * 2.0f, 0.45f, 44}, {0.6f, 0.9f, 0.6f}, t);
  for (int i = 0; i < 3; ++i) {
    GameObject* barrel = Prop("OilBarrel", "Primitives/Cylinder", p.oil,
                              {9.5f + i * 1.1f, 0.6f, 26}, {0.9f, 1.2f, 0.9f}, t);
    // The band is a child of the barrel, so its numbers are multiplied by the barrel's scale: 1.04
    // x 0.9 = 0.936 wide, just proud of the 0.9 barrel, and 0.18 x 1.2 = 0.216 tall.
    Prop("Band", "Primitives/Cylinder", p.violet, {0, 0.1f, 0}, {1.04f, 0.18f, 1.04f},
         barrel->transform());
  }
  Prop("Boulder", "Primitives/Sphere", p.darkSand, {-10, 0.6f, 24}, {2.4f, 1.6f, 2.0f}, t);
}

// Lays the soldiers out in rows of ten, centred on the squad's own x axis. A count that is not a
// multiple of ten leaves the last row filled from the negative x side; zero gives an empty squad.
void BuildSquad(const Palette& p, int soldiers) {
  GameObject* squad = GameObject::Create("Squad");
  squad->AddComponent<SquadMarch>();
  const int columns = 10;
  for (int i = 0; i < soldiers; ++i) {
    const int column = i % columns, row = i / columns;
    // Soldier 37 is in column 7, row 3: x = (7 - 4.5) * 0.72 = 1.8 and z = 3 * 0.75 = 2.25. The
    // outer columns stand at 3.24 either side, within the road's half width of 3.5.
    const Vector3 slot((column - (columns - 1) * 0.5f) * 0.72f, 0.0f, row * 0.75f);
    GameObject* soldier = GameObject::Create("Soldier", squad->transform());
    soldier->transform()->SetLocalPosition(slot);
    auto* bob = soldier->AddComponent<RunBob>();
    // RunBob overwrites the local position on each update, so without its own copy of the slot
    // every soldier would gather at the squad's origin.
    bob->slot = slot;
    // Shifts each soldier's hop a little from its neighbour's; with equal phases the squad would
    // bounce as one.
    bob->phase = static_cast<float>(i) * 0.37f;
    // Prop sets up the renderer, then the palette's low-segment mesh is put in place, one mesh
    // shared by all the bodies. The helmets work the same way.
    Prop("Body", "", p.olive, {0, 0.55f, 0}, {0.5f, 0.55f, 0.5f}, soldier->transform())
        ->GetComponent<rs::MeshFilter>()
        ->SetSharedMesh(p.body);
    Prop("Helmet", "", p.tan, {0, 1.12f, 0}, {0.5f, 0.38f, 0.5f}, soldier->transform())
        ->GetComponent<rs::MeshFilter>()
        ->SetSharedMesh(p.helmet);
    Prop("Gun", "Primitives/Box", p.gunBlack, {0.2f, 0.62f, 0.22f}, {0.08f, 0.08f, 0.5f},
         soldier->transform());
  }
}

rs::ParticleSystem* BuildExplosion() {
  GameObject* blast = GameObject::Create("Explosion");
  blast->transform()->SetPosition({-2.5f, 0.6f, 24});
  rs::ParticleSystem* fire = nullptr;
  {
    // The braces set the batch's lifetime. Both particle systems and all their settings belong
    // inside them, or a system could start playing with default values.
    rs::CreationBatch batch;  // configured before it wakes and plays
    fire = blast->AddComponent<rs::ParticleSystem>();
    rs::ParticleEmitterSettings& s = fire->settings();
    s.looping = true;
    s.duration = 1.8f;
    // No steady stream: the particles come from a burst of 70 at the start of each 1.8-second
    // loop. The longest lifetime is 1.3 seconds, so one blast has faded before the next begins.
    s.rateOverTime = 0;
    s.bursts = {{0.0f, 70}};
    s.shape = rs::EmitterShape::Sphere;
    s.shapeRadius = 0.4f;
    s.startSpeed = {2.5f, 6.5f};
    s.startSize = {1.0f, 2.0f};
    s.startLifetime = {0.7f, 1.3f};
    // Negative, so the smoke drifts upwards, while the sparks below use a positive value and fall.
    s.gravityModifier = -0.12f;
    s.drag = 2.0f;
    s.sortByDistance = true;
    s.colorOverLifetime = {{0.0f, Color(1.0f, 0.95f, 0.7f, 1.0f)},
                           {0.25f, Color(1.0f, 0.55f, 0.12f, 0.95f)},
                           {0.6f, Color(0.45f, 0.42f, 0.4f, 0.7f)},
                           {1.0f, Color(0.55f, 0.55f, 0.55f, 0.0f)}};
    // Scales the start size over a particle's life: one that starts at 2.0 grows from 1.2 to 3.2.
    s.sizeOverLifetime = rs::AnimationCurve::Linear(0.0f, 0.6f, 1.0f, 1.6f);
    fire->SetSharedMaterial(Material::Particle(false, rs::Texture::SoftDot(), "ExplosionSmoke"));

    GameObject* sparks = GameObject::Create("Sparks", blast->transform());
    auto* spark = sparks->AddComponent<rs::ParticleSystem>();
    rs::ParticleEmitterSettings& k = spark->settings();
    k.looping = true;
    // Same loop length as the fire, which keeps the two bursts in step.
    k.duration = 1.8f;
    k.rateOverTime = 0;
    k.bursts = {{0.0f, 40}};
    k.shape = rs::EmitterShape::Sphere;
    k.shapeRadius = 0.2f;
    k.startSpeed = {6.0f, 11.0f};
    k.startSize = {0.12f, 0.25f};
    k.startLifetime = {0.3f, 0.6f};
    k.gravityModifier = 0.6f;
    k.colorOverLifetime =
        rs::ColorGradient::Between(Color(1.0f, 0.9f, 0.5f, 1.0f), Color(1.0f, 0.4f, 0.1f, 0.0f));
  }
  return fire;
}

rs::TrailRenderer* BuildDrone(const Palette& p) {
  GameObject* drone =
      Prop("Drone", "Primitives/Sphere", p.drone, {0, 3.8f, 16}, {0.8f, 0.4f, 0.8f});
  drone->AddComponent<FigureEight>();
  GameObject* tail = GameObject::Create("Exhaust", drone->transform());
  // Placed behind the drone, which FigureEight turns along its path. The parent's scale applies,
  // so the real distance is 0.4 x 0.8 = 0.32.
  tail->transform()->SetLocalPosition({0, 0, -0.4f});
  auto* trail = tail->AddComponent<rs::TrailRenderer>();
  trail->time = 1.4f;
  trail->width = 0.45f;
  trail->minVertexDistance = 0.15f;
  // Narrows the trail from 0.45 to 0.135 (0.3 of the width) while the gradient takes its alpha to
  // zero, so the end has no hard edge.
  trail->widthCurve = rs::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.3f);
  trail->colorGradient = {{0.0f, Color(0.2f, 0.85f, 1.0f, 0.95f)},
                          {0.5f, Color(0.55f, 0.75f, 0.85f, 0.6f)},
                          {1.0f, Color(0.8f, 0.8f, 0.8f, 0.0f)}};
  trail->SetSharedMaterial(Material::Particle(false, nullptr, "Exhaust"));
  return trail;
}

rs::RectTransform* Panel(const std::string& name, rs::RectTransform* parent, Vector2 anchor,
                         Vector2 pivot, Vector2 position, Vector2 size, Color color,
                         rs::SpritePtr sprite = rs::Sprite::RoundedRect(28)) {
  rs::RectTransform* rect = rs::RectTransform::Create(name, parent);
  // Using one anchor for both corners gives the panel a fixed size, with `position` measured from
  // that anchor point to the pivot.
  rect->Set(anchor, anchor, pivot, position, size);
  auto* image = rect->gameObject()->AddComponent<rs::UiImage>();
  image->SetSprite(std::move(sprite));
  // Panels start out sliced so that rounded corners keep their shape at different sizes. Fill
  // images have to switch the type after this call.
  image->SetType(rs::UiImage::Type::Sliced);
  image->SetColor(color);
  return rect;
}

rs::Text* Label(const std::string& name, rs::RectTransform* parent, const std::string& text,
                int size, rs::TextAnchor alignment = rs::TextAnchor::MiddleCenter) {
  rs::RectTransform* rect = rs::RectTransform::Create(name, parent);
  // Anchored to opposite corners with no extra size, so the label covers its whole parent and the
  // alignment places the text within it.
  rect->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto* label = rect->gameObject()->AddComponent<rs::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetFontStyle(rs::FontStyle::Bold);
  label->SetAlignment(alignment);
  label->SetColor(Color::White());
  // Keeps the text from catching the pointer in front of the button or toggle it labels.
  label->SetRaycastTarget(false);
  auto* outline = rect->gameObject()->AddComponent<rs::UiOutline>();
  outline->SetEffectColor(Color(0.05f, 0.05f, 0.1f, 0.85f));
  outline->SetEffectDistance({3, -3});
  return label;
}

void BuildHud(rs::ParticleSystem* blast, rs::TrailRenderer* trail, int extraElements) {
  rs::RectTransform* root = rs::RectTransform::Create("HUD");
  root->gameObject()->AddComponent<rs::Canvas>();
  auto* scaler = root->gameObject()->AddComponent<rs::CanvasScaler>();
  scaler->SetUiScaleMode(rs::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1080, 1920});
  // Weighs width and height equally. A 540 x 960 screen is half the reference both ways, so the
  // HUD is drawn at half size.
  scaler->SetMatchWidthOrHeight(0.5f);
  root->gameObject()->AddComponent<rs::GraphicRaycaster>();
  auto* hud = root->gameObject()->AddComponent<DemoHud>();

  // The title over the sky.
  rs::RectTransform* title = rs::RectTransform::Create("Title", root);
  // Measured down from the top centre, hence the minus sign. ComputeDemoProbes derives the title's
  // rectangle from the same constants.
  title->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -demo::kTitleTop},
             {demo::kTitleWidth, demo::kTitleHeight});
  Label("Text", title, "ROADSQUAD", 96);

  // Money: a dark rounded backing with a gold coin and the amount.
  rs::RectTransform* money =
      Panel("Money", root, {0, 1}, {0, 1}, {40, -200}, {360, 110}, Color(0, 0, 0, 0.45f));
  Panel("Coin", money, {0, 0.5f}, {0, 0.5f}, {18, 0}, {76, 76}, Color::FromHex(0xF2C14EFF),
        rs::Sprite::Circle(128));
  rs::RectTransform* amount = rs::RectTransform::Create("Amount", money);
  // Stretches with the panel but 120 narrower and shifted by 50: in the 360-wide panel it spans
  // 110 to 350, clear of the coin, which ends at 94.
  amount->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {50, 0}, {-120, 0});
  hud->moneyLabel = Label("Text", amount, "1250", 64, rs::TextAnchor::MiddleLeft);

  // Health: a horizontal fill over a dark track.
  rs::RectTransform* bar =
      Panel("HealthBar", root, {1, 1}, {1, 1}, {-40, -215}, {420, 60}, Color(0, 0, 0, 0.5f));
  rs::RectTransform* fill = Panel("Fill", bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 42},
                                  Color::FromHex(0x5BD05BFF), rs::Sprite::White());
  auto* fillImage = fill->gameObject()->GetComponent<rs::UiImage>();
  // Replaces the sliced type set by Panel, because the fill amount matters for a filled image.
  // DemoHud overwrites the starting 0.8 on its first update.
  fillImage->SetType(rs::UiImage::Type::Filled);
  fillImage->SetFillMethod(rs::FillMethod::Horizontal);
  fillImage->SetFillAmount(0.8f);
  hud->healthFill = fillImage;

  // FIRE: a button with a cooldown ring that sets off an extra blast and pays out.
  rs::RectTransform* fire =
      Panel("FireButton", root, {1, 0}, {1, 0}, {-50, 60}, {300, 150}, Color::FromHex(0xD9452BFF));
  Label("Text", fire, "FIRE!", 70);
  auto* button = fire->gameObject()->AddComponent<rs::Button>();
  // The listener outlives this function, so it holds references that it tests on each click, not
  // raw pointers to objects that may be gone by then.
  rs::Ref<rs::ParticleSystem> blastRef(blast);
  rs::Ref<DemoHud> hudRef(hud);
  button->onClick.AddListener([blastRef, hudRef] {
    if (rs::ParticleSystem* b = blastRef.Get()) b->Emit(60);
    if (DemoHud* h = hudRef.Get()) h->AddMoney(25);
  });
  rs::RectTransform* ring = Panel("Cooldown", root, {1, 0}, {1, 0}, {-370, 70}, {130, 130},
                                  Color(1, 1, 1, 0.9f), rs::Sprite::Circle(128));
  auto* ringImage = ring->gameObject()->GetComponent<rs::UiImage>();
  ringImage->SetType(rs::UiImage::Type::Filled);
  ringImage->SetFillMethod(rs::FillMethod::Radial360);
  hud->cooldownFill = ringImage;

  // Trail on/off: a box with a check mark.
  rs::RectTransform* toggleRect =
      Panel("TrailToggle", root, {0, 0}, {0, 0}, {50, 60}, {330, 130}, Color(0, 0, 0, 0.45f));
  rs::RectTransform* box = Panel("Box", toggleRect, {0, 0.5f}, {0, 0.5f}, {20, 0}, {90, 90},
                                 Color::White(), rs::Sprite::RoundedRect(16));
  rs::RectTransform* check = Panel("Check", box, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {58, 58},
                                   Color::FromHex(0x2E8B3AFF), rs::Sprite::RoundedRect(12));
  check->gameObject()->GetComponent<rs::UiImage>()->SetRaycastTarget(false);
  rs::RectTransform* caption = rs::RectTransform::Create("Caption", toggleRect);
  // The same inset as the money amount: it spans 125 to 325 of the 330-wide panel, to the right of
  // the box, which ends at 110.
  caption->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {60, 0}, {-130, 0});
  Label("Text", caption, "TRAIL", 54);
  auto* toggle = toggleRect->gameObject()->AddComponent<rs::Toggle>();
  toggle->SetTargetGraphic(box->gameObject()->GetComponent<rs::UiImage>());
  toggle->SetGraphic(check->gameObject()->GetComponent<rs::UiImage>());
  // Shows the check mark from the start without raising a change event.
  toggle->SetIsOnWithoutNotify(true);
  rs::Ref<rs::TrailRenderer> trailRef(trail);
  toggle->onValueChanged.AddListener([trailRef](bool on) {
    if (rs::TrailRenderer* t = trailRef.Get()) t->SetEmitting(on);
  });

  // Extra badges for load (the benchmark's 200 UI elements).
  for (int i = 0; i < extraElements; ++i) {
    // Ten badges to a row: number 23 goes to x = 40 + 3 * 100 = 340 and y = -330 - 2 * 40 = -410.
    // At 90 x 34 each, they leave gaps of 10 and 6.
    const float x = 40.0f + static_cast<float>(i % 10) * 100.0f,
                y = -330.0f - static_cast<float>(i / 10) * 40.0f;
    rs::RectTransform* badge =
        Panel("Badge", root, {0, 1}, {0, 1}, {x, y}, {90, 34}, Color(0, 0, 0, 0.3f));
    // Every second badge gets a text, so 200 badges add 100 labels.
    if (i % 2 == 0) Label("Text", badge, std::to_string(i), 24);
  }

  GameObject::Create("EventSystem")->AddComponent<rs::EventSystem>();
}

}  // namespace

void BuildDemoScene(const DemoOptions& options) {
  const Palette palette;

  GameObject* look = GameObject::Create("RenderSettings");
  look->AddComponent<rs::RenderSettings>();  // the game's light-blue sky and haze

  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetRotation(rs::math::LookRotation(demo::kSunDirection));
  auto* light = sun->AddComponent<rs::Light>();
  light->shadowStrength = 0.7f;
  light->shadowDistance = 60.0f;

  GameObject* camera = GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  // The same camera function the probes project through; a view set here by hand would put their
  // sample points in the wrong place.
  const rs::RenderCamera view = demo::DemoCamera();
  camera->transform()->SetPositionAndRotation(view.position, view.rotation);
  auto* cam = camera->AddComponent<rs::Camera>();
  cam->fieldOfView = view.fieldOfView;
  cam->farClipPlane = view.farClip;

  BuildGround(palette);
  BuildProps(palette);
  BuildSquad(palette, options.soldiers);
  rs::ParticleSystem* blast = BuildExplosion();
  rs::TrailRenderer* trail = BuildDrone(palette);
  BuildHud(blast, trail, options.uiElements);
}

void RegisterDemoScene() {
  // Registering builds nothing yet; the lambda runs when the scene is loaded, with 200 soldiers
  // and no extra badges.
  rs::SceneManager::RegisterScene("demo", [](rs::Scene&) { BuildDemoScene({}); });
}

}  // namespace roadsquad
