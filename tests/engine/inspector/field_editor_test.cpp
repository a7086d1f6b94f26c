// The inspector's edits go through the template loader's own reader: what loading takes is
// taken, what loading refuses is refused and leaves the field as it was.
#include "engine/inspector/field_editor.h"

#include <gtest/gtest.h>

#include "engine/core/field_visitor.h"
#include "tests/support/test_world.h"

namespace rs {
namespace {

enum class Kind { None, Soldier, Tank };

}  // namespace
}  // namespace rs

RS_ENUM_NAMES(rs::Kind, "None", "Soldier", "Tank")

namespace rs {
namespace {

class Probe : public Component {
  RS_COMPONENT(Probe)

 public:
  int count = 3;
  float speed = 1.5f;
  Vector3 offset{1, 2, 3};
  Kind kind = Kind::Soldier;
  std::vector<int> amounts{1, 2};
  std::string label = "probe";

  void VisitFields(FieldVisitor& v) override {
    Component::VisitFields(v);
    v.Field("count", count);
    v.Field("speed", speed);
    v.Field("offset", offset);
    v.Field("kind", kind);
    v.Field("amounts", amounts);
    v.Field("label", label);
  }
};

class FieldEditorTest : public testing::TestWorld {
 protected:
  Probe* probe = nullptr;
  void SetUp() override {
    TestWorld::SetUp();
    probe = GameObject::Create("Probe")->AddComponent<Probe>();
  }
};

TEST_F(FieldEditorTest, ShowsEveryFieldAsATemplateWouldHoldIt) {
  std::map<std::string, std::string> shown;
  for (const FieldView& f : FieldEditor::Fields(*probe)) shown[f.name] = f.value;
  EXPECT_EQ(shown["count"], "3");
  EXPECT_EQ(shown["offset"], "[1.0,2.0,3.0]");
  EXPECT_EQ(shown["kind"], "\"Soldier\"");
  EXPECT_EQ(shown["amounts"], "[1,2]");
  EXPECT_EQ(shown.count("type"), 0u);
}

TEST_F(FieldEditorTest, TakesWhatLoadingTakes) {
  std::string error;
  EXPECT_TRUE(FieldEditor::Edit(*probe, "count", "12", &error)) << error;
  EXPECT_TRUE(FieldEditor::Edit(*probe, "offset", "[0, 5, -2.5]", &error)) << error;
  EXPECT_TRUE(FieldEditor::Edit(*probe, "kind", "\"Tank\"", &error)) << error;
  EXPECT_TRUE(FieldEditor::Edit(*probe, "amounts", "[4, 5, 6]", &error)) << error;
  EXPECT_EQ(probe->count, 12);
  EXPECT_EQ(probe->offset, Vector3(0, 5, -2.5f));
  EXPECT_EQ(probe->kind, Kind::Tank);
  EXPECT_EQ(probe->amounts, (std::vector<int>{4, 5, 6}));
}

TEST_F(FieldEditorTest, RefusesWhatLoadingRefusesAndKeepsTheValue) {
  struct Case {
    const char* field;
    const char* text;
    const char* said;  // part of the refusal
  } cases[] = {
      {"count", "\"many\"", "count"},           // wrong kind
      {"count", "3000000000", "out of range"},  // does not fit the field
      {"count", "1.5", "count"},                // not a whole number
      {"offset", "[1, 2]", "offset"},           // too few components
      {"kind", "\"Plane\"", "kind"},            // no such value
      {"amounts", "[7, \"x\", 9]", "amounts"},  // a bad element in a list
      {"label", "42", "label"},
      {"nosuch", "1", "nosuch"},  // the type has no such field
      {"count", "{not json", "not a value"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(FieldEditor::Edit(*probe, c.field, c.text, &error)) << c.field << " = " << c.text;
    EXPECT_NE(error.find(c.said), std::string::npos) << c.field << " = " << c.text << ": " << error;
  }
  EXPECT_EQ(probe->count, 3);
  EXPECT_EQ(probe->offset, Vector3(1, 2, 3));
  EXPECT_EQ(probe->kind, Kind::Soldier);
  EXPECT_EQ(probe->amounts, (std::vector<int>{1, 2})) << "a half-read list was left behind";
  EXPECT_EQ(probe->label, "probe");
}

}  // namespace
}  // namespace rs
