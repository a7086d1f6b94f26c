#include "game/ads/player_die_payload.h"

#include "game/persistence/field_visit.h"
#include "game/persistence/record_json.h"

namespace roadsquad {
namespace {

// The fields of the payload in their written order, so the record writer gives the exact
// text saved records use (shortest floats, \u escapes).
struct PlayerDieRecord {
  rs::Vector2 position{};
  std::string levelKey;

  void VisitFields(rs::FieldVisitor& v) {
    VisitField(v, "position", position);
    VisitField(v, "levelKey", levelKey);
  }
};

}  // namespace

std::string PlayerDiePayload(rs::Vector2 position, std::string_view levelKey) {
  return RecordJson::Write(PlayerDieRecord{position, std::string(levelKey)});
}

}  // namespace roadsquad
