// The record text rules: every kind of value, written and read back, byte for byte.

#include "game/persistence/record_json.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "game/common/resource_type.h"
#include "game/persistence/number_text.h"
#include "persistence_test_support.h"

namespace roadsquad {
namespace {

// The record of the format's own example: an absent list is left out.
struct Example {
  std::string name;
  int count = 0;
  OrderedDictionary<int, bool> flags;
  // Absent and empty are different states: an unset optional drops the member from the text, an
  // empty vector writes "list":[].
  std::optional<std::vector<int>> list;

  // One list of fields serves both writing and reading, and its order is the order of the written
  // members.
  void VisitFields(rs::FieldVisitor& v) {
    VisitField(v, "name", name);
    VisitField(v, "count", count);
    VisitField(v, "flags", flags);
    VisitField(v, "list", list);
  }
  bool operator==(const Example&) const = default;
};

// A record whose constructor fills fields, to see what a text without them keeps.
struct WithDefaults {
  // These values are what a read falls back to for members missing from the text, so they must
  // differ from plain zero and empty.
  int level = 7;
  std::string title = "start";
  std::vector<int> steps{1, 2};
  void VisitFields(rs::FieldVisitor& v) {
    VisitField(v, "level", level);
    VisitField(v, "title", title);
    VisitField(v, "steps", steps);
  }
};

template <class T>
bool SameValue(const T& a, const T& b) {
  // Plain == is wrong for floats in both directions: NaN differs from itself, and 0 equals -0. Any
  // two NaNs therefore count as the same, and everything else is compared by its bits, which tells
  // -0 from 0.
  if constexpr (std::is_floating_point_v<T>) {
    if (std::isnan(a) && std::isnan(b)) return true;
    // bit_cast needs types of equal size, so a 4-byte value goes to uint32_t and a double to
    // uint64_t.
    return std::bit_cast<std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>(a) ==
           std::bit_cast<std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>(b);
  } else {
    return a == b;
  }
}

// Writes `value`, expects exactly `text`, and reads `text` back into an equal value.
template <class T>
void ExpectText(const T& value, const std::string& text) {
  EXPECT_EQ(RecordJson::Write(value), text);
  T back{};
  std::string error;
  // A failed ASSERT leaves this helper alone, so the calling test goes on with its next case.
  ASSERT_TRUE(RecordJson::Read(text, back, &error)) << text << ": " << error;
  EXPECT_TRUE(SameValue(back, value)) << "read back from " << text;
}

TEST(RecordJsonTest, StringsEscapeQuotesControlsAndEverythingOutsidePrintableAscii) {
  ExpectText(std::string(""), R"("")");
  ExpectText(std::string("plain text ~!@#$%^&*()_+{}|:<>?/"),
             R"("plain text ~!@#$%^&*()_+{}|:<>?/")");
  ExpectText(std::string("say \"hi\" \\ there"), R"("say \"hi\" \\ there")");
  ExpectText(std::string("\b\t\n\f\r"), R"("\b\t\n\f\r")");
  ExpectText(std::string("\x01\x1f\x7f"), R"("\u0001\u001f\u007f")");
  // Built from a count and a character, because a string literal passed as a C string would end at
  // the zero byte.
  ExpectText(std::string(1, '\0'), R"("\u0000")");
  ExpectText(std::string("caf\xC3\xA9"), R"("caf\u00e9")");                  // é
  ExpectText(std::string("\xE2\x82\xAC 5"), R"("\u20ac 5")");                // €
  ExpectText(std::string("\xE6\x97\xA5\xE6\x9C\xAC"), R"("\u65e5\u672c")");  // 日本
  // U+1F600 lies beyond 16 bits. Less 0x10000 it is 0xF600, whose upper ten bits give d83d and
  // lower ten de00.
  ExpectText(std::string("\xF0\x9F\x98\x80"), R"("\ud83d\ude00")");  // a pair of UTF-16 units
}

TEST(RecordJsonTest, BrokenUtf8IsWrittenAsReplacementCharacters) {
  // The literal is split because b is a hex digit and would be taken into \xFF. The bad bytes
  // cannot be recovered, so the written text alone is compared, without a round trip. The final C3
  // announces a second byte that never comes.
  EXPECT_EQ(RecordJson::Write(std::string("a\xFF"
                                          "b\xC3")),
            R"("a\ufffdb\ufffd")");
}

TEST(RecordJsonTest, ReaderAcceptsEveryEscapeInEitherCase) {
  std::string value;
  // Uppercase digits and \/ are read but not produced: the writer uses lowercase and leaves the
  // slash bare.
  ASSERT_TRUE(RecordJson::Read(R"("\u00E9\u00e9\/\ud83d\ude00")", value));
  EXPECT_EQ(value, "\xC3\xA9\xC3\xA9/\xF0\x9F\x98\x80");
  ASSERT_TRUE(RecordJson::Read(R"("\ud83d alone")", value));
  EXPECT_EQ(value, "\xEF\xBF\xBD alone");  // half a pair has no UTF-8 form
}

TEST(RecordJsonTest, BoolsCharactersAndIntegersOfEveryWidth) {
  ExpectText(true, "true");
  ExpectText(false, "false");
  ExpectText('a', R"("a")");
  ExpectText('"', R"("\"")");
  ExpectText(u'\u00e9', R"("\u00e9")");
  // One-byte integer types are numbers, while char above is text of one character, although all
  // have the same size.
  ExpectText(static_cast<int8_t>(-128), "-128");
  ExpectText(static_cast<uint8_t>(255), "255");
  ExpectText(static_cast<int16_t>(-32768), "-32768");
  ExpectText(static_cast<uint16_t>(65535), "65535");
  ExpectText(std::numeric_limits<int>::min(), "-2147483648");
  ExpectText(std::numeric_limits<int>::max(), "2147483647");
  ExpectText(std::numeric_limits<uint32_t>::max(), "4294967295");
  ExpectText(std::numeric_limits<int64_t>::min(), "-9223372036854775808");
  // This and the value above need more digits than a double can hold exactly, so passing integers
  // through floating point would change them.
  ExpectText(std::numeric_limits<uint64_t>::max(), "18446744073709551615");
}

TEST(RecordJsonTest, FloatsUseTheShortestTextThatReadsBackWithExponentsAtTheEnds) {
  ExpectText(0.0f, "0");
  ExpectText(-0.0f, "-0");
  ExpectText(12.5f, "12.5");
  ExpectText(150.0f, "150");
  ExpectText(-2.25f, "-2.25");
  ExpectText(0.1f, "0.1");
  ExpectText(1.0f / 3.0f, "0.33333334");
  ExpectText(0.0001f, "0.0001");
  ExpectText(0.00012f, "0.00012");
  // Exponents begin below 0.0001 and at 1e9 for floats, with at least two exponent digits.
  ExpectText(1e-5f, "1E-05");
  ExpectText(1.5e-7f, "1.5E-07");
  // The nearest float is really 123456792, but eight digits, 12345679, already single it out, and
  // a zero fills the last place.
  ExpectText(123456789.0f, "123456790");
  ExpectText(100000000.0f, "100000000");
  ExpectText(1e9f, "1E+09");
  ExpectText(1e10f, "1E+10");
  ExpectText(std::numeric_limits<float>::max(), "3.4028235E+38");
  // The true value is about 1.4E-45, yet one digit suffices, as no other float lies closer to
  // 1E-45.
  ExpectText(std::numeric_limits<float>::denorm_min(), "1E-45");
  ExpectText(std::numeric_limits<float>::infinity(), "Infinity");
  ExpectText(-std::numeric_limits<float>::infinity(), "-Infinity");
  ExpectText(std::numeric_limits<float>::quiet_NaN(), "NaN");
}

TEST(RecordJsonTest, DoublesAreWrittenTheSameWayWithTheirOwnDigits) {
  // Records use the shortest text, unlike CustomPreferences::SetDouble, which stores 0.1 as
  // 0.10000000000000001.
  ExpectText(0.1, "0.1");
  ExpectText(1e-5, "1E-05");
  ExpectText(123456789012345.0, "123456789012345");
  // Doubles change to exponents at 1e15, so the fifteen digits of the line above are still written
  // out.
  ExpectText(1e15, "1E+15");
  ExpectText(1234567890123456789.0, "1.2345678901234568E+18");
  ExpectText(3.141592653589793, "3.141592653589793");
}

TEST(RecordJsonTest, EveryFloatReadsBackBitForBit) {
  // A fixed seed repeats the same sequence in each run, so a failure can be reproduced.
  rs::Random::InitState(20240501);
  for (int i = 0; i < 100000; ++i) {
    // Random bits, not random numbers, so tiny, huge, negative and infinite values all have a
    // chance to turn up.
    const float value = std::bit_cast<float>(rs::Random::NextUInt());
    // The text "NaN" does not record which NaN it was, so its bits cannot be expected back.
    if (std::isnan(value)) continue;
    const std::string text = RecordJson::Write(value);
    float back = 0;
    ASSERT_TRUE(RecordJson::Read(text, back)) << text;
    ASSERT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(value)) << text;
  }
}

TEST(RecordJsonTest, EnumerationsListsAndDictionaries) {
  // Enumerations are written as their number, both as values and as dictionary keys.
  ExpectText(ResourceType::Steel, "3");
  ExpectText(std::vector<int>{}, "[]");
  ExpectText(std::vector<int>{1, 2, 3}, "[1,2,3]");
  ExpectText(std::vector<std::string>{"a", "b"}, R"(["a","b"])");
  ExpectText(std::vector<std::vector<int>>{{1}, {}, {2, 3}}, "[[1],[],[2,3]]");
  ExpectText(OrderedDictionary<int, bool>{}, "{}");
  // Integer keys are bare, entries keep insertion order.
  ExpectText(OrderedDictionary<int, bool>{{5, true}, {0, false}, {-3, true}},
             "{5:true,0:false,-3:true}");
  ExpectText(
      OrderedDictionary<ResourceType, int>{{ResourceType::Money, 25}, {ResourceType::Steel, 10}},
      "{1:25,3:10}");
  ExpectText(OrderedDictionary<std::string, int>{{"a", 1}, {"b\"", 2}}, R"({"a":1,"b\"":2})");
  ExpectText(OrderedDictionary<int, OrderedDictionary<int, int>>{{0, {{1, 25}}}, {2, {}}},
             "{0:{1:25},2:{}}");
  ExpectText(std::map<int, float>{{1, 0.5f}}, "{1:0.5}");
}

TEST(RecordJsonTest, AbsentValuesAreNullOutsideRecords) {
  EXPECT_EQ(RecordJson::Write(nullptr), "null");
  ExpectText(std::optional<int>(), "null");
  ExpectText(std::optional<int>(4), "4");
  // Inside a list null must be written, since leaving it out would shift the entries after it.
  ExpectText(std::vector<std::optional<int>>{1, std::nullopt, 3}, "[1,null,3]");
}

TEST(RecordJsonTest, TheFormatsOwnExampleRecord) {
  Example record;
  record.name = "a";
  record.count = 3;
  record.flags[0] = true;
  ExpectText(record, R"({"name":"a","count":3,"flags":{0:true}})");

  record.list = std::vector<int>{4, 5};
  ExpectText(record, R"({"name":"a","count":3,"flags":{0:true},"list":[4,5]})");
  record.list = std::vector<int>{};
  ExpectText(record, R"({"name":"a","count":3,"flags":{0:true},"list":[]})");
}

TEST(RecordJsonTest, DatesAreUniversalTimeObjectsAndComeBackAsLocalTimeToTheSecond) {
  test::TimeZone zone("XST-3");  // three hours ahead of universal time
  auto utc = DateTime::FromParts(2024, 5, 1, 12, 34, 56, DateTimeKind::Utc);
  ASSERT_TRUE(utc);
  // Adds 0.1234567 seconds, which the text drops.
  const DateTime withFraction = utc->AddTicks(1234567);
  const std::string text = R"({"__type":"DateTime","iso":"2024-05-01T12:34:56Z"})";
  EXPECT_EQ(RecordJson::Write(withFraction), text);
  EXPECT_EQ(RecordJson::Write(withFraction.ToLocalTime()), text);

  DateTime back;
  ASSERT_TRUE(RecordJson::Read(text, back));
  EXPECT_EQ(back.Kind(), DateTimeKind::Local);
  EXPECT_EQ(back.Hour(), 15);               // 12:34:56 universal is 15:34:56 here
  EXPECT_EQ(back.ToUniversalTime(), *utc);  // fractions of a second are gone
}

TEST(RecordJsonTest, ReaderTakesStandardJsonQuotedKeysAndUnknownMembers) {
  Example record;
  // Quoted integer keys are accepted next to the bare ones the writer produces, and an unknown
  // member is skipped together with all that is nested in it.
  ASSERT_TRUE(RecordJson::Read(R"( { "flags" : { "0" : true , "7":false } ,
      "extra": {"deep": [1, {"x": null}]}, "count": 3, "name": "a", "count": 4 } )",
                               record));
  EXPECT_EQ(record.name, "a");
  EXPECT_EQ(record.count, 4);  // the last of two members wins
  ASSERT_EQ(record.flags.size(), 2u);
  EXPECT_EQ(*record.flags.Find(0), true);
  EXPECT_EQ(*record.flags.Find(7), false);
  EXPECT_FALSE(record.list);
}

