// Coin flights: how an amount is split into coins, what the receiver hears and when, the touch
// that speeds a flight up, input blocking, world-space coins that follow the camera, and the
// window manager's start of a flight onto a value bar.

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/ui/fly/coin_animation.h"
#include "game/ui/fly/fly_value_ui_controller.h"
#include "game/ui/window_manager.h"
#include "tests/game/windows/windows_test_world.h"

namespace roadsquad::testing {
namespace {

// A coin that bursts 10 up from where it appears over 0.1 s and pops up over 0.1 s.
constexpr const char* COIN_JSON = R"({"root": {"name": "Coin", "components": [
    {"type": "CoinAnimation", "endPositionType": "Normal",
     "minMaxOffset": {"minValue": [0, 10, 0], "maxValue": [0, 10, 0]},
     "scaleAnimationInfo": {"duration": 0.1}}]}})";

// What a flight's receiver heard, in order.
struct Heard {
  // Each list gets one share per coin, in the order the calls came, so whole lists can be compared
  // with the expected split.
  std::vector<int> initialized;
  std::vector<int> startedFlying;
  std::vector<int> landed;
  int ended = 0;
  // Only making, landing and the end are noted here; the start of flying is kept in its own list.
  std::vector<std::string> order;

  // The callbacks capture this object's address, so it must stay alive and in place until the
  // flight is over. The fixture keeps it as a member for that reason.
  CoinAnimationCallbacks Callbacks() {
    CoinAnimationCallbacks callbacks;
    callbacks.onInitialized = [this](int share) {
      initialized.push_back(share);
      order.push_back("made");
    };
    callbacks.onStartFly = [this](int share) { startedFlying.push_back(share); };
    callbacks.onEndFly = [this](int share) {
      landed.push_back(share);
      order.push_back("landed");
    };
    callbacks.animationEnded = [this] {
      ++ended;
      order.push_back("ended");
    };
    return callbacks;
  }
};

class CoinFlightTest : public WindowsTestWorld {
 protected:
  void SetUp() override {
    WindowsTestWorld::SetUp();
    coinTemplate = TemplateFromJson(COIN_JSON, "Coin");
    controller = rs::GameObject::Create("Flights")->AddComponent<FlyValueUiController>();
    controller->animationCoinTemplate.Set(coinTemplate);
    settings.animationsCoinsCount = 10;
    // These times give the schedule the tests count on. A coin bursts for 0.1 s, sets off 0.2 s
    // after it was made and flies for 0.5 s, so it lands at 0.7 s. The end follows 0.3 s after the
    // last landing, at 1.0 s for a single coin. Changing a value here shifts the steps in nearly
    // all tests below.
    settings.moveAnimationInfo.duration = 0.5f;
    settings.startMoveAnimationInfo.duration = 0.1f;
    settings.delayForStartFly = 0.2f;
    settings.delayBetweenCoins = 0.1f;
    settings.delayAfterAnimation = 0.3f;
    // A test that changes settings afterwards has to assign them to the controller again before it
    // starts a flight.
    controller->coinAnimationInfo = settings;
  }

  // Every flight reports to the same Heard, so the lists and the end count add up over several
  // flights in one test.
  void Fly(int reward, bool block = true, bool canSpeedUp = true, bool isUi = true) {
    controller->StartCoinAnimation(from, to, reward, heard.Callbacks(), std::nullopt, nullptr, isUi,
                                   block, canSpeedUp);
  }
  static std::vector<CoinAnimation*> Coins() { return rs::FindObjectsOfType<CoinAnimation>(); }
  // The press is followed by a step so that a frame sees it, which also moves the clock on a
  // little. The release is only queued here and is seen by the next step.
  void Touch() {
    rs::Input::InjectPointerDown(1, {100, 100});
    Step();
    rs::Input::InjectPointerUp(1, {100, 100});
  }

