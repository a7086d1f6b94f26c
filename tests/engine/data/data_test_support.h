/*
 * Supplies components with known fields, and the tools to load, clone and inspect them. Each
 * component lists its fields by name in VisitFields, and that one list serves reading from data as
 * well as copying between objects. RegisterTestComponents makes the types known by name, which has
 * to happen before data can create them; DataTest does so in SetUp. AwakeProbe and LogLines record
 * what happened so that a test can check it afterwards.
 */
#pragma once
// Small components and a fixture for the data module's tests. The fixture points the resources
// at tests/fixtures/data/good and captures log lines so tests can check what was reported.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/data/data.h"
#include "tests/support/test_world.h"

namespace rs::testing {

enum class Kind { None = 0, Soldier = 1, Sniper = 2, Shotgun = 3 };

}  // namespace rs::testing

// The names stand in the order of the enumerators, so Sniper, with value 2, is the third. A new
// kind needs its name at the same place.
RS_ENUM_NAMES(rs::testing::Kind, "None", "Soldier", "Sniper", "Shotgun")

namespace rs::testing {

// A record inside a component (like a price entry).
struct Cost {
  Kind kind = Kind::None;
  int amount = 0;
  void VisitFields(FieldVisitor& v) {
    v.Field("kind", kind);
    v.Field("amount", amount);
  }
  // Lets tests compare whole vectors of costs with one EXPECT_EQ.
  bool operator==(const Cost&) const = default;
};

class Gun : public Component {
  RS_COMPONENT(Gun)
 public:
  float damage = 1.0f;
  int ammo = 10;
  Ref<Transform> muzzle;
  AssetRef<Template> bulletTemplate;
  void VisitFields(FieldVisitor& v) override {
    // An override replaces the base's list, so the base is called to have its fields visited too.
    Component::VisitFields(v);
    v.Field("damage", damage);
    v.Field("ammo", ammo);
    v.Field("muzzle", muzzle);
    v.Field("bulletTemplate", bulletTemplate);
  }
};

// Every kind of field the visitor knows.
class Trooper : public Component {
  RS_COMPONENT(Trooper)
 public:
  bool brave = false;
  int level = 1;
  float speed = 2.5f;
  std::string title = "private";
  Kind kind = Kind::Soldier;
  Vector2 offset2{0, 0};
  Vector3 offset{0, 0, 0};
  Vector4 weights{0, 0, 0, 0};
  Quaternion facing = math::kIdentity;
  Color tint = Color::White();
  AnimationCurve ease;
  std::vector<float> steps;
  std::vector<Cost> costs;
  Cost bonus;
  std::map<int, int> gatePayments;
  std::map<Kind, float> multipliers;
  // Containers may nest: here each string key holds a list of ints.
  std::map<std::string, std::vector<int>> groups;
  Ref<Gun> gun;
  Ref<GameObject> target;
  Ref<Transform> head;
  // Links inside a container have to be remapped one by one when a tree is cloned.
  std::vector<Ref<GameObject>> squad;

  void VisitFields(FieldVisitor& v) override {
    Component::VisitFields(v);
    v.Field("brave", brave);
    v.Field("level", level);
    v.Field("speed", speed);
    v.Field("title", title);
    v.Field("kind", kind);
    v.Field("offset2", offset2);
    v.Field("offset", offset);
    v.Field("weights", weights);
    v.Field("facing", facing);
    v.Field("tint", tint);
    v.Field("ease", ease);
    v.Field("steps", steps);
    v.Field("costs", costs);
    v.Field("bonus", bonus);
    v.Field("gatePayments", gatePayments);
    v.Field("multipliers", multipliers);
    v.Field("groups", groups);
    v.Field("gun", gun);
    v.Field("target", target);
    v.Field("head", head);
    v.Field("squad", squad);
  }
};

class Marker : public Component {
  RS_COMPONENT(Marker)
 public:
  int value = 0;
  void VisitFields(FieldVisitor& v) override { v.Field("value", value); }
};

// Writes down, in Awake, its name and what its link looked like then.
class AwakeProbe : public Component {
  RS_COMPONENT(AwakeProbe)
 public:
  // Shared by all probes, so the entries show the order of Awake calls across objects. It outlives
  // any one test and must be cleared between them.
  static inline std::vector<std::string> log;
  int value = 0;
  Ref<AwakeProbe> partner;
  void VisitFields(FieldVisitor& v) override {
    v.Field("value", value);
    v.Field("partner", partner);
  }
  void Awake() override {
    // Gives "null" in the log if the link is not resolved yet, which is how a test sees an Awake
    // that came too early. A set link logs as "B:2->A:1", with the partner's value at that moment.
    AwakeProbe* p = partner.Get();
    log.push_back(
        gameObject()->name() + ":" + std::to_string(value) + "->" +
        (p ? p->gameObject()->name() + ":" + std::to_string(p->value) : std::string("null")));
  }
  // Empty on purpose: overriding it puts the update bit into the type's callback mask, which the
  // registry tests look for.
  void Update() override {}
};

// A base that data can test against without creating.
class Unit : public Component {
  RS_COMPONENT(Unit)
 public:
  int health = 10;
  void VisitFields(FieldVisitor& v) override { v.Field("health", health); }
};
// Inherits Unit's VisitFields, so health is a field of Bandit as well.
class Bandit : public Unit {
  RS_COMPONENT(Bandit)
};

inline void RegisterTestComponents() {
  ComponentRegistry::Register<Gun>();
  ComponentRegistry::Register<Trooper>();
  ComponentRegistry::Register<Marker>();
  ComponentRegistry::Register<AwakeProbe>();
  // Unit is registered by name alone, without a factory: it can be tested against but not created.
  // Bandit then names it as its base.
  ComponentRegistry::RegisterAbstract("Unit");
  ComponentRegistry::Register<Bandit>("Unit");
}

inline std::string FixtureDir(const std::string& name) {
  return std::string(ROADSQUAD_TEST_FIXTURES) + "/data/" + name;
}

// Collects log lines for the length of a test.
class LogLines {
 public:
  LogLines() {
    // The sink captures this, so the object must stay where it is while it is installed. The
    // destructor puts the previous sink back, so nested collectors must end in reverse order.
    previous_ = Log::SetSink([this](LogLevel level, std::string_view line) {
      // Lines below Warning are dropped, so Contains can't find them. The text is copied because
      // the view may not outlast the call.
      if (level >= LogLevel::Warning) lines.emplace_back(line);
    });
  }
  ~LogLines() { Log::SetSink(previous_); }
  bool Contains(std::string_view text) const {
    for (const auto& line : lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  std::string All() const {
    std::string all;
    for (const auto& line : lines) all += line + "\n";
    return all;
  }
  std::vector<std::string> lines;

 private:
  LogSink previous_;
};

class DataTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    RegisterTestComponents();
    Resources::SetRoot(FixtureDir("good"));
    // Probes from an earlier test would otherwise still be in the shared log.
    AwakeProbe::log.clear();
  }
  void TearDown() override {
    // Drops cached resources so that the next test loads its own.
    Resources::ClearCache();
    TestWorld::TearDown();
  }

  // Builds a template from JSON text without a file; "inline.json" merely stands in as its path.
  std::shared_ptr<Template> Parse(const std::string& text,
                                  Template::Shape shape = Template::Shape::Template) {
    return Template::FromJson(text, "inline.json", shape, "Inline");
  }
};

}  // namespace rs::testing