TEST(RecordJsonTest, FieldsMissingFromTheTextKeepTheConstructorsValues) {
  WithDefaults record;
  // Spoils two fields first. The read starts from a newly constructed record, not from what the
  // variable holds, so level comes back as 7 and not as 1.
  record.level = 1;
  record.steps.clear();
  ASSERT_TRUE(RecordJson::Read(R"({"title":"late"})", record));
  EXPECT_EQ(record.level, 7);
  EXPECT_EQ(record.title, "late");
  EXPECT_EQ(record.steps, (std::vector<int>{1, 2}));

  // A list in the text replaces the constructor's list; null keeps it.
  ASSERT_TRUE(RecordJson::Read(R"({"steps":[9]})", record));
  EXPECT_EQ(record.steps, std::vector<int>{9});
  // The previous read left {9} here; null brings back the constructor's {1,2}, again because each
  // read starts afresh.
  ASSERT_TRUE(RecordJson::Read(R"({"steps":null})", record));
  EXPECT_EQ(record.steps, (std::vector<int>{1, 2}));
}

TEST(RecordJsonTest, NumbersReadIntoTheirFieldsTypes) {
  int whole = 0;
  // A whole number may be written with a fraction or an exponent as long as its value is whole;
  // 3.5 is refused for an integer in the test of unreadable texts below.
  EXPECT_TRUE(RecordJson::Read("3.0", whole));
  EXPECT_EQ(whole, 3);
  EXPECT_TRUE(RecordJson::Read("1E+02", whole));
  EXPECT_EQ(whole, 100);
  EXPECT_TRUE(RecordJson::Read(R"("42")", whole));
  EXPECT_EQ(whole, 42);
  float real = 0;
  EXPECT_TRUE(RecordJson::Read("7", real));
  EXPECT_EQ(real, 7.0f);
  ResourceType type = ResourceType::None;
  // An enumeration can be read by name, although it is written as a number.
  EXPECT_TRUE(RecordJson::Read(R"("Oil")", type));
  EXPECT_EQ(type, ResourceType::Oil);
}

