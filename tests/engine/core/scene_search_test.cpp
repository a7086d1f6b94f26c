// Scene searches for a type (FindObjectsOfType, FindObjectOfType) and component lookups are
// served from per-class lists and a per-class table; they must answer exactly as a walk of every
// scene's hierarchy with a cast per component would, whatever order objects were made, moved
// and destroyed in.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "tests/support/test_world.h"

namespace rs {
namespace {

struct Tagged {
  virtual ~Tagged() = default;
  virtual std::string Tag() const = 0;
};

class Marker : public Component {
  RS_COMPONENT(Marker)
 public:
  std::string name;
};
// A kind of marker that also carries an interface that is no component.
class TaggedMarker : public Marker, public Tagged {
  RS_COMPONENT(TaggedMarker)
 public:
  std::string Tag() const override { return "tag:" + name; }
};
// A subclass that does not name itself: lookups must still tell it from its base.
class Unnamed : public Marker {};
class Other : public Component {
  RS_COMPONENT(Other)
};

class SceneSearchTest : public testing::TestWorld {
 protected:
  Marker* Mark(GameObject* o, const std::string& name) {
    auto* m = o->AddComponent<Marker>();
    m->name = name;
    return m;
  }
  // The answer of a plain walk: scenes in order, roots in order, depth first, components in order.
  template <class T>
  std::vector<T*> Walked(bool includeInactive) {
    std::vector<T*> all;
    detail::ForEachObject([&](GameObject* object) {
      if (object->IsDestroyed() || (!includeInactive && !object->activeInHierarchy())) return;
      for (const auto& c : object->components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed() && (includeInactive || c->enabled()))
          all.push_back(t);
    });
    return all;
  }
  static std::vector<std::string> Names(const std::vector<Marker*>& found) {
    std::vector<std::string> names;
    for (Marker* m : found) names.push_back(m->name);
    return names;
  }
};

TEST_F(SceneSearchTest, FindsInTheOrderOfAWalkAfterMovesAndDestroys) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  GameObject* a1 = GameObject::Create("A1", a->transform());
  GameObject* a2 = GameObject::Create("A2", a->transform());
  Mark(a2, "a2");
  Mark(b, "b");
  Mark(a1, "a1");
  Mark(a, "a");
  Mark(a, "a-second");
  a1->AddComponent<TaggedMarker>()->name = "a1-tagged";
  a2->AddComponent<Unnamed>()->name = "a2-unnamed";
  GameObject* late = GameObject::Create("Late");
  Mark(late, "late");
  late->transform()->SetAsFirstSibling();  // a root moved before the others
  a2->transform()->SetAsFirstSibling();
  Scene* first = SceneManager::GetActiveScene();
  ASSERT_TRUE(SceneManager::SetActiveScene(SceneManager::CreateScene("Other")));
  Mark(GameObject::Create("InOther"), "other-scene");  // a later scene: found after every root
  SceneManager::SetActiveScene(first);
  Mark(GameObject::Create("Last"), "last-of-first");
  GameObject* gone = GameObject::Create("Gone", b->transform());
  Mark(gone, "gone");
  DestroyImmediate(gone);

  const std::vector<Marker*> found = FindObjectsOfType<Marker>();
  EXPECT_EQ(Names(found), Names(Walked<Marker>(false)));
  EXPECT_EQ(Names(found).front(), "late");
  EXPECT_EQ(FindObjectOfType<Marker>()->name, "late");
  EXPECT_EQ(FindObjectsOfType<TaggedMarker>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<Unnamed>().size(), 1u) << "a nameless subclass is told apart";
  EXPECT_EQ(FindObjectsOfType<Other>().size(), 0u);
  ASSERT_EQ(FindObjectsOfType<Tagged>().size(), 1u) << "interfaces are found too";
  EXPECT_EQ(FindObjectsOfType<Tagged>()[0]->Tag(), "tag:a1-tagged");
  EXPECT_EQ(a2->GetComponent<Unnamed>()->name, "a2-unnamed");
  EXPECT_EQ(a1->GetComponent<Tagged>()->Tag(), "tag:a1-tagged");
  EXPECT_EQ(a->GetComponentInChildren<TaggedMarker>()->name, "a1-tagged");
  EXPECT_EQ(b->GetComponent<Unnamed>(), nullptr);
}

TEST_F(SceneSearchTest, InactiveAndDisabledFollowTheWalksRules) {
  GameObject* first = GameObject::Create("First");
  Marker* off = Mark(first, "first-off");
  Mark(first, "first-on");
  off->SetEnabled(false);
  GameObject* sleeping = GameObject::Create("Sleeping");
  Mark(sleeping, "sleeping");
  sleeping->SetActive(false);
  GameObject* awake = GameObject::Create("Awake");
  Mark(awake, "awake");

  EXPECT_EQ(Names(FindObjectsOfType<Marker>()), Names(Walked<Marker>(false)));
  EXPECT_EQ(Names(FindObjectsOfType<Marker>(true)), Names(Walked<Marker>(true)));
  // An object answers with its first marker: switched off, the object is passed over.
  EXPECT_EQ(FindObjectOfType<Marker>()->name, "awake");
  EXPECT_EQ(FindObjectOfType<Marker>(true)->name, "first-off");
  Destroy(off);  // marked now, freed at the frame's end: no longer found either way
  EXPECT_EQ(FindObjectOfType<Marker>()->name, "first-on");
  StepFrame();
  EXPECT_EQ(Names(FindObjectsOfType<Marker>(true)), Names(Walked<Marker>(true)));
}

}  // namespace
}  // namespace rs