  std::shared_ptr<rs::Template> coinTemplate;
  FlyValueUiController* controller = nullptr;
  CoinAnimationInfo settings;
  Heard heard;
  rs::Vector3 from{0, 0, 0};
  rs::Vector3 to{300, 500, 0};
};

// SplitReward is static and needs no world, so this is a plain test without the fixture.
TEST(CoinShares, AnAmountIsSplitIntoEqualSharesWithTheRestOnTheLastCoin) {
  struct Case {
    int reward;
    int maxCoins;
    std::vector<int> shares;
  };
  // A share is the reward divided by the coin limit, rounded down, and the last coin takes the
  // rest: 25 in 10 gives nine coins of 2, which is 18, and a last one of 7. When the reward is
  // below the limit there are fewer coins of 1 each. A reward or limit of zero, or a negative
  // reward, gives no coins.
  const std::vector<Case> cases{
      {7, 10, std::vector<int>(7, 1)},
      {25, 10, {2, 2, 2, 2, 2, 2, 2, 2, 2, 7}},
      {10, 10, std::vector<int>(10, 1)},
      {100, 3, {33, 33, 34}},
      {5, 1, {5}},
      {0, 10, {}},
      {-4, 10, {}},
      {9, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.reward << " in at most " << c.maxCoins);
    const std::vector<int> shares = FlyValueUiController::SplitReward(c.reward, c.maxCoins);
    EXPECT_EQ(shares, c.shares);
    if (!shares.empty()) EXPECT_EQ(std::accumulate(shares.begin(), shares.end(), 0), c.reward);
  }
}

TEST_F(CoinFlightTest, EveryCoinReportsItsShareAndTheEndComesOnceAfterTheLastLanding) {
  Fly(25);
  EXPECT_EQ(heard.initialized, std::vector<int>{2});  // one coin now, the next after 0.1 s
  StepFor(0.95);                                      // all ten made by 0.9 s
  EXPECT_EQ(heard.initialized, (std::vector<int>{2, 2, 2, 2, 2, 2, 2, 2, 2, 7}));
  EXPECT_FALSE(InputOn());

  // The last coin was made at 0.9 s, sets off at 1.1 s and lands at 1.6 s; the end is 0.3 s on.
  StepFor(0.7);
  EXPECT_EQ(heard.landed.size(), 10u);
  EXPECT_EQ(heard.startedFlying, heard.initialized);
  EXPECT_EQ(std::accumulate(heard.landed.begin(), heard.landed.end(), 0), 25);
  EXPECT_EQ(heard.ended, 0);
  // The clock stands at 1.65 s and the end is due at 1.9 s. This step reaches 1.85 s, just short
  // of it, and the next reaches 1.95 s.
  StepFor(0.2);
  EXPECT_EQ(heard.ended, 0);
  StepFor(0.1);
  EXPECT_EQ(heard.ended, 1);
  EXPECT_EQ(heard.order.back(), "ended");
  EXPECT_TRUE(InputOn());
  EXPECT_EQ(controller->ActiveFlights(), 0);
  Step();
  EXPECT_TRUE(Coins().empty());  // each coin is gone once it landed
  // Another second passes to show that the end is not reported a second time.
  StepFor(1.0);
  EXPECT_EQ(heard.ended, 1);
}

TEST_F(CoinFlightTest, WithoutADelayBetweenCoinsAllAreMadeAtOnce) {
  settings.delayBetweenCoins = 0.0f;
  controller->coinAnimationInfo = settings;
  Fly(7);
  // There is no step after Fly, so all seven coins must have been made inside the call itself.
  EXPECT_EQ(heard.initialized, std::vector<int>(7, 1));
  EXPECT_EQ(Coins().size(), 7u);
}

