// Resource drops on death: each entry draws a whole amount from [minimum, maximum) — the maximum
// itself never comes — and drops one item carrying it with its drop chance; amount 0 drops
// nothing. The amount enters the stored balance the moment the item appears.

#include <set>

#include "game/level_objects/resources/resource.h"
#include "game/persistence/custom_preferences.h"
#include "game/persistence/prefs_keys.h"
#include "tests/game/enemies/enemies_test_support.h"

namespace roadsquad::testing {
namespace {

// The drop tests fill an enemy's resource table, kill it and look at the Resource objects found in
// the scene. One table-driven test compares the amounts, the spawn point and the stored balance
// for fixed draws. The others repeat many lives to check the random range and the drop chance, or
// look at the throw and at a double death.
struct DropCase {
  const char* name;
  std::vector<MinMaxInt> amounts;
  std::vector<float> chances;
  std::vector<int> dropped;  // the amounts of the items, in entry order
};
void PrintTo(const DropCase& c, std::ostream* os) {
  *os << c.name;
}

class EnemyDropTest : public EnemiesTest {
 protected:
  // Amounts and chances are paired by index, so chances needs at least as many elements as
  // amounts. The table is filled after the enemy is awake, which works because it is read at
  // death.
  Enemy* MakeDropper(const std::vector<MinMaxInt>& amounts, const std::vector<float>& chances) {
    Enemy* enemy = MakeAwakeEnemy<Enemy>("Dropper", {3, 0, 4});
    for (size_t i = 0; i < amounts.size(); ++i) {
      ResourceSettings entry;
      entry.resource.Set(moneyTemplate);
      entry.resourceAmount = amounts[i];
      entry.dropChance = chances[i];
      enemy->resources.push_back(entry);
    }
    enemy->dropUpForce = 300;
    enemy->dropSideForce = 100;
    return enemy;
  }
  static std::vector<Resource*> Items() { return rs::FindObjectsOfType<Resource>(); }
  static int StoredMoney() {
    return CustomPreferences::GetInt(Keys::PrefsKeys::MONEY_COUNT_KEY, 0);
  }
};

class EnemyDropTableTest : public EnemyDropTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(EnemyDropTableTest, DropsWhatItsTableSays) {
  const DropCase& c = GetParam();
  Enemy* enemy = MakeDropper(c.amounts, c.chances);
  // The balance is compared as a difference, so money stored earlier does not disturb the result.
  const int before = StoredMoney();
  enemy->KillInstant();
  const std::vector<Resource*> items = Items();
  std::vector<int> amounts;
  int total = 0;
  for (Resource* item : items) {
    amounts.push_back(item->amount);
    total += item->amount;
    const rs::Vector3 at = item->transform()->position();
    // No step has run since the death, so the items are still exactly where they spawned, before
    // the throw moves them.
    EXPECT_NEAR(at.y, Enemy::RESOURCE_SPAWN_OFFSET, 1e-4f);
    EXPECT_LT(Flat(at, {3, 0, 4}), 1e-4f);
  }
  // Comparing the vectors checks the number of items and their order as well as the amounts.
  EXPECT_EQ(amounts, c.dropped);
  EXPECT_EQ(StoredMoney() - before, total) << "credited the moment it drops";
}

// Each range leaves one possible outcome, so no random draw can change a result. {3, 4} gives 3,
// {0, 1} gives 0 and thus no item, and {-3, 0} gives -3 to -1, also no item. {5, 5} is empty and
// falls back to its minimum of 5. In the last case the middle entry draws 0, which leaves 2 and 7.
INSTANTIATE_TEST_SUITE_P(
    Tables, EnemyDropTableTest,
    ::testing::Values(DropCase{"ZeroToOneNeverDrops", {{0, 1}}, {1.0f}, {}},
                      DropCase{"SingleAmount", {{3, 4}}, {1.0f}, {3}},
                      DropCase{"NoChance", {{3, 4}}, {0.0f}, {}},
                      DropCase{"EmptyRange", {{5, 5}}, {1.0f}, {5}},
                      DropCase{"NegativeAmountDropsNothing", {{-3, 0}}, {1.0f}, {}},
                      DropCase{"EveryEntryInOrder", {{2, 3}, {0, 1}, {7, 8}}, {1, 1, 1}, {2, 7}}),
    [](const ::testing::TestParamInfo<DropCase>& info) { return info.param.name; });

TEST_F(EnemyDropTest, TheMaximumIsNeverDrawn) {
  Enemy* enemy = MakeDropper({{1, 4}}, {1.0f});
  std::set<int> seen;
  // With even draws from 1, 2 and 3, the chance that 80 lives miss one of them is far below one in
  // a billion, so the exact set can be expected.
  for (int life = 0; life < 80; ++life) {
    enemy->KillInstant();
    for (Resource* item : Items()) {
      seen.insert(item->amount);
      // The item is removed at once, or the next life would find it again and count it twice.
      rs::DestroyImmediate(item->gameObject());
    }
    // The direct call skips the respawn wait, so all the lives pass without a single step.
    enemy->Respawn();
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST_F(EnemyDropTest, TheDropChanceIsHonoured) {
  // The range {1, 2} gives 1 each time, so a life without an item is due to the chance alone.
  Enemy* enemy = MakeDropper({{1, 2}}, {0.25f});
  int drops = 0;
  const int lives = 400;
  for (int life = 0; life < lives; ++life) {
    enemy->KillInstant();
    for (Resource* item : Items()) {
      ++drops;
      rs::DestroyImmediate(item->gameObject());
    }
    enemy->Respawn();
  }
  // About 100 drops are expected from 400 lives, and 72 to 128 pass. The standard deviation of the
  // share is about 0.022, so the margin of 0.07 is a little over three of them.
  EXPECT_NEAR(drops / static_cast<float>(lives), 0.25f, 0.07f);
}

TEST_F(EnemyDropTest, ItemsAreThrownUpward) {
  Enemy* enemy = MakeDropper({{4, 5}}, {1.0f});
  enemy->KillInstant();
  const std::vector<Resource*> items = Items();
  ASSERT_EQ(items.size(), 1u);
  // The throw is a force, so it shows in the velocity only after a physics step.
  Step();
  EXPECT_GT(items[0]->GetComponent<rs::Rigidbody>()->velocity().y, 0.0f);
}

TEST_F(EnemyDropTest, DyingTwiceDropsOnce) {
  Enemy* enemy = MakeDropper({{4, 5}}, {1.0f});
  enemy->KillInstant();
  // The second call reaches an enemy that is already dead and must not run the table again.
  enemy->Kill();
  EXPECT_EQ(Items().size(), 1u);
}

}  // namespace
}  // namespace roadsquad::testing
