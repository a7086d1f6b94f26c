// Floating notifications: damage numbers over units that have a world canvas, and "+amount"
// notes that merge per currency, leave when their time is over and come back for the next
// pickup, also when their canvas was switched off under them.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "game/ui/hud/collect_resource_notification.h"
#include "game/ui/hud/damage_notification_item.h"
#include "game/ui/hud/ui_notifications.h"
#include "game/units/base_unit.h"
#include "game/units/character_data_behaviour.h"
#include "tests/game/hud/hud_test_support.h"

namespace roadsquad::testing {
namespace {

class NotificationsTest : public HudWorld {
 protected:
  void SetUp() override {
    HudWorld::SetUp();
    // Fetched after the base set-up, which registers the components and loads nothing of its own.
    // The pointer is borrowed, not owned.
    notifications = UiNotifications::Instance();
  }

  // Borrowed pointers into the scene: they are no longer valid once the unit is destroyed. The
  // canvas stays null for a unit made without one.
  struct Unit {
    BaseUnit* unit = nullptr;
    rs::Transform* hitPoint = nullptr;
    rs::Transform* canvas = nullptr;
  };

  // A unit at `position` with a hit point 2.5 m up and, when asked, a world canvas like the
  // health bar's (0.01 m per unit, tipped towards the camera).
  static Unit MakeUnit(rs::Vector3 position, bool withData, bool withCanvas) {
    Unit made;
    rs::GameObject* root = rs::GameObject::Create("Unit");
    root->transform()->SetPosition(position);
    made.unit = root->AddComponent<BaseUnit>();
    // A child of the unit, so the 2.5 m are measured from the unit's position wherever that is.
    rs::GameObject* hit = rs::GameObject::Create("HitPoint", root->transform());
    hit->transform()->SetLocalPosition({0, 2.5f, 0});
    made.hitPoint = hit->transform();
    if (withData) {
      rs::GameObject* model = rs::GameObject::Create("Model", root->transform());
      // The data sits on the model and not on the unit itself, which is why it is linked to the
      // unit by hand below.
      auto* data = model->AddComponent<CharacterDataBehaviour>();
      // The canvas belongs to the data: asking for a canvas without data gives a unit with
      // neither.
      if (withCanvas) {
        rs::RectTransform* canvas = rs::RectTransform::Create("HealthBar", model->transform());
        canvas->gameObject()->AddComponent<rs::Canvas>()->SetRenderMode(rs::RenderMode::WorldSpace);
        canvas->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {110, 16});
        canvas->SetLocalPosition({0, 2.0f, 0});
        canvas->SetLocalEulerAngles({50, 0, 0});
        // At this scale the 110 by 16 rectangle measures 1.1 m by 0.16 m in the world.
        canvas->SetLocalScale(rs::Vector3(0.01f));
        data->worldCanvas = canvas->gameObject()->GetComponent<rs::Canvas>();
        made.canvas = canvas;
      }
      made.unit->characterDataBehaviour = data;
    }
    made.unit->canShowDamageNotifications = true;
    made.unit->damageNotificationTransform = made.hitPoint;
    // Enough to take a fight's worth of hits.
    made.unit->healthSettings.healthPoints = 1000;
    // Called last, once the health, the hit point and the data are all in place.
    made.unit->Initialize();
    return made;
  }

  // Looks at direct children of the canvas and skips inactive ones, so a number that is switched
  // off does not count. The pointers hold only for the moment, because a number can go back to the
  // pool and return with another text.
  static std::vector<DamageNotificationItem*> Numbers(rs::Transform* canvas) {
    std::vector<DamageNotificationItem*> found;
    if (!canvas) return found;
    for (int i = 0; i < canvas->childCount(); ++i)
      if (auto* item = canvas->GetChild(i)->gameObject()->GetComponent<DamageNotificationItem>())
        if (item->gameObject()->activeSelf()) found.push_back(item);
    return found;
  }