TEST_F(CoinFlightTest, ACoinFliesAlongItsPathFromItsBurstPointToTheEnd) {
  Fly(1);
  // At 0.15 s the 0.1 s burst is over but the 0.2 s wait is not, so the coin rests 10 above its
  // start.
  StepFor(0.15);
  ASSERT_EQ(Coins().size(), 1u);
  CoinAnimation* coin = Coins()[0];
  EXPECT_NEAR(coin->transform()->position().y, 10.0f, 1e-3f);  // burst, waiting
  EXPECT_FALSE(coin->IsMoveAvailable());
  StepFor(0.1);
  ASSERT_TRUE(coin->IsMoveAvailable());
  ASSERT_EQ(coin->Points().size(), 3u);
  // The path begins where the burst left the coin, not at the flight's start point; otherwise the
  // coin would jump back by 10 when it sets off.
  EXPECT_NEAR(coin->Points().front().y, 10.0f, 1e-3f);
  EXPECT_EQ(coin->Points().back(), to);
  // This is 0.5 s after the start, or 0.3 s into a flight of 0.5 s. The bounds are wide because
  // only being on the way between x 0 and 300 matters, not the exact easing.
  StepFor(0.25);
  const rs::Vector3 halfway = coin->transform()->position();
  EXPECT_GT(halfway.x, 50.0f);
  EXPECT_LT(halfway.x, 250.0f);
  StepFor(0.3);
  EXPECT_EQ(heard.landed, std::vector<int>{1});
}

TEST_F(CoinFlightTest, ATouchWhileCoinsAreMadeStartsTheWaitingOnesAndSpeedsTheRestUp) {
  Fly(5);  // coins at 0, 0.1, 0.2, ... without a touch
  StepFor(0.1);
  EXPECT_EQ(heard.initialized.size(), 2u);
  EXPECT_TRUE(heard.startedFlying.empty());  // both still waiting their 0.2 s
  // Two coins exist by now. The touch has to make the other three at once and also cut short the
  // wait of all five.
  Touch();
  // Every coin is made and flying now, four times faster.
  EXPECT_EQ(heard.initialized.size(), 5u);
  EXPECT_EQ(heard.startedFlying.size(), 5u);
  for (CoinAnimation* coin : Coins()) {
    EXPECT_TRUE(coin->IsMoveAvailable());
    EXPECT_FLOAT_EQ(coin->CurrentMultiply(), 4.0f);
  }
  // 0.5 s of flight at four times the speed: landed after 0.125 s.
  StepFor(0.15);
  EXPECT_EQ(heard.landed.size(), 5u);
  // The landings at 0.125 s plus the full 0.3 s pause make 0.425 s, and 0.5 s have passed since
  // the touch.
  StepFor(0.35);
  EXPECT_EQ(heard.ended, 1);
  EXPECT_TRUE(InputOn());
}

TEST_F(CoinFlightTest, ATouchAfterTheCoinsAreMadeSpeedsUpTheFlyingCoins) {
  // Without a delay all three coins exist from the start, so the touch finds none left to make and
  // can only change the speed of those in flight.
  settings.delayBetweenCoins = 0.0f;
  controller->coinAnimationInfo = settings;
  Fly(3);
  StepFor(0.25);
  Touch();
  for (CoinAnimation* coin : Coins()) EXPECT_FLOAT_EQ(coin->CurrentMultiply(), 4.0f);
  // The coins set off at 0.2 s and were touched at 0.25 s, so about 0.45 s of flight was left. At
  // four times the speed that takes some 0.11 s.
  StepFor(0.15);
  EXPECT_EQ(heard.landed.size(), 3u);
}

TEST_F(CoinFlightTest, WhenSpeedUpIsOffATouchChangesNothing) {
  Fly(3, /*block=*/true, /*canSpeedUp=*/false);
  Touch();
  // Only the single step inside Touch has passed, so the second coin, due at 0.1 s, must not exist
  // yet.
  EXPECT_EQ(heard.initialized.size(), 1u);
  EXPECT_TRUE(heard.startedFlying.empty());
  for (CoinAnimation* coin : Coins()) EXPECT_FLOAT_EQ(coin->CurrentMultiply(), 1.0f);
  // Made at 0, 0.1 and 0.2 s, the last lands at 0.9 s and the end comes at 1.2 s.
  StepFor(0.9);
  EXPECT_EQ(heard.landed.size(), 3u);
  EXPECT_EQ(heard.ended, 0);
  StepFor(0.35);
  EXPECT_EQ(heard.ended, 1);
}

