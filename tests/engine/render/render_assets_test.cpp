// Materials and meshes as designer data: the file forms, their mistakes, and templates that
// name them.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/core/core.h"
#include "engine/data/data.h"
#include "engine/render/render.h"
#include "tests/support/test_world.h"

namespace rs {
namespace {
namespace fs = std::filesystem;

// A content folder of its own per test, removed afterwards.
class RenderAssetsTest : public testing::TestWorld {
 protected:
  // The base set-up runs first. The folder name joins a random number and the process id, so test
  // processes running side by side don't share files. The settings file is written before SetRoot
  // points Resources at the folder, and its tag list holds MainCamera because a template here uses
  // that tag.
  void SetUp() override {
    TestWorld::SetUp();
    std::random_device seed;
    base_ = fs::temp_directory_path() /
            ("rs_render_assets_" + std::to_string(seed()) + "_" + std::to_string(::getpid()));
    fs::create_directories(base_ / "resources");
    std::ofstream(base_ / "project_settings.json")
        << R"({"layers": ["Default"], "tags": ["Untagged", "MainCamera"]})";
    RegisterRenderComponents();
    Resources::SetRoot(base_);
  }
  // The world goes down first, while the root still points at this test's folder, then the root
  // returns to the real content before the folder is deleted. The error_code overload makes
  // remove_all report a failure there instead of throwing out of TearDown.
  void TearDown() override {
    TestWorld::TearDown();
    Resources::SetRoot(ROADSQUAD_CONTENT_DIR);
    std::error_code ec;
    fs::remove_all(base_, ec);
  }
  // Writes one file under resources, creating its folders on the way. The ofstream is a temporary,
  // so it is flushed and closed at the end of its statement; clearing the cache afterwards makes
  // the next Load read the new text rather than an earlier result.
  void Write(const std::string& relative, const std::string& text) {
    fs::path file = base_ / "resources" / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
    Resources::ClearCache();
  }

  fs::path base_;
};

TEST_F(RenderAssetsTest, AMaterialFileSetsShaderStateAndNamedProperties) {
  fs::create_directories(base_ / "resources" / "Textures");
  // The picture is 4 wide and 2 high, so the width of 4 checked later shows that the "texture" key
  // led to this file. ASSERT stops the test if the picture can't be saved.
  ASSERT_TRUE(
      Image(4, 2, Color::White()).SavePng((base_ / "resources/Textures/Stripes.png").string()));
  Write("Materials/Smoke.material.json", R"({
    "kind": "Material", "shader": "Particle", "blend": "Alpha", "color": "#80808040",
    "texture": "Textures/Stripes",
    "properties": {"// note": "comments are skipped", "_Softness": 0.5, "_Tint2": "#FF0000",
                   "_MainTex_ST": [2, 2, 0, 0]}})");
  std::shared_ptr<Material> smoke = Resources::Load<Material>("Materials/Smoke");
  ASSERT_TRUE(smoke);
  EXPECT_EQ(smoke->Name(), "Smoke");
  EXPECT_EQ(smoke->GetShader(), BuiltinShaders::Particle());
  EXPECT_EQ(smoke->GetBlendMode(), BlendMode::Alpha);
  EXPECT_TRUE(smoke->IsTransparent());
  // Compared as 8-bit channels, so that float rounding doesn't matter: #80808040 is 128, 128, 128
  // with alpha 64.
  EXPECT_EQ(smoke->GetMainColor().ToRgba8(), Color::FromHex(0x80808040).ToRgba8());
  EXPECT_FLOAT_EQ(smoke->GetFloat("_Softness"), 0.5f);
  EXPECT_EQ(smoke->GetColor("_Tint2"), Color::Red());
  EXPECT_EQ(smoke->Properties().GetVector("_MainTex_ST"), glm::vec4(2, 2, 0, 0));
  ASSERT_TRUE(smoke->Properties().GetTexture("_MainTex"));
  EXPECT_EQ(smoke->Properties().GetTexture("_MainTex")->Width(), 4);

