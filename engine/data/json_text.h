#pragma once
// JsonText: the one way the engine and the game turn outside text (content files, the
// player's settings files, remote configuration, log lines read back) into JSON values.
//
// nlohmann::json raises more than parse errors: a number that does not fit a double
// ("1e999") is an out_of_range error, and a value nested 100 000 deep parses fine but then
// overflows the stack in every recursive walk afterwards (copy, dump, comparison, our own
// screens). Parse catches every error the library can raise and refuses nesting deeper than
// MAX_DEPTH, so whatever it returns can be copied, dumped and walked safely.
//
//   std::string error;
//   std::optional<nlohmann::json> doc = rs::JsonText::Parse(text, &error);
//   if (!doc) Log::Warning(file, ": ", error, "; the defaults are kept");

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace rs {

class JsonText {
 public:
  // Deep enough for any template (objects nested 256 deep take about twice that), shallow
  // enough that a recursive walk over the result stays far from the stack's end.
  static constexpr int MAX_DEPTH = 600;

  enum class Comments { Refused, Ignored };

  // The value of the whole text, or nothing with a one-line reason in `error`.
  static std::optional<nlohmann::json> Parse(std::string_view text, std::string* error = nullptr,
                                             Comments comments = Comments::Refused);
};

}  // namespace rs
