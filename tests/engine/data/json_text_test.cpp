// JsonText::Parse: whatever the text, a value that is safe to copy and walk, or a reason.

#include "engine/data/json_text.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace rs {
namespace {

// Feeds JsonText::Parse texts that are well formed, too deep, overflowing or malformed, and
// expects either a value or an error that mentions the reason. Each row of the table becomes a
// test of its own; a separate test covers comments, which are refused unless the caller asks for
// them to be ignored.
struct Case {
  const char* name;
  std::string text;
  bool parses;
  const char* reasonMentions;
};

// GoogleTest calls this to print a case. Without it a failure could print the whole text, which
// for the deepest case is 200000 brackets.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

std::string Deep(int depth) {
  // Depth 2 gives "[[]]".
  return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

class JsonTextCases : public ::testing::TestWithParam<Case> {};

TEST_P(JsonTextCases, ParsesOrSaysWhy) {
  const Case& c = GetParam();
  std::string error;
  std::optional<nlohmann::json> value = JsonText::Parse(c.text, &error);
  EXPECT_EQ(value.has_value(), c.parses) << error;
  if (!c.parses) EXPECT_NE(error.find(c.reasonMentions), std::string::npos) << error;
  if (value) {
    nlohmann::json copy = *value;  // recursive in the library: must be safe on what Parse gives
    EXPECT_EQ(copy.dump(), value->dump());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonTextCases,
    ::testing::Values(Case{"plain", R"({"a":[1,2,{"b":null}]})", true, ""},
                      Case{"as deep as allowed", Deep(JsonText::MAX_DEPTH), true, ""},
                      Case{"one deeper", Deep(JsonText::MAX_DEPTH + 1), false, "nested"},
                      Case{"100000 deep", Deep(100000), false, "nested"},
                      Case{"overflowing number", R"({"d":1e999})", false, "number overflow"},
                      Case{"type of value", R"({"a":})", false, "parse error"},
                      Case{"invalid UTF-8", "\"\xc3\x28\"", false, "parse error"},
                      Case{"empty", "", false, "parse error"}),
    [](const auto& info) {
      // GoogleTest takes only letters, digits and underscores in test names, so "one deeper"
      // becomes "one_deeper". Two case names must not become equal this way, as test names have to
      // be unique.
      std::string name;
      for (char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(JsonText, CommentsOnlyWhereAsked) {
  const std::string text = "{\"a\": 1 // the answer\n}";
  EXPECT_FALSE(JsonText::Parse(text));
  EXPECT_EQ(JsonText::Parse(text, nullptr, JsonText::Comments::Ignored)->at("a"), 1);
}

}  // namespace
}  // namespace rs
