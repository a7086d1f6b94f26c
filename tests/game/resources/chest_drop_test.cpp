// Chests throwing their items: the stagger of the magnets, the fan and the push, the delay in
// real time, the report, and the boss chest's single drop after the main boss.

#include <algorithm>
#include <vector>

#include "tests/game/resources/resources_test_support.h"

namespace roadsquad::testing {
namespace {

// Opens chests and checks the items they throw: their magnet delays, their push, the stored money
// and the reported drop. The fixture makes a money and an oil item template with a known fly delay
// and keeps the reports in one shared list. A test makes a chest, fills its entries, listens, and
// then starts the drop, by hand for a plain chest or by walking the leader in for a boss chest.
// Items appear in a later step, so results are read only after stepping.
class ChestDropTest : public ResourcesTest {
 protected:
  void SetUp() override {
    ResourcesTest::SetUp();
    money = ItemTemplate(ResourceType::Money, BASE_FLY_DELAY);
    oil = ItemTemplate(ResourceType::Oil, BASE_FLY_DELAY);
  }

  void Listen(BaseChest* chest) {
    chest->OnResourcesDropped.AddListener(
        [this](int index, DateTime time) { drops.emplace_back(index, time); });
  }
  // Steps until the chest's items are out (they come in a tween step, after physics).
  void StepUntilDropped(BaseChest* chest, int frames = 200) {
    // The first report ends the wait, so the list must be empty beforehand. If no report comes,
    // the loop gives up after the given frames and the caller's checks fail.
    for (int i = 0; i < frames && drops.empty(); ++i) Step();
  }
  // The amount is carried by each item, not shared between them: amount 5 with count 3 is worth 15
  // in total.
  static ResourceToDrop Entry(const std::shared_ptr<rs::Template>& item, int amount, int count) {
    ResourceToDrop entry;
    entry.resourceToDrop.Set(item);
    entry.resourceAmount = amount;
    entry.resourcesToDrop = count;
    return entry;
  }

  static constexpr float BASE_FLY_DELAY = 0.5f;
  std::shared_ptr<rs::Template> money;
  std::shared_ptr<rs::Template> oil;
  std::vector<std::pair<int, DateTime>> drops;
};

TEST_F(ChestDropTest, MagnetDelaysAreStaggeredAcrossAllItems) {
  struct Case {
    std::vector<int> counts;
    float pickDelay;
    std::vector<float> added;
  };
  // The added delay is the item's place in the whole drop times the pick delay. With counts 2 and
  // 3 and a delay of 0.01, the first oil item is third in line and waits 0.02 longer; an entry
  // with count 0 uses up no place.
  const std::vector<Case> cases = {
      {{3, 3}, 0.01f, {0, 0.01f, 0.02f, 0.03f, 0.04f, 0.05f}},
      {{3}, 0.1f, {0, 0.1f, 0.2f}},
      // Unequal entries still follow one another without two items sharing a delay.
      {{2, 3}, 0.01f, {0, 0.01f, 0.02f, 0.03f, 0.04f}},
      {{3, 1}, 0.01f, {0, 0.01f, 0.02f, 0.03f}},
      {{0, 2}, 0.01f, {0, 0.01f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.counts));
    auto* chest = MakeChest<BaseChest>("Chest", {0, 0, 0});
    chest->resourcePickDelay = c.pickDelay;
    for (size_t k = 0; k < c.counts.size(); ++k)
      chest->resourcesToDrop.push_back(Entry(k % 2 ? oil : money, 1, c.counts[k]));
    // Reports of the previous case must go, or the wait below would end before this chest has
    // dropped anything.
    drops.clear();
    Listen(chest);
    chest->Drop();
    StepUntilDropped(chest);
    ASSERT_EQ(chest->DroppedResources().size(), c.added.size());
    // The template's own 0.5 s is subtracted, which leaves just the stagger.
    for (size_t i = 0; i < c.added.size(); ++i)
      EXPECT_NEAR(chest->DroppedResources()[i]->resourceMagnet->FlyDelay() - BASE_FLY_DELAY,
                  c.added[i], 1e-5f)
          << "item " << i;
    for (auto& item : chest->DroppedResources()) rs::Destroy(item->gameObject());
    rs::Destroy(chest->gameObject());
    Step();
  }
}

TEST_F(ChestDropTest, EveryItemIsStoredWhenItComesOutAndTheDropIsReported) {
  SaveManager::SetMoney(2);
  auto* chest = MakeChest<BaseChest>("Chest", {0, 0, 0});
  chest->resourcesToDrop = {Entry(money, 5, 3), Entry(oil, 2, 4)};
  // MinValue stands for a chest that has never dropped; the index 3 comes back in the report.
  chest->Initialize(3, DateTime::MinValue());
  Listen(chest);
  chest->Drop();
  StepUntilDropped(chest);
  // 2 owned at the start plus 3 items of 5 make 17. The visible balance stays at 2 because nothing
  // has been picked up.
  EXPECT_EQ(StoredBalance(ResourceType::Money), 17);
  EXPECT_EQ(StoredBalance(ResourceType::Oil), 8);
  EXPECT_EQ(CurrencyManager::Instance()->GetCurrency(ResourceType::Money), 2);
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0].first, 3);
  EXPECT_EQ(drops[0].second, NOW);
  EXPECT_EQ(chest->LastDropTime(), NOW);
  EXPECT_TRUE(chest->HasEverDropped());
  // One light impact for the whole drop, not one for each of the seven items.
  EXPECT_EQ(rs::Haptics::counters().lightImpact, 1);
  int moneyItems = 0;
  for (auto& item : chest->DroppedResources()) {
    EXPECT_EQ(item->Amount(), item->GetResourceType() == ResourceType::Money ? 5 : 2);
    moneyItems += item->GetResourceType() == ResourceType::Money;
  }
  EXPECT_EQ(moneyItems, 3);
}

