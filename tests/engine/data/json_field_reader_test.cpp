// The loader visitor: every value form, and the fallbacks for bad values.
#include "tests/engine/data/data_test_support.h"

namespace rs::testing {
namespace {
using nlohmann::json;

// Feeds JSON objects through JsonFieldReader and checks both the values it stores and the errors
// it collects. Most tests hand a fresh Trooper and some text to the fixture's Read, which fills
// the Trooper in place and returns the error list. A bad value must leave its field at the
// default, add an error naming the field's path, and let the remaining fields load. The later
// tests use the reader directly for asset paths, load a data asset through its singleton, and dump
// a component to JSON and read it back.
class TestTuning : public DataAssetSingleton<TestTuning> {
 public:
  // DataAssetLoadsFromItsTypeName depends on this name to find the asset's data, so it has to
  // match the test content.
  static constexpr const char* kTypeName = "TestTuning";
  // The asset test expects 4.5, so a load that stored nothing would leave this 1 and fail there.
  float speed = 1;
  std::vector<Cost> costs;
  std::map<int, int> byLevel;
  // Each string is the JSON key for the variable beside it. A key with no entry here is reported
  // as an unknown field.
  void VisitFields(FieldVisitor& v) override {
    v.Field("speed", speed);
    v.Field("costs", costs);
    v.Field("byLevel", byLevel);
  }
};

class JsonFieldReaderTest : public DataTest {
 protected:
  // Fills trooper in place. The errors are returned by value, so they outlive the local reader.
  std::vector<ContentError> Read(Trooper& trooper, const std::string& text) {
    JsonFieldReader::Options options;
    // These come back in each error: file and objectPath as members of their own, owner as the
    // start of the field path, as in Trooper.level.
    options.file = "test.json";
    options.objectPath = "Root/Child";
    options.owner = "Trooper";
    // Malformed text makes parse throw, so a typo in a test's JSON appears as an exception and not
    // as a ContentError. The object is declared before the reader and so is destroyed after it.
    json fields = json::parse(text);
    JsonFieldReader reader(fields, options);
    reader.Read(trooper);
    return reader.errors();
  }
};

TEST_F(JsonFieldReaderTest, ScalarsVectorsRotationsColours) {
  Trooper t;
  auto errors = Read(t, R"({"brave": true, "level": 7, "speed": 0.25, "title": "sergeant",
      "offset2": [1, 2], "offset": {"x": 1, "y": 2, "z": 3}, "weights": [1, 2, 3, 4],
      "facing": [0, 90, 0], "tint": "#FF000080"})");
  // The streamed part runs only when the check fails, so errors[0] is not touched while the list
  // is empty.
  EXPECT_TRUE(errors.empty()) << errors[0].ToString();
  EXPECT_TRUE(t.brave);
  EXPECT_EQ(t.level, 7);
  EXPECT_EQ(t.speed, 0.25f);
  EXPECT_EQ(t.title, "sergeant");
  EXPECT_EQ(t.offset2, Vector2(1, 2));
  EXPECT_EQ(t.offset, Vector3(1, 2, 3));
  EXPECT_EQ(t.weights, Vector4(1, 2, 3, 4));
  EXPECT_TRUE(
      math::NearlyEqual(t.facing * math::kForward, math::kRight));  // yaw 90: forward turns right
  // The digits are red, green, blue, alpha: 0x80 is 128, which gives an alpha of 128/255, about
  // 0.502.
  EXPECT_EQ(t.tint, Color(1, 0, 0, 128 / 255.0f));
}

// The number of elements picks the form. Four numbers are a quaternion in x, y, z, w order;
// 0.7071068 is the sine and cosine of 45 degrees, half of the 90 degree yaw expected below. A
// colour of three numbers gets alpha 1.
TEST_F(JsonFieldReaderTest, RotationAsQuaternionAndColourAsNumbers) {
  Trooper t;
  EXPECT_TRUE(
      Read(t, R"({"facing": [0, 0.7071068, 0, 0.7071068], "tint": [0.5, 0.25, 1]})").empty());
  EXPECT_LT(math::Angle(t.facing, math::Euler(0, 90, 0)), 0.01f);
  EXPECT_EQ(t.tint, Color(0.5f, 0.25f, 1, 1));
}

TEST_F(JsonFieldReaderTest, EnumsByNameAndByNumber) {
  struct Case {
    // Raw JSON text pasted after the key, so a name carries its own quotes and a number has none.
    const char* value;
    Kind expected;
  };
  for (const Case& c : {Case{R"("Sniper")", Kind::Sniper}, Case{"3", Kind::Shotgun},
                        Case{"0", Kind::None}, Case{R"("None")", Kind::None}}) {
    // The default kind is Soldier, so the two None cases prove that zero is really stored and not
    // treated as missing.
    Trooper t;
    auto errors = Read(t, std::string(R"({"kind": )") + c.value + "}");
    EXPECT_TRUE(errors.empty()) << c.value;
    EXPECT_EQ(t.kind, c.expected) << c.value;
  }
  Trooper t;
  auto errors = Read(t, R"({"kind": "General"})");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(t.kind, Kind::Soldier);  // the default stays
  // The message lists the accepted names in order, so a change to Kind's names changes this text.
  EXPECT_NE(errors[0].message.find("one of None, Soldier, Sniper, Shotgun"), std::string::npos)
      << errors[0].message;
}

TEST_F(JsonFieldReaderTest, CurvesListsRecordsDictionaries) {
  Trooper t;
  // A curve key may be [time, value], the same with two tangents, or an object. A dictionary may
  // be an object, a list of pairs, or a list of key/value objects, and the last two can be mixed.
  auto errors = Read(t, R"({
      "ease": [[0, 0], [1, 2, 0.5, 0.5], {"time": 2, "value": 3}],
      "steps": [1, 2.5, 4],
      "costs": [{"kind": "Sniper", "amount": 3}, {"amount": 5}],
      "bonus": {"kind": 2, "amount": 9},
      "gatePayments": {"0": 100, "12": 250, "-1": 7},
      "multipliers": [["Sniper", 1.5], {"key": 3, "value": 2}],
      "groups": {"alpha": [1, 2], "beta": []}})");
  EXPECT_TRUE(errors.empty()) << errors[0].ToString();
  ASSERT_EQ(t.ease.keys().size(), 3u);
  EXPECT_EQ(t.ease.keys()[1].value, 2.0f);
  EXPECT_EQ(t.ease.keys()[1].outTangent, 0.5f);
  EXPECT_EQ(t.ease.Evaluate(2.0f), 3.0f);
  EXPECT_EQ(t.steps, (std::vector<float>{1, 2.5f, 4}));
  // The second cost gives no kind, so that member keeps its default, None.
  EXPECT_EQ(t.costs, (std::vector<Cost>{{Kind::Sniper, 3}, {Kind::None, 5}}));
  EXPECT_EQ(t.bonus, (Cost{Kind::Sniper, 9}));
  // JSON object keys are text, so "12" and "-1" have to be converted to int before they are
  // stored.
  EXPECT_EQ(t.gatePayments, (std::map<int, int>{{0, 100}, {12, 250}, {-1, 7}}));
  EXPECT_EQ(t.multipliers, (std::map<Kind, float>{{Kind::Sniper, 1.5f}, {Kind::Shotgun, 2.0f}}));
  // An empty list still creates its entry: "beta" is present with no elements.
  EXPECT_EQ(t.groups, (std::map<std::string, std::vector<int>>{{"alpha", {1, 2}}, {"beta", {}}}));
}

