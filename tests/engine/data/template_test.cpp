// Templates from files: nested instances with overrides, links across the tree, scenes.
#include "tests/engine/data/data_test_support.h"

namespace rs::testing {
namespace {

// Turns template data into live objects and compares the names, field values and links that come
// out with what the data asked for. Templates arrive either by path through Resources::Load or as
// inline JSON through Parse, and both then go through Instantiate; the scene tests enter through
// SceneManager instead. AwakeProbe::log is shared static state that collects one line per Awake,
// so tests comparing it whole need it empty when they start. Links are compared by pointer,
// because a link into the wrong copy would still show equal field values.
class TemplateTest : public DataTest {};

// Resolves a slash-separated path relative to the object, such as "Body/Gun/Tip", and gives null
// when nothing matches. Inactive objects have to be found as well: one test looks up "Off" in
// order to activate it.
GameObject* Child(GameObject* object, const char* path) {
  Transform* t = object->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

TEST_F(TemplateTest, NestedTemplateWithOverridesAndLinks) {
  // Capturing starts before the load, so a failed check can print what the loader logged.
  LogLines log;
  auto level = Resources::Load<Template>("Levels/Level1");
  ASSERT_TRUE(level);
  EXPECT_TRUE(level->errors().empty()) << log.All();
  GameObject* root = Instantiate(*level);
  ASSERT_TRUE(root);
  EXPECT_EQ(root->name(), "Level1(Clone)");

  GameObject* first = Child(root, "Soldier (1)");
  GameObject* second = Child(root, "Second");
  ASSERT_TRUE(first && second);
  // The instance's own keys and the "." override.
  EXPECT_EQ(first->layer(), ProjectSettings::LayerFromName("Player"));
  EXPECT_EQ(second->layer(), ProjectSettings::LayerFromName("Enemy"));
  // The two soldiers differ in level, 3 against 9, which shows that an override reaches its own
  // instance and does not leak into the sibling.
  EXPECT_EQ(first->GetComponent<Trooper>()->level, 3);
  EXPECT_EQ(second->GetComponent<Trooper>()->level, 9);
  EXPECT_EQ(second->GetComponent<Trooper>()->kind,
            Kind::Sniper);  // not overridden: the nested value stays
  EXPECT_EQ(second->transform()->localPosition(), Vector3(5, 0, 0));
  // A bare copy of Units/Soldier has the same local position (1, 0, 2) in
  // InstantiateUnderParentKeepsLocalValues.
  EXPECT_EQ(first->transform()->localPosition(), Vector3(1, 0, 2));
  EXPECT_FALSE(Child(second, "Head")->activeSelf());
  EXPECT_TRUE(Child(first, "Head")->activeSelf());
  EXPECT_EQ(Child(first, "Head")->tag(), "Player");

  // Two levels down: Soldier renamed the rifle's muzzle and added a Marker; Level1 changed it.
  GameObject* firstTip = Child(first, "Body/Gun/Tip");
  GameObject* secondTip = Child(second, "Body/Gun/Tip");
  ASSERT_TRUE(firstTip && secondTip);
  EXPECT_EQ(firstTip->GetComponent<Marker>()->value, 7);
  EXPECT_EQ(secondTip->GetComponent<Marker>()->value, 99);
  EXPECT_EQ(firstTip->transform()->localPosition(), Vector3(0, 0, 0.5f));
  Gun* firstGun = Child(first, "Body/Gun")->GetComponent<Gun>();
  // Weapons/Rifle by itself has damage 2, as ComponentSelectedByBaseTypeName shows, so 5 is a
  // value changed on the way up through the nesting.
  EXPECT_EQ(firstGun->damage, 5.0f);
  EXPECT_EQ(firstGun->ammo, 30);
  // The rifle's own link survives the rename of its target.
  EXPECT_EQ(firstGun->muzzle.Get(), firstTip->transform());
  EXPECT_EQ(firstGun->bulletTemplate.path(), "Weapons/Bullet");
  ASSERT_TRUE(firstGun->bulletTemplate.Get());
  // No "(Clone)" here: the reference leads to the template itself, not to an instance of it.
  EXPECT_EQ(firstGun->bulletTemplate->name(), "Bullet");

  // Links inside each soldier point into that soldier's copy.
  Trooper* firstBrain = first->GetComponent<Trooper>();
  EXPECT_EQ(firstBrain->gun.Get(), firstGun);
  EXPECT_EQ(firstBrain->target.Get(), Child(first, "Head"));
  EXPECT_EQ(firstBrain->head.Get(), Child(first, "Head")->transform());
  Trooper* secondBrain = second->GetComponent<Trooper>();
  EXPECT_EQ(secondBrain->gun.Get(), Child(second, "Body/Gun")->GetComponent<Gun>());

  // Level1's links into its nested instances.
  Trooper* levelBrain = root->GetComponent<Trooper>();
  // Stops the test on a wrong size, since the next lines index into the list.
  ASSERT_EQ(levelBrain->squad.size(), 2u);
  EXPECT_EQ(levelBrain->squad[0].Get(), first);
  // A link can end deep inside a nested instance, not just at its root as squad[0] does.
  EXPECT_EQ(levelBrain->squad[1].Get(), Child(second, "Head"));
  EXPECT_EQ(levelBrain->gun.Get(), Child(second, "Body/Gun")->GetComponent<Gun>());
  EXPECT_EQ(levelBrain->target.Get(), second);

  // Children added to an instance come after the nested ones.
  ASSERT_EQ(second->transform()->childCount(), 3);
  // Head and Body occupy indexes 0 and 1, so the added child is the last of three.
  EXPECT_EQ(second->transform()->GetChild(2)->gameObject()->name(), "Backpack");
}

TEST_F(TemplateTest, LoadIsCachedAndTemplatesAreUntouchedByInstantiate) {
  auto a = Resources::Load<Template>("Units/Soldier");
  auto b = Resources::Load<Template>("Units/Soldier");
  ASSERT_TRUE(a);
  // The same pointer twice means that the second load came from the cache instead of building
  // another template.
  EXPECT_EQ(a.get(), b.get());
  size_t objects = a->objects().size();
  GameObject* one = Instantiate(*a);
  // This overload takes a pose, which replaces the position stored in the template: (3, 0, 0)
  // instead of (1, 0, 2).
  GameObject* two = Instantiate(*a, Vector3(3, 0, 0), math::Euler(0, 90, 0));
  EXPECT_EQ(a->objects().size(), objects);
  EXPECT_NE(one, two);
  EXPECT_EQ(two->name(), "Soldier(Clone)");
  EXPECT_TRUE(math::NearlyEqual(two->transform()->position(), Vector3(3, 0, 0)));
  // A quaternion and its negation describe the same rotation, so the angle between the two is
  // checked instead of their components.
  EXPECT_LT(math::Angle(two->transform()->rotation(), math::Euler(0, 90, 0)), 0.01f);
  // Each copy links to its own parts.
  EXPECT_EQ(one->GetComponent<Trooper>()->target.Get(), Child(one, "Head"));
  EXPECT_EQ(two->GetComponent<Trooper>()->target.Get(), Child(two, "Head"));
}

TEST_F(TemplateTest, InstantiateUnderParentKeepsLocalValues) {
  auto soldier = Resources::Load<Template>("Units/Soldier");
  GameObject* holder = GameObject::Create("Holder");
  holder->transform()->SetPosition({10, 0, 0});
  GameObject* copy = Instantiate(*soldier, holder->transform());
  EXPECT_EQ(copy->transform()->parent(), holder->transform());
  // The template's position is read as local to the new parent: holder (10, 0, 0) plus local (1,
  // 0, 2) gives world (11, 0, 2). Had the world position been kept instead, the local one would be
  // (-9, 0, 2).
  EXPECT_EQ(copy->transform()->localPosition(), Vector3(1, 0, 2));
  EXPECT_TRUE(math::NearlyEqual(copy->transform()->position(), Vector3(11, 0, 2)));
}

TEST_F(TemplateTest, AwakeRunsInCreationOrderAfterEveryLinkIsSet) {
  auto chain = Resources::Load<Template>("Tests/AwakeChain");
  ASSERT_TRUE(chain);
  // The log is read straight after this call, so Awake has to run before Instantiate returns.
  Instantiate(*chain);
  // Each Awake already sees its partner and the partner's loaded value, even the partner
  // created after it.
  EXPECT_EQ(AwakeProbe::log,
            (std::vector<std::string>{"A(Clone):1->C:3", "B:2->A(Clone):1", "C:3->B:2"}));
}

TEST_F(TemplateTest, InactiveObjectsDoNotAwakeUntilActivated) {
  auto tree = Parse(R"({"root": {"name": "Root", "components": [{"type": "AwakeProbe", "value": 1}],
      "children": [{"name": "Off", "active": false, "components": [{"type": "AwakeProbe", "value": 2, "partner": "."}]}]}})");
  // gtest evaluates the streamed message only when the assertion fails, so errors()[0] is not read
  // from an empty list.
  ASSERT_TRUE(tree->errors().empty()) << tree->errors()[0].ToString();
  GameObject* root = Instantiate(*tree);
  // Just the root has logged, and "null" is there because its entry names no partner.
  EXPECT_EQ(AwakeProbe::log, (std::vector<std::string>{"Root(Clone):1->null"}));
  Child(root, "Off")->SetActive(true);
  // The "." link means the root of the template, not the object holding it; otherwise this line
  // would read "Off:2->Off:2". SetActive runs the Awake itself, with no frame in between.
  EXPECT_EQ(AwakeProbe::log.back(), "Off:2->Root(Clone):1");
}

TEST_F(TemplateTest, DisabledComponentStaysDisabled) {
  auto tree = Parse(R"({"root": {"components": [{"type": "AwakeProbe", "enabled": false}]}})");
  GameObject* root = Instantiate(*tree);
  EXPECT_FALSE(root->GetComponent<AwakeProbe>()->enabled());
  EXPECT_FALSE(root->GetComponent<AwakeProbe>()->isActiveAndEnabled());
}

// A field named like an entry key ("type", "id", "enabled") is written under "fields".
class Tagged : public Component {
  RS_COMPONENT(Tagged)
 public:
  Kind type = Kind::None;
  int id = 0;
  void VisitFields(FieldVisitor& v) override {
    v.Field("type", type);
    v.Field("id", id);
  }
};

TEST_F(TemplateTest, FieldsNamedLikeEntryKeysGoUnderFields) {
  // Registered before Parse, so that "Tagged" is a known type name when the entries are read.
  ComponentRegistry::Register<Tagged>();
  auto tree = Parse(R"({"root": {"children": [
      {"name": "A", "components": [{"type": "Tagged", "id": "tagged", "fields": {"type": "Sniper", "id": 4}}]},
      {"template": "Inline/Nothing", "name": "skipped"}]}})");
  ASSERT_EQ(tree->errors().size(), 1u);  // only the missing template
  // One failing child does not cost the rest of the tree: "A" is built although its sibling names
  // a template that cannot be found.
  GameObject* root = Instantiate(*tree);
  Tagged* tagged = Child(root, "A")->GetComponent<Tagged>();
  EXPECT_EQ(tagged->type, Kind::Sniper);
  EXPECT_EQ(tagged->id, 4);
  auto variant = Parse(R"({"root": {"template": "Units/Soldier", "overrides": {
      "Head": {"addComponents": [{"type": "Tagged", "fields": {"type": 3}}]}}}})");
  ASSERT_TRUE(variant->errors().empty()) << variant->errors()[0].ToString();
  // An enum field takes a number as well as a name: 3 arrives as Kind::Shotgun, just as "Sniper"
  // arrived as Kind::Sniper above.
  EXPECT_EQ(Child(Instantiate(*variant), "Head")->GetComponent<Tagged>()->type, Kind::Shotgun);
}

