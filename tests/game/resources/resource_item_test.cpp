// Resource items: the two balances (stored at creation, visible at pick-up), one pick-up per
// item, and the magnet that pulls the item to the first living unit that came near.

#include <utility>
#include <vector>

#include "game/ui/hud/ui_notifications.h"
#include "tests/game/resources/resources_test_support.h"

namespace roadsquad::testing {
namespace {

class ResourceItemTest : public ResourcesTest {
 protected:
  void SetUp() override {
    ResourcesTest::SetUp();
    anchor = Make("Anchor", {0, 0, 0}, 0, nullptr)->transform();
    listener = CurrencyManager::OnCurrencyChanged.AddListener(
        [this](ResourceType type, int value) { changes.emplace_back(type, value); });
  }
  void TearDown() override {
    CurrencyManager::OnCurrencyChanged.RemoveListener(listener);
    ResourcesTest::TearDown();
  }

  // A follower standing still at `position` (its slot is where it stands).
  ProbeFollower* StandingUnit(const std::string& name, rs::Vector3 position,
                              float detectRadius = 0) {
    return MakeFollower(name, anchor, position - anchor->position(), detectRadius);
  }

  rs::Transform* anchor = nullptr;
  rs::ListenerId listener{};
  std::vector<std::pair<ResourceType, int>> changes;
};

TEST_F(ResourceItemTest, StoredAtCreationVisibleAtPickUp) {
  SaveManager::SetMoney(5);
  CurrencyManager* currency = CurrencyManager::Instance();
  ASSERT_EQ(currency->GetCurrency(ResourceType::Money), 5);

  Resource* item = MakeItem(ItemTemplate(ResourceType::Money, 0.2f), {0, 0.5f, 0});
  item->Initialize(10);
  EXPECT_EQ(StoredBalance(ResourceType::Money), 15);
  EXPECT_EQ(currency->GetCurrency(ResourceType::Money), 5);
  EXPECT_TRUE(changes.empty());

  StandingUnit("Unit", {1.5f, 0, 0});
  rs::GameObject* itemObject = item->gameObject();
  rs::Ref<rs::GameObject> itemRef(itemObject);
  for (int i = 0; i < 200 && !item->IsPickedUp(); ++i) Step();
  ASSERT_TRUE(item->IsPickedUp());
  EXPECT_EQ(currency->GetCurrency(ResourceType::Money), 15);
  EXPECT_EQ(StoredBalance(ResourceType::Money), 15);  // stored once, at creation
  EXPECT_EQ(changes, (std::vector<std::pair<ResourceType, int>>{{ResourceType::Money, 15}}));
  EXPECT_EQ(rs::Haptics::counters().selection, 1);
  EXPECT_FALSE(item->model->activeSelf());
  // The notifications belong to the HUD; an item never makes one up.
  EXPECT_FALSE(UiNotifications::HasInstance());

  StepFor(0.4f);
  EXPECT_TRUE(itemRef);
  StepFor(0.2f);
  EXPECT_FALSE(itemRef);
}

TEST_F(ResourceItemTest, AKilledProcessBetweenDropAndPickUpKeepsTheAmount) {
  struct Case {
    ResourceType type;
    int amount;
  };
  for (const Case& c :
       {Case{ResourceType::Money, 10}, Case{ResourceType::Oil, 7}, Case{ResourceType::Steel, 3}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    const int before = StoredBalance(c.type);
    MakeItem(ItemTemplate(c.type), {0, 0.5f, 0})->Initialize(c.amount);
    Step();

    // The process dies: the scene and the store go; the next run reads the store again.
    rs::Engine::Reset();
    rs::PreferenceStore::ResetInstanceForTests();
    scene = rs::SceneManager::CreateScene("Test");
    EXPECT_EQ(CurrencyManager::Instance()->GetCurrency(c.type), before + c.amount);
  }
}

TEST_F(ResourceItemTest, TwoUnitsTouchingAtOnceCollectItOnce) {
  Resource* item = MakeItem(ItemTemplate(ResourceType::Steel, 0.1f), {0, 0.5f, 0});
  item->Initialize(4);
  // Both stand inside the pick-up trigger when it opens.
  StandingUnit("A", {0.3f, 0, 0});
  StandingUnit("B", {-0.3f, 0, 0});
  StepFor(0.5f);
  EXPECT_TRUE(item->IsPickedUp());
  EXPECT_EQ(CurrencyManager::Instance()->GetCurrency(ResourceType::Steel), 4);
  EXPECT_EQ(changes.size(), 1u);
  EXPECT_EQ(rs::Haptics::counters().selection, 1);
}

TEST_F(ResourceItemTest, TheItemTumblesUntilItsDelayThenHangsReadyForPickUp) {
  Resource* item = MakeItem(ItemTemplate(ResourceType::Money, 0.3f), {0, 0.5f, 0});
  ResourceMagnet* magnet = item->resourceMagnet.Get();
  EXPECT_FALSE(magnet->pickUpCollider->enabled());
  EXPECT_FALSE(item->Rigidbody()->isKinematic());
  EXPECT_TRUE(magnet->resourceCollider->enabled());

  StepFor(0.2f);
  EXPECT_FALSE(magnet->pickUpCollider->enabled());
  EXPECT_FALSE(item->Rigidbody()->isKinematic());

  StepFor(0.2f);
  EXPECT_TRUE(magnet->pickUpCollider->enabled());
  EXPECT_TRUE(item->Rigidbody()->isKinematic());
  EXPECT_FALSE(magnet->resourceCollider->enabled());
  EXPECT_FALSE(magnet->CanFly());  // nobody near
}

TEST_F(ResourceItemTest, TheMagnetStepsAFixedDistanceEveryFrameWhateverTheFrameLength) {
  for (float frame : {1.0f / 60.0f, 1.0f / 30.0f, 0.05f}) {
    SCOPED_TRACE(frame);
    Resource* item = MakeItem(ItemTemplate(ResourceType::Money, 0.1f, 0.1f), {0, 0.5f, 0});
    ProbeFollower* unit = StandingUnit("Unit", {2.5f, 0, 0});
    StepFrames(static_cast<int>(0.2f / frame) + 2, frame);
    ASSERT_TRUE(item->resourceMagnet->CanFly());
    const rs::Vector3 goal = unit->Position() + rs::math::kUp * 0.5f;
    for (int i = 0; i < 5; ++i) {
      const float before = rs::math::Distance(item->transform()->position(), goal);
      StepFrame(frame);
      EXPECT_NEAR(before - rs::math::Distance(item->transform()->position(), goal), 0.1f, 1e-3f);
    }
    rs::Destroy(item->gameObject());
    rs::Destroy(unit->gameObject());
    Step();
  }
}

TEST_F(ResourceItemTest, TheItemFliesToTheFirstLivingUnitThatCameNear) {
  Resource* item = MakeItem(ItemTemplate(ResourceType::Money, 0.2f, 0.02f), {0, 0.5f, 0});
  ProbeFollower* first = StandingUnit("First", {2.5f, 0, 0});
  Step(2);
  // A second unit comes nearer later: the first one keeps the item.
  ProbeFollower* second = StandingUnit("Second", {-1.5f, 0, 0});
  StepFor(0.3f);
  ResourceMagnet* magnet = item->resourceMagnet.Get();
  ASSERT_EQ(magnet->ClosePlayers().size(), 2u);
  EXPECT_EQ(magnet->Target(), first);
  const float x = item->transform()->position().x;
  Step();
  EXPECT_GT(item->transform()->position().x, x);

  // The first one dies: the item turns to the next living one.
  first->Kill();
  EXPECT_EQ(magnet->Target(), second);
  const float afterDeath = item->transform()->position().x;
  Step();
  EXPECT_LT(item->transform()->position().x, afterDeath);
  for (int i = 0; i < 300 && !item->IsPickedUp(); ++i) Step();
  EXPECT_TRUE(item->IsPickedUp());
}

TEST_F(ResourceItemTest, DetectionTriggersOfFarUnitsDoNotPullTheItem) {
  // Its 6 m detection trigger overlaps the 3 m magnet; its body is 5 m away.
  StandingUnit("Far", {5, 0, 0}, /*detectRadius=*/6);
  Resource* item = MakeItem(ItemTemplate(ResourceType::Money, 0.1f), {0, 0.5f, 0});
  StepFor(0.5f);
  EXPECT_TRUE(item->resourceMagnet->ClosePlayers().empty());
  EXPECT_FALSE(item->resourceMagnet->CanFly());
  EXPECT_NEAR(item->transform()->position().x, 0.0f, 1e-4f);
}

TEST_F(ResourceItemTest, AUnitLeavingBeforeTheFlightIsForgottenAfterItIsFollowed) {
  Resource* item = MakeItem(ItemTemplate(ResourceType::Money, 0.4f, 0.01f), {0, 0.5f, 0});
  ProbeFollower* unit = StandingUnit("Unit", {2, 0, 0});
  Step(3);
  ASSERT_EQ(item->resourceMagnet->ClosePlayers().size(), 1u);
  unit->SetPosition({10, 0, 0});
  unit->SetFollowOffset({10, 0, 0});
  Step(3);
  EXPECT_TRUE(item->resourceMagnet->ClosePlayers().empty());
  StepFor(0.5f);
  EXPECT_FALSE(item->resourceMagnet->CanFly());

  // Back in range after the delay: the item flies, and keeps following when the unit runs off.
  unit->SetPosition({2, 0, 0});
  unit->SetFollowOffset({2, 0, 0});
  Step(3);
  ASSERT_TRUE(item->resourceMagnet->CanFly());
  unit->SetPosition({8, 0, 0});
  unit->SetFollowOffset({8, 0, 0});
  Step(3);
  EXPECT_EQ(item->resourceMagnet->Target(), unit);
  EXPECT_GT(item->transform()->position().x, 0.0f);
}

}  // namespace
}  // namespace roadsquad::testing