TEST_F(ChestDropTest, ItemsArePushedAlongTheDirectionPointFromAboveTheDropPoint) {
  struct Case {
    rs::Vector3 directionPoint;  // local to the chest
    rs::Vector3 horizontal;      // expected unit direction of the push
  };
  const Case cases[] = {
      {{0, 0, 5}, {0, 0, 1}},
      {{-4, 0, 0}, {-1, 0, 0}},
      {{3, 4, 4}, {0.6f, 0, 0.8f}},  // height is ignored, the flat part renormalised
      {{0, 0, 0}, {0, 0, 0}},        // on the chest: straight up
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.directionPoint));
    auto* chest = MakeChest<BaseChest>("Chest", {10, 0, 0}, c.directionPoint);
    // Equal ends fix the sideways force at 2, so the velocity can be checked exactly.
    chest->dropForce = MinMaxValue(2, 2);
    chest->dropUpForce = 3;
    chest->resourcesToDrop = {Entry(money, 1, 1)};
    drops.clear();
    Listen(chest);
    chest->Drop();
    StepUntilDropped(chest);
    ASSERT_EQ(chest->DroppedResources().size(), 1u);
    Resource* item = chest->DroppedResources()[0].Get();
    EXPECT_TRUE(rs::math::Approximately(item->transform()->position(),
                                        chest->dropPoint->position() + rs::math::kUp * 0.2f));
    // The upward part is separate from the direction. For the point {3, 4, 4} the flat part 3, 4
    // has length 5, giving 0.6 and 0.8, so the item leaves with 1.2 in x, 3 in y and 1.6 in z.
    const rs::Vector3 v = item->Rigidbody()->velocity();
    EXPECT_NEAR(v.x, c.horizontal.x * 2, 1e-3f);
    EXPECT_NEAR(v.y, 3, 1e-3f);
    EXPECT_NEAR(v.z, c.horizontal.z * 2, 1e-3f);
    rs::Destroy(item->gameObject());
    rs::Destroy(chest->gameObject());
    Step();
  }
}

TEST_F(ChestDropTest, ItemsFanOutWithinTheScatterAngle) {
  auto* chest = MakeChest<BaseChest>("Chest", {0, 0, 0}, {0, 0, 5}, /*scatterAngle=*/90);
  chest->dropForce = MinMaxValue(1, 3);
  chest->resourcesToDrop = {Entry(money, 1, 40)};
  Listen(chest);
  chest->Drop();
  StepUntilDropped(chest);
  ASSERT_EQ(chest->DroppedResources().size(), 40u);
  // The start values lie outside the possible results, so the first item replaces them.
  float least = 180, most = -180, slowest = 100, fastest = 0;
  for (auto& item : chest->DroppedResources()) {
    // Read before the next physics step, while the push is all that moved them.
    const rs::Vector3 v = item->Rigidbody()->velocity();
    // Taking x before z measures the angle from the chest's forward axis, where the direction
    // point lies. A scatter of 90 degrees therefore spans -45 to 45.
    const float angle = std::atan2(v.x, v.z) * rs::math::kRad2Deg;
    const float speed = std::hypot(v.x, v.z);
    least = std::min(least, angle);
    most = std::max(most, angle);
    slowest = std::min(slowest, speed);
    fastest = std::max(fastest, speed);
  }
  EXPECT_GE(least, -45.01f);
  EXPECT_LE(most, 45.01f);
  EXPECT_LT(least, -30);  // both sides of the fan are used
  EXPECT_GT(most, 30);
  EXPECT_GE(slowest, 1 - 1e-3f);
  EXPECT_LE(fastest, 3 + 1e-3f);
  EXPECT_LT(slowest, 1.5f);
  EXPECT_GT(fastest, 2.5f);
}