TEST_F(TemplateTest, LinkFormsPickTheRightTarget) {
  auto tree = Parse(R"({"root": {"name": "R", "children": [
      {"name": "Holder", "id": "holder", "components": [
          {"type": "Gun", "id": "first", "damage": 1}, {"type": "Gun", "id": "second", "damage": 2}]},
      {"name": "User", "components": [
          {"type": "Trooper", "gun": "#second", "target": {"id": "holder"}, "head": {"path": "Holder", "component": "Transform"},
           "squad": [".", "Holder", null]}]}]}})");
  ASSERT_TRUE(tree->errors().empty()) << tree->errors()[0].ToString();
  GameObject* root = Instantiate(*tree);
  Trooper* user = Child(root, "User")->GetComponent<Trooper>();
  // Holder carries two Guns, so only the id can tell them apart; damage 2 proves that "#second"
  // did not settle for the first Gun.
  EXPECT_EQ(user->gun->damage, 2.0f);
  EXPECT_EQ(user->target.Get(), Child(root, "Holder"));
  EXPECT_EQ(user->head.Get(), Child(root, "Holder")->transform());
  ASSERT_EQ(user->squad.size(), 3u);
  // Paths in links start at the template's root, even though the component holding them sits on
  // User: "." is R and "Holder" is a child of R.
  EXPECT_EQ(user->squad[0].Get(), root);
  EXPECT_EQ(user->squad[1].Get(), Child(root, "Holder"));
  // A null entry keeps its place in the list as an empty link, which is why the size is 3 and not
  // 2.
  EXPECT_FALSE(user->squad[2]);
}

