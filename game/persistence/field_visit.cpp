#include "game/persistence/field_visit.h"

namespace roadsquad::detail {

// A date is the object {"__type":"DateTime","iso":"yyyy-MM-ddTHH:mm:ssZ"}; it reads back as
// the local time of that instant, to the second.
void VisitDate(rs::FieldVisitor& v, const char* name, DateTime& date) {
  if (!v.BeginRecord(name)) return;
  std::string type = "DateTime";
  std::string iso = v.Assigns() ? std::string() : date.ToIsoString();
  v.Field("__type", type);
  v.Field("iso", iso);
  v.EndRecord();
  if (!v.Assigns()) return;
  if (auto parsed = DateTime::ParseIso(iso)) {
    date = *parsed;
  } else if (auto* record = dynamic_cast<RecordFieldVisitor*>(&v)) {
    record->Fail(std::string(name ? name : "a date") + " has no readable \"iso\" time");
  }
}

}  // namespace roadsquad::detail