TEST_F(CoinFlightTest, AFlightOfNothingEndsAtOnceWithoutBlockingInput) {
  for (int reward : {0, -3}) {
    // The count carries over from one round to the next, so each round checks for exactly one more
    // end, and it must come within the call because no step follows.
    const int before = heard.ended;
    Fly(reward);
    EXPECT_EQ(heard.ended, before + 1);
    EXPECT_TRUE(InputOn());
  }
  EXPECT_TRUE(Coins().empty());
  EXPECT_TRUE(heard.initialized.empty());
}

TEST_F(CoinFlightTest, InputComesBackWhenTheLastOfTwoFlightsEnds) {
  settings.delayBetweenCoins = 0.0f;
  controller->coinAnimationInfo = settings;
  // The flights start at 0 and 0.4 s and overlap. When the first ends it may give up only its own
  // block; if it switched input on outright, touches would get through during the second.
  Fly(1);
  StepFor(0.4);
  Fly(1);
  StepFor(0.7);  // the first has ended (1.0 s), the second not (1.4 s)
  EXPECT_EQ(heard.ended, 1);
  EXPECT_FALSE(InputOn());
  StepFor(0.4);
  EXPECT_EQ(heard.ended, 2);
  EXPECT_TRUE(InputOn());
}

TEST_F(CoinFlightTest, AFlightThatDoesNotBlockLeavesInputAlone) {
  Fly(3, /*block=*/false);
  EXPECT_TRUE(InputOn());
  // Besides input being on, no object may be listed as holding it off, which would otherwise
  // linger after the flight.
  EXPECT_TRUE(TouchManager::disableObjects().empty());
}

TEST_F(CoinFlightTest, DestroyingTheControllerMidFlightReleasesItsBlock) {
  Fly(10);
  StepFor(0.3);
  ASSERT_FALSE(InputOn());
  // The controller goes while coins are still being made, so the normal end that lifts the block
  // never comes. Destroying it must lift the block, or input would stay off for good.
  rs::Destroy(controller->gameObject());
  Step();
  EXPECT_TRUE(InputOn());
  // The flight of ten would have ended at 1.9 s, so waiting past that shows no late callback
  // arrives from the destroyed controller.
  StepFor(2.0);
  EXPECT_EQ(heard.ended, 0);
}

