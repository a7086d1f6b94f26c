#pragma once
// JsonNode: one parsed value of a record text. The parser takes standard JSON and the record
// text's own additions: bare numbers as object keys ({0:{1:25}}), and the words NaN,
// Infinity and -Infinity as numbers. Numbers keep their text so each field reads it as its
// own type without a detour through double. Object members keep their order, and an object
// key keeps whether it was quoted.
//
// Texts come from the preference file and from remote configuration, so the parser refuses
// nesting deeper than MAX_DEPTH instead of running out of stack.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace roadsquad {

struct JsonMember;

struct JsonNode {
  enum class Kind { Null, Bool, Number, String, Array, Object };

  static constexpr int MAX_DEPTH = 64;

  Kind kind = Kind::Null;
  bool boolean = false;
  // The number's text as written, or the string's value in UTF-8.
  std::string text;
  std::vector<JsonNode> items;      // arrays
  std::vector<JsonMember> members;  // objects, in text order

  bool IsNull() const { return kind == Kind::Null; }
  // The last member whose key is the quoted text `name`, or null.
  const JsonNode* FindMember(std::string_view name) const;

  // The value of the whole text; nothing (and a reason in `error`) when it isn't one.
  static std::optional<JsonNode> Parse(std::string_view text, std::string* error = nullptr);
};

struct JsonMember {
  JsonNode key;  // a String (quoted key) or a Number (bare key)
  JsonNode value;
};

}  // namespace roadsquad