TEST_F(TemplateTest, ComponentSelectedByBaseTypeName) {
  auto tree = Parse(R"({"root": {"components": [{"type": "Bandit", "health": 4}],
      "children": [{"template": "Weapons/Bullet", "overrides": {".": {"addComponents": [{"type": "Bandit"}]}}}]}})");
  ASSERT_TRUE(tree->errors().empty()) << tree->errors()[0].ToString();
  auto variant = Parse(
      R"({"root": {"template": "Weapons/Rifle", "overrides": {".": {"fields": {"Gun": {"ammo": 1}}}}}})");
  ASSERT_TRUE(variant->errors().empty()) << variant->errors()[0].ToString();
  GameObject* rifle = Instantiate(*variant);
  EXPECT_EQ(rifle->name(), "Rifle(Clone)");
  EXPECT_EQ(rifle->GetComponent<Gun>()->ammo, 1);
  // The override names only ammo, so damage keeps the value from the rifle template.
  EXPECT_EQ(rifle->GetComponent<Gun>()->damage, 2.0f);
  GameObject* root = Instantiate(*tree);
  // Asking for the base type finds the derived component: the object holds a Bandit, not a plain
  // Unit.
  EXPECT_EQ(root->GetComponent<Unit>()->health, 4);
  // Under the "." key, addComponents works on the root of the nested instance itself.
  EXPECT_TRUE(root->transform()->GetChild(0)->gameObject()->GetComponent<Bandit>());
  EXPECT_TRUE(ComponentRegistry::IsA("Bandit", "Unit"));
  EXPECT_FALSE(ComponentRegistry::IsA("Gun", "Unit"));
}