  // Names no shader, so the material falls back to Lit. It also gives colours in both forms, as a
  // list of numbers and as a hex string.
  Write("Materials/Olive.material.json", R"({"color": [0.4, 0.5, 0.2, 1], "queue": 2100,
    "properties": {"_RimPower": 2, "_RimColor": [1, 1, 1, 0.5], "_EmissionColor": "#102030"}})");
  std::shared_ptr<Material> olive = Resources::Load<Material>("Materials/Olive");
  ASSERT_TRUE(olive);
  EXPECT_EQ(olive->GetShader(), BuiltinShaders::Lit());
  EXPECT_EQ(olive->GetRenderQueue(), 2100);
  EXPECT_FLOAT_EQ(olive->GetFloat("_RimPower"), 2.0f);
  EXPECT_EQ(olive->GetColor("_RimColor"), Color(1, 1, 1, 0.5f));
  // Six hex digits leave the alpha out and it becomes FF, so #102030 equals 0x102030FF.
  EXPECT_EQ(olive->GetColor("_EmissionColor").ToRgba8(), Color::FromHex(0x102030FF).ToRgba8());
}

TEST_F(RenderAssetsTest, ABadMaterialFileLoadsAsNullAndSaysWhy) {
  // Each case pairs a faulty file with a piece of the message it must give; only that piece is
  // searched for, so the rest of the wording is free to change.
  struct Case {
    const char* text;
    const char* says;
  };
  const std::vector<Case> cases = {
      {R"({"shader": "Glass"})", "unknown shader 'Glass'"},
      {R"({"blend": "Multiply"})", "\"blend\" should be one of Opaque, Alpha, Additive"},
      {R"({"color": "#12"})", "\"color\" should be a colour"},
      {R"({"queue": 2.5})", "\"queue\" should be a whole number"},
      {R"({"properties": {"_RimPower": "#FFFFFF"}})",
       "\"_RimPower\" has a value of the wrong kind (a number"},
      {R"({"properties": {"_RimColor": 3}})",
       "\"_RimColor\" has a value of the wrong kind (a colour"},
      {R"({"texture": "Textures/Nowhere"})", "texture 'Textures/Nowhere' not found"},
      {R"({"instancing": "yes"})", "\"instancing\" should be true or false"},
      {R"([1, 2])", "holds a JSON object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    // FromJson gets the parsed value directly, without a file, so the reason can be read from the
    // error string. Load is called without such a string, which is why the broken file after the
    // loop is only checked for null.
    auto material = MaterialAssets::FromJson(nlohmann::json::parse(c.text), "Bad", &error);
    EXPECT_FALSE(material);
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  Write("Materials/Broken.material.json", "{ not json");
  EXPECT_FALSE(Resources::Load<Material>("Materials/Broken"));
}

TEST_F(RenderAssetsTest, AMeshFileBuildsPartsAsSubMeshesOrOneMergedMesh) {
  // Bounds worked through: the box is 0.8 long and centred at z 0.4, so it ends at 0.8. The
  // cylinder is turned 90 degrees about x, which lays its 0.3 height along z from -0.05 to 0.25,
  // so it doesn't move the maximum.
  Write("Units/Rifle.mesh.json", R"({"parts": [
      {"primitive": "Box", "size": [0.1, 0.1, 0.8], "position": [0, 0, 0.4]},
      {"primitive": "Cylinder", "radius": 0.05, "height": 0.3, "rotation": [90, 0, 0],
       "position": [0, 0.1, 0.1], "color": "#202020"}]})");
  std::shared_ptr<Mesh> rifle = MeshAssets::Load("Units/Rifle");
  ASSERT_TRUE(rifle);
  EXPECT_EQ(rifle->SubMeshCount(), 2);
  EXPECT_NEAR(rifle->GetBounds().max.z, 0.8f, 1e-4f);
  // Only the cylinder names a colour, yet the mesh has one colour per vertex throughout; a shorter
  // colour list would no longer match the positions by index.
  EXPECT_EQ(rifle->Data().colors.size(), rifle->Data().positions.size());

  Write("Units/Post.mesh.json", R"({"primitive": "Cylinder", "radius": 0.2, "height": 3})");
  std::shared_ptr<Mesh> post = MeshAssets::Load("Units/Post");
  ASSERT_TRUE(post);
  EXPECT_NEAR(post->GetBounds().Size().y, 3.0f, 1e-4f);

  nlohmann::json merged = nlohmann::json::parse(R"({"mergeSubMeshes": true, "parts": [
      {"primitive": "Box"}, {"primitive": "Sphere", "position": [0, 1, 0]}]})");
  std::string error;
  EXPECT_EQ(MeshAssets::FromJson(merged, "m", &error)->SubMeshCount(), 1);

  struct Case {
    const char* text;
    const char* says;
  };
  for (const Case& c :
       {Case{R"({"primitive": "Teapot"})", "unknown primitive 'Teapot'"},
        Case{R"({"parts": []})", "non-empty list"},
        Case{R"({"parts": [{"size": [1, 1, 1]}]})", "part 0: each part needs"},
        Case{R"({"primitive": "Box", "size": [1, 1]})", "\"size\" should be [x, y, z]"},
        Case{R"({"primitive": "Sphere", "segments": 0})", "whole number from 1"},
        Case{R"({"primitive": "Box", "color": "nope"})", "\"color\" should be a colour"},
        Case{R"({"name": "nothing"})", "names a \"primitive\" or lists \"parts\""}}) {
    SCOPED_TRACE(c.text);
    std::string why;
    EXPECT_FALSE(MeshAssets::FromJson(nlohmann::json::parse(c.text), "bad", &why));
    EXPECT_NE(why.find(c.says), std::string::npos) << why;
  }
}

