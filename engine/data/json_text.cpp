#include "engine/data/json_text.h"

namespace rs {
namespace {

// Thrown from the parser's callback to stop it at the first value that is too deep; the
// parser unwinds and frees what it built so far.
struct TooDeep {};

}  // namespace

std::optional<nlohmann::json> JsonText::Parse(std::string_view text, std::string* error,
                                              Comments comments) {
  auto bounded = [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
    if ((event == nlohmann::json::parse_event_t::object_start ||
         event == nlohmann::json::parse_event_t::array_start) &&
        depth >= MAX_DEPTH) {
      throw TooDeep{};
    }
    return true;
  };
  try {
    return nlohmann::json::parse(text.begin(), text.end(), bounded, /*allow_exceptions=*/true,
                                 comments == Comments::Ignored);
  } catch (const TooDeep&) {
    if (error) *error = "nested more than " + std::to_string(MAX_DEPTH) + " levels deep";
  } catch (const nlohmann::json::exception& e) {
    if (error) *error = e.what();
  } catch (const std::exception& e) {  // out of memory on a huge text
    if (error) *error = e.what();
  }
  return std::nullopt;
}

}  // namespace rs
