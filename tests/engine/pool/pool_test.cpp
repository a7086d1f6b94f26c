/*
 * Drives the object pool through spawn, despawn, prewarm, clear and scene changes, and checks both
 * what the pool counts and which lifecycle hooks its copies receive. The fixture builds two
 * templates whose root carries a logging component, so a test can compare the exact order of hook
 * calls with an expected list. Reuse is proved by pointer: a copy that was handed back must come
 * out again as the same object. Timed cases step the test world frame by frame, so delays run on
 * simulated time. The hook log is static and shared, which is why setup empties it before each
 * test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/data/data.h"
#include "engine/pool/pool.h"
#include "tests/support/test_world.h"

namespace rs::testing {
namespace {

// Writes its lifecycle into one shared log, with its object's name.
class Life : public Component, public SpawnListener {
  RS_COMPONENT(Life)
 public:
  // Static, so entries from different copies land in one list in call order. It also outlives a
  // test, so SetUp has to clear it.
  static inline std::vector<std::string> log;
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnSpawned() override { Note("OnSpawned"); }
  void OnDespawned() override { Note("OnDespawned"); }

 private:
  void Note(const char* what) { log.push_back(gameObject()->name() + ":" + what); }
};

class PoolTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    // Both registrations come before Make, because the template JSON refers to Life by its type
    // name.
    RegisterDataModule();
    ComponentRegistry::Register<Life>();
    Life::log.clear();
    bullet = Make("Bullet");
    spark = Make("Spark");
  }

  static std::shared_ptr<Template> Make(const std::string& name) {
    // The scale of 2 is deliberately not the usual 1: a reused copy that was reset to 1 instead of
    // to its template's value would fail the scale checks.
    auto t =
        Template::FromJson(R"({"root": {"name": ")" + name +
                               R"(", "components": [{"type": "Transform", "localScale": [2, 2, 2]},
                                    {"type": "Life"}]}})",
                           "inline.json", Template::Shape::Template, "Inline/" + name);
    EXPECT_TRUE(t->valid());
    return t;
  }

  std::shared_ptr<Template> bullet;
  std::shared_ptr<Template> spark;
};

TEST_F(PoolTest, ADespawnedCopyComesBackOnTheNextSpawn) {
  GameObject* first = Pool::Spawn(*bullet, {1, 2, 3}, math::Euler(0, 90, 0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name(), "Bullet(Clone)");
  EXPECT_TRUE(Pool::IsSpawned(first));
  first->transform()->SetLocalScale({5, 5, 5});  // a tween left it scaled up
  Pool::Despawn(first);
  EXPECT_FALSE(Pool::IsSpawned(first));
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(Pool::IdleCount(*bullet), 1);

  Transform* holder = GameObject::Create("Holder")->transform();
  holder->SetPosition({10, 0, 0});
  GameObject* again = Pool::Spawn(*bullet, {4, 5, 6}, math::kIdentity, holder);
  // The same pointer proves reuse. The checks below then show that nothing of the last job is
  // left: the new parent, the new world position and the template's scale of 2 instead of 5.
  EXPECT_EQ(again, first);
  EXPECT_TRUE(again->activeInHierarchy());
  EXPECT_EQ(again->transform()->parent(), holder);
  EXPECT_TRUE(math::NearlyEqual(again->transform()->position(), {4, 5, 6}));
  EXPECT_TRUE(math::NearlyEqual(again->transform()->localScale(), {2, 2, 2}));
  EXPECT_EQ(Pool::IdleCount(*bullet), 0);
  EXPECT_EQ(Pool::SpawnedCount(*bullet), 1);
  // Awake appears once although the copy was spawned twice. OnDespawned comes before OnDisable, so
  // a listener hears of its return while it is still enabled, and OnSpawned follows OnEnable on
  // both spawns.
  EXPECT_EQ(Life::log,
            (std::vector<std::string>{"Bullet(Clone):Awake", "Bullet(Clone):OnEnable",
                                      "Bullet(Clone):OnSpawned", "Bullet(Clone):OnDespawned",
                                      "Bullet(Clone):OnDisable", "Bullet(Clone):OnEnable",
                                      "Bullet(Clone):OnSpawned"}));
}

// Remembers where its object stood when it was switched on.
class PlaceProbe : public Component {
  RS_COMPONENT(PlaceProbe)
 public:
  // Starts at a value that neither spawn in the test uses, so an OnEnable that never ran cannot
  // pass for a correct one.
  Vector3 seenAt{-1};
  void OnEnable() override { seenAt = transform()->position(); }
};

TEST_F(PoolTest, AReusedCopyIsPlacedBeforeItIsSwitchedOn) {
  ComponentRegistry::Register<PlaceProbe>();
  auto marker = Template::FromJson(
      R"({"root": {"name": "Marker", "components": [{"type": "PlaceProbe"}]}})", "inline.json");
  GameObject* m = Pool::Spawn(*marker, {1, 0, 0}, math::kIdentity);
  EXPECT_EQ(m->GetComponent<PlaceProbe>()->seenAt, Vector3(1, 0, 0));
  Pool::Despawn(m);
  // The result is read through m, not through the returned pointer. If the pool had made a second
  // copy, m would still report (1, 0, 0).
  Pool::Spawn(*marker, {7, 0, 0}, math::kIdentity);
  EXPECT_EQ(m->GetComponent<PlaceProbe>()->seenAt, Vector3(7, 0, 0));
}

TEST_F(PoolTest, CopiesOfDifferentTemplatesNeverMix) {
  GameObject* b = Pool::Spawn(*bullet, {}, math::kIdentity);
  GameObject* s = Pool::Spawn(*spark, {}, math::kIdentity);
  Pool::Despawn(b);
  Pool::Despawn(s);
  EXPECT_EQ(Pool::Spawn(*spark, {}, math::kIdentity), s);
  EXPECT_EQ(Pool::Spawn(*bullet, {}, math::kIdentity), b);
  // The only idle bullet went out one line earlier, so the pool has to build a new copy, which
  // brings the spawned count to 2.
  GameObject* second = Pool::Spawn(*bullet, {}, math::kIdentity);
  EXPECT_NE(second, b);
  EXPECT_EQ(Pool::SpawnedCount(*bullet), 2);
}

TEST_F(PoolTest, ParkedCopiesWaitOutOfSightAndSurviveASceneLoad) {
  SceneManager::RegisterScene("Next", [](Scene&) {});
  GameObject* inScene = Pool::Spawn(*bullet, {}, math::kIdentity);
  GameObject* parked = Pool::Spawn(*bullet, {}, math::kIdentity);
  Pool::Despawn(parked);
  // Both copies have the same name, so this lookup is only unambiguous because the parked one is
  // left out of the search.
  EXPECT_EQ(GameObject::Find("Bullet(Clone)"), inScene);  // parked ones are not found
  EXPECT_NE(parked->scene(), inScene->scene());
  EXPECT_FALSE(parked->activeInHierarchy());
  EXPECT_EQ(parked->transform()->parent()->gameObject()->name(), "[Pool]");
  // Taken before the load, because the raw pointer must not be used once the old scene's objects
  // are gone. The Ref can still be asked and then tests false.
  Ref<GameObject> outRef(inScene);
  SceneManager::LoadSceneNow("Next");
  StepFrame();
  EXPECT_FALSE(outRef);  // out in the old scene: gone with it, and forgotten
  EXPECT_EQ(Pool::SpawnedCount(*bullet), 0);
  GameObject* reused = Pool::Spawn(*bullet, {}, math::kIdentity);
  EXPECT_EQ(reused, parked);
  EXPECT_EQ(reused->scene(), SceneManager::GetActiveScene());
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Next");
}

TEST_F(PoolTest, AnObjectFromElsewhereIsDestroyed) {
  std::vector<std::string> debugLines;
  // The sink captures debugLines by reference, so the previous sink must be back in place before
  // this test returns.
  LogSink previous = Log::SetSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Debug && line.find("pool:") != std::string_view::npos)
      debugLines.emplace_back(line);
  });
  GameObject* shell = GameObject::Create("Shell");
  Ref<GameObject> ref(shell);
  Pool::Despawn(shell);
  // The object is asked directly before the frame step. After the step only the Ref is consulted.
  EXPECT_TRUE(shell->IsDestroyed());
  StepFrame();
  Log::SetSink(previous);
  EXPECT_FALSE(ref);
  EXPECT_EQ(Pool::IdleCount(*bullet), 0);
  if (Log::kDebugEnabled) {
    ASSERT_EQ(debugLines.size(), 1u);
    EXPECT_NE(debugLines[0].find("Shell"), std::string::npos);
  }
}

TEST_F(PoolTest, ADelayedDespawnWaitsItsTime) {
  GameObject* b = Pool::Spawn(*bullet, {}, math::kIdentity);
  Pool::Despawn(b, 0.5f);
  // The delay ends exactly on the 30th frame: with steps of 1/60 s, 29 frames make about 0.483 s
  // and 30 make 0.5 s.
  StepFrames(29);
  EXPECT_TRUE(Pool::IsSpawned(b));
  StepFrame();
  EXPECT_FALSE(Pool::IsSpawned(b));
  EXPECT_EQ(Pool::IdleCount(*bullet), 1);
}

TEST_F(PoolTest, ADelayedDespawnIsDroppedWhenTheObjectIsDestroyedFirst) {
  GameObject* b = Pool::Spawn(*bullet, {}, math::kIdentity);
  Pool::Despawn(b, 0.5f);
  StepFrames(10);
  Destroy(b);
  // Runs well past the 0.5 s deadline, so the pending despawn would have fired by now. It must
  // neither park the destroyed object nor leave it counted as spawned.
  StepSeconds(1);
  EXPECT_EQ(Pool::IdleCount(*bullet), 0);
  EXPECT_EQ(Pool::SpawnedCount(*bullet), 0);
  GameObject* fresh = Pool::Spawn(*bullet, {}, math::kIdentity);
  EXPECT_TRUE(Pool::IsSpawned(fresh));
}

TEST_F(PoolTest, ADelayedDespawnIsDroppedWhenTheObjectCameBackMeanwhile) {
  GameObject* b = Pool::Spawn(*bullet, {}, math::kIdentity);
  Pool::Despawn(b, 0.5f);
  StepFrames(10);
  Pool::Despawn(b);                                         // handed back early ...
  // The pointer is the same as before, so a pending despawn cannot be matched by object alone. It
  // has to belong to one particular spawn.
  EXPECT_EQ(Pool::Spawn(*bullet, {}, math::kIdentity), b);  // ... and out again on a new job
  StepSeconds(1);
  EXPECT_TRUE(Pool::IsSpawned(b));  // the old delayed despawn must not cut the new job short
}

TEST_F(PoolTest, UnscaledDelayedDespawnRunsWhileTheGameIsFrozen) {
  GameObject* scaled = Pool::Spawn(*bullet, {}, math::kIdentity);
  GameObject* unscaled = Pool::Spawn(*bullet, {}, math::kIdentity);
  Pool::Despawn(scaled, 0.25f);
  Pool::Despawn(unscaled, 0.25f, true);
  Time::SetTimeScale(0);
  StepSeconds(1);
  EXPECT_TRUE(Pool::IsSpawned(scaled));
  EXPECT_FALSE(Pool::IsSpawned(unscaled));
}

TEST_F(PoolTest, PrewarmedCopiesWakeOnTheirFirstSpawn) {
  Pool::Prewarm(*bullet, 3);
  EXPECT_EQ(Pool::IdleCount(*bullet), 3);
  EXPECT_TRUE(Life::log.empty());  // parked before ever being switched on
  // The number is a target for idle copies, not an amount to add: asking for 2 with 3 parked
  // leaves 3.
  Pool::Prewarm(*bullet, 2);       // already enough
  EXPECT_EQ(Pool::IdleCount(*bullet), 3);
  GameObject* b = Pool::Spawn(*bullet, {0, 1, 0}, math::kIdentity);
  EXPECT_EQ(Life::log, (std::vector<std::string>{"Bullet(Clone):Awake", "Bullet(Clone):OnEnable",
                                                 "Bullet(Clone):OnSpawned"}));
  EXPECT_TRUE(math::NearlyEqual(b->transform()->localScale(), {2, 2, 2}));
  // One of the three prewarmed copies is already out, so these three spawns use up the last two
  // and force one new copy, giving 4 spawned and 0 idle.
  for (int i = 0; i < 3; ++i) Pool::Spawn(*bullet, {}, math::kIdentity);
  EXPECT_EQ(Pool::IdleCount(*bullet), 0);
  EXPECT_EQ(Pool::SpawnedCount(*bullet), 4);
}

TEST_F(PoolTest, DestroyedParkedCopiesAreForgotten) {
  Pool::Prewarm(*bullet, 2);
  GameObject* a = Pool::Spawn(*bullet, {}, math::kIdentity);
  Pool::Despawn(a);
  EXPECT_EQ(Pool::IdleCount(*bullet), 2);
  // The copy is destroyed while parked, behind the pool's back. The idle count must drop from 2 to
  // 1 instead of keeping a dead entry that a later spawn could hand out.
  DestroyImmediate(a);
  EXPECT_EQ(Pool::IdleCount(*bullet), 1);
  Pool::Clear();
  StepFrame();
  EXPECT_EQ(Pool::IdleCount(*bullet), 0);
  EXPECT_NE(Pool::Spawn(*bullet, {}, math::kIdentity), nullptr);
}

TEST_F(PoolTest, AssetLinksSpawnAndMissingOnesGiveNull) {
  AssetRef<Template> link(bullet);
  Life* life = Pool::SpawnAs<Life>(link, {}, math::kIdentity);
  ASSERT_NE(life, nullptr);
  Pool::Despawn(life->gameObject());
  EXPECT_EQ(Pool::SpawnAs<Life>(*bullet, {}, math::kIdentity), life);  // one shelf per template
  AssetRef<Template> unset;
  EXPECT_EQ(Pool::Spawn(unset, {}, math::kIdentity), nullptr);
  // The first copy is still out, so this spawn needs another one. As its root has no PlaceProbe,
  // the caller gets null and the copy goes to the shelf, hence one idle below.
  EXPECT_EQ(Pool::SpawnAs<PlaceProbe>(*bullet, {}, math::kIdentity),
            nullptr);  // root lacks it: handed back
  EXPECT_EQ(Pool::IdleCount(*bullet), 1);
}

TEST_F(PoolTest, DespawningTwiceDoesNothingMore) {
  GameObject* b = Pool::Spawn(*bullet, {}, math::kIdentity);
  Pool::Despawn(b);
  // A parked copy must be told apart from an object the pool never made, since despawning the
  // latter destroys it.
  Pool::Despawn(b);
  EXPECT_EQ(Pool::IdleCount(*bullet), 1);
  EXPECT_FALSE(b->IsDestroyed());
  EXPECT_EQ(std::count(Life::log.begin(), Life::log.end(), "Bullet(Clone):OnDespawned"), 1);
}

}  // namespace
}  // namespace rs::testing