TEST_F(RenderAssetsTest, BuiltInShapesAreSharedSoTheyInstance) {
  // Compares the pointers, not the shapes: both loads have to return one and the same Mesh object.
  EXPECT_EQ(MeshAssets::Load("Primitives/Capsule"), MeshAssets::Load("Primitives/Capsule"));
  for (const char* shape : {"Box", "Sphere", "Cylinder", "Cone", "Capsule", "Plane", "Quad"}) {
    SCOPED_TRACE(shape);
    std::shared_ptr<Mesh> mesh = MeshAssets::Load(std::string("Primitives/") + shape);
    ASSERT_TRUE(mesh);
    EXPECT_TRUE(mesh->IsValid());
  }
  EXPECT_FALSE(MeshAssets::Load("Primitives/Teapot"));
}

TEST_F(RenderAssetsTest, ATemplateNamesItsMeshMaterialsAndEffectsByPath) {
  Write("Materials/Olive.material.json", R"({"color": "#6B7A3A"})");
  Write("Materials/Tan.material.json", R"({"color": "#C8B07A"})");
  Write("Units/Soldier.mesh.json",
        R"({"parts": [{"primitive": "Capsule", "radius": 0.3, "height": 1.2},
                                                 {"primitive": "Sphere", "radius": 0.28, "position": [0, 0.7, 0]}]})");
  Write("Units/Rifle.mesh.json", R"({"primitive": "Box", "size": [0.1, 0.1, 0.6]})");
  // The soldier mesh has two parts and so two sub-meshes, matched by index: Olive goes on the
  // capsule and Tan on the sphere. The gun's renderer lists no materials and so draws with the
  // default one.
  Write("Units/Soldier.json", R"({"root": {"name": "Soldier", "layer": 0, "components": [
      {"type": "MeshFilter", "mesh": "Units/Soldier"},
      {"type": "MeshRenderer", "materials": ["Materials/Olive", "Materials/Tan"], "castShadows": false}],
    "children": [
      {"name": "Dust", "components": [{"type": "ParticleSystem", "looping": false, "rateOverTime": 0,
          "bursts": [{"time": 0, "count": 12}], "startSpeed": [1, 2], "playOnAwake": true,
          "colorOverLifetime": [{"time": 0, "color": "#FFFFFF"}, {"time": 1, "color": "#FFFFFF00"}]}]},
      {"name": "Gun", "components": [{"type": "MeshFilter", "mesh": "Units/Rifle"},
                                     {"type": "MeshRenderer"}]},
      {"name": "Camera", "tag": "MainCamera", "components": [
          {"type": "Transform", "localPosition": [0, 3, -6], "localRotation": [20, 0, 0]},
          {"type": "Camera", "fieldOfView": 55, "clearFlags": "SolidColor", "cullingMask": -1}]}]}})");
  std::shared_ptr<Template> soldier = Resources::Load<Template>("Units/Soldier");
  ASSERT_TRUE(soldier);
  // front() on an empty list would be undefined, but gtest evaluates the streamed message only
  // when the check fails, and then the list has an entry.
  EXPECT_TRUE(soldier->errors().empty()) << soldier->errors().front().ToString();
  GameObject* unit = Instantiate(*soldier);
  ASSERT_TRUE(unit);
  auto* renderer = unit->GetComponent<MeshRenderer>();
  ASSERT_TRUE(renderer);
  ASSERT_EQ(renderer->materialCount(), 2);
  EXPECT_EQ(renderer->sharedMaterial()->GetMainColor().ToRgba8(),
            Color::FromHex(0x6B7A3AFF).ToRgba8());
  EXPECT_FALSE(renderer->castShadows);
  Camera* cam = Camera::main();
  ASSERT_TRUE(cam);
  EXPECT_EQ(cam->fieldOfView, 55);
  EXPECT_EQ(cam->clearFlags, CameraClearFlags::SolidColor);
  auto* dust = unit->transform()->Find("Dust")->gameObject()->GetComponent<ParticleSystem>();
  ASSERT_TRUE(dust);
  ASSERT_EQ(dust->settings().bursts.size(), 1u);
  EXPECT_EQ(dust->settings().bursts[0].count, 12);
  EXPECT_EQ(dust->settings().startSpeed.max, 2);
  EXPECT_EQ(dust->settings().colorOverLifetime.Keys().size(), 2u);

  // One frame is enough for the dust: it plays on awake, its rate over time is 0, and the burst at
  // time 0 emits 12, so the count is exactly 12.
  StepFrame();
  auto& rendering = Engine::RequireSystem<RenderSystem>();
  EXPECT_EQ(dust->particleCount(), 12);
  // Items are counted, not particles: all 12 particles make one transparent item.
  int opaque = 0, transparent = 0;
  for (const DrawItem& item : rendering.FrameItems())
    (item.material->IsTransparent() ? transparent : opaque)++;
  EXPECT_EQ(opaque, 3) << "two soldier parts and the gun with the default material";
  EXPECT_EQ(transparent, 1);

  // A copy keeps meshes and materials, including ones set in code.
  unit->transform()->Find("Gun")->gameObject()->GetComponent<MeshRenderer>()->SetSharedMaterial(
      Material::Unlit(Color::Red(), "code"));
  // Copies the live object rather than the template, after the gun's material was replaced in
  // code. A material that came from no file has to survive the copy as well, which its name shows.
  GameObject* copy = Instantiate(*unit);
  auto* gun = copy->transform()->Find("Gun")->gameObject()->GetComponent<MeshRenderer>();
  EXPECT_EQ(gun->sharedMaterial()->Name(), "code");
  EXPECT_EQ(copy->GetComponent<MeshFilter>()->sharedMesh(),
            unit->GetComponent<MeshFilter>()->sharedMesh());
}