// Texts that cannot be read as the type: the read fails and the value is left alone.
TEST(RecordJsonTest, UnreadableTextsLeaveTheValueAlone) {
  // Covers broken syntax, text after the end, wrong types, and a count too large for int. Bare
  // keys are accepted as integers, not as names, so {name:"a"} fails. Null is refused for count,
  // though a list member takes it.
  const std::vector<std::string> texts = {
      "",
      "   ",
      "{",
      "{\"name\":\"a\"",
      "{\"name\":\"a\"}x",
      "{name:\"a\"}",
      "{\"name\":'a'}",
      "{\"count\":\"three\"}",
      "{\"count\":3.5}",
      "{\"count\":99999999999}",
      "{\"count\":null}",
      "{\"count\":true}",
      "{\"flags\":[true]}",
      "{\"flags\":{\"zero\":true}}",
      "{\"flags\":{0:1}}",
      "{\"list\":{}}",
      "{\"list\":[\"x\"]}",
      "[1,2]",
      "\"text\"",
      "null",
      "{\"name\":\"\\x\"}",
      "{\"name\":\"\\u12\"}",
      "{\"count\":01x}",
      "{\"count\":-}",
      "{,}",
      "{\"count\":1,}",
  };
  for (const auto& text : texts) {
    Example record;
    // Some of the texts hold a good name before the part that fails. The marker shows that nothing
    // is copied into the target until the whole read has succeeded.
    record.name = "kept";
    EXPECT_FALSE(RecordJson::Read(text, record)) << text;
    EXPECT_EQ(record.name, "kept") << text;
  }
}

