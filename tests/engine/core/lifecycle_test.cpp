/*
 * Checks the order in which components receive their callbacks, and when objects are really freed.
 * Recorder components write each callback to a shared journal, and the tests compare it after
 * steps whose length decides whether a fixed step runs. Awake and OnEnable run while a component
 * is being added to an active object, Start waits for the next frame, and destroyed objects are
 * freed at the end of a frame. The final test counts updates instead, while many objects are
 * created and destroyed over many frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "tests/support/test_world.h"

namespace rs {
namespace {

// Shared by all recorders so that the order between components shows as well; the fixture clears
// it before each test.
std::vector<std::string> journal;

// Writes every callback it receives to the journal as "<tag>.<Callback>".
class Recorder : public Component {
  RS_COMPONENT(Recorder)
 public:
  // Awake and OnEnable run before AddComponent returns, so outside a CreationBatch they are
  // written with this default, whatever tag the test sets afterwards.
  std::string tag = "r";
  std::function<void(Recorder&)> onUpdate;
  // Can be set in time only where Awake is held back, as in a CreationBatch; otherwise Awake has
  // already run when the caller gets the component.
  std::function<void(Recorder&)> onAwake;
  void Awake() override {
    journal.push_back(tag + ".Awake");
    if (onAwake) onAwake(*this);
  }
  void OnEnable() override { journal.push_back(tag + ".OnEnable"); }
  void Start() override { journal.push_back(tag + ".Start"); }
  void FixedUpdate() override { journal.push_back(tag + ".FixedUpdate"); }
  void Update() override {
    journal.push_back(tag + ".Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { journal.push_back(tag + ".LateUpdate"); }
  void OnDisable() override { journal.push_back(tag + ".OnDisable"); }
  void OnDestroy() override { journal.push_back(tag + ".OnDestroy"); }
};

// Overrides no callback, which gives the callback mask test a type with an empty mask.
class Quiet : public Component {
  RS_COMPONENT(Quiet)
};

class LifecycleTest : public testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    journal.clear();
  }
  Recorder* Make(const std::string& tag, Transform* parent = nullptr) {
    // The tag names only the game object here. The recorder keeps "r" until the caller sets its
    // tag.
    auto* r = GameObject::Create(tag, parent)->AddComponent<Recorder>();
    return r;
  }
};

using Journal = std::vector<std::string>;

TEST_F(LifecycleTest, FirstFrameRunsCallbacksInEngineOrder) {
  Recorder* r = Make("a");
  r->tag = "a";
  EXPECT_EQ(journal, (Journal{"r.Awake", "r.OnEnable"}));  // tag set after Awake
  journal.clear();
  StepFrame(0.02f);  // exactly one fixed step
  EXPECT_EQ(journal, (Journal{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
  Recorder* spawner = Make("s");
  spawner->tag = "s";
  bool spawned = false;
  spawner->onUpdate = [&](Recorder& self) {
    if (spawned) return;
    spawned = true;
    auto* child = self.gameObject()->AddComponent<Recorder>();
    child->tag = "c";
  };
  journal.clear();
  StepFrame(0.01f);  // no fixed step this frame
  // The new component wakes in the middle of s.Update, and its Start, Update and LateUpdate all
  // wait for the next frame.
  EXPECT_EQ(journal, (Journal{"s.Start", "s.Update", "r.Awake", "r.OnEnable", "s.LateUpdate"}));
  journal.clear();
  // The 0.01 s left over from the frame before and this 0.01 s make up one fixed step of 0.02 s.
  StepFrame(0.01f);  // one fixed step
  // Start comes before the fixed step, and each phase runs through both components before the next
  // phase begins.
  EXPECT_EQ(journal, (Journal{"c.Start", "s.FixedUpdate", "c.FixedUpdate", "s.Update", "c.Update",
                              "s.LateUpdate", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyDuringUpdateStopsUpdatesAndFreesAtFrameEnd) {
  Recorder* a = Make("a");
  a->tag = "a";
  Recorder* b = Make("b");
  b->tag = "b";
  // The handles report whether the object still exists; the plain pointer b must not be used after
  // the step.
  Ref<Recorder> refB = b;
  Ref<GameObject> objectB = b->gameObject();
  a->onUpdate = [&](Recorder&) {
    if (objectB) Destroy(objectB.Get());
    EXPECT_TRUE(objectB);  // still there until the end of the frame
    EXPECT_TRUE(objectB->IsDestroyed());
  };
  journal.clear();
  StepFrame(0.01f);
  // B has started but was destroyed in A's Update, before its own turn, so it gets no Update or
  // LateUpdate. Its OnDisable and OnDestroy come after A's LateUpdate, at the end of the frame.
  EXPECT_EQ(journal, (Journal{"a.Start", "b.Start", "a.Update", "a.LateUpdate", "b.OnDisable", "b.OnDestroy"}));
  EXPECT_FALSE(refB);
  EXPECT_FALSE(objectB);
  EXPECT_THROW(refB->tag, NullReferenceError);
}

TEST_F(LifecycleTest, DelayedDestroyFreesAfterGameTime) {
  GameObject* object = GameObject::Create("temp");
  Ref<GameObject> ref = object;
  Destroy(object, 0.5f);
  StepFrames(29);  // 0.483 s
  EXPECT_TRUE(ref);
  StepFrames(1);  // 0.5 s
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ActivationPropagatesThroughHierarchy) {
  Recorder* parent = Make("p");
  parent->tag = "p";
  Recorder* child = Make("c", parent->transform());
  child->tag = "c";
  Recorder* grandChild = Make("g", child->transform());
  grandChild->tag = "g";
  // This disables the child and the grandchild, and the journal is cleared after it so that only
  // the parent's change is seen below.
  child->gameObject()->SetActive(false);  // switched off itself
  journal.clear();

  parent->gameObject()->SetActive(false);
  EXPECT_EQ(journal, (Journal{"p.OnDisable"}));  // the inactive branch gets nothing
  // The grandchild was never switched off itself: its own flag stays true while an inactive
  // ancestor makes it inactive in the hierarchy.
  EXPECT_FALSE(grandChild->gameObject()->activeInHierarchy());
  EXPECT_TRUE(grandChild->gameObject()->activeSelf());

  journal.clear();
  child->gameObject()->SetActive(true);  // still under an inactive parent
  EXPECT_TRUE(journal.empty());
  // The child's own flag was set while the parent was off, so this one call wakes the whole
  // branch, parents before children.
  parent->gameObject()->SetActive(true);
  EXPECT_EQ(journal, (Journal{"p.OnEnable", "c.OnEnable", "g.OnEnable"}));
  EXPECT_TRUE(grandChild->isActiveAndEnabled());
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectAwakesWhenFirstActivated) {
  GameObject* object = GameObject::Create("sleeper");
  // The object must be inactive before the component is added; otherwise Awake would run inside
  // AddComponent.
  object->SetActive(false);
  auto* r = object->AddComponent<Recorder>();
  EXPECT_TRUE(journal.empty());
  StepFrame(0.005f);
  EXPECT_TRUE(journal.empty());  // no Start or Update while inactive
  object->SetActive(true);
  EXPECT_EQ(journal, (Journal{"r.Awake", "r.OnEnable"}));
  journal.clear();
  StepFrame(0.01f);
  EXPECT_EQ(journal, (Journal{"r.Start", "r.Update", "r.LateUpdate"}));
  (void)r;
}

TEST_F(LifecycleTest, DisabledBeforeFirstFrameStartsWhenReenabled) {
  Recorder* r = Make("r");
  // Awake and OnEnable have already run in Make, so this adds an OnDisable. Start stays pending
  // until the component is enabled again in a later frame.
  r->SetEnabled(false);
  StepFrame(0.005f);
  EXPECT_EQ(journal, (Journal{"r.Awake", "r.OnEnable", "r.OnDisable"}));
  journal.clear();
  r->SetEnabled(true);
  StepFrame(0.005f);
  EXPECT_EQ(journal, (Journal{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, CreationBatchAwakensTogetherInCreationOrder) {
  std::vector<std::string> seenParents;
  {
    // Holds back the callbacks of everything created in this scope. They run when the batch is
    // destroyed at the closing brace, so tags and onAwake can still be set in time.
    CreationBatch batch;
    Recorder* root = Make("root");
    root->tag = "root";
    Recorder* leaf = Make("leaf", root->transform());
    leaf->tag = "leaf";
    // The leaf's Awake already sees the finished tree.
    leaf->onAwake = [&](Recorder& self) { seenParents.push_back(self.transform()->parent()->gameObject()->name()); };
    EXPECT_TRUE(journal.empty());
  }
  EXPECT_EQ(journal, (Journal{"root.Awake", "root.OnEnable", "leaf.Awake", "leaf.OnEnable"}));
  EXPECT_EQ(seenParents, (std::vector<std::string>{"root"}));
}

TEST_F(LifecycleTest, ExceptionInCallbackIsLoggedAndFrameGoesOn) {
  Recorder* bad = Make("bad");
  bad->tag = "bad";
  Recorder* good = Make("good");
  good->tag = "good";
  // Refers to no object; using it in the update throws, which is the error this test needs.
  Ref<Recorder> nothing;
  bad->onUpdate = [&](Recorder&) { nothing->tag = "x"; };
  std::vector<std::string> errors;
  auto previous = Log::SetSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  StepFrame(0.01f);
  // The sink writes to a local vector, so the previous one goes back before the ASSERT, which
  // could leave the test early.
  Log::SetSink(previous);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Recorder on 'bad' Update"), std::string::npos);
  // The second recorder's Update comes after the failing one, so its entry shows that the frame
  // was not cut short.
  EXPECT_NE(std::find(journal.begin(), journal.end(), "good.Update"), journal.end());
}

TEST_F(LifecycleTest, ComponentsWithoutFrameCallbacksAreNotListed) {
  EXPECT_EQ(CallbackMaskOf<Quiet>(), 0u);
  // Only the fixed, normal and late update count for the mask. Recorder also overrides Awake,
  // Start and others, and these set no bit.
  EXPECT_EQ(CallbackMaskOf<Recorder>(), kCallbackFixedUpdate | kCallbackUpdate | kCallbackLateUpdate);
}

TEST_F(LifecycleTest, DestroyingParentDestroysChildrenAndDetaches) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent->transform());
  GameObject* keep = GameObject::Create("keep");
  Ref<GameObject> childRef = child;
  Destroy(parent);
  StepFrame();
  EXPECT_FALSE(childRef);
  // The parent has to leave the scene's list of roots as well, and the child the object count, so
  // only "keep" remains.
  ASSERT_EQ(scene->rootObjects().size(), 1u);
  EXPECT_EQ(scene->rootObjects()[0], keep);
  EXPECT_EQ(scene->objectCount(), 1u);
}

TEST_F(LifecycleTest, DestroyComponentKeepsObject) {
  Recorder* r = Make("r");
  GameObject* object = r->gameObject();
  Destroy(r);
  // Checked before any frame has run: the component is hidden from lookups as soon as Destroy is
  // called, though it is freed later.
  EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);  // a destroyed component is not found
  StepFrame();
  EXPECT_EQ(object->components().size(), 1u);  // the transform stays
  EXPECT_EQ(journal.back(), "r.OnDestroy");
}

}  // namespace
}  // namespace rs

namespace rs {
namespace {

class Ticker : public Component {
  RS_COMPONENT(Ticker)
 public:
  // One counter for all tickers. It outlives a single test, so the test sets it to 0 first.
  static inline int updates = 0;
  void Update() override { ++updates; }
};

// The per-frame list is compacted at the end of frames; components freed after a compaction
// must still leave it cleanly (a stale slot once kept a freed component in the list).
TEST_F(LifecycleTest, ManyObjectsCreatedAndDestroyedAcrossFrames) {
  Ticker::updates = 0;
  std::vector<Ref<GameObject>> alive;
  // Freed objects keep their slot in the list as empty handles, so indexes stay stable. Of every
  // third slot, odd ones are destroyed now and even ones after 0.05 s, about three frames, which
  // mixes both kinds of removal with new additions.
  for (int frame = 0; frame < 30; ++frame) {
    for (int i = 0; i < 10; ++i) {
      GameObject* object = GameObject::Create("t");
      object->AddComponent<Ticker>();
      alive.emplace_back(object);
    }
    // Destroy every third live object, some now and some later.
    for (size_t i = 0; i < alive.size(); i += 3)
      if (alive[i]) Destroy(alive[i].Get(), (i % 2) ? 0.0f : 0.05f);
    StepFrame();
  }
  size_t live = 0;
  for (auto& ref : alive) live += ref ? 1 : 0;
  // The counter holds the updates of all frames so far, so only the difference over one more frame
  // is compared with the number of live objects. A component listed twice or dropped by mistake
  // would make the two differ.
  const int before = Ticker::updates;
  StepFrame();
  EXPECT_EQ(static_cast<size_t>(Ticker::updates - before), live);
}

}  // namespace
}  // namespace rs