TEST_F(CoinFlightTest, WorldCoinsKeepTheirPlaceOnScreenWhileTheCameraMoves) {
  auto* camera = rs::GameObject::Create("CoinCamera")->AddComponent<rs::Camera>();
  camera->transform()->SetPosition({0, 10, -10});
  // The tilt makes camera space differ from world space, so mixing up the two would show in the
  // checks.
  camera->transform()->SetEulerAngles({30, 0, 0});
  controller->renderCamera = camera;
  settings.cameraDepth = 7;
  // The longer wait keeps the coin at its burst point while the camera is moved in the first loop.
  settings.delayForStartFly = 0.5f;
  controller->coinAnimationInfo = settings;
  auto inCameraSpace = [&](rs::Vector3 world) {
    return camera->transform()->InverseTransformPoint(world);
  };
  // Both ends are handed over as world points but chosen in camera space, so the landing can be
  // compared with (2, 3, 5) wherever the camera has gone by then.
  from = camera->transform()->TransformPoint({0, 0, 5});
  to = camera->transform()->TransformPoint({2, 3, 5});
  rs::Vector3 landedAt{0.0f};
  CoinAnimationCallbacks callbacks = heard.Callbacks();
  // The landing position is read inside the callback, while the coin still exists and before the
  // camera moves again. This replaces the recording callback, so the share has to be noted here
  // too.
  callbacks.onEndFly = [&](int share) {
    heard.landed.push_back(share);
    landedAt = inCameraSpace(Coins()[0]->transform()->position());
  };
  controller->StartCoinAnimation(from, to, 1, callbacks, std::nullopt, nullptr,
                                 /*isUiAnimaion=*/false, true, true);
  EXPECT_FLOAT_EQ(camera->depth, 7.0f);

  // Waiting at its burst point (10 up in camera space) while the camera drives on and turns.
  StepFor(0.12);
  CoinAnimation* coin = Coins()[0];
  const rs::Vector3 waiting = inCameraSpace(coin->transform()->position());
  EXPECT_NEAR(waiting.y, 10.0f, 1e-3f);
  // Each round moves the camera by more than 2 m and the later ones also turn it. A coin left in
  // place in the world would miss the tolerance at once.
  for (int frame = 0; frame < 4; ++frame) {
    camera->transform()->SetPosition(camera->transform()->position() + rs::Vector3(1, 0, 2));
    camera->transform()->SetEulerAngles({30, 5.0f * frame, 0});
    Step();
    EXPECT_LT(glm::length(inCameraSpace(coin->transform()->position()) - waiting), 1e-3f);
  }

  // In flight it is where its path says in camera space, wherever the camera is: it moves a
  // little along the path each frame, not by the camera's 3 m, and lands on the end.
  StepFor(0.2);
  ASSERT_TRUE(coin->IsMoveAvailable());
  // The coin is destroyed after landing, so the loop needs a reference that turns empty; the raw
  // pointer would dangle.
  rs::Ref<CoinAnimation> flying(coin);
  rs::Vector3 last = inCameraSpace(coin->transform()->position());
  int frames = 0;
  // The frame limit stops the loop if the coin never lands. In that case landedAt keeps its zero
  // start value and fails the check at the end.
  while (flying && flying->IsMoveAvailable() && frames++ < 20) {
    camera->transform()->SetPosition(camera->transform()->position() + rs::Vector3(0, 0, 3));
    Step();
    // The step may have been the one in which the coin landed and went away, so the reference is
    // tested again before it is read.
    if (!flying) break;
    const rs::Vector3 local = inCameraSpace(flying->transform()->position());
    EXPECT_LT(glm::length(local - last), 1.5f);
    last = local;
  }
  EXPECT_LT(glm::length(landedAt - rs::Vector3(2, 3, 5)), 1e-3f);
  EXPECT_EQ(heard.landed, std::vector<int>{1});
}