TEST(RecordJsonTest, DeepNestingIsRefusedNotFollowed) {
  std::vector<int> list;
  // Following each bracket with a nested call and no limit could exhaust the stack; the read has
  // to return false instead.
  EXPECT_FALSE(RecordJson::Read(std::string(100000, '['), list));
  // The brackets are balanced, so depth is the sole reason to refuse this text, and one level less
  // is accepted below.
  std::string deep =
      std::string(JsonNode::MAX_DEPTH + 1, '[') + std::string(JsonNode::MAX_DEPTH + 1, ']');
  EXPECT_FALSE(JsonNode::Parse(deep));
  std::string shallow =
      std::string(JsonNode::MAX_DEPTH, '[') + std::string(JsonNode::MAX_DEPTH, ']');
  EXPECT_TRUE(JsonNode::Parse(shallow));
}

TEST(RecordJsonTest, DictionaryOrderAfterRemovalFillsTheHoleFirst) {
  OrderedDictionary<int, int> paid{{0, 10}, {1, 20}, {2, 30}};
  // Removal leaves a free place in the middle. The next new key, 7, lands there, between 0 and 2,
  // and 8 goes to the end, so after a removal the written order is no longer plain insertion
  // order.
  paid.Remove(1);
  EXPECT_EQ(RecordJson::Write(paid), "{0:10,2:30}");
  paid[7] = 70;  // takes the freed place
  paid[8] = 80;
  EXPECT_EQ(RecordJson::Write(paid), "{0:10,7:70,2:30,8:80}");
  paid.Set(0, 11);  // replacing keeps the place
  EXPECT_EQ(RecordJson::Write(paid), "{0:11,7:70,2:30,8:80}");
}

}  // namespace
}  // namespace roadsquad
