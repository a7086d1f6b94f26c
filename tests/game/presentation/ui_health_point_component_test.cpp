// The floating health bar: when it moves at once, when it slides, when it shows.

#include "game/units/presentation/ui_health_point_component.h"
#include "engine/render/particle_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/common/animation/scale_animation.h"
#include "game/units/base_unit.h"
#include "game/units/presentation/effect_handler.h"
#include "tests/game/presentation/presentation_test_support.h"

namespace roadsquad::testing {
namespace {

// Wires a real unit to a health bar and checks what the bar draws after damage, healing and death.
// The fixture builds two filled images, a show and hide animation and a low health effect, then
// leaves them unconnected so a test can still change settings. The usual path is Connect, a Hit on
// the unit, and a step in which the bar takes over the new health. Factors run from 0 to 1, and
// with 100 health points one point of damage is 0.01.
class HealthBarTest : public PresentationWorld {
 protected:
  void SetUp() override {
    PresentationWorld::SetUp();
    rs::CreationBatch batch;
    unit = rs::GameObject::Create("Unit")->AddComponent<BaseUnit>();
    unit->healthSettings.healthPoints = 100;
    unit->healthSettings.healDelay = 1e6f;  // no healing during a test
    unit->healthSettings.canRespawn = false;

    rs::RectTransform* root = rs::RectTransform::Create("HealthBar");
    fill = rs::RectTransform::Create("Fill", root)->gameObject()->AddComponent<rs::UiImage>();
    fill->SetType(rs::UiImage::Type::Filled);
    backFill = rs::RectTransform::Create("Back", root)->gameObject()->AddComponent<rs::UiImage>();
    backFill->SetType(rs::UiImage::Type::Filled);
    show = root->gameObject()->AddComponent<ScaleAnimation>();
    show->setInBegin = true;
    // Zero durations leave no show or hide tween for a test to wait out.
    show->showUiAnimationInfo.duration = 0;
    show->hideUiAnimationInfo.duration = 0;

    rs::GameObject* sparks = rs::GameObject::Create("LowHp", root);
    lowHpSystem = sparks->AddComponent<rs::ParticleSystem>();
    lowHpSystem->playOnAwake = false;
    lowHp = sparks->AddComponent<EffectHandler>();
    lowHp->particleSystems.emplace_back(lowHpSystem);

    bar = root->gameObject()->AddComponent<UiHealthPointComponent>();
    bar->healthFilledImages = {fill, backFill};
    bar->coloredImage = fill;
    bar->startColor = rs::Color::Red();
    bar->endColor = rs::Color::Green();
    bar->showHideAnimation = show;
    bar->lowHpEffectHandler = lowHp;
    // Full health, 1.0, lies above this limit and keeps the bar hidden; a hit of 2 gives 0.98 and
    // brings it up.
    bar->healthFactorForShow = 0.99f;
    bar->healthFactorForLowHpEffect = 0.3f;
    // The slide speed is in factor per second: 0.5 moves the bar by 0.025 in a 50 ms frame.
    bar->changeHealthPointSpeed = 0.5f;
  }
  // The unit is initialized first, so the bar connects to one with full health. Calling this again
  // refills the unit, which the loop over damage cases relies on.
  void Connect() {
    unit->Initialize();
    bar->Connect(unit);
  }