// Built-in shapes need no file: a template naming one gets the shared mesh.
TEST_F(RenderAssetsTest, ATemplateNamingABuiltInShapeGetsTheSharedMesh) {
  Write("Props/Crate.json", R"({"root": {"name": "Crate", "components": [
      {"type": "MeshFilter", "mesh": "Primitives/Box"}, {"type": "MeshRenderer"}]}})");
  std::shared_ptr<Template> crate = Resources::Load<Template>("Props/Crate");
  ASSERT_TRUE(crate);
  GameObject* a = Instantiate(*crate);
  GameObject* b = Instantiate(*crate);
  EXPECT_EQ(a->GetComponent<MeshFilter>()->sharedMesh(), MeshAssets::Load("Primitives/Box").get());
  EXPECT_EQ(a->GetComponent<MeshFilter>()->sharedMesh(),
            b->GetComponent<MeshFilter>()->sharedMesh());
}

TEST_F(RenderAssetsTest, TheValidatorChecksMaterialAndMeshFiles) {
  Write("Materials/Good.material.json", R"({"kind": "Material", "color": "#FFFFFF"})");
  Write("Materials/Bad.material.json", R"({"kind": "Material", "shader": "Glass"})");
  Write("Units/Bad.mesh.json", R"({"primitive": "Teapot"})");
  Write("Units/Good.mesh.json", R"({"primitive": "Cone"})");
  // The crate names one missing mesh and one good material, so the report has to follow the paths
  // inside templates, not only read each asset file.
  Write("Units/Crate.json", R"({"root": {"name": "Crate", "components": [
      {"type": "MeshFilter", "mesh": "Units/Missing"},
      {"type": "MeshRenderer", "materials": ["Materials/Good"]}]}})");
  ValidationReport report = ValidateContent(base_);
  const std::string text = report.Format();
  EXPECT_NE(text.find("Bad.material.json"), std::string::npos) << text;
  EXPECT_NE(text.find("unknown shader 'Glass'"), std::string::npos) << text;
  EXPECT_NE(text.find("Bad.mesh.json"), std::string::npos) << text;
  EXPECT_NE(text.find("Mesh 'Units/Missing' not found"), std::string::npos) << text;
  // Valid files must not be mentioned. The crate's own reference doesn't disturb this search,
  // because it says Materials/Good without the .material.json ending.
  EXPECT_EQ(text.find("Good.material.json"), std::string::npos) << text;
  EXPECT_EQ(text.find("Good.mesh.json"), std::string::npos) << text;
}

}  // namespace
}  // namespace rs