TEST_F(TemplateTest, SceneFileBuildsRootsAndLinksAcrossThem) {
  Scene* loaded = SceneManager::LoadSceneNow("TestScene");
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->rootObjects().size(), 3u);
  EXPECT_EQ(loaded->rootObjects()[0]->name(), "World");
  GameObject* level = loaded->rootObjects()[1];
  EXPECT_EQ(level->name(), "Level1");  // scene objects keep their names
  Trooper* spectator = loaded->rootObjects()[2]->GetComponent<Trooper>();
  // The link runs from one scene root into a template instance under another, so it can be
  // resolved only once both have been built.
  EXPECT_EQ(spectator->target.Get(), Child(level, "Soldier (1)"));
  EXPECT_EQ(spectator->gun.Get(), Child(level, "Second/Body/Gun")->GetComponent<Gun>());
  EXPECT_EQ(spectator->head.Get(), level->transform());
  // The soldiers inside Level1 carry Markers too, so the expected 1 depends on which Marker the
  // search meets first.
  EXPECT_EQ(FindObjectOfType<Marker>()->value, 1);
}

TEST_F(TemplateTest, UnknownSceneFailsWithALogLine) {
  LogLines log;
  EXPECT_EQ(SceneManager::LoadSceneNow("NoSuchScene"), nullptr);
  // A name that climbs out with ".." is turned down with a "refused" line, even though it spells a
  // path to a scene that loads under its plain name.
  EXPECT_EQ(SceneManager::LoadSceneNow("../good/scenes/TestScene"), nullptr);
  EXPECT_TRUE(log.Contains("scene 'NoSuchScene'")) << log.All();
  EXPECT_TRUE(log.Contains("refused")) << log.All();
}