TEST_F(ChestDropTest, TheItemsComeAfterTheDropDelayInRealTime) {
  auto* chest = MakeChest<BaseChest>("Chest", {0, 0, 0});
  chest->resourcesDropDelay = 1;
  chest->resourcesToDrop = {Entry(money, 1, 2)};
  Listen(chest);
  rs::Time::SetTimeScale(0);  // a paused game (the rush offer) does not hold the drop back
  chest->Drop();
  EXPECT_TRUE(chest->IsDropPending());
  EXPECT_TRUE(chest->openAnimator->GetBool(BaseChest::OPEN));  // the open animation goes first
  // The two steps fall on either side of the 1 s delay: 0.9 s is too early, 1.1 s is past it.
  StepFor(0.9f);
  EXPECT_TRUE(drops.empty());
  EXPECT_TRUE(chest->DroppedResources().empty());
  EXPECT_FALSE(chest->HasEverDropped());
  StepFor(0.2f);
  EXPECT_EQ(drops.size(), 1u);
  EXPECT_EQ(chest->DroppedResources().size(), 2u);
  EXPECT_FALSE(chest->IsDropPending());
  rs::Time::SetTimeScale(1);
}

TEST_F(ChestDropTest, DestroyingAChestCancelsItsPendingDrop) {
  auto* chest = MakeChest<BaseChest>("Chest", {0, 0, 0});
  chest->resourcesDropDelay = 0.5f;
  chest->resourcesToDrop = {Entry(money, 5, 2)};
  chest->Drop();
  rs::Destroy(chest->gameObject());
  // Waiting twice the delay gives a drop that survived its chest time to come out. Amounts are
  // stored when items appear, so the stored balance would show it too.
  StepFor(1);
  EXPECT_EQ(StoredBalance(ResourceType::Money), 0);
  EXPECT_TRUE(rs::FindObjectsOfType<Resource>().empty());
}

TEST_F(ChestDropTest, ABossChestDropsOnceAfterTheMainBossAndOnlyForTheLeader) {
  auto* chest = MakeChest<BossChest>("BossChest", {0, 0, 10});
  chest->resourcesToDrop = {Entry(money, 5, 2)};
  chest->Initialize(1, DateTime::MinValue());
  Listen(chest);
  PointToFollow* leader = MakeLeader({0, 0, 0});

  // The chest is not activated yet, so even the leader standing on it opens nothing.
  MoveLeader(leader, {0, 0, 10});
  StepFor(0.5f);
  EXPECT_TRUE(drops.empty());
  EXPECT_FALSE(IsOpened(chest));

  // The leader steps away before activation, so the later drop comes from a fresh entry and not
  // from having stood there already.
  MoveLeader(leader, {0, 0, 0});
  chest->Activate();
  // A crowd member walking in is not the leader.
  ProbeFollower* unit = MakeUnit<ProbeFollower>("Unit", {0, 0, 10});
  StepFor(0.5f);
  EXPECT_TRUE(drops.empty());
  rs::Destroy(unit->gameObject());

  MoveLeader(leader, {0, 0, 10});
  StepFor(0.2f);
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0].first, 1);
  EXPECT_TRUE(IsOpened(chest));
  EXPECT_EQ(StoredBalance(ResourceType::Money), 10);

  // Leaving and entering once more must add neither a report nor money.
  MoveLeader(leader, {0, 0, 0});
  MoveLeader(leader, {0, 0, 10});
  StepFor(0.5f);
  EXPECT_EQ(drops.size(), 1u);
  EXPECT_EQ(StoredBalance(ResourceType::Money), 10);
}

TEST_F(ChestDropTest, TouchingABossChestAgainWhileItOpensDoesNotDropTwice) {
  auto* chest = MakeChest<BossChest>("BossChest", {0, 0, 10});
  chest->resourcesDropDelay = 1;
  chest->resourcesToDrop = {Entry(money, 5, 2)};
  chest->Activate();
  Listen(chest);
  PointToFollow* leader = MakeLeader({0, 0, 10});
  // Two frames are enough for the leader's touch to start the drop, while its 1 s delay is far
  // from over.
  Step(2);
  ASSERT_TRUE(chest->IsDropPending());
  MoveLeader(leader, {0, 0, 0});
  MoveLeader(leader, {0, 0, 10});
  // Two seconds cover the pending drop and also a second one, had the new touch started it.
  StepFor(2);
  EXPECT_EQ(drops.size(), 1u);
  EXPECT_EQ(StoredBalance(ResourceType::Money), 10);
}

TEST_F(ChestDropTest, ABossChestThatDroppedBeforeARestartStartsOpenedAndStaysShut) {
  auto* chest = MakeChest<BossChest>("BossChest", {0, 0, 10});
  chest->resourcesToDrop = {Entry(money, 5, 2)};
  // A drop time an hour in the past marks the chest as already used, so it starts opened, and
  // neither activation nor the leader makes it pay again.
  chest->Initialize(0, NOW.AddSeconds(-3600));
  Listen(chest);
  Step();
  EXPECT_TRUE(IsOpened(chest));
  chest->Activate();
  MakeLeader({0, 0, 10});
  StepFor(1);
  EXPECT_TRUE(drops.empty());
  EXPECT_EQ(StoredBalance(ResourceType::Money), 0);
}

}  // namespace
}  // namespace roadsquad::testing