  BaseUnit* unit = nullptr;
  UiHealthPointComponent* bar = nullptr;
  rs::UiImage* fill = nullptr;
  rs::UiImage* backFill = nullptr;
  ScaleAnimation* show = nullptr;
  rs::ParticleSystem* lowHpSystem = nullptr;
  EffectHandler* lowHp = nullptr;
};

TEST_F(HealthBarTest, ConnectShowsTheUnitsHealthAsItIs) {
  Connect();
  EXPECT_FLOAT_EQ(bar->currentHealthFactor, 1.0f);
  EXPECT_FLOAT_EQ(bar->neededHealthFactor, 1.0f);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
  EXPECT_EQ(fill->color(), rs::Color::Green());
  EXPECT_TRUE(bar->gameObject()->activeSelf());
}

TEST_F(HealthBarTest, SmallChangesMoveAtOnceBigOnesSlideAtTheChangeSpeed) {
  struct Case {
    float damage;
    bool atOnce;
  };
  // The cases sit on both sides of the limit: a change of 0.03 still jumps, 0.04 already slides.
  for (const Case& c : {Case{2, true}, Case{3, true}, Case{4, false}, Case{50, false}}) {
    SCOPED_TRACE(c.damage);
    Connect();
    Step();
    unit->Hit(c.damage, false);
    Step();
    const float target = 1.0f - c.damage / 100.0f;
    EXPECT_FLOAT_EQ(bar->neededHealthFactor, target);
    if (c.atOnce) {
      EXPECT_FLOAT_EQ(fill->fillAmount(), target);
    } else {
      // One frame of sliding leads to 1 - 0.5 * 0.05 = 0.975, which is still short of even the
      // 0.96 that a hit of 4 aims for.
      EXPECT_NEAR(fill->fillAmount(), 1.0f - 0.5f * kFrame, 1e-4f);
      EXPECT_FLOAT_EQ(backFill->fillAmount(), fill->fillAmount());
    }
  }
}

TEST_F(HealthBarTest, ABigDropSlidesWithoutOvershooting) {
  Connect();
  unit->Hit(50, false);
  StepFor(0.5);
  // Half a second at 0.5 per second covers 0.25 of the 0.5 drop. The tolerance leaves room for one
  // frame's move of 0.025.
  EXPECT_NEAR(fill->fillAmount(), 0.75f, 0.03f);
  // The remaining 0.25 needs only another 0.5 s, so the rest of this second would reveal an
  // overshoot.
  StepFor(1.0);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.5f);
  EXPECT_FLOAT_EQ(bar->currentHealthFactor, 0.5f);
}

TEST_F(HealthBarTest, TheColourFollowsTheCurveBetweenItsEnds) {
  bar->lerpColorCurve = rs::AnimationCurve::Linear(0, 0, 1, 2);  // clamped past 0.5
  Connect();
  // The curve doubles its input: 0.25 becomes 0.5, an even mix of red and green, while 0.75
  // becomes 1.5 and is held at the green end.
  bar->ChangeFactor(0.25f);
  const rs::Color quarter = fill->color();
  EXPECT_NEAR(quarter.r, 0.5f, 1e-4f);
  EXPECT_NEAR(quarter.g, 0.5f, 1e-4f);
  bar->ChangeFactor(0.75f);
  EXPECT_EQ(fill->color(), rs::Color::Green());
}

TEST_F(HealthBarTest, ABarForDamagedUnitsStaysHiddenAtFullHealthAndShowsAfterTheFirstHit) {
  Connect();
  Step(3);
  EXPECT_FALSE(show->IsShow());
  unit->Hit(2, false);
  Step();
  EXPECT_TRUE(show->IsShow());
  unit->KillInstant();
  Step();
  EXPECT_FALSE(show->IsShow()) << "a dead unit's bar hides";
}

TEST_F(HealthBarTest, TheLowHealthEffectPlaysAtOrBelowItsThresholdWhileHealthIsLeft) {
  Connect();
  unit->Hit(60, false);  // 0.4
  Step();
  EXPECT_FALSE(lowHpSystem->IsPlaying());
  unit->Hit(10, false);  // 0.3: at the threshold
  Step();
  EXPECT_TRUE(lowHpSystem->IsPlaying());
  // Negative damage heals, so this lifts the factor from 0.3 to 0.5 and must stop the running
  // effect.
  unit->Hit(-20, false);  // back to 0.5
  Step();
  EXPECT_FALSE(lowHpSystem->IsPlaying());
  unit->Hit(45, false);  // 0.05
  Step();
  EXPECT_TRUE(lowHpSystem->IsPlaying());
  // Only 5 points are left, so a hit of 10 kills the unit.
  unit->Hit(10, false);  // dead
  Step();
  EXPECT_FALSE(lowHpSystem->IsPlaying()) << "hiding the bar stops the effect";
}

TEST_F(HealthBarTest, WithoutAUnitTheBarSwitchesItselfOff) {
  Step();
  EXPECT_FALSE(bar->gameObject()->activeSelf());
  // Connect switches the object back on by itself; no step comes between the call and the check.
  bar->Connect(unit);
  EXPECT_TRUE(bar->gameObject()->activeSelf());
  // A destroyed unit counts as no unit, so the bar goes off again without being disconnected.
  rs::Destroy(unit->gameObject());
  Step(2);
  EXPECT_FALSE(bar->gameObject()->activeSelf());
}

}  // namespace
}  // namespace roadsquad::testing