// A scene change to a scene that is not there leaves the player in the scene they were in.
TEST_F(TemplateTest, ASingleLoadOfAMissingSceneKeepsTheLoadedScenes) {
  Scene* loaded = SceneManager::LoadSceneNow("TestScene");
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(SceneManager::SceneExists("TestScene"));
  EXPECT_FALSE(SceneManager::SceneExists("NoSuchScene"));
  // Starts after the successful load, so it holds only the lines of the failing one.
  LogLines log;
  EXPECT_EQ(SceneManager::LoadSceneNow("NoSuchScene"), nullptr);
  EXPECT_TRUE(log.Contains("scene 'NoSuchScene'")) << log.All();
  // The missing scene must be noticed before anything is unloaded; otherwise this pointer would no
  // longer be the active scene.
  EXPECT_EQ(SceneManager::GetActiveScene(), loaded);
  EXPECT_NE(FindObjectOfType<Marker>(), nullptr) << "its objects are still there";
}

TEST_F(TemplateTest, InstantiateAsGivesTheRootComponentOrNothing) {
  auto soldier = Resources::Load<Template>("Units/Soldier");
  Trooper* trooper = InstantiateAs<Trooper>(*soldier, Vector3(0, 0, 0), math::kIdentity);
  ASSERT_TRUE(trooper);
  EXPECT_EQ(trooper->gameObject()->name(), "Soldier(Clone)");
  LogLines log;
  size_t before = scene->rootObjects().size();
  // The soldier does have a Gun, but on Body/Gun; only the root is asked, so the result is null.
  EXPECT_EQ(InstantiateAs<Gun>(*soldier, Vector3(0, 0, 0), math::kIdentity), nullptr);
  // A failed call must not leave a half-wanted copy in the scene, hence the count taken before it.
  EXPECT_EQ(scene->rootObjects().size(), before);
  EXPECT_TRUE(log.Contains("root has no Gun"));
}

TEST_F(TemplateTest, AssetRefFieldInstantiates) {
  auto rifle = Resources::Load<Template>("Weapons/Rifle");
  GameObject* copy = Instantiate(*rifle);
  Gun* gun = copy->GetComponent<Gun>();
  // This overload takes the reference itself and resolves its path to the template before copying.
  GameObject* bullet = Instantiate(gun->bulletTemplate, Vector3(0, 1, 0), math::kIdentity);
  ASSERT_TRUE(bullet);
  EXPECT_EQ(bullet->name(), "Bullet(Clone)");
  EXPECT_EQ(bullet->GetComponent<Marker>()->value, 42);
  LogLines log;
  AssetRef<Template> missing("Weapons/Nothing");
  // An unresolvable reference gives null and a log line with its path, so a caller has to check
  // the result.
  EXPECT_EQ(Instantiate(missing), nullptr);
  EXPECT_TRUE(log.Contains("Weapons/Nothing"));
}

}  // namespace
}  // namespace rs::testing