  UiNotifications* notifications = nullptr;
};

struct DamageCase {
  const char* name;
  bool withData;
  bool withCanvas;
  bool shown;
};

// Has to share the namespace of DamageCase for GoogleTest to find it and print the name of a
// failing case.
void PrintTo(const DamageCase& c, std::ostream* out) {
  *out << c.name;
}

class DamageNumberTest : public NotificationsTest,
                         public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamageNumberTest, AHitShowsANumberOnlyOnAUnitWithACanvas) {
  const DamageCase c = GetParam();
  Unit target = MakeUnit({3, 0, 40}, c.withData, c.withCanvas);
  target.unit->Hit(12.7f, false);
  // Asks the pool and not the canvas: two of the cases have no canvas to search, so a number
  // placed somewhere else would go unnoticed.
  const int spawned = rs::Pool::SpawnedCount(
      *rs::Resources::Load<rs::Template>(UiNotifications::DAMAGE_ITEM_TEMPLATE));
  EXPECT_EQ(spawned, c.shown ? 1 : 0);
  if (!c.shown) return;
  std::vector<DamageNotificationItem*> numbers = Numbers(target.canvas);
  ASSERT_EQ(numbers.size(), 1u);
  // 12.7 is cut to 12. Rounding would give 13.
  EXPECT_EQ(numbers[0]->text->text(), "12") << "whole damage";
  // On the hit point (give or take its random spread), not at the unit's world coordinates
  // read as canvas units.
  EXPECT_LT(rs::math::Distance(numbers[0]->transform()->position(), target.hitPoint->position()),
            0.5f);
}