TEST_F(JsonFieldReaderTest, EnumDictionaryKeysByNameInObjectForm) {
  Trooper t;
  // As an object key an enum can be a name or a number written as text, so "3" becomes Shotgun.
  EXPECT_TRUE(Read(t, R"({"multipliers": {"Sniper": 1.5, "3": 2}})").empty());
  EXPECT_EQ(t.multipliers, (std::map<Kind, float>{{Kind::Sniper, 1.5f}, {Kind::Shotgun, 2.0f}}));
}

TEST_F(JsonFieldReaderTest, BadValuesKeepDefaultsAndNameTheField) {
  struct Case {
    const char* fields;
    const char* field;    // the reported field path
    const char* message;  // part of the message
  };
  // Each row must produce exactly one error. The path grows as the reader descends:
  // Trooper.costs[1].amount is the amount of the second cost, and a bad dictionary key is shown as
  // its text followed by .key. 3000000000 is whole but above the int limit of 2147483647, so it
  // fails on range, while 2.5 is refused and not rounded.
  const std::vector<Case> cases = {
      {R"({"level": "high"})", "Trooper.level", "expected a whole number"},
      {R"({"level": 2.5})", "Trooper.level", "expected a whole number"},
      {R"({"level": 3000000000})", "Trooper.level", "out of range"},
      {R"({"speed": "fast"})", "Trooper.speed", "expected a number"},
      {R"({"brave": 1})", "Trooper.brave", "expected true or false"},
      {R"({"title": 5})", "Trooper.title", "expected text"},
      {R"({"offset": [1, 2]})", "Trooper.offset", "expected [x, y, z]"},
      {R"({"facing": [0, 0, 0, 0]})", "Trooper.facing", "zero length"},
      {R"({"tint": "#GG0000"})", "Trooper.tint", "expected a colour"},
      {R"({"ease": [[0]]})", "Trooper.ease", "expected a curve"},
      {R"({"steps": 4})", "Trooper.steps", "expected a list"},
      {R"({"steps": [1, "two", 3]})", "Trooper.steps[1]", "expected a number"},
      {R"({"costs": [{"amount": 1}, {"amount": "x"}]})", "Trooper.costs[1].amount",
       "expected a whole number"},
      {R"({"costs": [{"amont": 1}]})", "Trooper.costs[0].amont", "unknown field"},
      {R"({"bonus": [1]})", "Trooper.bonus", "expected an object"},
      {R"({"gatePayments": {"one": 1}})", "Trooper.gatePayments[\"one\"].key",
       "expected a whole number"},
      {R"({"gatePayments": [[1]]})", "Trooper.gatePayments", "is not {\"key\""},
      {R"({"gun": "Body/Gun"})", "Trooper.gun", "links to objects are not allowed here"},
      {R"({"speedd": 3})", "Trooper.speedd", "unknown field of Trooper"},
  };
  for (const auto& c : cases) {
    Trooper t;
    auto errors = Read(t, c.fields);
    // ASSERT leaves the test, so errors[0] below is not read from an empty list; the remaining
    // rows are then skipped.
    ASSERT_EQ(errors.size(), 1u) << c.fields;
    EXPECT_EQ(errors[0].file, "test.json");
    EXPECT_EQ(errors[0].objectPath, "Root/Child");
    EXPECT_EQ(errors[0].field, c.field) << c.fields;
    EXPECT_NE(errors[0].message.find(c.message), std::string::npos)
        << c.fields << " -> " << errors[0].message;
    // Nothing else moved off its default.
    EXPECT_EQ(t.level, 1);
    // These values repeat Trooper's defaults, so a changed default has to be changed here too.
    EXPECT_EQ(t.speed, 2.5f);
    EXPECT_FALSE(t.brave);
    EXPECT_EQ(t.title, "private");
    EXPECT_EQ(t.tint, Color::White());
    EXPECT_EQ(t.offset, Vector3(0, 0, 0));
  }
}

TEST_F(JsonFieldReaderTest, OneBadValueDoesNotStopTheOthers) {
  Trooper t;
  auto errors = Read(t, R"({"level": "x", "speed": 9, "steps": [1, "x", 3], "title": "ok"})");
  // One error is for level and one for steps[1]; the text in the middle of the list does not
  // discard the list.
  EXPECT_EQ(errors.size(), 2u);
  EXPECT_EQ(t.speed, 9.0f);
  EXPECT_EQ(t.title, "ok");
  EXPECT_EQ(t.steps, (std::vector<float>{1, 0, 3}));  // the bad element keeps its default
}

TEST_F(JsonFieldReaderTest, CommentsAreNotFields) {
  Trooper t;
  // A key starting with // is skipped and does not count as an unknown field.
  EXPECT_TRUE(Read(t, R"({"// why": "tuned for level 3", "level": 4})").empty());
  EXPECT_EQ(t.level, 4);
}

TEST_F(JsonFieldReaderTest, AssetPathsAreCheckedLikeResourcePaths) {
  Gun gun;
  JsonFieldReader::Options options;
  options.owner = "Gun";
  json badFields = json::parse(R"({"bulletTemplate": "../../etc/passwd"})");
  JsonFieldReader bad(badFields, options);
  bad.Read(gun);
  ASSERT_EQ(bad.errors().size(), 1u);
  EXPECT_NE(bad.errors()[0].message.find("bad path"), std::string::npos);
  // The path is judged while the field is read, so a refused one is not stored and the reference
  // stays empty.
  EXPECT_EQ(gun.bulletTemplate.path(), "");
  json goodFields = json::parse(R"({"bulletTemplate": "Weapons/Bullet"})");
  JsonFieldReader good(goodFields, options);
  good.Read(gun);
  EXPECT_TRUE(good.errors().empty());
  ASSERT_TRUE(gun.bulletTemplate.Get());
  EXPECT_EQ(gun.bulletTemplate->name(), "Bullet");
}

TEST_F(JsonFieldReaderTest, DataAssetLoadsFromItsTypeName) {
  // Resetting first makes Instance load afresh; the reset at the end keeps this instance from
  // reaching later tests.
  DataAssets::ResetAll();
  TestTuning* tuning = TestTuning::Instance();
  EXPECT_EQ(tuning->speed, 4.5f);
  EXPECT_EQ(tuning->costs, (std::vector<Cost>{{Kind::Sniper, 3}}));
  EXPECT_EQ(tuning->byLevel, (std::map<int, int>{{1, 10}, {2, 20}}));
  DataAssets::ResetAll();
}

TEST_F(JsonFieldReaderTest, DumpReadsBackToTheSameFields) {
  GameObject* object = GameObject::Create("Holder");
  Trooper* original = object->AddComponent<Trooper>();
  original->level = 4;
  original->speed = 0.1f;
  original->kind = Kind::Shotgun;
  original->facing = math::Euler(10, 20, 30);
  original->tint = Color::FromBytes(10, 20, 30, 40);
  original->ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  original->costs = {{Kind::Sniper, 2}};
  original->gatePayments = {{3, 30}};
  original->multipliers = {{Kind::Soldier, 0.5f}};
  original->groups = {{"a", {1}}};
  json dumped = DumpFields(*original);
  EXPECT_EQ(dumped["type"], "Trooper");
  EXPECT_EQ(dumped["kind"], "Shotgun");
  // 0.1f widened to double would print as 0.10000000149..., so the dump has to choose the short
  // text that still reads back to the same float.
  EXPECT_EQ(dumped["speed"].dump(), "0.1");
  // The bytes 10, 20, 30, 40 are 0A, 14, 1E, 28 in hexadecimal.
  EXPECT_EQ(dumped["tint"], "#0A141E28");
  Trooper copy;
  JsonFieldReader::Options options;
  options.owner = "Trooper";
  // "type" names the component and is not one of Trooper's fields, so it is removed before
  // reading.
  dumped.erase("type");
  // With these options the reader refuses links to objects, so the link fields are taken out as
  // well.
  for (const char* link : {"gun", "target", "head", "squad"}) dumped.erase(link);
  JsonFieldReader reader(dumped, options);
  reader.Read(copy);
  EXPECT_TRUE(reader.errors().empty()) << reader.errors()[0].ToString();
  json again = DumpFields(copy);
  for (const char* link : {"type", "gun", "target", "head", "squad"}) again.erase(link);
  // Comparing the two dumps covers every remaining field at once. The second dump needs the same
  // keys erased or it would hold extras.
  EXPECT_EQ(again, dumped);
}

}  // namespace
}  // namespace rs::testing
