// The content validator reports every problem of a content folder at once, and the game falls
// back the same way at run time.
#include "tests/engine/data/data_test_support.h"

namespace rs::testing {
namespace {

class ValidatorTest : public DataTest {};

// One row matches an error when file, object and field are equal and the message contains the
// given text, so rows can quote just the telling part of a message.
struct Expected {
  // Relative to the content folder, with forward slashes.
  const char* file;
  // Path of names from the root object, such as "Broken/Arm" for a child. Empty when the problem
  // concerns the file as a whole.
  const char* object;
  const char* field;
  // A fragment looked up with find, not the whole message.
  const char* message;
};

TEST_F(ValidatorTest, ReportsEveryErrorWithFileObjectAndField) {
  // There are 19 rows, and no two share the same file, object and field, so one reported error can
  // never satisfy two rows. The summary text checked below repeats the 19 as a literal: a new row
  // needs that string changed too.
  const std::vector<Expected> expected = {
      {"resources/Units/Broken.json", "Broken", "components[0]",
       "unknown component type 'NoSuchComponent'"},
      {"resources/Units/Broken.json", "Broken", "Gun.damagee", "unknown field"},
      {"resources/Units/Broken.json", "Broken", "Gun.ammo", "expected a whole number"},
      {"resources/Units/Broken.json", "Broken", "Gun.muzzle", "no object 'Barrel'"},
      {"resources/Units/Broken.json", "Broken", "Gun.bulletTemplate",
       "Template 'Weapons/Missing' not found"},
      {"resources/Units/Broken.json", "Broken", "Trooper.kind", "expected one of"},
      {"resources/Units/Broken.json", "Broken", "Trooper.gun", "2 objects are named 'Twin'"},
      {"resources/Units/Broken.json", "Broken", "Trooper.squad[0]",
       "no object or component has the id 'nobody'"},
      {"resources/Units/Broken.json", "Broken/Arm", "layer", "unknown layer 'Lava'"},
      {"resources/Units/Broken.json", "Broken/Arm", "Gun.bulletTemplate",
       "bad path '../../secret'"},
      {"resources/Units/Broken.json", "Broken", "template (instance 'Ghost')",
       "missing nested template 'Units/DoesNotExist'"},
      {"resources/Units/Broken.json", "Broken/Nested", "overrides.Nope",
       "override target not found"},
      {"resources/Units/Broken.json", "Broken/Nested", "overrides...fields.Marker",
       "no component 'Marker'"},
      {"resources/Units/Broken.json", "Broken/Nested", "Gun.damage", "expected a number"},
      {"resources/Units/NotJson.json", "", "", "not valid JSON"},
      {"resources/Units/Sceneish.json", "", "", "scenes live in scenes/"},
      {"scenes/BadScene.json", "Cam", "tag", "unknown tag 'Boss'"},
      {"scenes/BadScene.json", "X", "Trooper.target", "no object 'Missing' among the roots"},
      {"project_settings.json", "", "", "tag 5 is not a name"},
  };
  // The validator gets its folder as an argument, while the resource root stays on the good
  // fixtures, as the last check of this test confirms.
  ValidationReport report = ValidateContent(FixtureDir("broken"));
  std::string all = report.Format();
  // The order of the report does not matter, since each row is searched for through all errors. A
  // missing row prints the whole report, and the loop goes on to show the other missing rows as
  // well.
  for (const auto& e : expected) {
    bool found = false;
    for (const auto& error : report.errors)
      found =
          found || (error.file == e.file && error.objectPath == e.object &&
                    error.field == e.field && error.message.find(e.message) != std::string::npos);
    EXPECT_TRUE(found) << "missing: " << e.file << " | " << e.object << " | " << e.field << " | "
                       << e.message << "\nreport:\n"
                       << all;
  }
  // The loop above only proves that the expected errors are present. Equal counts also rule out
  // extra ones.
  EXPECT_EQ(report.errorCount(), expected.size()) << all;
  // The rows name five different files, so files without an error are counted here too.
  EXPECT_EQ(report.filesChecked, 7);
  EXPECT_NE(all.find("19 errors in 7 files checked"), std::string::npos) << all;
  // The resource root is back where it was.
  EXPECT_EQ(Resources::root(), FixtureDir("good"));
}

TEST_F(ValidatorTest, GoodContentHasNoErrors) {
  ValidationReport report = ValidateContent(FixtureDir("good"));
  EXPECT_EQ(report.errorCount(), 0u) << report.Format();
  // Guards against an empty pass: a validator that found no files to read would report no errors
  // either.
  EXPECT_GT(report.filesChecked, 5);
}

TEST_F(ValidatorTest, MissingContentFolderIsOneError) {
  ValidationReport report = ValidateContent(FixtureDir("no_such_folder"));
  // Must hold before errors[0] is read, hence ASSERT and not EXPECT.
  ASSERT_GE(report.errorCount(), 1u);
  EXPECT_NE(report.errors[0].message.find("does not exist"), std::string::npos);
}

TEST_F(ValidatorTest, BrokenTemplateStillInstantiatesWithFallbacks) {
  Resources::SetRoot(FixtureDir("broken"));
  // Has to exist before the load, because the problems are logged while loading.
  LogLines log;
  auto broken = Resources::Load<Template>("Units/Broken");
  ASSERT_TRUE(broken);
  // Each problem is logged once with its file, object and field.
  EXPECT_TRUE(log.Contains(
      "resources/Units/Broken.json: object 'Broken': field 'Gun.ammo': expected a whole number"))
      << log.All();
  // Taken between load and instantiation, so that the comparison below isolates what instantiating
  // adds.
  size_t linesAfterLoad = log.lines.size();

  GameObject* root = Instantiate(*broken);
  ASSERT_TRUE(root);
  EXPECT_EQ(log.lines.size(), linesAfterLoad);  // instantiating says nothing new
  // The unknown component is skipped, the others are there.
  ASSERT_EQ(root->components().size(), 3u);
  Gun* gun = root->GetComponent<Gun>();
  EXPECT_EQ(gun->ammo, 10);   // bad value: default kept
  EXPECT_FALSE(gun->muzzle);  // broken link: empty
  // A well-formed path to a missing template is kept, and only Get() gives null. The Arm's path,
  // which leaves the folder, is dropped to an empty string instead (see the end of this test).
  EXPECT_EQ(gun->bulletTemplate.path(), "Weapons/Missing");
  EXPECT_EQ(gun->bulletTemplate.Get(), nullptr);
  Trooper* trooper = root->GetComponent<Trooper>();
  // The text for kind matched none of the allowed names, so the field stays at Soldier.
  EXPECT_EQ(trooper->kind, Kind::Soldier);
  EXPECT_EQ(trooper->level, 4);  // good values next to bad ones still load
  // Two objects are named 'Twin'. An ambiguous link stays empty rather than taking the first
  // match.
  EXPECT_FALSE(trooper->gun);
  // The unresolved entry keeps its slot as an empty link, so the list does not shrink and later
  // indexes would not shift.
  ASSERT_EQ(trooper->squad.size(), 1u);
  EXPECT_FALSE(trooper->squad[0]);
  // The object with the missing template is skipped; the rest of the tree is there.
  EXPECT_EQ(root->transform()->Find("Ghost"), nullptr);
  ASSERT_TRUE(root->transform()->Find("Nested"));
  GameObject* nested = root->transform()->Find("Nested")->gameObject();
  EXPECT_EQ(nested->GetComponent<Gun>()->damage, 3.0f);  // the bad override keeps the nested value
  // The unknown layer 'Lava' falls back to layer 0.
  EXPECT_EQ(root->transform()->Find("Arm")->gameObject()->layer(), 0);
  EXPECT_EQ(
      root->transform()->Find("Arm")->gameObject()->GetComponent<Gun>()->bulletTemplate.path(), "");
}

TEST_F(ValidatorTest, BrokenSceneStillLoads) {
  Resources::SetRoot(FixtureDir("broken"));
  LogLines log;
  Scene* loaded = SceneManager::LoadSceneNow("BadScene");
  ASSERT_TRUE(loaded);
  // Neither the unknown tag on 'Cam' nor the broken target link on 'X' removes its object from the
  // scene.
  EXPECT_EQ(loaded->rootObjects().size(), 2u);
  EXPECT_EQ(loaded->rootObjects()[0]->tag(), "Untagged");
  EXPECT_TRUE(log.Contains("scenes/BadScene.json: object 'Cam': field 'tag'")) << log.All();
}

TEST_F(ValidatorTest, FilesThatAreNotTemplatesAreRefusedByTheTemplateLoader) {
  Resources::SetRoot(FixtureDir("broken"));
  LogLines log;
  EXPECT_EQ(Resources::Load<Template>("Units/NotJson"), nullptr);
  EXPECT_EQ(Resources::Load<Template>("Units/Sceneish"), nullptr);
  // This file has no row in the table of expected errors: the validator does not object to it, but
  // it cannot be loaded as a template.
  EXPECT_EQ(Resources::Load<Template>("Data/Tuning"), nullptr);
  EXPECT_TRUE(log.Contains("not valid JSON")) << log.All();
  EXPECT_TRUE(log.Contains("no \"root\" object")) << log.All();
}

}  // namespace
}  // namespace rs::testing