INSTANTIATE_TEST_SUITE_P(Units, DamageNumberTest,
                         ::testing::Values(DamageCase{"WithCanvas", true, true, true},
                                           DamageCase{"DataWithoutCanvas", true, false, false},
                                           DamageCase{"NoData", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Calls the notifications directly, because a hit on a unit would pass both the unit and its hit
// point. Leaving out either one must show nothing.
TEST_F(NotificationsTest, NoHitPointNoNumber) {
  Unit target = MakeUnit({0, 0, 0}, true, true);
  notifications->ShowDamageNotificationForUnit(target.unit, nullptr, 10, false);
  notifications->ShowDamageNotificationForUnit(nullptr, target.hitPoint, 10, false);
  EXPECT_TRUE(Numbers(target.canvas).empty());
}

TEST_F(NotificationsTest, ACriticalHitUsesTheCriticalNumberAndNumbersGoBackToThePool) {
  Unit target = MakeUnit({0, 0, 5}, true, true);
  auto crit = rs::Resources::Load<rs::Template>(UiNotifications::CRIT_DAMAGE_ITEM_TEMPLATE);
  ASSERT_NE(crit, nullptr);
  target.unit->Hit(30.0f, true);
  EXPECT_EQ(rs::Pool::SpawnedCount(*crit), 1);
  ASSERT_EQ(Numbers(target.canvas).size(), 1u);
  const rs::Color critColour = Numbers(target.canvas)[0]->text->color();
  EXPECT_GT(critColour.r, 0.9f);
  EXPECT_LT(critColour.b, 0.5f) << "yellow";

  // Longer than a number stays up. Afterwards it must be idle in the pool, not destroyed.
  StepRealSeconds(1.5);
  EXPECT_EQ(rs::Pool::SpawnedCount(*crit), 0);
  EXPECT_EQ(rs::Pool::IdleCount(*crit), 1);
  target.unit->Hit(1.0f, true);
  EXPECT_EQ(rs::Pool::IdleCount(*crit), 0) << "reused";
  ASSERT_EQ(Numbers(target.canvas).size(), 1u);
  EXPECT_EQ(Numbers(target.canvas)[0]->text->text(), "1");
  // The reused number has finished its animation once. Without a reset it would start at the end
  // of it and leave at once.
  EXPECT_NEAR(Numbers(target.canvas)[0]->AnimationTimeFactor(), 0.0f, 1e-6f);
}

TEST_F(NotificationsTest, ANumberWhoseCanvasIsSwitchedOffStillGoesBack) {
  Unit target = MakeUnit({0, 0, 5}, true, true);
  auto normal = rs::Resources::Load<rs::Template>(UiNotifications::DAMAGE_ITEM_TEMPLATE);
  target.unit->Hit(5.0f, false);
  ASSERT_EQ(rs::Pool::SpawnedCount(*normal), 1);
  // The number is a child of this canvas and is switched off with it, so its return must not
  // depend on it being active.
  target.canvas->gameObject()->SetActive(false);
  rs::Time::SetTimeScale(0.0f);  // the wait runs on real time
  // Still out after 0.2 s and back after 0.4 s, so the number returns because its wait is over and
  // not because the canvas went off.
  StepRealSeconds(0.2);
  EXPECT_EQ(rs::Pool::SpawnedCount(*normal), 1);
  StepRealSeconds(0.2);
  EXPECT_EQ(rs::Pool::SpawnedCount(*normal), 0);
}

// Sums of the numbers shown over these canvases, and how many there are.
int ShownDamage(const std::vector<DamageNotificationItem*>& numbers) {
  // Adds up the texts as shown, so it checks what the player reads. A text that is not a number
  // would make stoi throw.
  int sum = 0;
  for (DamageNotificationItem* number : numbers) sum += std::stoi(number->text->text());
  return sum;
}

TEST_F(NotificationsTest, RapidHitsOnOneUnitAddUpIntoItsNextNumber) {
  Unit target = MakeUnit({0, 0, 5}, true, true);
  // All five hits land without a frame between them: the first is shown, the other four are held
  // back for the next number.
  for (int i = 0; i < 5; ++i) target.unit->Hit(10.0f, false);
  ASSERT_EQ(Numbers(target.canvas).size(), 1u);
  EXPECT_EQ(Numbers(target.canvas)[0]->text->text(), "10") << "the first hit at once";

  // The extra 0.05 s gets past the interval. The first number is still up then, which is why two
  // are expected: 10 and 40.
  StepSeconds(notifications->damageNumberInterval + 0.05);
  std::vector<DamageNotificationItem*> numbers = Numbers(target.canvas);
  ASSERT_EQ(numbers.size(), 2u);
  EXPECT_EQ(ShownDamage(numbers), 50) << "the other four in one number";

  // Quiet for a while: the next hit shows at once again.
  StepSeconds(1.5);
  EXPECT_TRUE(Numbers(target.canvas).empty());
  // Shows 7 and not more: nothing is left over from the earlier hits.
  target.unit->Hit(7.0f, false);
  ASSERT_EQ(Numbers(target.canvas).size(), 1u);
  EXPECT_EQ(Numbers(target.canvas)[0]->text->text(), "7");
}

TEST_F(NotificationsTest, ABigFightShowsNoMoreNumbersThanTheCapAndTheRestWhenThereIsRoom) {
  // Set before the first hit, so the limit holds from the start.
  notifications->maxDamageNumbers = 3;
  std::vector<Unit> targets;
  // Six units, each with its own canvas, so the limit of 3 has to hold across units and not for
  // each one.
  for (int i = 0; i < 6; ++i) targets.push_back(MakeUnit({2.0f * i, 0, 5}, true, true));
  // Builds a fresh list on each call, since numbers come and go between frames.
  auto shown = [&] {
    std::vector<DamageNotificationItem*> all;
    for (const Unit& target : targets)
      for (DamageNotificationItem* number : Numbers(target.canvas)) all.push_back(number);
    return all;
  };
  for (Unit& target : targets) target.unit->Hit(10.0f, false);
  targets[0].unit->Hit(30.0f, true);  // a critical hit waits for room too
  EXPECT_EQ(shown().size(), 3u);

  // Counts the numbers that are already up. The loop adds only those that appear later.
  int total = ShownDamage(shown());
  for (int frame = 0; frame < 240; ++frame) {
    // A pooled number may come back as a new one in the same frame: new is what was not up
    // before, or started over.
    std::vector<std::pair<DamageNotificationItem*, float>> before;
    // The pointer alone cannot tell a new number from an old one, so the animation time is stored
    // with it.
    for (DamageNotificationItem* number : shown())
      before.emplace_back(number, number->AnimationTimeFactor());
    StepFrame();
    const auto after = shown();
    ASSERT_LE(after.size(), 3u);
    for (DamageNotificationItem* number : after) {
      auto was = std::find_if(before.begin(), before.end(),
                              [number](const auto& entry) { return entry.first == number; });
      // Time only runs forward while a number is up. A factor that drops, say from 0.9 to 0, means
      // the same object came back with new damage.
      if (was == before.end() || number->AnimationTimeFactor() < was->second)
        total += std::stoi(number->text->text());
    }
  }
  // Six hits of 10 and one of 30 make 90. Less means that waiting damage was lost, more that some
  // was shown twice.
  EXPECT_EQ(total, 6 * 10 + 30) << "every point of damage in some number";
}

// Each test starts with one unit that has a canvas, over which the pickup notes appear.
class CollectTest : public NotificationsTest {
 protected:
  void SetUp() override {
    NotificationsTest::SetUp();
    crowdMember = MakeUnit({0, 0, 0}, true, true);
  }
  void Pick(ResourceType type, int amount) {
    notifications->ShowCollectResourceNotification(
        crowdMember.canvas, crowdMember.unit->transform()->position(), type, amount);
  }
  // Asked again for each check, because notes leave the list when their time is over. The order is
  // that of their first pickup.
  std::vector<CollectResourceNotification*> Live() const {
    return notifications->CollectResourceNotifications();
  }
  Unit crowdMember;
};

TEST_F(CollectTest, PickupsOfOneCurrencyAddUpAndAnotherCurrencyGetsItsOwn) {
  Pick(ResourceType::Money, 5);
  // Moves the first note's time off 0, so that a restart by the second pickup could be seen.
  StepFrame();
  Pick(ResourceType::Money, 7);
  ASSERT_EQ(Live().size(), 1u);
  EXPECT_EQ(Live()[0]->CurrentAmount(), 12);
  EXPECT_EQ(Live()[0]->text->text(), "12");
  EXPECT_GT(Live()[0]->TimeFactor(), 0.0f) << "adding does not restart its time";

  Pick(ResourceType::Oil, 3);
  ASSERT_EQ(Live().size(), 2u);
  EXPECT_EQ(Live()[1]->GetResourceType(), ResourceType::Oil);
  EXPECT_EQ(Live()[1]->text->text(), "3");
  EXPECT_NE(Live()[0], Live()[1]);
}

TEST_F(CollectTest, AnEndedNotificationLeavesAndTheNextPickupStartsANewOne) {
  Pick(ResourceType::Money, 5);
  // Kept to ask the pool about it later: the object outlives its time on screen.
  CollectResourceNotification* first = Live()[0];
  StepRealSeconds(1.5);
  EXPECT_TRUE(Live().empty());
  EXPECT_FALSE(rs::Pool::IsSpawned(first->gameObject()));

  Pick(ResourceType::Money, 4);
  ASSERT_EQ(Live().size(), 1u);
  EXPECT_EQ(Live()[0]->CurrentAmount(), 4) << "not added to the one that ended";
  // The pool may hand out the same object again, so both the amount and the time must have been
  // reset: 4 instead of 9, and a time of 0.
  EXPECT_NEAR(Live()[0]->TimeFactor(), 0.0f, 1e-6f);
}

TEST_F(CollectTest, ANotificationOnASwitchedOffCanvasDoesNotSwallowLaterPickups) {
  Pick(ResourceType::Steel, 2);
  crowdMember.canvas->gameObject()->SetActive(false);
  // The note must leave the list although its canvas is off. If it stayed, the next pickup would
  // be added to it and read 8.
  StepRealSeconds(0.5);
  EXPECT_TRUE(Live().empty());
  crowdMember.canvas->gameObject()->SetActive(true);
  Pick(ResourceType::Steel, 6);
  ASSERT_EQ(Live().size(), 1u);
  // Also covers the parents: a note that is active itself under a canvas that is off would not be
  // visible.
  EXPECT_TRUE(Live()[0]->gameObject()->activeInHierarchy());
  EXPECT_EQ(Live()[0]->CurrentAmount(), 6);
}

TEST_F(CollectTest, ANotificationDestroyedWithItsUnitIsForgotten) {
  Pick(ResourceType::Money, 5);
  // The note hangs on the unit's canvas and is destroyed with it, without having reached its
  // normal end.
  rs::Destroy(crowdMember.unit->gameObject());
  StepFrame();
  Unit other = MakeUnit({4, 0, 0}, true, true);
  // Calls the notifications directly because Pick uses crowdMember, which is gone. A remembered
  // note would give 14 or reach a destroyed object.
  notifications->ShowCollectResourceNotification(other.canvas, {4, 0, 0}, ResourceType::Money, 9);
  ASSERT_EQ(Live().size(), 1u);
  EXPECT_EQ(Live()[0]->CurrentAmount(), 9);
}

TEST_F(CollectTest, TheAmountsWidthFollowsItsDigits) {
  Pick(ResourceType::Money, 7);
  CollectResourceNotification* note = Live()[0];
  auto* label = dynamic_cast<rs::RectTransform*>(note->text->transform());
  ASSERT_NE(label, nullptr);
  EXPECT_NEAR(label->rect().width, note->textSizeByOneSymbol, 1e-3f);
  // 7 + 1230 = 1237, so the label grows from one digit's width to four.
  note->IncreaseAmount(1230);
  EXPECT_NEAR(label->rect().width, 4 * note->textSizeByOneSymbol, 1e-3f);
  EXPECT_NEAR(label->rect().height, 100.0f, 1e-3f) << "height unchanged";
}

TEST_F(CollectTest, NoCanvasNoNotification) {
  notifications->ShowCollectResourceNotification(nullptr, {0, 0, 0}, ResourceType::Money, 5);
  EXPECT_TRUE(Live().empty());
}

}  // namespace
}  // namespace roadsquad::testing