TEST_F(CoinFlightTest, TheManagerFliesToTheBarsCoinAndBouncesItAtEachLanding) {
  auto bar = TemplateFromJson(R"({"root": {"name": "Bar", "components": [
      {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
       "anchoredPosition": [380, -40], "sizeDelta": [360, 110]},
      {"type": "ValueBar", "coinTransform": "Coin", "coinRectTransform": "Coin",
       "xOffset": 400, "endScale": 1.3, "bounceAnimationInfo": {"duration": 0.1},
       "bounceHideAnimationInfo": {"duration": 0.1}}],
    "children": [{"name": "Coin", "components": [
        {"type": "RectTransform", "anchorMin": [1, 0.5], "anchorMax": [1, 0.5],
         "anchoredPosition": [-300, 0], "sizeDelta": [90, 90]}]}]}})",
                              "Bar");
  auto* second = rs::GameObject::Create("Flights1")->AddComponent<FlyValueUiController>();
  second->animationCoinTemplate.Set(coinTemplate);
  second->coinAnimationInfo = settings;
  WindowManager* manager = MakeManager([&](WindowManager& m) {
    m.valueBarTemplates = {bar, bar};
    m.valueControllers = {controller, second};
  });
  manager->ShowValueBar(1, 0.0f);
  // The bar gets time to settle, because the path's end is later compared with where the bar's
  // coin is.
  StepFor(0.3);

  // Index 5 with two controllers: the second controller and bar 1.
  ValueBar* target = manager->GetValueBar(1);
  manager->StartValueCollectedAnimation({10, 10, 0}, 3, heard.Callbacks(), /*isUiAnimation=*/true,
                                        5);
  // Index 5 lies beyond both lists of two, and the flight must be found on the second controller
  // alone.
  EXPECT_EQ(controller->ActiveFlights(), 0);
  EXPECT_EQ(second->ActiveFlights(), 1);
  StepFor(0.5);
  ASSERT_FALSE(Coins().empty());
  CoinAnimation* coin = Coins()[0];
  ASSERT_TRUE(coin->IsMoveAvailable());
  EXPECT_LT(glm::length(coin->Points().back() - target->CoinPosition()), 1e-3f);
  // The first coin lands at 0.7 s: the bar swells, and settles once the last has landed.
  StepFor(0.25);
  EXPECT_EQ(heard.landed.size(), 1u);
  // The clock is at 0.75 s, about halfway through the 0.1 s swell towards 1.3 that began at the
  // landing. The low limit of 1.05 leaves room for easing, and bar 0 must not move at all.
  EXPECT_GT(target->transform()->localScale().x, 1.05f);
  EXPECT_EQ(manager->GetValueBar(0)->transform()->localScale().x, 1.0f);
  // The other two coins land at 0.8 and 0.9 s, so at 1.25 s the last bounce has had time to shrink
  // back.
  StepFor(0.5);
  EXPECT_EQ(heard.landed, (std::vector<int>{1, 1, 1}));
  EXPECT_NEAR(target->transform()->localScale().x, 1.0f, 1e-4f);
}

TEST_F(CoinFlightTest, AWorldFlightFromTheManagerLandsWhereTheMainCameraSeesTheBarsCoin) {
  auto* main = rs::GameObject::Create("Main")->AddComponent<rs::Camera>();
  main->gameObject()->SetTag("MainCamera");
  main->transform()->SetPosition({0, 0, -12});
  auto bar = TemplateFromJson(R"({"root": {"name": "Bar", "components": [
      {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
       "anchoredPosition": [380, -40], "sizeDelta": [360, 110]},
      {"type": "ValueBar", "coinTransform": "Coin", "coinRectTransform": "Coin", "xOffset": 400}],
    "children": [{"name": "Coin", "components": [
        {"type": "RectTransform", "anchorMin": [1, 0.5], "anchorMax": [1, 0.5],
         "anchoredPosition": [-300, 0], "sizeDelta": [90, 90]}]}]}})",
                              "Bar");
  WindowManager* manager = MakeManager([&](WindowManager& m) {
    m.valueBarTemplates = {bar};
    m.valueControllers = {controller};
  });
  Step();
  const rs::Vector3 viewport = manager->GetValueBar(0)->CoinViewPortPosition();
  for (std::optional<float> depth : {std::optional<float>{}, std::optional<float>{5.0f}}) {
    // Without a given depth the landing point is expected as far from the camera as the start: the
    // camera is at z -12 and the flight starts at the origin, hence 12. A given depth replaces
    // that distance.
    const float z = depth ? *depth : 12.0f;
    const rs::Vector3 expected = main->ViewportToWorldPoint({viewport.x, viewport.y, z});
    manager->StartValueCollectedAnimation({0, 0, 0}, 1, heard.Callbacks(), false, 0, {}, {},
                                          nullptr, depth, false);
    // At 0.35 s the coin has set off (0.2 s) but not landed (0.7 s), so its path exists and can be
    // read.
    StepFor(0.35);
    CoinAnimation* coin = Coins().back();
    ASSERT_TRUE(coin->IsMoveAvailable());
    // The path ends in the camera's space at the seen point.
    EXPECT_LT(glm::length(coin->LocalToWorld(coin->Points().back()) - expected), 1e-3f);
    // This takes the flight to 1.35 s, past its landing and its end at 1.0 s, so the next round
    // finds only its own coin.
    StepFor(1.0);
  }
}

}  // namespace
}  // namespace roadsquad::testing
