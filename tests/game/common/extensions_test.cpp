// Text, number and list helpers.

#include "game/common/extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "tests/support/test_world.h"

namespace roadsquad {
namespace {

using namespace Extensions;

// Covers the helpers for text, numbers, lists and scene objects, with emphasis on odd input:
// empty, null, malformed or out of range. The first tests need only values; the list tests run in
// a test world because some create and destroy game objects. Tests that draw random numbers seed
// the shared generator first, so their results repeat.
TEST(ExtensionsTest, ToSnakeCase) {
  struct Case {
    const char* text;
    const char* snake;
  };
  // An underscore goes before a capital or a run of digits unless it starts the text, even after
  // another underscore or a bracket. A small letter after a digit gets none, as in "x_9y". The
  // accented literal is split because B is a hex digit and would otherwise join the escape before
  // it.
  const Case cases[] = {
      {"Level12", "level_12"},
      {"CheckPoint (3)", "check_point (_3)"},
      {"RocketBomber", "rocket_bomber"},
      {"A1B22", "a_1_b_22"},
      {"", ""},
      {"Tank", "tank"},
      {"ABC", "a_b_c"},
      {"level_3", "level__3"},
      {"Level_3", "level__3"},
      {"12Monkeys", "12_monkeys"},
      {"x9y", "x_9y"},
      {"Caf\xC3\xA9"
       "Bar",
       "caf\xC3\xA9"
       "_bar"},  // only ASCII letters change
  };
  for (const auto& c : cases) EXPECT_EQ(ToSnakeCase(c.text), c.snake) << c.text;
}

// Underscores and spaces disappear and start a new word; the rest of each word becomes lower case.
// Empty words between separators add nothing.
TEST(ExtensionsTest, ToPascalCase) {
  EXPECT_EQ(ToPascalCase("rocket_bomber"), "RocketBomber");
  EXPECT_EQ(ToPascalCase("LEVEL_one"), "LevelOne");
  EXPECT_EQ(ToPascalCase(" a _ b__c_ "), "ABC");
  EXPECT_EQ(ToPascalCase(""), "");
  EXPECT_EQ(ToPascalCase("___"), "");
}

// Values beyond the int range stop at its ends and NaN gives 0, where a plain C++ cast would be
// undefined.
TEST(ExtensionsTest, ToIntRoundsHalvesToEven) {
  struct Case {
    float value;
    int result;
  };
  const Case cases[] = {{2.5f, 2},
                        {3.5f, 4},
                        {-2.5f, -2},
                        {-3.5f, -4},
                        {0.49f, 0},
                        {1.51f, 2},
                        {-0.5f, 0},
                        {1e20f, INT_MAX},
                        {-1e20f, INT_MIN},
                        {std::numeric_limits<float>::quiet_NaN(), 0},
                        {std::numeric_limits<float>::infinity(), INT_MAX}};
  for (const auto& c : cases) EXPECT_EQ(ToInt(c.value), c.result) << c.value;
}

TEST(ExtensionsTest, TextToNumbersGivesZeroWhenItIsNotOne) {
  EXPECT_EQ(ToInt("42"), 42);
  EXPECT_EQ(ToInt(" -7 "), -7);
  EXPECT_EQ(ToInt("+3"), 3);
  EXPECT_EQ(ToInt("abc"), 0);
  EXPECT_EQ(ToInt("4.5"), 0);
  EXPECT_EQ(ToInt(""), 0);
  // Text that overflows gives 0, unlike the float overload, which stops at the limit.
  EXPECT_EQ(ToInt("99999999999"), 0);
  EXPECT_EQ(ToFloat("2.5"), 2.5f);
  EXPECT_EQ(ToFloat("-1e-3"), -0.001f);
  EXPECT_EQ(ToFloat("2,5"), 0.0f);
  EXPECT_EQ(ToFloat("x"), 0.0f);
  EXPECT_TRUE(IsNullOrEmpty(""));
  EXPECT_FALSE(IsNullOrEmpty("a"));
  // The cast picks the pointer overload, which accepts null.
  EXPECT_TRUE(IsNullOrEmpty(static_cast<const std::string*>(nullptr)));
}

TEST(ExtensionsTest, TryGetNumbersByString) {
  bool all = false;
  EXPECT_EQ(TryGetNumbersByString("1,2,3", ',', all), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(all);
  // Unreadable pieces are dropped and the rest kept, so the flag is the only sign that something
  // was lost.
  EXPECT_EQ(TryGetNumbersByString("4;x;6", ';', all), (std::vector<int>{4, 6}));
  EXPECT_FALSE(all);
  EXPECT_EQ(TryGetNumbersByString("", ',', all), std::vector<int>{});
  EXPECT_FALSE(all);
  // The empty piece after the last separator counts as unreadable, so the flag turns false
  // although 7 was read.
  EXPECT_EQ(TryGetNumbersByString("7,", ',', all), std::vector<int>{7});
  EXPECT_FALSE(all);
}

TEST(ExtensionsTest, RotatePointByYAxisAndScreenToPoint) {
  // A quarter turn carries +x onto +z and leaves the height alone.
  const rs::Vector3 rotated = RotatePointByYAxis({1, 2, 0}, rs::math::kPi / 2);
  EXPECT_NEAR(rotated.x, 0, 1e-6);
  EXPECT_EQ(rotated.y, 2);
  EXPECT_NEAR(rotated.z, 1, 1e-6);
  EXPECT_EQ(ScreenToPoint({270, 240}, {540, 960}), rs::Vector2(0.5f, 0.25f));
  // A screen without size gives zero instead of dividing by it.
  EXPECT_EQ(ScreenToPoint({10, 10}, {0, 0}), rs::Vector2(0, 0));
}

class ExtensionsListTest : public rs::testing::TestWorld {};

TEST_F(ExtensionsListTest, RandomPicks) {
  rs::Random::InitState(7);
  std::vector<int> empty;
  EXPECT_FALSE(RandomValue(empty));
  std::vector<int> list{1, 2, 3};
  // Passing true also takes the picked value out of the list.
  auto picked = RandomValue(list, true);
  ASSERT_TRUE(picked);
  EXPECT_EQ(list.size(), 2u);
  EXPECT_EQ(std::count(list.begin(), list.end(), *picked), 0);

  const std::vector<int> two{4, 5};
  // Without repeats the result cannot outgrow the source, so asking for three of two gives two.
  // Their order is random, hence the sort.
  auto noRepeats = RandomValues(two, 3, false);
  ASSERT_EQ(noRepeats.size(), 2u);
  std::sort(noRepeats.begin(), noRepeats.end());
  EXPECT_EQ(noRepeats, two);
  EXPECT_EQ(RandomValues(two, 3, true).size(), 3u);
  EXPECT_TRUE(RandomValues(empty, 3, true).empty());
  EXPECT_EQ(two, (std::vector<int>{4, 5}));  // picks come from a copy

  const std::map<int, char> dictionary{{1, 'a'}, {2, 'b'}};
  auto pairs = RandomValues(dictionary, 5, false);
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_NE(pairs[0].first, pairs[1].first);
}

TEST_F(ExtensionsListTest, ShuffleAndMixKeepEveryElement) {
  rs::Random::InitState(11);
  std::vector<int> list(20);
  for (int i = 0; i < 20; ++i) list[i] = i;
  const std::vector<int> original = list;
  // MixValues returns a shuffled copy, while Shuffle below reorders the list itself.
  const std::vector<int> mixed = MixValues(list);
  EXPECT_EQ(list, original);
  EXPECT_NE(mixed, original);
  EXPECT_TRUE(std::is_permutation(mixed.begin(), mixed.end(), original.begin()));
  Shuffle(list);
  EXPECT_TRUE(std::is_permutation(list.begin(), list.end(), original.begin()));
  std::vector<int> one{9};
  Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{9});
}

TEST_F(ExtensionsListTest, RemoveSequenceRemoveLastAndAddRange) {
  std::vector<int> list{1, 2, 2, 3};
  // Each requested value removes one match: the first 2 goes, 4 is not found, 3 goes, and the
  // second 2 stays. The removed values are returned.
  EXPECT_EQ(RemoveSequence(list, {2, 4, 3}), (std::vector<int>{2, 3}));
  EXPECT_EQ(list, (std::vector<int>{1, 2}));
  RemoveLast(list);
  EXPECT_EQ(list, std::vector<int>{1});
  std::vector<int> empty;
  RemoveLast(empty);
  EXPECT_TRUE(empty.empty());
  AddRange(list, std::vector<int>{5, 6});
  EXPECT_EQ(list, (std::vector<int>{1, 5, 6}));
  EXPECT_TRUE(Contains(list, [](int v) { return v > 5; }));
  EXPECT_FALSE(Contains(list, [](int v) { return v > 6; }));
  EXPECT_TRUE(IsNullOrEmpty(empty));
  EXPECT_TRUE(IsNullOrEmpty(static_cast<const std::vector<int>*>(nullptr)));
}

class Marker : public rs::Component {
  RS_COMPONENT(Marker)
};

TEST_F(ExtensionsListTest, DestroyAllFromSceneSkipsMissingOnesAndEmptiesTheList) {
  std::vector<rs::Ref<Marker>> markers;
  for (int i = 0; i < 3; ++i)
    markers.push_back(rs::GameObject::Create("Unit")->AddComponent<Marker>());
  rs::GameObject* gone = markers[1]->gameObject();
  // Immediate destruction leaves a reference in the list that is already empty when the helper
  // runs.
  rs::DestroyImmediate(gone);
  // The helper clears its argument, so the copy is needed to look at the markers afterwards.
  std::vector<rs::Ref<Marker>> copy = markers;
  DestroyAllFromScene(markers);
  EXPECT_TRUE(markers.empty());
  for (const auto& marker : copy)
    if (marker) {
      // Destruction is only marked at this point; the references become empty after the next
      // frame.
      EXPECT_TRUE(marker->gameObject()->IsDestroyed());
    }
  StepFrame();
  for (const auto& marker : copy) {
    EXPECT_FALSE(marker);
  }

  std::vector<rs::GameObject*> objects{rs::GameObject::Create("A"), nullptr};
  DestroyAllFromScene(objects);
  EXPECT_TRUE(objects.empty());

  Marker* owner = rs::GameObject::Create("Owner")->AddComponent<Marker>();
  DestroyOwnerObject(owner);
  EXPECT_TRUE(owner->gameObject()->IsDestroyed());
  DestroyOwnerObject(nullptr);
}

}  // namespace
}  // namespace roadsquad
